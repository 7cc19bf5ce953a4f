/*
 * Runs the screen where a pack of levels is picked. Its pages are filled from the catalogue, one
 * item per pack, and each item borrows the pack's own widget tree for as long as the item exists.
 * On showing, the items look up the profile's progress, which decides the score text and whether
 * the pack is open. A click makes the pack current and then either fades to the level screen or,
 * for a pack without progress, may open the lock window. Tutorial steps can disable or hide
 * widgets here, and the window remembers which ones so that it can undo this.
 */
#include "app/WindowPack.h"

#include "PagedScreen.h"
#include "app/SelectionScreens.h"

#include "app/Globals.h"
#include "app/PackCatalogue.h"
#include "app/Game.h"

#include "core/Text.h"
#include "core/TextUtf8.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiPageNumber.h"
#include "presentation/WindowManager.h"
#include "play/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace
{

// A pack's "size" as the grid's integer cell size: truncated, and held to the int range
// (the size comes from a description file).
std::int32_t CellSize(float value)
{
    // Converting a float that is not finite or does not fit is undefined in C++, so both cases are
    // caught first. 120.7 gives 120, -3.9 gives -3, infinity gives 0 and 5e12 is held to
    // 1000000000.
    if (!std::isfinite(value))
        return 0;
    constexpr float kMax = 1.0e9f;
    return static_cast<std::int32_t>(std::clamp(value, -kMax, kMax));
}

} // namespace

gcPagesItem_Pack::gcPagesItem_Pack(gPack& pack)
    : ZOR::ZCPagesItem(pack.GetIndex()), m_pack(pack), m_packRoot(&pack.GetRoot())
{
    // An empty tree of the item's own, placed at the item, holds the pack's tree: the pages
    // show and walk the item's tree, and the pack's widgets move with the item.
    pugi::xml_document shell;
    shell.append_child("item").append_child("GUI");
    Load(shell.document_element());
    if (ZOR::ZCGuiTree* tree = GetTree())
        tree->AttachWidget(*m_packRoot);
    m_packRoot->GetTransform().parent = &GetTransform();
    // The cell is also the item's click rectangle, which counts for a locked pack too (its
    // disabled widgets take no click).
    SetSize(CellSize(pack.GetSize().x), CellSize(pack.GetSize().y));
}

gcPagesItem_Pack::~gcPagesItem_Pack()
{
    // The pack outlives the item (the catalogue owns it), unless the catalogue was emptied
    // first: its root then has already left the item's tree, and is not touched here.
    ZOR::ZCGuiTree* tree = GetTree();
    if (tree == nullptr)
        return;
    // The stored pointer is only compared with the children here and is followed only once it has
    // been found among them.
    const auto& children = tree->GetRoot().GetChildren();
    // The pack's root lives on, and without this its transform would keep pointing at the parent
    // of a destroyed item.
    if (std::find(children.begin(), children.end(), m_packRoot) != children.end())
        m_packRoot->GetTransform().parent = nullptr;
}

int gcPagesItem_Pack::Message(int code, float a1, float a2, float a3, ZOR::MsgArg a4)
{
    if (code == ZOR::kMsgWidth)
        return CellSize(m_pack.GetSize().x);
    if (code == ZOR::kMsgHeight)
        return CellSize(m_pack.GetSize().y);
    return ZOR::ZCPagesItem::Message(code, a1, a2, a3, a4);
}

// A pack is open exactly when the catalogue has a progress record for it. A total of 1200 against
// a target of 5000 reads "1200/5000"; without a record the text is "0/5000" and the pack's widgets
// are disabled. With no current profile the item keeps its earlier state.
void gcPagesItem_Pack::RefreshPack()
{
    if (selection::CurrentProfile() == nullptr)
        return;
    gPackCatalogue* catalogue = selection::Catalogue();
    std::int64_t score = 0;
    m_open = false;
    if (const gPackProgress* record =
            catalogue != nullptr ? catalogue->FindPackProgress(m_pack.GetName(), gPlayer_Solitaire::kCurrent)
                                 : nullptr)
    {
        score = record->GetTotal(catalogue->IsBowling());
        m_open = true;
    }
    m_scoreText = ZOR::Utf8ToWide(std::to_string(score) + "/" + std::to_string(m_pack.GetTargetScore()));
    // In chain mode a closed pack shows an empty label, though m_scoreText still holds the score.
    if (auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(m_pack.FindById(kScoreLabelId)))
        label->SetText(gcGlobals::Get().IsChain() && !m_open ? std::wstring() : m_scoreText);
    m_pack.SetEnabled(m_open);
}

gcPages_Pack::~gcPages_Pack() = default;

