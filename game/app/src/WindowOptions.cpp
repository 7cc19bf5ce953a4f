/*
 * Runs the options screen, which edits the current player's profile live: a moved slider, a
 * clicked checkbox or a picked card design is written to the profile or the global settings at
 * once, and an event is posted for whoever follows that setting. When the window starts to show,
 * it copies the profile into a backup and fills the widgets from it; cancel writes the backup's
 * values back, while OK only has to save. The card faces and backs are two paged lists of
 * checkboxes held by the window, which forwards loading, drawing, updating and mouse input to
 * them. Leaving for help or credits closes the window and hooks the other window's hiding to open
 * the options again.
 */
#include "app/WindowOptions.h"

#include "PagedScreen.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "core/Application.h"
#include "core/EventHub.h"
#include "core/Text.h"
#include "presentation/Base.h"
#include "presentation/GuiBuilder.h"
#include "presentation/GuiCheckbox.h"
#include "presentation/GuiProgress.h"
#include "presentation/Presentation.h"
#include "presentation/Quad.h"
#include "presentation/WindowManager.h"

#include <cstring>

namespace
{

// These property keys serve for reading on show, writing on a choice and restoring on cancel, so
// all three must go on using the same ones.
constexpr const char* kFacesKey = "player_faces_id";
constexpr const char* kBackKey = "player_back_id";
constexpr const char* kPagesElement = "gPages";

// Without an event hub the event is dropped silently; the setting written before it still holds.
void Post(ZOR::EventId id)
{
    if (ZOR::gEventHub* hub = gcGlobals::Get().GetEventHub())
        hub->Notify(id);
}

// An empty node converts to false, so a missing child or sibling can be passed in directly. An
// element without "file" is refused because MakeList would have nothing to load.
bool IsPagesElement(const pugi::xml_node& node)
{
    return node && std::strcmp(node.name(), kPagesElement) == 0 && node.attribute("file");
}

// A list loaded from the element's "file", linked to the window and placed at its
// ("pos_x", "pos_y") when both are given; the first choice selected.
std::unique_ptr<gOptionsPages> MakeList(const pugi::xml_node& element, ZOR::ZCWindow& window)
{
    auto list = std::make_unique<gOptionsPages>();
    list->LoadFromFile(element.attribute("file").value());
    pagedscreen::PlacePages(*list, element, window);
    // Select works on existing items, so it follows the loading; in an empty list index 0 is out
    // of range and nothing gets selected.
    list->Select(0);
    return list;
}

} // namespace

// ---- gOptionsPagesItem -------------------------------------------------------------------

gOptionsPagesItem::gOptionsPagesItem(const pugi::xml_node& element, std::int32_t index)
    : ZOR::ZCPagesItem(index),
      m_checkbox(std::make_unique<ZOR::ZC_GUI_CHECKBOX5>(ZOR::GuiInt(element.attribute("ID").value()),
                                                          element.attribute("checkbox").value()))
{
    ZOR::ApplyCommonKeys(*m_checkbox, element);
    // With the item as its parent, the checkbox is placed relative to the item and follows it
    // wherever the list puts it.
    m_checkbox->GetTransform().parent = &GetTransform();
}

gOptionsPagesItem::~gOptionsPagesItem() = default;

// The item is as large as its checkbox's quad, with fractions cut off: a width of 64.9 is answered
// as 64. Without a quad the size is 0. Codes other than the two size queries go to the base class.
int gOptionsPagesItem::Message(int code, float a1, float a2, float a3, ZOR::MsgArg a4)
{
    const ZOR::ZCQuad* quad = m_checkbox->GetQuad();
    if (code == ZOR::kMsgWidth)
        return quad != nullptr ? static_cast<int>(quad->GetWidth()) : 0;
    if (code == ZOR::kMsgHeight)
        return quad != nullptr ? static_cast<int>(quad->GetHeight()) : 0;
    return ZOR::ZCPagesItem::Message(code, a1, a2, a3, a4);
}

void gOptionsPagesItem::LoadResources()
{
    m_checkbox->LoadResources();
}

void gOptionsPagesItem::ReleaseResources()
{
    m_checkbox->ReleaseResources();
}

void gOptionsPagesItem::Draw()
{
    m_checkbox->Draw();
}

void gOptionsPagesItem::Update()
{
    m_checkbox->Update();
}

