/*
 * Shows the store items page by page and sends purchases to the game as text commands. An item's
 * type string joins the parts: it finds the store item, names the title text and keys the owned
 * count. Bind copies store data into the item's fields and ShowWidgets writes those fields to the
 * widgets, so new data needs Refresh, which runs both. The window refreshes its pages as it starts
 * to show, after a press on an item, and when the money changes while it is open.
 */
#include "app/WindowShop.h"

#include "PagedScreen.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "core/StoreItem.h"
#include "core/Text.h"
#include "core/TextUtf8.h"
#include "play/Gameplay.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/WindowManager.h"

#include <cstring>

namespace
{

// The same key reads the property and filters the change events, so both uses must stay one
// string.
constexpr const char* kMoneyKey = "player_money";

bool IsLevelBeingPlayed()
{
    const gcGame* game = gcGlobals::Get().GetGame();
    const gcGameplay* gameplay = game != nullptr ? game->GetGameplay() : nullptr;
    return gameplay != nullptr && gameplay->IsLevelOpen();
}

void SendCommand(const std::string& command)
{
    if (gcGame* game = gcGlobals::Get().GetGame())
        game->HandleCommand(command);
}

// Gives null for a missing tree, an unknown id or a widget of another class, so callers treat all
// three as a widget the layout leaves out.
template <class Widget>
Widget* FindIn(ZOR::ZCGuiTree* tree, std::int32_t id)
{
    return tree != nullptr ? dynamic_cast<Widget*>(tree->FindById(id)) : nullptr;
}

} // namespace

// ---- gPages_Shop_Item -------------------------------------------------------

gPages_Shop_Item::gPages_Shop_Item(const pugi::xml_node& element, std::int32_t index) : ZCPagesItem(index)
{
    Load(element);
    m_type = element.attribute("type").value();
    m_textWidth = ZOR::ParseInt(element.attribute("text_width").value());
    if (ZOR::ZCGuiTree* tree = GetTree()) {
        // Labels are translated before their texts are taken, so the defaults kept below are
        // already localised. The owned label's text is a format and must be saved now, since
        // ShowWidgets overwrites the label with the filled-in count.
        pagedscreen::LocaliseLabels(tree->GetRoot());
        if (const auto* label = FindIn<ZOR::ZC_GUI_WLABEL>(tree, kDescriptionId))
            m_defaultDescription = label->GetText();
        if (const auto* image = FindIn<ZOR::ZC_GUI_IMAGE>(tree, kPictureId))
            m_defaultPicture = image->GetTextureName();
        if (const auto* label = FindIn<ZOR::ZC_GUI_WLABEL>(tree, kOwnedId))
            m_ownedFormat = label->GetText();
    }
    // Until the first Bind the item shows what the layout gave it.
    m_description = m_defaultDescription;
    m_picture = m_defaultPicture;
}

gPages_Shop_Item::~gPages_Shop_Item() = default;

void gPages_Shop_Item::LoadResources()
{
    if (m_resourcesLoaded)
        return;
    ZCPagesItem::LoadResources();
    // The widgets are filled from the fields as the last Bind left them; the store is not asked
    // again here.
    ShowWidgets();
    m_resourcesLoaded = true;
}

void gPages_Shop_Item::ReleaseResources()
{
    if (!m_resourcesLoaded)
        return;
    ZCPagesItem::ReleaseResources();
    m_resourcesLoaded = false;
}

int gPages_Shop_Item::OnMouseUp(std::int32_t)
{
    ZOR::ZCGuiTree* tree = GetTree();
    if (tree == nullptr)
        return 0;
    const ZOR::ZS_GUI_EVENT* event = tree->OnMouseUp();
    // A release counts as taken only when it ends in a click, while OnMouseDown takes a press on
    // whichever widget answers it.
    return event != nullptr && event->code == ZOR::kGuiEventClick ? ZOR::kAnswerTaken : 0;
}