void gcPages_Pack::Load(const pugi::xml_node& element, const char* guiName)
{
    ZOR::ZCPages::Load(element, guiName);
    if (gPackCatalogue* catalogue = selection::Catalogue())
    {
        // GetPack answers null past the last pack, which ends the loop.
        for (int i = 0; gPack* pack = catalogue->GetPack(i); ++i)
            AddItem(std::make_unique<gcPagesItem_Pack>(*pack));
    }
    // The pack items were added after the base class had loaded, so the layout and then the tree
    // are made again to take them in.
    LayoutItems();
    RebuildTree();
}

bool gcPages_Pack::LoadFromFile(const std::string& resourceName)
{
    return ZOR::ZCPages::LoadFromFile(resourceName);
}

gcWindow_Pack::gcWindow_Pack()
{
    Listen<ZOR::EVENT_TUTORIAL_STEP_BEGIN, &gcWindow_Pack::OnStepBegin>(this);
    Listen<ZOR::EVENT_TUTORIAL_STEP_COMPLETE, &gcWindow_Pack::OnStepComplete>(this);
    Listen<ZOR::EVENT_TUTORIAL_COMPLETE, &gcWindow_Pack::OnTutorialComplete>(this);
    // The handlers are bound first, so all three are in place when the window joins the hub.
    if (ZOR::gEventHub* hub = gcGlobals::Get().GetEventHub())
        hub->AddListener(this);
}

gcWindow_Pack::~gcWindow_Pack()
{
    // The page indicator is a widget of this window's tree, which goes after the pages.
    if (m_pages != nullptr)
        m_pages->SetPageNumber(nullptr);
}

void gcWindow_Pack::Register(const std::string& typeName)
{
    ZOR::RegisterWindowCreator(typeName, []() -> std::unique_ptr<ZOR::ZCWindow> { return std::make_unique<gcWindow_Pack>(); });
}

void gcWindow_Pack::OnLoadXml(const pugi::xml_node& root)
{
    const pugi::xml_node layout = root.child("gPages");
    // A second load must not add another set of pages, hence the check on m_pages.
    if (!layout || m_pages != nullptr)
        return;
    auto pages = std::make_unique<gcPages_Pack>();
    pages->SetDelegate(this);
    pages->Load(layout);
    pagedscreen::PlacePages(*pages, layout, *this);
    m_pageNumberId = ZOR::ParseInt(layout.attribute("gui").value());
    // The plain pointer is taken before the move, since AddBot receives the ownership and leaves
    // the local one empty.
    m_pages = pages.get();
    AddBot(std::move(pages));
}

void gcWindow_Pack::OnGuiLoaded(const pugi::xml_node&)
{
    if (m_pages == nullptr)
        return;
    // The indicator is a widget, so it can be looked up only now that the GUI is loaded; its id
    // was kept by OnLoadXml. An id that matches no page number widget gives null, meaning no
    // indicator.
    m_pages->SetPageNumber(dynamic_cast<ZOR::ZCGUI_PageNumber*>(GetTree().FindById(m_pageNumberId)));
    m_pages->SetSlideEnabled(gcGlobals::IsMobilePlatform());
}

void gcWindow_Pack::OnShowStart()
{
    m_leaving = false;
    const gPlayer_Solitaire* profile = selection::CurrentProfile();
    if (profile == nullptr)
        return;
    const bool hard = selection::IsHard(*profile);
    if (ZOR::ZC_GUI_OBJECT* normal = GetTree().FindById(kNormalLabelId))
        normal->SetVisible(!hard);
    if (ZOR::ZC_GUI_OBJECT* hardLabel = GetTree().FindById(kHardLabelId))
        hardLabel->SetVisible(hard);
    if (m_pages == nullptr)
        return;
    for (const auto& item : m_pages->GetItems())
        if (auto* pack = dynamic_cast<gcPagesItem_Pack*>(item.get()))
            pack->RefreshPack();
    // Until the tutorial is passed the pages take no input; OnTutorialComplete switches it on if
    // that happens while the window exists.
    m_pages->SetInputEnabled(profile->IsTutorialPassed());
}

void gcWindow_Pack::OnShown()
{
    // The other pages are let in only while the window stands fully shown; OnHideStart limits it
    // to the current page again.
    if (m_pages != nullptr)
        m_pages->SetCurrentPageOnly(false);
}

void gcWindow_Pack::OnHideStart()
{
    if (m_pages != nullptr)
        m_pages->SetCurrentPageOnly(true);
}

void gcWindow_Pack::OnHidden()
{
    // The window also hides on its way to the levels. Only the back button sets m_leaving, so only
    // that way out leads to the title.
    if (!m_leaving)
        return;
    if (gcGame* game = gcGlobals::Get().GetGame())
        game->GoToTitle(false);
}

void gcWindow_Pack::Refresh()
{
    if (m_pages == nullptr)
        return;
    m_pages->RefreshItems();
    for (const auto& item : m_pages->GetItems())
        if (auto* pack = dynamic_cast<gcPagesItem_Pack*>(item.get()))
            pack->RefreshPack();
}