int gOptionsPagesItem::OnMouseDown(std::int32_t)
{
    return m_checkbox->DispatchMouseDown() != nullptr ? ZOR::kAnswerTaken : 0;
}

int gOptionsPagesItem::OnMouseMove(std::int32_t)
{
    return m_checkbox->DispatchMouseMove() != nullptr ? ZOR::kAnswerTaken : 0;
}

// A release counts as taken only when it flipped the checkbox, which is found by comparing its
// state before and after. Either direction counts, on to off as well as off to on.
int gOptionsPagesItem::OnMouseUp(std::int32_t)
{
    const bool before = m_checkbox->IsChecked();
    m_checkbox->DispatchMouseUp();
    return m_checkbox->IsChecked() != before ? ZOR::kAnswerTaken : 0;
}

// ---- gOptionsPages -----------------------------------------------------------------------

std::unique_ptr<ZOR::ZCPagesItem> gOptionsPages::CreateItem(const pugi::xml_node& element, std::int32_t index)
{
    return std::make_unique<gOptionsPagesItem>(element, index);
}

void gOptionsPages::Draw()
{
    // Goes through every item in list order, whichever page is current.
    for (const auto& item : GetItems())
        item->Message(ZOR::kMsgDraw);
}

// Makes the checkboxes behave like radio buttons: all are cleared first, then the one at index is
// checked. An index outside the list is ignored and the earlier choice stays; with 5 items, -1 and
// 5 both change nothing. OnShowStart relies on this, since it passes in whatever number the
// profile holds.
void gOptionsPages::Select(std::int32_t index)
{
    const Items& items = GetItems();
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return;
    for (const auto& item : items)
    {
        if (auto* choice = dynamic_cast<gOptionsPagesItem*>(item.get()))
            choice->GetCheckbox().SetChecked(false, true);
    }
    // A plain pointer to an item that the list owns, valid only as long as that item exists.
    m_selected = dynamic_cast<gOptionsPagesItem*>(items[static_cast<std::size_t>(index)].get());
    if (m_selected != nullptr)
        m_selected->GetCheckbox().SetChecked(true, true);
}

// Answers with the index the item was created with, while Select takes a position in the list. The
// profile stores the first and later hands it back as the second, so the two must agree.
std::int32_t gOptionsPages::GetSelectedIndex() const
{
    return m_selected != nullptr ? m_selected->GetIndex() : kNoSelection;
}

void gOptionsPages::OnItemClick(ZOR::ZCPagesItem& item)
{
    // The clicked item is matched by address to find its position, because Select works by
    // position.
    const Items& items = GetItems();
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        if (items[i].get() == &item)
            Select(static_cast<std::int32_t>(i));
    }
}

// ---- SG_WINDOW_OPTIONS -------------------------------------------------------------------

SG_WINDOW_OPTIONS::SG_WINDOW_OPTIONS() = default;
SG_WINDOW_OPTIONS::~SG_WINDOW_OPTIONS() = default;

// The order in the XML tells the lists apart: the first gPages child holds the faces, and the
// backs must be its very next sibling. With another element between them m_backs stays null, and
// without a usable faces element neither list is made. The rest of the class therefore checks both
// pointers before use.
void SG_WINDOW_OPTIONS::OnLoadXml(const pugi::xml_node& root)
{
    const pugi::xml_node faces = root.child(kPagesElement);
    if (!IsPagesElement(faces))
        return;
    m_faces = MakeList(faces, *this);
    const pugi::xml_node backs = faces.next_sibling();
    if (IsPagesElement(backs))
        m_backs = MakeList(backs, *this);
}

void SG_WINDOW_OPTIONS::OnGuiLoaded(const pugi::xml_node&)
{
    // Starting values for the time before a profile is known: volumes halfway, fullscreen off,
    // game cursor on. OnShowStart replaces them once there is a current player.
    ZOR::ZCGuiTree& tree = GetTree();
    for (const std::int32_t id : {kSoundId, kMusicId})
    {
        if (auto* slider = dynamic_cast<ZOR::ZC_GUI_SIMPLE_SLIDER*>(tree.FindById(id)))
            slider->SetValue(0.5f);
    }
    if (auto* box = dynamic_cast<ZOR::ZC_GUI_CHECKBOX_INTERFACE*>(tree.FindById(kFullscreenId)))
        box->SetChecked(false, true);
    if (auto* box = dynamic_cast<ZOR::ZC_GUI_CHECKBOX_INTERFACE*>(tree.FindById(kCursorId)))
        box->SetChecked(true, true);
}