int gPages_Shop_Item::OnMouseDown(std::int32_t)
{
    ZOR::ZCGuiTree* tree = GetTree();
    return tree != nullptr && tree->OnMouseDown() != nullptr ? ZOR::kAnswerTaken : 0;
}

void gPages_Shop_Item::Refresh()
{
    Bind();
    // The picture's texture follows its new name by itself (a sprite holding a texture takes
    // the new one at once), so the widgets need no release and reload here.
    ShowWidgets();
}

// Writes the fields, the buy button and the unavailable mark; the other widgets change in
// ShowWidgets. The mark is hidden first and shown again only when no store item matches, so an
// item that becomes available loses it.
void gPages_Shop_Item::Bind()
{
    ZOR::ZCGuiTree* tree = GetTree();
    if (auto* unavailable = FindIn<ZOR::ZC_GUI_OBJECT>(tree, kUnavailableId))
        unavailable->SetVisible(false);
    const gcGame* game = gcGlobals::Get().GetGame();
    m_storeItem = game != nullptr ? game->FindShopItem(m_type) : nullptr;
    auto* buy = FindIn<ZOR::ZC_GUI_BUTTON5>(tree, kBuyId);
    if (m_storeItem == nullptr) {
        m_description = m_defaultDescription;
        m_price = 0;
        m_priceText.clear();
        m_picture = m_defaultPicture;
        if (buy != nullptr) {
            // Undoes a disabled look forced by an earlier bind before the button itself is
            // disabled.
            buy->SetLook(ZOR::ZC_GUI_BUTTON5::kStateLook);
            buy->SetEnabled(false);
        }
        if (auto* unavailable = FindIn<ZOR::ZC_GUI_OBJECT>(tree, kUnavailableId))
            unavailable->SetVisible(true);
        return;
    }
    m_description = gcGlobals::Get().Localised(m_storeItem->GetAnnotation());
    m_price = m_storeItem->GetPrice();
    m_priceText = ZOR::ToString(m_price);
    // An item without a picture of its own keeps the layout's.
    m_picture = m_storeItem->GetImage().empty() ? m_defaultPicture : m_storeItem->GetImage();
    if (buy != nullptr) {
        const gPlayer_Solitaire* player = gcGlobals::Get().GetCurrentPlayer();
        // Without a player the money counts as 0. The test below includes equality: a price of 500
        // with 500 in hand gets the state look, with 499 the disabled one.
        const int money = player != nullptr ? player->GetProperty(kMoneyKey) : 0;
        // The disabled frame is only a look here: the button still hovers and takes the press,
        // which for a price the money does not cover tells the player so.
        buy->SetEnabled(true);
        buy->SetLook(m_price <= money ? ZOR::ZC_GUI_BUTTON5::kStateLook : ZOR::ZC_GUI_BUTTON5::kDisabled);
    }
}

void gPages_Shop_Item::ShowWidgets()
{
    ZOR::ZCGuiTree* tree = GetTree();
    if (tree == nullptr)
        return;
    if (!m_type.empty()) {
        if (auto* title = FindIn<ZOR::ZC_GUI_WLABEL>(tree, kTitleId))
            title->SetText(gcGlobals::Get().Localised(m_type));
    }
    if (auto* description = FindIn<ZOR::ZC_GUI_WLABEL>(tree, kDescriptionId))
        description->SetText(pagedscreen::WrapToWidth(description->GetFont(), m_description, m_textWidth));
    if (auto* price = FindIn<ZOR::ZC_GUI_WLABEL>(tree, kPriceId))
        price->SetTextNarrow(m_priceText);
    if (!m_picture.empty()) {
        if (auto* picture = FindIn<ZOR::ZC_GUI_IMAGE>(tree, kPictureId))
            picture->SetTexture(m_picture);
    }
    if (auto* owned = FindIn<ZOR::ZC_GUI_WLABEL>(tree, kOwnedId)) {
        const gPlayer_Solitaire* player = gcGlobals::Get().GetCurrentPlayer();
        // The owned count is the player property named after the item type; it is 0 with no player
        // or no type.
        const int count = player != nullptr && !m_type.empty() ? player->GetProperty(m_type.c_str()) : 0;
        owned->SetText(pagedscreen::FormatCount(m_ownedFormat, count));
    }
}