void gcWindow_Pack::OnUpdate()
{
    if (m_pages == nullptr)
        return;
    // The pages have a tree of their own, so the window's fading has to be copied to it.
    // m_pagesAlpha holds the last value passed on, and the tree is touched only when it differs.
    const float alpha = GetTree().GetRoot().GetAlpha();
    if (alpha != m_pagesAlpha)
    {
        m_pages->GetTree().SetAlpha(alpha);
        m_pagesAlpha = alpha;
    }
}

void gcWindow_Pack::OnGuiClick(std::int32_t widgetId)
{
    m_leaving = false;
    if (widgetId != kBackId)
        return;
    selection::RestartTutorialFromCheckpoint();
    if (ZOR::ZCWindowManager* windows = GetManager())
        windows->CloseWindow(GetName());
    m_leaving = true;
}

std::unique_ptr<ZOR::ZCPagesItem> gcWindow_Pack::CreatePagesItem(const pugi::xml_node&, std::int32_t)
{
    // The items come from the catalogue in gcPages_Pack::Load, so none is made from a layout
    // element.
    return nullptr;
}

void gcWindow_Pack::OnPagesItemClick(ZOR::ZCPagesItem& item)
{
    gPackCatalogue* catalogue = selection::Catalogue();
    auto* packItem = dynamic_cast<gcPagesItem_Pack*>(&item);
    if (catalogue == nullptr || packItem == nullptr)
        return;
    // The pack becomes current even when it turns out to be locked, and the progress lookup below
    // goes by the current pack's name.
    catalogue->SetCurrentPackByIndex(packItem->GetPack().GetIndex());
    selection::PlayClick();
    if (catalogue->FindPackProgress(catalogue->GetCurrentPackName(), gPlayer_Solitaire::kCurrent) != nullptr)
    {
        gcGlobals::Get().FadeThroughBlack(GetName(), this, &gcWindow_Pack::OnBlackShown);
        return;
    }
    const gPlayer_Solitaire* profile = selection::CurrentProfile();
    // Before the tutorial is passed, a click on a locked pack does no more than play the click
    // sound.
    if (profile != nullptr && profile->IsTutorialPassed())
        if (ZOR::ZCWindowManager* windows = GetManager())
            windows->OpenWindow("pack_lock");
}

void gcWindow_Pack::OnBlackShown(void*)
{
    // The context argument is not used, so the manager is fetched through selection.
    if (ZOR::ZCWindowManager* windows = selection::Windows())
    {
        // The level screen takes its pages from the current pack as it opens.
        windows->ReleaseWindowResources("levels");
        windows->OpenWindow("levels");
        windows->CloseWindow("window_background");
    }
    selection::ShowMenuAdIfFree("PacksScreenToLevelsScreen");
}

void gcWindow_Pack::OnStepBegin(ZOR::ZCTutorialStep* step)
{
    if (step == nullptr)
        return;
    int id = 0;
    for (const std::string& value : step->GetDisableGui())
    {
        // References that do not parse for this window's name are skipped; the rest leave the
        // widget's number in id.
        if (!selection::ParseWidgetRef(value, GetName(), id))
            continue;
        if (ZOR::ZC_GUI_OBJECT* widget = GetTree().FindById(id))
        {
            widget->SetEnabled(false);
            m_tutorialDisabled.push_back(widget);
        }
    }
    for (const std::string& value : step->GetHideGui())
    {
        if (!selection::ParseWidgetRef(value, GetName(), id))
            continue;
        if (ZOR::ZC_GUI_OBJECT* widget = GetTree().FindById(id))
        {
            widget->SetVisible(false);
            m_tutorialHidden.push_back(widget);
        }
    }
    // For a window named "x" the step must say "open.x"; the pages then jump to the first one,
    // index 0.
    if (step->GetOpen() == "open." + GetName() && m_pages != nullptr)
        m_pages->GetSlideEffect().JumpTo(0);
}

// Called when a step completes and again when the tutorial does; clearing the lists makes a
// repeated call do nothing. The lists hold plain pointers, so the widgets must stay in the tree
// while a step runs.
void gcWindow_Pack::RestoreTutorialWidgets()
{
    for (ZOR::ZC_GUI_OBJECT* widget : m_tutorialDisabled)
        widget->SetEnabled(true);
    for (ZOR::ZC_GUI_OBJECT* widget : m_tutorialHidden)
        widget->SetVisible(true);
    m_tutorialDisabled.clear();
    m_tutorialHidden.clear();
}

void gcWindow_Pack::OnStepComplete(ZOR::ZCTutorialStep*)
{
    RestoreTutorialWidgets();
}

void gcWindow_Pack::OnTutorialComplete()
{
    RestoreTutorialWidgets();
    if (m_pages != nullptr)
        m_pages->SetInputEnabled(true);
}
