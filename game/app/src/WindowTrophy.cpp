/*
 * Shows trophies in two ways: a paged list with opened and closed pictures, and a notice for a
 * single trophy. Both find trophies by name in the global list, except those handed to the notice
 * through AddTrophy, and both fill their widgets through ShowTrophy. The notice keeps its waiting
 * trophies as a stack and takes one per show, pausing the level until it is hidden. Closing the
 * list always leads back to the title.
 */
#include "app/WindowTrophy.h"

#include "PagedScreen.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "core/Text.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/Trophy.h"
#include "presentation/WindowManager.h"

#include <memory>

namespace
{

template <class Widget>
Widget* FindIn(ZOR::ZCGuiTree* tree, std::int32_t id)
{
    return tree != nullptr ? dynamic_cast<Widget*>(tree->FindById(id)) : nullptr;
}

// Null covers both a missing list and an unknown name; callers then leave their widgets as they
// are.
const ZOR::G_TROPHY* FindTrophy(const std::string& name)
{
    const ZOR::ZCTrophyList* trophies = gcGlobals::Get().GetTrophyList();
    return trophies != nullptr ? trophies->Find(name) : nullptr;
}

// The steps a list item and the notice share: the picture with its texture rectangle, the
// string-table texts of the name and the description, the bonus in the points format.
void ShowTrophy(const ZOR::G_TROPHY& trophy, bool openPicture, const std::wstring& pointsFormat,
                std::int32_t textWidth, ZOR::ZC_GUI_IMAGE* picture, ZOR::ZC_GUI_WLABEL* name, ZOR::ZC_GUI_WLABEL* description,
                ZOR::ZC_GUI_WLABEL* points)
{
    // Each widget is optional, so a layout may leave out some of them.
    if (picture != nullptr) {
        const ZOR::G_SPRITE& source = openPicture ? trophy.GetOpenImage() : trophy.GetClosedImage();
        picture->SetTexture(source.GetTextureName());
        // Starts as the whole texture. Texture and rectangle have to change together, or the image
        // would keep the previous trophy's cut-out on the new texture.
        float rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        source.GetTexelRect(rect);
        picture->GetSprite().SetTexelRect(rect);
    }
    if (name != nullptr)
        name->SetText(gcGlobals::Get().Localised(trophy.name));
    if (description != nullptr)
        description->SetText(
            pagedscreen::WrapToWidth(description->GetFont(), gcGlobals::Get().Localised(trophy.desc), textWidth));
    if (points != nullptr)
        points->SetText(pagedscreen::FormatCount(pointsFormat, trophy.bonus));
}

} // namespace

// ---- gcPagesItem_Trophy ----------------------------------------------------------

gcPagesItem_Trophy::gcPagesItem_Trophy(const pugi::xml_node& element, std::int32_t index) : ZCPagesItem(index)
{
    Load(element);
    // The key for the trophy list, not a text to show; the visible name comes from the trophy
    // itself.
    m_trophyName = element.attribute("name_tr").value();
    m_size = {GetWidth(), GetHeight()};
    m_textWidth = ZOR::ParseInt(element.attribute("text_width").value());
    if (ZOR::ZCGuiTree* tree = GetTree()) {
        // Translation comes first so that the points format saved below is the localised one. It
        // is saved because ShowTrophy later replaces the label's text with the filled-in bonus.
        pagedscreen::LocaliseLabels(tree->GetRoot());
        // These pointers lead into the item's own tree and are not looked up again, so they hold
        // only while that tree keeps its widgets.
        m_picture = FindIn<ZOR::ZC_GUI_IMAGE>(tree, kPictureId);
        m_name = FindIn<ZOR::ZC_GUI_WLABEL>(tree, kNameId);
        m_description = FindIn<ZOR::ZC_GUI_WLABEL>(tree, kDescriptionId);
        m_points = FindIn<ZOR::ZC_GUI_WLABEL>(tree, kPointsId);
        if (m_points != nullptr)
            m_pointsFormat = m_points->GetText();
    }
}

gcPagesItem_Trophy::~gcPagesItem_Trophy() = default;

void gcPagesItem_Trophy::Refresh()
{
    if (GetTree() == nullptr)
        return;
    // Whether the trophy is opened is asked at each refresh, so one won since the last show
    // changes its picture here.
    if (const ZOR::G_TROPHY* trophy = FindTrophy(m_trophyName))
        ShowTrophy(*trophy, trophy->IsOpened(), m_pointsFormat, m_textWidth, m_picture, m_name, m_description, m_points);
}

// ---- gcWindow_Trophy -------------------------------------------------------------

gcWindow_Trophy::gcWindow_Trophy() : gcWindow_Paged(kPrevId, kNextId, true) {}

gcWindow_Trophy::~gcWindow_Trophy() = default;

void gcWindow_Trophy::Register(const std::string& typeName)
{
    ZOR::RegisterWindowCreator(typeName, []() -> std::unique_ptr<ZOR::ZCWindow> { return std::make_unique<gcWindow_Trophy>(); });
}