void SG_WINDOW_OPTIONS::OnShowStart()
{
    // With no current player this is null, and the handlers that change settings then return
    // early.
    m_profile = gcGlobals::Get().GetCurrentPlayer();
    if (m_profile == nullptr)
        return;
    // The copy is taken before the widgets can change the profile, and a new one replaces it at
    // each showing. If the music stands at 0.8 here and is dragged to 0.2, the backup still holds
    // 0.8 for Restore.
    m_backup = std::make_unique<gPlayer_Solitaire>(*m_profile);
    gcGlobals& globals = gcGlobals::Get();
    // Fullscreen is a global setting and not part of the profile, so the backup does not cover it
    // and its value is kept separately.
    m_fullscreenAtShow = globals.IsFullscreenSetting();

    ZOR::ZCGuiTree& tree = GetTree();
    if (auto* slider = dynamic_cast<ZOR::ZC_GUI_SIMPLE_SLIDER*>(tree.FindById(kMusicId)))
        slider->SetValue(m_profile->GetMusicVolume());
    if (auto* slider = dynamic_cast<ZOR::ZC_GUI_SIMPLE_SLIDER*>(tree.FindById(kSoundId)))
        slider->SetValue(m_profile->GetSoundVolume());
    if (m_faces != nullptr)
        m_faces->Select(m_profile->GetProperty(kFacesKey));
    if (m_backs != nullptr)
        m_backs->Select(m_profile->GetProperty(kBackKey));
    if (auto* box = dynamic_cast<ZOR::ZC_GUI_CHECKBOX_INTERFACE*>(tree.FindById(kCursorId)))
        box->SetChecked(m_profile->IsGameCursor(), true);

    // A size held in m_desktop takes precedence over the one the application reports.
    const ZOR::ZS_VECTOR2i desktop = m_desktop.value_or(ZOR::ZCApplication::GetInstance().GetDesktopSize());
    const bool bigEnough = !gcGlobals::Get().DesktopForcesFullscreen(desktop);
    ZOR::ZC_GUI_OBJECT* fullscreen = tree.FindById(kFullscreenId);
    if (bigEnough)
    {
        if (auto* box = dynamic_cast<ZOR::ZC_GUI_CHECKBOX_INTERFACE*>(fullscreen))
            box->SetChecked(m_fullscreenAtShow, true);
        return;
    }
    // On a desktop that forces fullscreen there is no choice to offer, so the caption and the
    // checkbox are hidden, and the checkbox is disabled as well.
    if (ZOR::ZC_GUI_OBJECT* caption = tree.FindById(kFullscreenCaptionId))
        caption->SetVisible(false);
    if (fullscreen != nullptr)
    {
        fullscreen->SetEnabled(false);
        fullscreen->SetVisible(false);
    }
}

void SG_WINDOW_OPTIONS::OnHidden()
{
    m_closeCallbacks.RunNewest();
}

void SG_WINDOW_OPTIONS::PushCloseCallback(void* context, CloseFunction function)
{
    m_closeCallbacks.Push(context, function);
}

void SG_WINDOW_OPTIONS::OnGuiClick(std::int32_t widgetId)
{
    // The first switch holds the buttons that work without a profile. The widgets that change
    // settings come in the second one, after the null check between them.
    switch (widgetId)
    {
    case kOkId:
        // The changes were applied as they were made, so OK has nothing to copy and just saves.
        if (gcGame* game = gcGlobals::Get().GetGame())
            game->SaveAll();
        Close();
        return;
    case kCancelId:
        Restore();
        Close();
        return;
    case kHelpId:
        LeaveFor("help");
        return;
    case kCreditsId:
        LeaveFor("credits");
        return;
    default:
        break;
    }
    if (m_profile == nullptr)
        return;
    ZOR::ZC_GUI_OBJECT* widget = GetTree().FindById(widgetId);
    switch (widgetId)
    {
    case kFullscreenId:
        if (auto* box = dynamic_cast<ZOR::ZC_GUI_CHECKBOX_INTERFACE*>(widget))
        {
            // The value is stored before the event goes out, so that a listener reading the
            // setting finds the new one. The other settings keep the same order.
            gcGlobals::Get().SetFullscreenSetting(box->IsChecked());
            Post(ZOR::EVENT_OPTION_FULLSCREEN);
        }
        return;
    case kCursorId:
        if (auto* box = dynamic_cast<ZOR::ZC_GUI_CHECKBOX_INTERFACE*>(widget))
        {
            m_profile->SetGameCursor(box->IsChecked());
            Post(ZOR::EVENT_OPTION_CURSOR);
        }
        return;
    case kSoundId:
    case kMusicId:
        ApplyVolume(widgetId);
        return;
    default:
        return;
    }
}

