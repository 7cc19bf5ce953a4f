#include "app/Game.h"

#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "core/StoreItem.h"
#include "play/CardAtlas.h"
#include "presentation/Cursor.h"

// First cut of the controller: every operation answers its "nothing loaded" case, so the
// screens can be built against it while the controller itself is filled in.

namespace
{
gcGame* g_game = nullptr;
} // namespace

gcGame* gcGlobals::GetGame() const
{
    return g_game;
}

gOptionsListener::gOptionsListener() = default;

struct gcGame::State
{
    gPlayer_Solitaire prototype;
    ZOR::gCursor cursor;
    ZOR::ZCStoreCatalogue shop;
    gcCardAtlas atlas;
};

gcGame::gcGame() : m_state(std::make_unique<State>())
{
    g_game = this;
}

gcGame::~gcGame()
{
    if (g_game == this)
        g_game = nullptr;
}

bool gcGame::LoadGameData() { return false; }
bool gcGame::PrepareTitleWindows() { return true; }
void gcGame::PreparePacksWindow() {}
void gcGame::OpenLevelFile(const char* file) { OpenLevelFileChecked(file != nullptr ? file : ""); }
bool gcGame::OpenLevelFileChecked(const std::string&) { return false; }
void gcGame::GoToTitle(bool) {}
void gcGame::SelectCurrentPlayer() {}
void gcGame::Update() {}
void gcGame::Draw() {}
int gcGame::OnMouseDown(int) { return 1; }
int gcGame::OnMouseUp(int) { return 1; }
int gcGame::OnMouseMove() { return 1; }
bool gcGame::GetProfileVolumes(float&, float&) const { return false; }
void gcGame::EndGameplay() {}
void gcGame::ReleaseResources() {}
void gcGame::HandleCommand(const std::string&) {}
bool gcGame::StartLevel(int, const std::string&) { return false; }
void gcGame::AdvanceProgress() {}
gPlayer_Solitaire* gcGame::CreatePlayer(const std::wstring&) { return nullptr; }
void gcGame::SelectPlayer(gPlayer_Solitaire*) {}
void gcGame::SaveAll() {}
void gcGame::OnProfilePropertyChanged(const std::string&, ZOR::gPlist&) {}
void gcGame::PlayMusic() {}
void gcGame::PlaySound(const std::string&) {}
void gcGame::Buy(const std::string&) {}
const ZOR::ZCStoreItem* gcGame::FindShopItem(const std::string&) const { return nullptr; }
const ZOR::ZCProperty* gcGame::ResolveLink(const std::string&) const { return nullptr; }
void gcGame::RecheckTrophies() {}
void gcGame::OnTrophyUnlocked(ZOR::G_TROPHY*) {}
void gcGame::SubmitLeaderboardScores() {}
void gcGame::ShowMenuAd(int, const std::string&) {}
void gcGame::OnSoundsChanged() {}
void gcGame::OnMusicChanged() {}
void gcGame::OnFullscreenChanged() {}
void gcGame::OnCursorChanged() {}
void gcGame::OnCardFacesChanged() {}
void gcGame::OnCardBackChanged() {}
void gcGame::OnAdReward(int) {}
void gcGame::PreloadInterstitials() {}
void gcGame::PreloadVideos() {}
void gcGame::OnAdShown() {}
void gcGame::OnProviderState(int, int) {}
void gcGame::ShowNextAd() {}
void gcGame::OnOfferwallRequested(int) {}
void gcGame::OnAdEvent(int, int) {}
void gcGame::OnGameCenterSignedIn() {}
void gcGame::OnGameCenterClosed() {}
gcGameplay* gcGame::GetGameplay() const { return nullptr; }
gcTutorialObject* gcGame::GetTutorialObject() const { return nullptr; }
gPlayer_Solitaire& gcGame::GetPrototypePlayer() { return m_state->prototype; }
ZOR::ZCStoreCatalogue& gcGame::GetShopCatalogue() { return m_state->shop; }
ZOR::gCursor& gcGame::GetCursor() { return m_state->cursor; }
gcCardAtlas& gcGame::GetCardAtlas() { return m_state->atlas; }