// ---- SG_WINDOW_SHOP ---------------------------------------------------------

SG_WINDOW_SHOP::SG_WINDOW_SHOP() : gcWindow_Paged(kPrevId, kNextId, false)
{
    Listen<ZOR::EVENT_PLAYER_VALUE_CHANGED, &SG_WINDOW_SHOP::OnPlayerValueChanged>(this);
    if (ZOR::gEventHub* hub = gcGlobals::Get().GetEventHub())
        hub->AddListener(this);
}

SG_WINDOW_SHOP::~SG_WINDOW_SHOP() = default;

void SG_WINDOW_SHOP::OnShowStart()
{
    if (IsLevelBeingPlayed())
        SendCommand("level_pause");
    Refresh();
    UpdateMoney();
    UpdatePageButtons();
}

void SG_WINDOW_SHOP::OnHidden()
{
    // One callback is run per hide, so an opener that wants to be told must add one for each
    // opening.
    m_closeCallbacks.RunNewest();
    // The state is read again, not remembered from the show, because the level may have closed in
    // between.
    if (IsLevelBeingPlayed())
        SendCommand("level_resume");
    if (ZOR::ZCWindowManager* manager = GetManager())
        manager->ReleaseWindowResources(GetName());
}

void SG_WINDOW_SHOP::OnGuiClick(std::int32_t widgetId)
{
    ZOR::ZCWindowManager* manager = GetManager();
    switch (widgetId) {
    case kCloseId:
        if (manager != nullptr)
            manager->CloseWindow(GetName());
        break;
    case kOfferwallId:
        if (manager != nullptr)
            manager->OpenWindow("offerwall");
        break;
    default:
        gcWindow_Paged::OnGuiClick(widgetId);
        break;
    }
}

std::unique_ptr<ZOR::ZCPagesItem> SG_WINDOW_SHOP::CreatePagesItem(const pugi::xml_node& element, std::int32_t index)
{
    return std::make_unique<gPages_Shop_Item>(element, index);
}

void SG_WINDOW_SHOP::OnPagesItemClick(ZOR::ZCPagesItem& item)
{
    // The window's click sounds cover only its own widgets, not those of its pages' items.
    gcGlobals::Get().PlayGuiSound("btnclick");
    // The controller buys when the money covers the price and otherwise opens the window that
    // says it does not, so a press on a button that looks short is never lost.
    if (const auto* shopItem = dynamic_cast<const gPages_Shop_Item*>(&item))
        SendCommand("buy_fail " + shopItem->GetItemType());
    // The owned count is read only when the widgets are written, so the items need this after a
    // purchase even if the price was 0 and the money did not change.
    Refresh();
}

void SG_WINDOW_SHOP::AddCloseCallback(void* context, gcCloseCallbacks::Callback::Function function)
{
    m_closeCallbacks.Push(context, function);
}

void SG_WINDOW_SHOP::OnPlayerValueChanged(const char* key, ZOR::gPlist*)
{
    if (key == nullptr || std::strcmp(key, kMoneyKey) != 0)
        return;
    // The money label is kept current even while the window is closed; the items can wait, because
    // OnShowStart refreshes them.
    UpdateMoney();
    if (IsOpen())
        Refresh();
}

void SG_WINDOW_SHOP::UpdateMoney()
{
    const gPlayer_Solitaire* player = gcGlobals::Get().GetCurrentPlayer();
    if (player == nullptr)
        return;
    if (auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(GetTree().FindById(kMoneyId)))
        label->SetText(ZOR::ToWString(player->GetProperty(kMoneyKey)));
}
