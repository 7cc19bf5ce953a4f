/*
 * Holds the windows around a level: the pause menu, the score pop-up and the finish panel. They
 * steer the level only by text commands to the play host. The pause menu and the finish panel note
 * the pressed button, close, and act on it in OnHidden, so the command goes out once the window is
 * gone. The pop-up and the panel block input as they start to show and release it when hidden.
 * Both are filled before they are queued, and their static queue functions do this in the right
 * order.
 */
#include "app/WindowsLevel.h"

#include "app/Globals.h"
#include "app/LevelProgress.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "app/TextFill.h"

#include "core/Application.h"
#include "core/PropertyMap.h"
#include "core/StringTable.h"
#include "core/TextUtf8.h"
#include "play/PlayHost.h"
#include "play/ScoreLine.h"
#include "presentation/EffectsLibrary.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiObject.h"
#include "presentation/Particles.h"
#include "presentation/StandardDialogs.h"
#include "presentation/WindowManager.h"

#include <algorithm>
#include <string>

namespace
{

void Send(const char* command)
{
    gcGlobals::Get().GetPlayHost().HandleCommand(command);
}

// A level started from the command line has no pack to go on with and no menus to go back to.
bool StartedFromCommandLine()
{
    return ZOR::gCommandLine != nullptr && ZOR::gCommandLine->Has("level");
}

// Reads item elements with a non-empty key; a missing value becomes an empty string. Emplace does
// not replace, so the first of two equal keys wins, and entries of an earlier load stay.
void ReadSettings(const pugi::xml_node& settings, gcWindowSettings& into)
{
    for (const pugi::xml_node item : settings.children())
    {
        if (item.type() != pugi::node_element)
            continue;
        const pugi::xml_attribute key = item.attribute("key");
        if (key && key.value()[0] != '\0')
            into.emplace(key.value(), item.attribute("value").value());
    }
}

// A missing key and an empty value give the same result, so callers cannot tell them apart.
std::string Lookup(const gcWindowSettings& settings, const char* key)
{
    const auto found = settings.find(key);
    return found != settings.end() ? found->second : std::string();
}

// The word of a frame result (string-table texts of the settings' word keys); whether the kind
// is one of the three.
bool BowlingWord(const gcWindowSettings& settings, int kind, int value, std::wstring& word)
{
    // The value counts only for kOther, whose text has a place for the number. An unknown kind
    // empties the word, so no former text is left in it.
    switch (kind)
    {
    case SG_WINDOW_LEVEL_SCORE::kStrike:
        word = gcGlobals::Get().Localised(Lookup(settings, "word_strike"));
        return true;
    case SG_WINDOW_LEVEL_SCORE::kSpare:
        word = gcGlobals::Get().Localised(Lookup(settings, "word_spare"));
        return true;
    case SG_WINDOW_LEVEL_SCORE::kOther:
        word = FillWideNumber(gcGlobals::Get().Localised(Lookup(settings, "word_other")), value);
        return true;
    default:
        word.clear();
        return false;
    }
}

ZOR::ZC_GUI_WLABEL* FindLabel(ZOR::ZCWindow& window, std::int32_t id)
{
    return dynamic_cast<ZOR::ZC_GUI_WLABEL*>(window.GetTree().FindById(id));
}

} // namespace

std::wstring FormatLevelScoreLine(const gLevelInfo& info, const gPackLevelEntry& entry,
                                  const std::wstring& separator)
{
    return FormatScoreLine(info.GetProgress(), entry.specialCards, separator);
}

// ---- pause ------------------------------------------------------------------

void SG_WINDOW_PAUSE::OnShowStart()
{
    // A press left over from before must not be acted on if this show ends without a button.
    m_pressed = 0;
    Send("level_pause");
}

void SG_WINDOW_PAUSE::OnGuiClick(std::int32_t widgetId)
{
    // For such a level restart, levels and main menu do nothing; resume and options still work.
    const bool direct = StartedFromCommandLine();
    switch (widgetId)
    {
    case kResumeId:
        // Stored before Close, because OnHidden reads it to choose the command.
        m_pressed = widgetId;
        Close();
        break;
    case kRestartId:
        if (!direct)
        {
            m_pressed = widgetId;
            Confirm("gameplay_restart_confirm");
        }
        break;
    case kOptionsId:
        // OnHidden has no case for this button, so a hide that follows it sends no command.
        m_pressed = widgetId;
        if (ZOR::ZCWindowManager* manager = GetManager())
            manager->OpenWindow("options");
        break;
    case kLevelsId:
        if (!direct)
        {
            m_pressed = widgetId;
            Confirm("gameplay_levels_confirm");
        }
        break;
    case kMainMenuId:
        if (!direct)
        {
            m_pressed = widgetId;
            Confirm("gameplay_menu_confirm");
        }
        break;
    default:
        break;
    }
}

