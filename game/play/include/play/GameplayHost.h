#pragma once

// What the level's game process asks of the game around it beyond the play host's counters,
// commands and sounds: the current profile's dictionary and tutorial flag, saving, the pack
// catalogue's current pack and level, the string table, the main window manager's windows, the
// tutorial, the score window and finish panel, progress, leaderboards and trophies. The game
// controller implements it. Every operation has a harmless default (no profile, no pack, no
// windows, no tutorial), so a host overrides what it has. Not owned by the game process.

#include <string>
#include <vector>

#include "core/Trophy.h"
#include "play/PlayHost.h"

namespace ZOR
{
class gPlist;
} // namespace ZOR

class gcGameplayHost : public gcPlayHost
{
public:
    using WindowHidden = void (*)(void* context);

    // The current profile's dictionary; null without a current profile.
    virtual ZOR::gPlist* GetProfileValues() { return nullptr; }
    virtual bool HasPassedTutorial() const { return true; }
    // Saves the profiles and the settings.
    virtual void SaveAll() {}

    // The pack catalogue: whether a pack is current, the string-table key of its name, the
    // current level's index in it and its number of levels.
    virtual bool HasCurrentPack() const { return false; }
    virtual std::string GetCurrentPackNameKey() const { return {}; }
    virtual int GetCurrentLevelIndex() const { return 0; }
    virtual int GetCurrentPackLevelCount() const { return 0; }
    // The current level's record in the profile: its stored progress values (the balls of
    // the best play); null when the profile has none for the level.
    virtual std::vector<int>* GetCurrentLevelProgress() { return nullptr; }

    // The string table's text (UTF-8) of a key; the key itself when the table has none.
    virtual std::string GetText(const char* key) const { return key != nullptr ? key : ""; }

    // The main window manager.
    virtual bool OpenWindow(const std::string& /*name*/) { return false; }
    virtual void CloseWindow(const std::string& /*name*/) {}

    // The tutorial: blocked while the level is paused; its current step (if any) and whether
    // it is a checkpoint; hiding the step and going back to the last checkpoint (the game
    // controller's tutorial, ZCTutorial).
    virtual void BlockTutorial() {}
    virtual void UnblockTutorial() {}
    virtual bool HasCurrentStepOutsideCheckpoint() const { return false; }
    virtual void HideTutorialStep() {}
    virtual void RestartTutorialFromCheckpoint() {}

    // The score window "gameplay_score": given the frame result and the removed special cards
    // (or, with a text, the bonus text), queued, and hidden(context) called once it has been
    // hidden. False when there is no such window (nothing shown, nothing called).
    virtual bool ShowScoreWindow(int /*frameResult*/, int /*removedSpecials*/, void* /*context*/,
                                 WindowHidden /*hidden*/)
    {
        return false;
    }
    virtual bool ShowScoreText(const std::wstring& /*text*/, void* /*context*/, WindowHidden /*hidden*/)
    {
        return false;
    }
    // The finish panel "gameplay_finish": the bowling word (or, for a lost level, the word
    // that says so) and the two score lines. False when there is no such window.
    virtual bool ShowFinishPanel(int /*frameResult*/, int /*removedSpecials*/, bool /*lost*/,
                                 const std::wstring& /*thisPlay*/, const std::wstring& /*best*/)
    {
        return false;
    }

    // The game controller: starting a level of the current pack by index, the title screen,
    // the menu advertisement, opening the next level and pack, the leaderboards.
    virtual void StartLevel(int /*levelIndex*/) {}
    virtual void GoToTitle() {}
    virtual void ShowMenuAd(const char* /*place*/) {}
    virtual void AdvanceProgress() {}
    virtual void SubmitLeaderboardScores() {}

    // Trophies: a check of one trophy with one value.
    virtual void CheckTrophy(const char* /*trophy*/, const ZOR::TrophyValue& /*value*/) {}
    // The profile's and the catalogue's pack counts for the pack trophies.
    virtual int CountPacksWithScore(int /*score*/, bool /*hard*/) const { return 0; }
    virtual int CountFullPacks(bool /*hard*/) const { return 0; }
    virtual bool AllPacksReachTarget(bool /*hard*/) const { return false; }

    // The counters of the profile; the play host's ones, repeated here with their defaults.
    int GetProfileValue(const char* /*key*/) const override { return 0; }
    void AddProfileValue(const char* /*key*/, int /*amount*/) override {}
    void SubtractProfileValue(const char* /*key*/, int /*amount*/) override {}
    void HandleCommand(const char* /*command*/) override {}
    void PlaySound(const char* /*name*/) override {}
};
