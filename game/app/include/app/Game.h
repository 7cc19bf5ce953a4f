#pragma once

// gcGame: the one game controller. It owns the level's game process, the prototype profile,
// the drawn cursor, the shop catalogue, the tutorial's delegate and the card-face atlas; it
// routes input (tutorial, main window manager, level), runs the game's frame, carries out the
// text commands the windows send ("level_..." to the level, "buy..." to the shop), starts
// levels and records progress, creates, selects and saves profiles, plays music and sounds,
// and follows the option events (volumes, full screen, cursor, card faces, card back).
//
// Made by gcGlobals::InitGame (one of the game's parts, GameParts.h) before any data is loaded
// and reached through gcGlobals::Get().GetGame(); filled by LoadGameData on the loading thread;
// deleted by gcGlobals::ShutdownGame. The entry reaches it through gcGameController, the
// services through gcServicesClient.

#include "app/GameController.h"
#include "app/ServicesClient.h"
#include "core/Ads.h"
#include "core/EventHub.h"
#include "core/Leaderboard.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace ZOR
{
class ZCFontManager;
class ZCProperty;
class ZCStoreCatalogue;
class ZCStoreItem;
class ZCStringTable;
class ZCWindowManager;
class gCursor;
class gPlist;
class G_TROPHY;
} // namespace ZOR

class gcCardAtlas;
class gcGameplay;
class gcTutorialObject;
class gPlayer_Solitaire;

// One closure per option event, each calling one of six operations that do nothing here.
class gOptionsListener : public ZOR::gListener
{
public:
    gOptionsListener();
    virtual ~gOptionsListener() = default;

    virtual void OnSoundsChanged() {}
    virtual void OnMusicChanged() {}
    virtual void OnFullscreenChanged() {}
    virtual void OnCursorChanged() {}
    virtual void OnCardFacesChanged() {}
    virtual void OnCardBackChanged() {}
};

class gcGame : public gOptionsListener,
               public ZOR::ZIAdDelegate,
               public ZOR::ZCGameCenter_Delegate,
               public gcGameController,
               public gcServicesClient
{
public:
    gcGame();
    ~gcGame() override;
    gcGame(const gcGame&) = delete;
    gcGame& operator=(const gcGame&) = delete;

    // --- loading (loading thread) ---
    bool LoadGameData() override;
    bool PrepareTitleWindows() override;
    void PreparePacksWindow() override;
    // Opens one level named on the command line ("folder/file" becomes "folder file"); false
    // when it cannot be opened.
    bool OpenLevelFile(const char* file) override;
    bool OpenLevelFileChecked(const std::string& file);
    // Opens "window_background" and "title"; the first time, asks for the menu advertisement.
    void GoToTitle(bool firstTime) override;

    // --- frame and input (main thread) ---
    void SelectCurrentPlayer() override;
    void Update() override;
    void Draw() override;
    int OnMouseDown(int code) override;
    int OnMouseUp(int code) override;
    int OnMouseMove() override;
    bool GetProfileVolumes(float& music, float& sounds) const override;
    void EndGameplay() override;
    void ReleaseResources() override;

    // --- commands and levels ---
    // "level_..." to the level process; "buy..." to Buy; anything else is ignored.
    void HandleCommand(const std::string& command) override;
    // Opens the level at the index of the named pack (empty: the current pack).
    bool StartLevel(int levelIndex, const std::string& packName);
    // After a won level: opens the next level and, when the pack reaches its target, the
    // next pack.
    void AdvanceProgress();

    // --- profiles and saving ---
    // A copy of the prototype profile with the name, added to the player list; null for an
    // empty name, a name in use, or when there is no room for another profile.
    gPlayer_Solitaire* CreatePlayer(const std::wstring& name);
    // Another profile fits: the players screen lists fewer profiles than its list has rows (a
    // profile beyond them could never be chosen or deleted). True without that screen.
    bool HasRoomForPlayer() const;
    // Makes the profile (or none) current and applies its options.
    void SelectPlayer(gPlayer_Solitaire* player);
    // Saves the profiles (storing their digest as "player_hash") and the settings.
    void SaveAll() override;
    // The change callback of the current profile's dictionary.
    void OnProfilePropertyChanged(const std::string& key, ZOR::gPlist& values);

    // --- sound ---
    void PlayMusic();
    void PlaySound(const std::string& name);

    // --- shop, trophies, leaderboards, advertising ---
    void Buy(const std::string& command);
    const ZOR::ZCStoreItem* FindShopItem(const std::string& name) const;
    const ZOR::ZCProperty* ResolveLink(const std::string& link) const;
    void RecheckTrophies();
    void OnTrophyUnlocked(ZOR::G_TROPHY* trophy) override;
    void SubmitLeaderboardScores();
    void ShowMenuAd(int kind, const std::string& placement) override;

    // --- option reactions ---
    void OnSoundsChanged() override;
    void OnMusicChanged() override;
    void OnFullscreenChanged() override;
    void OnCursorChanged() override;
    void OnCardFacesChanged() override;
    void OnCardBackChanged() override;

    // --- advertising and game-centre delegates (never called on this platform) ---
    void OnAdReward(int amount) override;
    void PreloadInterstitials() override;
    void PreloadVideos() override;
    void OnAdShown() override;
    void OnProviderState(int provider, int state) override;
    void ShowNextAd() override;
    void OnOfferwallRequested(int provider) override;
    void OnAdEvent(int provider, int event) override;
    void OnGameCenterSignedIn() override;
    void OnGameCenterClosed() override;

    // --- what the screens use ---
    gcGameplay* GetGameplay() const;
    gcTutorialObject* GetTutorialObject() const;
    gPlayer_Solitaire& GetPrototypePlayer();
    ZOR::ZCStoreCatalogue& GetShopCatalogue();
    ZOR::gCursor& GetCursor();
    gcCardAtlas& GetCardAtlas();

private:
    struct State;

    // The list's current profile, or a new default one when the list is empty and the
    // edition says so.
    void SelectFirstPlayer();
    void MakeGameplay();
    // Hands the root of the edition's gameplay settings to the function.
    void WithGameplaySettings(const std::function<void(const pugi::xml_node&)>& use);
    // Closes every window at once and lets each release its resources.
    void CloseEveryWindow();

    std::unique_ptr<State> m_state;
};
