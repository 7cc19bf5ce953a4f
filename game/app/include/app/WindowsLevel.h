#pragma once

// The three windows of a level being played: the pause window, the level score pop-up and the
// finish panel. They act on the level only through text commands ("level_..."), which they
// hand to the game's play host (gcGlobals::GetPlayHost), whose game controller passes them to
// the level's game process. They live in the main window manager, made by the window factory
// from the layouts "gameplay_pause", "gameplay_score" and "gameplay_finish".
//
// While the command line names a level (the key "level": one level started directly, without
// the menus), the buttons that would leave the level or start another do nothing.

#include "presentation/Window.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace ZOR
{
class ZCWindowManager;
class ZC_GUI_WLABEL;
} // namespace ZOR

class gLevelInfo;
struct gPackLevelEntry;

// The pause window: pauses the level while it is shown and offers resume, restart, options,
// the level list and the main menu; restart and leaving ask for confirmation first. The
// command of the pressed button is sent once the window has finished hiding.
class SG_WINDOW_PAUSE : public ZOR::ZCWindow
{
public:
    static constexpr std::int32_t kResumeId = 1;
    static constexpr std::int32_t kRestartId = 2;
    static constexpr std::int32_t kOptionsId = 3;
    static constexpr std::int32_t kLevelsId = 4;
    static constexpr std::int32_t kMainMenuId = 5;

    // Sends "level_pause"; forgets the button of an earlier showing.
    void OnShowStart() override;
    // Sends the command of the pressed button (none for options or no button).
    void OnHidden() override;
    void OnGuiClick(std::int32_t widgetId) override;
    // The confirmation's answer: yes (1) closes the window, anything else leaves it open and
    // forgets the button, so a later close sends nothing for it.
    void OnConfirmAnswer(int answer);

    // The button whose command the next hide sends; 0 for none.
    std::int32_t GetPressed() const { return m_pressed; }

private:
    static void ConfirmAnswered(void* self, int answer);
    void Confirm(const char* confirmWindow);
    void Close();

    std::int32_t m_pressed = 0;
};

// The key/value settings of a layout's settings element (the first value of a key wins).
using gcWindowSettings = std::map<std::string, std::string>;

// The level score pop-up: a word or a bonus text on the label with id 1, with a sound and an
// effect of the effects library (the setting "particles") that moves with the window. It
// blocks the level's input while it is shown and closes itself as soon as its show effect has
// finished, so it comes and goes by its show and hide effects alone.
class SG_WINDOW_LEVEL_SCORE : public ZOR::ZCWindow
{
public:
    static constexpr std::int32_t kTextId = 1;
    // Kinds of ShowBowling, the level's frame results: cleared in the first pass, cleared
    // later, not cleared.
    static constexpr int kStrike = 0;
    static constexpr int kSpare = 1;
    static constexpr int kOther = 2;

    ~SG_WINDOW_LEVEL_SCORE() override;

    void OnSettingsLoaded(const pugi::xml_node& settings) override;
    // Sends "level_block_input".
    void OnShowStart() override;
    // Plays the chosen sound and starts the effect.
    void OnShow() override;
    // Starts hiding.
    void OnShown() override;
    // Sends "level_unblock_input".
    void OnHidden() override;
    void OnGuiClick(std::int32_t) override {}

    // The bonus text on label 1; the sound becomes "sound_bonus".
    void ShowBonus(const std::wstring& text);
    // The word of a frame result on label 1: the string-table text of "word_strike",
    // "word_spare" or "word_other" (the last filled with the value); the sound becomes
    // "sound_strike", "sound_spare" or "sound_other". Another kind clears the label and keeps
    // the sound.
    void ShowBowling(int kind, int value);

    const gcWindowSettings& GetSettings() const { return m_settings; }
    const std::string& GetSound() const { return m_sound; }

    // For the game controller. The pop-up "gameplay_score" of the manager given the frame
    // result and the removed special cards (ShowBowling), or the bonus text (ShowBonus), with
    // hidden(context) as its hidden callback (window callback 5; none clears it), then queued.
    // False, with nothing shown and nothing called, when the manager has no such pop-up.
    using HiddenFunction = void (*)(void* context);
    static bool QueueResult(ZOR::ZCWindowManager& manager, int frameResult, int removedSpecials,
                            void* context, HiddenFunction hidden);
    static bool QueueText(ZOR::ZCWindowManager& manager, const std::wstring& text, void* context,
                          HiddenFunction hidden);
    static constexpr const char* kWindowName = "gameplay_score";

private:
    std::string Setting(const char* key) const;

    gcWindowSettings m_settings;
    std::string m_sound;
};

// The finish panel of a level: the level's number, this play's and the best score lines and
// the result's word; next level, restart and level list. After the last level of a pack whose
// score still falls short of the pack's target, the next button is disabled and the label with
// id 8 says how many points are missing. Blocks the level's input while it is shown.
class SG_FINISH_PANEL : public ZOR::ZCWindow
{
public:
    static constexpr std::int32_t kNextId = 1;
    static constexpr std::int32_t kRestartId = 2;
    static constexpr std::int32_t kLevelsId = 3;
    static constexpr std::int32_t kWordId = 4;
    static constexpr std::int32_t kLevelId = 5;
    static constexpr std::int32_t kThisPlayId = 6;
    static constexpr std::int32_t kBestId = 7;
    static constexpr std::int32_t kMissingId = 8;
    static constexpr std::int32_t kMedalId = 11;
    static constexpr const char* kWindowName = "gameplay_finish";

    void OnSettingsLoaded(const pugi::xml_node& settings) override;
    // Sends "level_block_input", then sets the next button (enabled only when the next level
    // is open, or after the pack's last level when the pack has reached its target) and the
    // missing-points label.
    void OnShowStart() override;
    void OnGuiClick(std::int32_t widgetId) override;
    // Sends "level_unblock_input", the pressed button's command, and asks the manager to
    // release the panel's resources.
    void OnHidden() override;

    // Label 5 shows its layout text filled with the current level's number, label 6 with the
    // first text and label 7 with the second.
    void SetResults(const std::wstring& thisPlay, const std::wstring& best);
    // As SG_WINDOW_LEVEL_SCORE::ShowBowling on label 4, without a sound; a lost level shows
    // the setting "word_lost" instead and no medal (image 11).
    void SetBowlingWord(int kind, int value, bool lost = false);

    std::int32_t GetPressed() const { return m_pressed; }
    const gcWindowSettings& GetSettings() const { return m_settings; }

    // For the game controller: the panel "gameplay_finish" of the manager given the word and
    // the two score lines, then queued. False when the manager has no such panel.
    static bool QueueResults(ZOR::ZCWindowManager& manager, int frameResult, int removedSpecials, bool lost,
                             const std::wstring& thisPlay, const std::wstring& best);

private:
    // The layout text of label 5 + index, kept from its first use; null without the label.
    const std::wstring* Format(int index);
    ZOR::ZC_GUI_WLABEL* Label(std::int32_t id);

    std::int32_t m_pressed = 0;
    gcWindowSettings m_settings;
    std::optional<std::wstring> m_formats[4];
};

// A level's result as a score line (FormatScoreLine with the edition's setting): its stored balls
// and, as the second number, the level's special cards.
std::wstring FormatLevelScoreLine(const gLevelInfo& info, const gPackLevelEntry& entry,
                                  const std::wstring& separator);