// Serves both a click on a slider and the dragging of its knob in OnMouseMove. Any id other than
// kSoundId is treated as music, so callers must pass one of the two slider ids.
void SG_WINDOW_OPTIONS::ApplyVolume(std::int32_t sliderId)
{
    if (m_profile == nullptr)
        return;
    auto* slider = dynamic_cast<ZOR::ZC_GUI_SIMPLE_SLIDER*>(GetTree().FindById(sliderId));
    if (slider == nullptr)
        return;
    if (sliderId == kSoundId)
    {
        m_profile->SetSoundVolume(slider->GetValue());
        Post(ZOR::EVENT_OPTION_SOUNDS);
    }
    else
    {
        m_profile->SetMusicVolume(slider->GetValue());
        Post(ZOR::EVENT_OPTION_MUSIC);
    }
}

void SG_WINDOW_OPTIONS::ApplyFacesChoice()
{
    if (m_profile == nullptr || m_faces == nullptr)
        return;
    // ApplyCardFaces is given the profile and not the index, so the choice has to be in the
    // profile before that call.
    m_profile->SetProperty(kFacesKey, m_faces->GetSelectedIndex());
    gcGlobals& g = gcGlobals::Get();
    // Shown before a game has set up its repository (the screen on its own), the window takes
    // the sheet from the presentation's.
    ZOR::ZCResourceRepository* repository = g.GetRepository();
    if (repository == nullptr)
        repository = ZOR::GetPresentationRepository();
    // With neither repository available the choice is still stored and announced; only the faces
    // are not applied here.
    if (repository != nullptr)
        g.ApplyCardFaces(*m_profile, *repository);
    Post(ZOR::EVENT_OPTION_CARD_FACES);
}

void SG_WINDOW_OPTIONS::ApplyBackChoice()
{
    if (m_profile == nullptr || m_backs == nullptr)
        return;
    // Unlike the faces, nothing is applied here: the stored property and the event carry the whole
    // change.
    m_profile->SetProperty(kBackKey, m_backs->GetSelectedIndex());
    Post(ZOR::EVENT_OPTION_CARD_BACK);
}

// Writes the backup's values one by one into the live profile, because the game goes on using that
// same object. A new setting edited by this window has to be added here too, or cancel would leave
// it changed.
void SG_WINDOW_OPTIONS::Restore()
{
    if (m_profile == nullptr || m_backup == nullptr)
        return;
    m_profile->SetGameCursor(m_backup->IsGameCursor());
    gcGlobals::Get().SetFullscreenSetting(m_fullscreenAtShow);
    m_profile->SetMusicVolume(m_backup->GetMusicVolume());
    m_profile->SetSoundVolume(m_backup->GetSoundVolume());
    m_profile->SetProperty(kFacesKey, m_backup->GetProperty(kFacesKey));
    m_profile->SetProperty(kBackKey, m_backup->GetProperty(kBackKey));
    // No option events are posted on cancel. The game is handed the profile again instead, after
    // all the values are back.
    if (gcGame* game = gcGlobals::Get().GetGame())
        game->SelectPlayer(m_profile);
}

void SG_WINDOW_OPTIONS::LeaveFor(const char* windowName)
{
    // The empty entry becomes the newest one, so the hiding that Close brings about meets it and
    // not the callback of whoever opened the options, for whom the options are not finished yet.
    PushCloseCallback(nullptr, nullptr);
    Close();
    ZOR::ZCWindowManager* manager = GetManager();
    if (manager == nullptr)
        return;
    if (ZOR::ZCWindow* window = manager->OpenWindow(windowName))
    {
        // The hook keeps a plain pointer to this window, so the window object must still exist
        // when help or credits is hidden.
        window->SetCallback(ZOR::ZCWindow::kHidden, this, &SG_WINDOW_OPTIONS::ReopenOptions);
        m_leftFor = window;
    }
}

