// The controller's levels: opening one (from a pack, or a file named on the command line), the
// way back to the title, and the progress a won level opens.

#include "GameState.h"

#include "app/PackCatalogue.h"
#include "core/EventHub.h"
#include "play/Gameplay.h"
#include "presentation/WindowManager.h"

#include <algorithm>

using gamecontroller::Current;

bool gcGame::OpenLevelFile(const char* file)
{
    // A null name becomes an empty one, because a std::string must not be built from null.
    return OpenLevelFileChecked(file != nullptr ? file : "");
}

bool gcGame::OpenLevelFileChecked(const std::string& file)
{
    if (!m_state->gameplay)
        return false;
    std::string name = file;
    // Slashes become spaces, so "pack/level.xml" is passed as "pack level.xml", the same folder,
    // space, file form that StartLevel builds.
    std::replace(name.begin(), name.end(), '/', ' ');
    if (!m_state->gameplay->OpenLevel(name))
        return false;
    // Windows are closed only after the level has opened, so a failed opening leaves the screen as
    // it was.
    CloseEveryWindow();
    m_state->gameplay->SetBackground(std::string());
    return true;
}

void gcGame::GoToTitle(bool firstTime)
{
    if (m_state->windows != nullptr) {
        m_state->windows->OpenWindow("window_background");
        m_state->windows->OpenWindow("title");
    }
    // The request is made once per controller. OnGameCenterSignedIn sets the same flag, so a
    // sign-in reported first also stops this one.
    if (firstTime && !m_state->titleAdAsked) {
        m_state->titleAdAsked = true;
        ShowMenuAd(0, "BeforeMainMenu");
    }
}

void gcGame::CloseEveryWindow()
{
    if (m_state->windows == nullptr)
        return;
    m_state->windows->CloseAll(true);
    m_state->windows->ReleaseAllResources(true);
}

bool gcGame::StartLevel(int levelIndex, const std::string& packName)
{
    gPackCatalogue* packs = gcGlobals::Get().GetPackCatalogue();
    if (!m_state->gameplay || packs == nullptr)
        return false;
    // The selection must be written before the lookups below, which read it back from the
    // catalogue. An empty pack name keeps the current pack.
    packs->SetCurrentLevel(levelIndex);
    if (!packName.empty())
        packs->SetCurrentPackName(packName);
    const gPack* pack = packs->GetCurrentPack();
    const gPackLevelEntry* entry = packs->GetCurrentLevelEntry();
    if (pack == nullptr || entry == nullptr)
        return false;
    if (!m_state->gameplay->OpenLevel(pack->GetFolder() + " " + entry->file))
        return false;
    CloseEveryWindow();
    gPlayer_Solitaire* player = Current();
    if (player != nullptr) {
        // A profile still in its tutorial starts a level with at least one undo: 0 becomes 1,
        // while 2 stays 2.
        if (!player->IsTutorialPassed() && player->GetProperty("player_undo_amount") == 0)
            player->AddProperty("player_undo_amount", 1);
        // The four counters are announced whether or not they changed, so listeners get their
        // values at each level start.
        if (ZOR::gEventHub* hub = gcGlobals::Get().GetEventHub())
            for (const char* key : {"player_joker_amount", "player_shuffle_amount", "player_undo_amount", "player_money"})
                hub->FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, key, &player->GetProperties());
    }
    m_state->gameplay->SetBackground(pack->GetBackground());
    return true;
}

void gcGame::AdvanceProgress()
{
    gPackCatalogue* packs = gcGlobals::Get().GetPackCatalogue();
    gPlayer_Solitaire* player = Current();
    if (packs == nullptr || player == nullptr)
        return;
    packs->UnlockAfterWin(*player, packs->GetCurrentPackName(), packs->GetCurrentLevel());
}
