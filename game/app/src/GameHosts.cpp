/*
 * Answers the level code's requests by passing them to the services held in gcGlobals or to the
 * game controller in m_game. The services are looked up again on every call, so a change of player
 * or pack shows at the next request. Where a looked-up service is missing, a query gives a neutral
 * answer such as 0, -1, null or false, and an action does nothing. Pointers handed out lead to
 * live data of the player, pack or level and should be fetched again rather than stored.
 */
#include "GameHosts.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "app/WindowsLevel.h"
#include "core/StringTable.h"
#include "play/Gameplay.h"
#include "play/Tutorial.h"
#include "presentation/WindowManager.h"

namespace
{

gPlayer_Solitaire* Current()
{
    // Null while no player is selected, which is why the callers below test it.
    return gcGlobals::Get().GetCurrentPlayer();
}

gPackCatalogue* Packs()
{
    return gcGlobals::Get().GetPackCatalogue();
}

ZOR::ZCWindowManager* Windows()
{
    return gcGlobals::Get().GetWindowManager();
}

ZOR::ZCTutorial* Tutorial()
{
    return gcGlobals::Get().GetTutorial();
}

} // namespace

int gcGameHosts::GetProfileValue(const char* key) const
{
    const gPlayer_Solitaire* player = Current();
    // A missing player or null key reads as 0, so a caller cannot tell that case from a stored
    // zero.
    return player != nullptr && key != nullptr ? player->GetProperty(key) : 0;
}

void gcGameHosts::AddProfileValue(const char* key, int amount)
{
    // The player is tested before the key is used; if either is null, the amount is dropped
    // without notice.
    if (gPlayer_Solitaire* player = Current(); player != nullptr && key != nullptr)
        player->AddProperty(key, amount);
}

void gcGameHosts::SubtractProfileValue(const char* key, int amount)
{
    if (gPlayer_Solitaire* player = Current(); player != nullptr && key != nullptr)
        player->SubtractProperty(key, amount);
}

void gcGameHosts::HandleCommand(const char* command)
{
    // A null command is ignored here. The string overload below needs no such test, since a string
    // cannot be null.
    if (command != nullptr)
        m_game.HandleCommand(command);
}

void gcGameHosts::HandleCommand(const std::string& command) { m_game.HandleCommand(command); }

void gcGameHosts::PlaySound(const char* name)
{
    // PlaySound takes a std::string, and building one from a null pointer is undefined, so null
    // stops here.
    if (name != nullptr)
        m_game.PlaySound(name);
}

ZOR::gPlist* gcGameHosts::GetProfileValues()
{
    gPlayer_Solitaire* player = Current();
    // This is the player's own property list, not a copy: writing through it changes the profile
    // directly.
    return player != nullptr ? &player->GetProperties() : nullptr;
}

const ZOR::gPlist* gcGameHosts::GetProfileValues() const
{
    const gPlayer_Solitaire* player = Current();
    return player != nullptr ? &player->GetProperties() : nullptr;
}

bool gcGameHosts::HasPassedTutorial() const
{
    const gPlayer_Solitaire* player = Current();
    // Having no player counts as having passed, so tutorial conditions do not hold up play without
    // a profile.
    return player == nullptr || player->IsTutorialPassed();
}

void gcGameHosts::SaveAll() { m_game.SaveAll(); }

bool gcGameHosts::HasCurrentPack() const
{
    const gPackCatalogue* packs = Packs();
    return packs != nullptr && packs->GetCurrentPack() != nullptr;
}

std::string gcGameHosts::GetCurrentPackNameKey() const
{
    const gPackCatalogue* packs = Packs();
    const gPack* pack = packs != nullptr ? packs->GetCurrentPack() : nullptr;
    // The result is empty when there is no catalogue or no current pack.
    return pack != nullptr ? pack->GetName() : std::string();
}

int gcGameHosts::GetCurrentLevelIndex() const
{
    const gPackCatalogue* packs = Packs();
    // The answer without a catalogue is -1 rather than 0, because 0 could be taken for the first
    // level.
    return packs != nullptr ? packs->GetCurrentLevel() : -1;
}

int gcGameHosts::GetCurrentPackIndex() const
{
    const gPackCatalogue* packs = Packs();
    return packs != nullptr ? packs->GetCurrentPackIndex() : -1;
}

int gcGameHosts::GetCurrentPackLevelCount() const
{
    const gPackCatalogue* packs = Packs();
    const gPack* pack = packs != nullptr ? packs->GetCurrentPack() : nullptr;
    // Gives 0 without a pack, so a loop over the levels runs no times.
    return pack != nullptr ? pack->GetLevelCount() : 0;
}

std::vector<int>* gcGameHosts::GetCurrentLevelProgress()
{
    const gPackCatalogue* packs = Packs();
    gLevelInfo* level = packs != nullptr ? packs->GetCurrentLevelInfo() : nullptr;
    // Points at the level's own progress values, so the caller's edits land in the catalogue's
    // level.
    return level != nullptr ? &level->GetProgress() : nullptr;
}

std::string gcGameHosts::GetText(const char* key) const
{
    if (key == nullptr)
        return {};
    const ZOR::ZCStringTable* strings = gcGlobals::Get().GetStringTable();
    // Without a string table the key itself is shown: "windowtitle" comes back as "windowtitle". A
    // null key gives empty text instead.
    return strings != nullptr ? strings->Get(key) : std::string(key);
}