void gcWindow_Trophy::OnShowStart()
{
    UpdatePageButtons();
    Refresh();
}

void gcWindow_Trophy::OnHidden()
{
    // Done on hide and not on the close button, so the title returns whatever closed the window.
    if (gcGame* game = gcGlobals::Get().GetGame())
        game->GoToTitle(false);
}

void gcWindow_Trophy::OnGuiClick(std::int32_t widgetId)
{
    switch (widgetId) {
    case kCloseId:
        if (ZOR::ZCWindowManager* manager = GetManager())
            manager->CloseWindow(GetName());
        break;
    default:
        gcWindow_Paged::OnGuiClick(widgetId);
        break;
    }
}

std::unique_ptr<ZOR::ZCPagesItem> gcWindow_Trophy::CreatePagesItem(const pugi::xml_node& element, std::int32_t index)
{
    return std::make_unique<gcPagesItem_Trophy>(element, index);
}

// ---- gcWindow_TrophyGet ----------------------------------------------------------

void gcWindow_TrophyGet::Register(const std::string& typeName)
{
    ZOR::RegisterWindowCreator(typeName, []() -> std::unique_ptr<ZOR::ZCWindow> { return std::make_unique<gcWindow_TrophyGet>(); });
}

// Keeps the pointer without owning it, so the trophy must live until its notice has been shown.
// The same trophy added twice is shown twice.
void gcWindow_TrophyGet::AddTrophy(ZOR::G_TROPHY* trophy)
{
    if (trophy != nullptr)
        m_waiting.push_back(trophy);
}

void gcWindow_TrophyGet::OnGuiLoaded(const pugi::xml_node&)
{
    m_picture = dynamic_cast<ZOR::ZC_GUI_IMAGE*>(GetTree().FindById(kPictureId));
    m_name = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(GetTree().FindById(kNameId));
    m_description = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(GetTree().FindById(kDescriptionId));
    m_points = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(GetTree().FindById(kPointsId));
}

void gcWindow_TrophyGet::OnSettingsLoaded(const pugi::xml_node& settings)
{
    m_textWidth = ZOR::ParseInt(settings.attribute("text_width").value());
}

void gcWindow_TrophyGet::OnShowStart()
{
    // With nothing waiting the window still appears with its present contents, and the level is
    // not paused.
    if (m_waiting.empty())
        return;
    // The newest comes first: after adding A and then B, the first show takes B and the next one
    // A. The rest stay for later shows; nothing here opens the window again for them.
    ZOR::G_TROPHY* trophy = m_waiting.back();
    m_waiting.pop_back();
    Show(*trophy);
    if (gcGame* game = gcGlobals::Get().GetGame()) {
        game->HandleCommand("level_pause");
        // Set only when the command was really sent, so OnHidden resumes exactly what this window
        // paused.
        m_pausedLevel = true;
    }
}

// Only a show that paused the level resumes it: a notice shown with nothing waiting must not
// take back a pause that belongs to another window (the shop's, say).
void gcWindow_TrophyGet::OnHidden()
{
    if (!m_pausedLevel)
        return;
    // Cleared before the command is sent, so a further hide without a new pause resumes nothing.
    m_pausedLevel = false;
    if (gcGame* game = gcGlobals::Get().GetGame())
        game->HandleCommand("level_resume");
}

void gcWindow_TrophyGet::OnGuiClick(std::int32_t widgetId)
{
    if (widgetId != kDismissId)
        return;
    if (ZOR::ZCWindowManager* manager = GetManager())
        manager->CloseWindow(GetName());
    // The save does not depend on the manager: it runs even when there is none to close the
    // window.
    if (gcGame* game = gcGlobals::Get().GetGame())
        game->SaveAll();
}

// Changes the contents at once, without touching the waiting trophies or the pause. The parameter
// must point to a zero-terminated trophy name; it is read as one without a check.
void gcWindow_TrophyGet::OnNamedEvent(const std::string& name, void* parameter)
{
    if (name != "set_trophy" || parameter == nullptr)
        return;
    if (const ZOR::G_TROPHY* trophy = FindTrophy(static_cast<const char*>(parameter)))
        Show(*trophy);
}

void gcWindow_TrophyGet::Show(const ZOR::G_TROPHY& trophy)
{
    // The window manager has localised the label by the time the first notice is shown.
    if (!m_pointsFormatTaken && m_points != nullptr) {
        m_pointsFormat = m_points->GetText();
        m_pointsFormatTaken = true;
    }
    // The opened picture is used without asking the trophy, so a name sent by event shows as won
    // in any case.
    ShowTrophy(trophy, true, m_pointsFormat, m_textWidth, m_picture, m_name, m_description, m_points);
    // Only the address is kept, so the trophy must outlive its use as the shown one.
    m_shown = &trophy;
}