void SG_WINDOW_PAUSE::Confirm(const char* confirmWindow)
{
    ZOR::ZCWindowManager* manager = GetManager();
    if (manager == nullptr || manager->FindWindow(confirmWindow) == nullptr)
    {
        // Nothing to ask with: as if the answer were yes.
        Close();
        return;
    }
    // The question gets a plain pointer to this window, so the window must live until the answer
    // arrives. The button must be stored before this call, since OnConfirmAnswer sends nothing
    // itself but closes the window.
    manager->OpenConfirm(confirmWindow, this, &SG_WINDOW_PAUSE::ConfirmAnswered);
}

void SG_WINDOW_PAUSE::ConfirmAnswered(void* self, int answer)
{
    static_cast<SG_WINDOW_PAUSE*>(self)->OnConfirmAnswer(answer);
}

void SG_WINDOW_PAUSE::OnConfirmAnswer(int answer)
{
    // On yes the stored button stays for OnHidden to carry out. On no it is forgotten and the menu
    // remains open, with the level still paused.
    if (answer == 1)
        Close();
    else
        m_pressed = 0;
}

void SG_WINDOW_PAUSE::Close()
{
    if (ZOR::ZCWindowManager* manager = GetManager())
        manager->CloseWindow(GetName());
    else
        Hide();
}

void SG_WINDOW_PAUSE::OnHidden()
{
    // Copied and cleared before any command is sent, so a command that shows or hides this window
    // again does not find the old press.
    const std::int32_t pressed = m_pressed;
    m_pressed = 0;
    switch (pressed)
    {
    case kResumeId:
        Send("level_resume");
        break;
    case kRestartId:
        Send("level_restart");
        break;
    case kLevelsId:
        Send("level_close_levels");
        if (gcServicesClient* game = gcGlobals::Get().GetController())
            game->ShowMenuAd(0, "LevelGameToMainMenu");
        break;
    case kMainMenuId:
        Send("level_close_main_menu");
        break;
    default:
        break;
    }
}

// ---- level score pop-up -------------------------------------------------------

SG_WINDOW_LEVEL_SCORE::~SG_WINDOW_LEVEL_SCORE()
{
    // The effect belongs to the library, which may outlive the window: it must not keep a
    // parent that is gone.
    if (ZOR::ZCFxLibrary* effects = gcGlobals::Get().GetFxLibrary())
        if (ZOR::ZCParticles* effect = effects->Get(Setting("particles")))
            if (effect->GetTransform() != nullptr && effect->GetTransform()->parent == &GetWindowTransform())
                effect->SetParent(nullptr);
}

std::string SG_WINDOW_LEVEL_SCORE::Setting(const char* key) const
{
    return Lookup(m_settings, key);
}

void SG_WINDOW_LEVEL_SCORE::OnSettingsLoaded(const pugi::xml_node& settings)
{
    ReadSettings(settings, m_settings);
    // With an effect named, it is tied to the window's transform so that it follows the window.
    // The destructor undoes this only if the parent is still this window.
    const std::string particles = Setting("particles");
    if (particles.empty())
        return;
    if (ZOR::ZCFxLibrary* effects = gcGlobals::Get().GetFxLibrary())
        if (ZOR::ZCParticles* effect = effects->Get(particles))
            effect->SetParent(&GetWindowTransform());
}

void SG_WINDOW_LEVEL_SCORE::OnShowStart()
{
    Send("level_block_input");
}

void SG_WINDOW_LEVEL_SCORE::OnShow()
{
    // The sound was chosen when the text was set, before the show, and it stays chosen for later
    // shows until another text replaces it.
    if (!m_sound.empty())
        gcGlobals::Get().GetPlayHost().PlaySound(m_sound.c_str());
    const std::string particles = Setting("particles");
    if (!particles.empty())
        if (ZOR::ZCFxLibrary* effects = gcGlobals::Get().GetFxLibrary())
            effects->Start(particles);
}

// Closes as soon as the show is complete, so the pop-up stays visible just for its show and its
// hide. The hide then ends the input block and calls whoever registered for it.
void SG_WINDOW_LEVEL_SCORE::OnShown()
{
    if (ZOR::ZCWindowManager* manager = GetManager())
        manager->CloseWindow(GetName());
    else
        Hide();
}