bool gcGameHosts::OpenWindow(const std::string& name)
{
    ZOR::ZCWindowManager* windows = Windows();
    // True only when the manager returned a window; a missing manager and a failed opening look
    // the same to the caller.
    return windows != nullptr && windows->OpenWindow(name) != nullptr;
}

void gcGameHosts::CloseWindow(const std::string& name)
{
    if (ZOR::ZCWindowManager* windows = Windows())
        windows->CloseWindow(name);
}

void gcGameHosts::BlockTutorial()
{
    if (ZOR::ZCTutorial* tutorial = Tutorial())
        tutorial->Block();
}

void gcGameHosts::UnblockTutorial()
{
    if (ZOR::ZCTutorial* tutorial = Tutorial())
        tutorial->Unblock();
}

bool gcGameHosts::HasCurrentStepOutsideCheckpoint() const
{
    const ZOR::ZCTutorial* tutorial = Tutorial();
    const ZOR::ZCTutorialStep* step = tutorial != nullptr ? tutorial->GetCurrentStep() : nullptr;
    // False both when no step is current and when the current one is a checkpoint.
    return step != nullptr && !step->IsCheckpoint();
}

void gcGameHosts::HideTutorialStep()
{
    if (ZOR::ZCTutorial* tutorial = Tutorial())
        tutorial->HideStep();
}

void gcGameHosts::RestartTutorialFromCheckpoint()
{
    if (ZOR::ZCTutorial* tutorial = Tutorial())
        tutorial->RestartFromCheckpoint();
}

bool gcGameHosts::ShowScoreWindow(int frameResult, int removedSpecials, void* context, WindowHidden hidden)
{
    ZOR::ZCWindowManager* windows = Windows();
    // Without a window manager nothing is queued and hidden is not called, so a caller waiting for
    // that callback must carry on by itself when this returns false.
    return windows != nullptr &&
           SG_WINDOW_LEVEL_SCORE::QueueResult(*windows, frameResult, removedSpecials, context, hidden);
}

bool gcGameHosts::ShowScoreText(const std::wstring& text, void* context, WindowHidden hidden)
{
    ZOR::ZCWindowManager* windows = Windows();
    // The same contract as ShowScoreWindow, with ready text in place of the result numbers.
    return windows != nullptr && SG_WINDOW_LEVEL_SCORE::QueueText(*windows, text, context, hidden);
}

bool gcGameHosts::ShowFinishPanel(int frameResult, int removedSpecials, bool lost, const std::wstring& thisPlay,
                                  const std::wstring& best)
{
    ZOR::ZCWindowManager* windows = Windows();
    // Takes no callback, so the returned bool is the only answer the caller gets.
    return windows != nullptr &&
           SG_FINISH_PANEL::QueueResults(*windows, frameResult, removedSpecials, lost, thisPlay, best);
}

void gcGameHosts::StartLevel(int levelIndex) { m_game.StartLevel(levelIndex, std::string()); }

// Passes false, whereas the loading thread passes true for the first showing of the title.
void gcGameHosts::GoToTitle() { m_game.GoToTitle(false); }

void gcGameHosts::ShowMenuAd(const char* place)
{
    if (place != nullptr)
        m_game.ShowMenuAd(0, place);
}

void gcGameHosts::AdvanceProgress() { m_game.AdvanceProgress(); }

void gcGameHosts::SubmitLeaderboardScores() { m_game.SubmitLeaderboardScores(); }

void gcGameHosts::CheckTrophy(const char* trophy, const ZOR::TrophyValue& value)
{
    if (trophy != nullptr)
        gcGlobals::Get().CheckTrophy(trophy, value);
}

int gcGameHosts::CountPacksWithScore(int score, bool hard) const
{
    const gPlayer_Solitaire* player = Current();
    const gPackCatalogue* packs = Packs();
    // Only a missing player gives 0. A missing catalogue is treated as not bowling, and the
    // player's packs are still counted.
    return player != nullptr ? player->CountPacksWithScore(score, hard ? gPlayer_Solitaire::kHard : gPlayer_Solitaire::kEasy,
                                                           packs != nullptr && packs->IsBowling())
                             : 0;
}

int gcGameHosts::CountFullPacks(bool hard) const
{
    const gPlayer_Solitaire* player = Current();
    const gPackCatalogue* packs = Packs();
    // Needs both the player and the catalogue, because the catalogue does the counting with the
    // player's data.
    return player != nullptr && packs != nullptr
               ? packs->CountFullPacks(*player, hard ? gPlayer_Solitaire::kHard : gPlayer_Solitaire::kEasy)
               : 0;
}

bool gcGameHosts::AllPacksReachTarget(bool hard) const
{
    const gPackCatalogue* packs = Packs();
    // Without a catalogue the answer is false, so an absent pack list never counts as having
    // reached the target.
    return packs != nullptr && packs->AllPacksReachTarget(hard ? gPlayer_Solitaire::kHard : gPlayer_Solitaire::kEasy);
}

const ZOR::ZCProperty* gcGameHosts::ResolveLink(const std::string& link) { return m_game.ResolveLink(link); }

const ZOR::gPlist* gcGameHosts::GetLevelValues() const
{
    gcGameplay* gameplay = m_game.GetGameplay();
    // Null before the level process is made and also while no level is open, so callers must test
    // it even during a running game.
    return gameplay != nullptr && gameplay->IsLevelOpen() ? &gameplay->GetLevelValues() : nullptr;
}