// Once only: the help and credits windows are reused, and opened from elsewhere they must not
// bring the options back.
void SG_WINDOW_OPTIONS::ReopenOptions(void* self)
{
    auto* options = static_cast<SG_WINDOW_OPTIONS*>(self);
    if (options->m_leftFor != nullptr)
        options->m_leftFor->SetCallback(ZOR::ZCWindow::kHidden, nullptr, nullptr);
    options->m_leftFor = nullptr;
    if (ZOR::ZCWindowManager* manager = options->GetManager())
        manager->OpenWindow(options->GetName());
}

void SG_WINDOW_OPTIONS::Close()
{
    if (ZOR::ZCWindowManager* manager = GetManager())
        manager->CloseWindow(GetName());
}

// The window's own widgets first, then the faces list, then the backs list. A press answers
// with the lists' answer only, releases and moves with nothing, so the manager reports no
// clicks of this window.
ZOR::ZS_WINDOW_ANSWER SG_WINDOW_OPTIONS::OnMouseDown(int code)
{
    const ZOR::ZS_WINDOW_ANSWER own = ZOR::ZCWindow::OnMouseDown(code);
    if (IsEffectRunning() || IsDisabled())
        return own;
    // The backs list sees the press only when the faces list answered 0, so one press cannot act
    // on both. While an effect runs or the window is disabled, neither list is reached.
    int answer = m_faces != nullptr ? m_faces->Message(ZOR::kMsgInputDown, 0.0f, 0.0f, 0.0f, code) : 0;
    if (answer == 0 && m_backs != nullptr)
        answer = m_backs->Message(ZOR::kMsgInputDown, 0.0f, 0.0f, 0.0f, code);
    return {nullptr, answer};
}

ZOR::ZS_WINDOW_ANSWER SG_WINDOW_OPTIONS::OnMouseUp(int code)
{
    ZOR::ZCWindow::OnMouseUp(code);
    if (IsEffectRunning() || IsDisabled())
        return {};
    // A nonzero answer to the release is taken as a click on a choice, and the matching property
    // is written. The backs list is asked only when the faces list answered 0.
    if (m_faces != nullptr && m_faces->Message(ZOR::kMsgInputUp, 0.0f, 0.0f, 0.0f, code) != 0)
        ApplyFacesChoice();
    else if (m_backs != nullptr && m_backs->Message(ZOR::kMsgInputUp, 0.0f, 0.0f, 0.0f, code) != 0)
        ApplyBackChoice();
    return {};
}

ZOR::ZS_WINDOW_ANSWER SG_WINDOW_OPTIONS::OnMouseMove()
{
    const ZOR::ZS_WINDOW_ANSWER own = ZOR::ZCWindow::OnMouseMove();
    if (IsEffectRunning() || IsDisabled())
        return {};
    // The knob being dragged: the volume follows it at once.
    if (own.record != nullptr && own.record->code != ZOR::kGuiEventNone &&
        (own.record->id == kSoundId || own.record->id == kMusicId))
        ApplyVolume(own.record->id);
    // Both lists get the move whatever the first one answers, unlike a press, so each can follow
    // the pointer as it enters and leaves.
    if (m_faces != nullptr)
        m_faces->Message(ZOR::kMsgInputMove);
    if (m_backs != nullptr)
        m_backs->Message(ZOR::kMsgInputMove);
    return {};
}

void SG_WINDOW_OPTIONS::OnDraw()
{
    // The faces are drawn first, so the backs would lie on top where the two overlap.
    if (m_faces != nullptr)
        m_faces->Draw();
    if (m_backs != nullptr)
        m_backs->Draw();
}

void SG_WINDOW_OPTIONS::OnUpdate()
{
    if (m_faces != nullptr)
        m_faces->Update();
    if (m_backs != nullptr)
        m_backs->Update();
}

void SG_WINDOW_OPTIONS::OnLoadResources()
{
    if (m_faces != nullptr)
        m_faces->LoadResources();
    if (m_backs != nullptr)
        m_backs->LoadResources();
}

void SG_WINDOW_OPTIONS::OnReleaseResources()
{
    if (m_faces != nullptr)
        m_faces->ReleaseResources();
    if (m_backs != nullptr)
        m_backs->ReleaseResources();
}