void SG_WINDOW_LEVEL_SCORE::OnHidden()
{
    Send("level_unblock_input");
}

// Sets text and sound together; the sound is only remembered here and played in OnShow. It must
// therefore run before the window is shown.
void SG_WINDOW_LEVEL_SCORE::ShowBonus(const std::wstring& text)
{
    if (ZOR::ZC_GUI_WLABEL* label = FindLabel(*this, kTextId))
        label->SetText(text);
    m_sound = Setting("sound_bonus");
}

void SG_WINDOW_LEVEL_SCORE::ShowBowling(int kind, int value)
{
    std::wstring word;
    const bool known = BowlingWord(m_settings, kind, value, word);
    if (ZOR::ZC_GUI_WLABEL* label = FindLabel(*this, kTextId))
        label->SetText(word);
    // An unknown kind leaves the label empty and the earlier sound in place.
    if (!known)
        return;
    // The kind itself is the index, so the order of the names must follow the values of kStrike,
    // kSpare and kOther. The return above keeps other kinds away from the table.
    static constexpr const char* kSounds[] = {"sound_strike", "sound_spare", "sound_other"};
    m_sound = Setting(kSounds[kind]);
}

// False means that nothing was queued and the hidden function will not be called, so the caller
// must go on by itself.
bool SG_WINDOW_LEVEL_SCORE::QueueResult(ZOR::ZCWindowManager& manager, int frameResult, int removedSpecials,
                                        void* context, HiddenFunction hidden)
{
    auto* window = dynamic_cast<SG_WINDOW_LEVEL_SCORE*>(manager.FindWindow(kWindowName));
    if (window == nullptr)
        return false;
    // There is one window of this name, so callback and text are overwritten by the next call. A
    // second result queued before the first has been shown would replace it.
    window->SetCallback(kHidden, context, hidden);
    window->ShowBowling(frameResult, removedSpecials);
    manager.QueueWindow(kWindowName);
    return true;
}

bool SG_WINDOW_LEVEL_SCORE::QueueText(ZOR::ZCWindowManager& manager, const std::wstring& text, void* context,
                                      HiddenFunction hidden)
{
    auto* window = dynamic_cast<SG_WINDOW_LEVEL_SCORE*>(manager.FindWindow(kWindowName));
    if (window == nullptr)
        return false;
    // The same order as in QueueResult: the callback and the text are in place before the manager
    // may show the window.
    window->SetCallback(kHidden, context, hidden);
    window->ShowBonus(text);
    manager.QueueWindow(kWindowName);
    return true;
}

// ---- finish panel ---------------------------------------------------------------

void SG_FINISH_PANEL::OnSettingsLoaded(const pugi::xml_node& settings)
{
    ReadSettings(settings, m_settings);
}

ZOR::ZC_GUI_WLABEL* SG_FINISH_PANEL::Label(std::int32_t id)
{
    return FindLabel(*this, id);
}

// Returns a label's original text with its placeholder, read on first use and kept from then on.
// This must happen before the label is first written, as the filled-in text has no placeholder
// left. The index is the label's distance from kLevelId. Null comes back only when the text was
// never read and the label is missing, so callers that have just found the label may dereference
// the result.
const std::wstring* SG_FINISH_PANEL::Format(int index)
{
    std::optional<std::wstring>& format = m_formats[index];
    if (!format)
    {
        ZOR::ZC_GUI_WLABEL* label = Label(kLevelId + index);
        if (label == nullptr)
            return nullptr;
        format = label->GetText();
    }
    return &*format;
}

void SG_FINISH_PANEL::OnShowStart()
{
    // Sent before the early returns below, because OnHidden releases the input in every case.
    Send("level_block_input");
    const gPackCatalogue* packs = gcGlobals::Get().GetPackCatalogue();
    const gPack* pack = packs != nullptr ? packs->GetCurrentPack() : nullptr;
    if (pack == nullptr)
        return;
    ZOR::ZC_GUI_WLABEL* missingLabel = Label(kMissingId);
    ZOR::ZC_GUI_OBJECT* next = GetTree().FindById(kNextId);
    if (missingLabel == nullptr && next == nullptr)
        return;
    bool showMissing = false;
    const gPackProgress* record = packs->GetCurrentPackProgress();
    // Levels count from 0, so this asks for the one after the current. With the current level at
    // 3, the next button works if the record knows level 4.
    bool nextEnabled = record != nullptr && record->GetLevelInfo(packs->GetCurrentLevel() + 1) != nullptr;
    // The last level replaces that answer: in a pack of 10 this is level 9, as 9 + 1 equals the
    // count. There is no next level to look up, so the score decides.
    if (packs->GetCurrentLevel() + 1 == pack->GetLevelCount())
    {
        // Only a result of exactly 0 enables the button. With 250 missing it is disabled and the
        // label shows 250.
        const std::int64_t missing = packs->GetScoreToTarget(pack->GetName(), gPlayer_Solitaire::kCurrent);
        nextEnabled = missing == 0;
        if (missing != 0)
        {
            if (missingLabel != nullptr)
            {
                showMissing = true;
                missingLabel->SetText(FillWideNumber(*Format(kMissingId - kLevelId), missing));
            }
        }
    }
    // Set on every show that gets here, since the panel is reused and an earlier last level may
    // have left the label visible.
    if (missingLabel != nullptr)
        missingLabel->SetVisible(showMissing);
    if (next != nullptr)
        next->SetEnabled(nextEnabled);
}

