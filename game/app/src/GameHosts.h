#pragma once

// What the play classes ask of the game, answered for the game controller: the level's game
// process (gcGameplayHost, with the play host's counters, commands and sounds), the heads-up
// display (gcHUDHost) and the tutorial adapter (gcTutorialHost). Every answer comes from the
// game's services of the moment (gcGlobals) and copes with a missing service, a missing level
// process and no current profile. Owned by the game controller, which must outlive it.
//
// Part of the controller: the hosts hand most requests on to it, and it holds them by value,
// so this file and Game.h include each other; they are apart only for size.

#include "play/GameplayHost.h"
#include "play/HUDHost.h"
#include "play/TutorialObject.h"

class gcGame;
class gPlayer_Solitaire;

class gcGameHosts final : public gcGameplayHost, public gcHUDHost, public gcTutorialHost
{
public:
    explicit gcGameHosts(gcGame& game) : m_game(game) {}

    // --- profile counters, commands, sounds ---
    int GetProfileValue(const char* key) const override;
    void AddProfileValue(const char* key, int amount) override;
    void SubtractProfileValue(const char* key, int amount) override;
    void HandleCommand(const char* command) override;
    void HandleCommand(const std::string& command) override;
    void PlaySound(const char* name) override;

    // --- the level's game process ---
    ZOR::gPlist* GetProfileValues() override;
    bool HasPassedTutorial() const override;
    void SaveAll() override;
    bool HasCurrentPack() const override;
    std::string GetCurrentPackNameKey() const override;
    // Also the tutorial's: -1 without a catalogue.
    int GetCurrentLevelIndex() const override;
    int GetCurrentPackLevelCount() const override;
    std::vector<int>* GetCurrentLevelProgress() override;
    std::string GetText(const char* key) const override;
    bool OpenWindow(const std::string& name) override;
    void CloseWindow(const std::string& name) override;
    void BlockTutorial() override;
    void UnblockTutorial() override;
    bool HasCurrentStepOutsideCheckpoint() const override;
    void HideTutorialStep() override;
    void RestartTutorialFromCheckpoint() override;
    bool ShowScoreWindow(int frameResult, int removedSpecials, void* context, WindowHidden hidden) override;
    bool ShowScoreText(const std::wstring& text, void* context, WindowHidden hidden) override;
    bool ShowFinishPanel(int frameResult, int removedSpecials, bool lost, const std::wstring& thisPlay,
                         const std::wstring& best) override;
    void StartLevel(int levelIndex) override;
    void GoToTitle() override;
    void ShowMenuAd(const char* place) override;
    void AdvanceProgress() override;
    void SubmitLeaderboardScores() override;
    void CheckTrophy(const char* trophy, const ZOR::TrophyValue& value) override;
    int CountPacksWithScore(int score, bool hard) const override;
    int CountFullPacks(bool hard) const override;
    bool AllPacksReachTarget(bool hard) const override;

    // --- the heads-up display ---
    const ZOR::ZCProperty* ResolveLink(const std::string& link) override;
    const ZOR::gPlist* GetProfileValues() const override;
    const ZOR::gPlist* GetLevelValues() const override;

    // --- the tutorial adapter ---
    int GetCurrentPackIndex() const override;

private:
    gcGame& m_game;
};