void SG_FINISH_PANEL::OnGuiClick(std::int32_t widgetId)
{
    if (widgetId != kNextId && widgetId != kRestartId && widgetId != kLevelsId)
        return;
    // Without a pack to continue, restart is the one button that still works.
    if (widgetId != kRestartId && StartedFromCommandLine())
        return;
    m_pressed = widgetId;
    if (ZOR::ZCWindowManager* manager = GetManager())
        manager->CloseWindow(GetName());
    else
        Hide();
}

void SG_FINISH_PANEL::OnHidden()
{
    const std::int32_t pressed = m_pressed;
    m_pressed = 0;
    // Input is released before the chosen command, so the level that follows does not start
    // blocked.
    Send("level_unblock_input");
    switch (pressed)
    {
    case kNextId:
        Send("level_next_level");
        break;
    case kRestartId:
        Send("level_restart");
        break;
    case kLevelsId:
        // The level is resumed first and then closed; the two commands must keep this order.
        Send("level_resume");
        Send("level_close_levels");
        break;
    default:
        break;
    }
    // Comes last, after the command has gone out; the panel object itself stays for the next
    // result.
    if (ZOR::ZCWindowManager* manager = GetManager())
        manager->ReleaseWindowResources(GetName());
}

void SG_FINISH_PANEL::SetResults(const std::wstring& thisPlay, const std::wstring& best)
{
    const gPackCatalogue* packs = gcGlobals::Get().GetPackCatalogue();
    // The shown number counts from 1: level 4 gives 5. A negative level or a missing catalogue
    // gives 1.
    const int level = (packs != nullptr ? std::max(0, packs->GetCurrentLevel()) : 0) + 1;
    // The format is fetched while the label still has its own text, because the argument is worked
    // out before SetText runs.
    if (ZOR::ZC_GUI_WLABEL* label = Label(kLevelId))
        label->SetText(FillWideNumber(*Format(0), level));
    if (ZOR::ZC_GUI_WLABEL* label = Label(kThisPlayId))
        label->SetText(FillWideText(*Format(kThisPlayId - kLevelId), thisPlay));
    if (ZOR::ZC_GUI_WLABEL* label = Label(kBestId))
        label->SetText(FillWideText(*Format(kBestId - kLevelId), best));
}

void SG_FINISH_PANEL::SetBowlingWord(int kind, int value, bool lost)
{
    std::wstring word;
    // A lost level ignores the kind and the value. Otherwise an unknown kind leaves the word
    // empty.
    if (lost)
        word = gcGlobals::Get().Localised(Lookup(m_settings, "word_lost"));
    else
        BowlingWord(m_settings, kind, value, word);
    if (ZOR::ZC_GUI_WLABEL* label = Label(kWordId))
        label->SetText(word);
    // Written for both outcomes, so a medal hidden by a loss comes back with the next win.
    if (ZOR::ZC_GUI_OBJECT* medal = GetTree().FindById(kMedalId))
        medal->SetVisible(!lost);
}

bool SG_FINISH_PANEL::QueueResults(ZOR::ZCWindowManager& manager, int frameResult, int removedSpecials, bool lost,
                                   const std::wstring& thisPlay, const std::wstring& best)
{
    auto* panel = dynamic_cast<SG_FINISH_PANEL*>(manager.FindWindow(kWindowName));
    if (panel == nullptr)
        return false;
    // Word and results are set while the panel is only looked up and not yet queued, so it cannot
    // appear with the figures of the level before. If the panel is missing, false tells the caller
    // that nothing will be shown.
    panel->SetBowlingWord(frameResult, removedSpecials, lost);
    panel->SetResults(thisPlay, best);
    manager.QueueWindow(kWindowName);
    return true;
}
