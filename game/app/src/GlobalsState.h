#pragma once

// The services' state (globalservices::State) that gcGlobals reaches through S(), shared by its
// files, one job each: Globals.cpp (making and deleting the services, the data folders, the
// card faces, the accessors, sounds and trophies), GlobalsFiles.cpp (the save folder and the
// user's settings file) and GlobalsScreen.cpp (full screen and the letterbox ears).

#include "app/Globals.h"
#include "app/Letterbox.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "app/ServicesClient.h"

#include "core/EventHub.h"
#include "core/Leaderboard.h"
#include "core/Player.h"
#include "core/PlistReader.h"
#include "core/StringTable.h"
#include "play/PlayHost.h"
#include "play/Tutorial.h"
#include "presentation/EffectsLibrary.h"
#include "presentation/FontManager.h"
#include "presentation/SoundLibrary.h"
#include "presentation/Sprite.h"
#include "presentation/Trophy.h"
#include "presentation/WindowManager.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace globalservices
{

using ZOR::gPlist;

// The services' own answers to the play classes, used while no game controller has installed
// itself: the counters are the current profile's.
class ServicesPlayHost final : public gcPlayHost
{
public:
    int GetProfileValue(const char* key) const override;
    void AddProfileValue(const char* key, int amount) override;
    void SubtractProfileValue(const char* key, int amount) override;
    void HandleCommand(const char* command) override;
    void PlaySound(const char* name) override;
};

// The services and their settings. The object lives in a function's static, so it is also
// destroyed by a process exit that skips the game's own shutdown (a library calling exit());
// its destructor then takes the services down in ShutdownGame's order, whose objects observe
// one another, instead of in the reverse order of the members.
struct State
{
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();

    std::unique_ptr<ZOR::ZCLeaderboardTable> leaderboards;
    std::unique_ptr<gPackCatalogue> packs;
    std::unique_ptr<ZOR::ZCSoundLibrary> sounds;
    std::unique_ptr<ZOR::gEventHub> hub;
    std::unique_ptr<ZOR::ZCTrophyList> trophies;
    std::unique_ptr<ZOR::ZCStringTable> strings;
    std::unique_ptr<ZOR::ZCPlayerList> players;
    std::unique_ptr<ZOR::ZCWindowManager> windows;
    std::unique_ptr<ZOR::ZCFontManager> fonts;
    std::unique_ptr<ZOR::ZCTutorial> tutorial;
    // The controller InitGame made; the one reached (controller) may be a later one.
    std::unique_ptr<gcServicesClient> game;
    std::unique_ptr<ZOR::ZCFxLibrary> fx;

    gcServicesClient* controller = nullptr;
    gPlayer_Solitaire* currentPlayer = nullptr;
    gcPlayHost* playHost = nullptr;
    ServicesPlayHost ownHost;
    void* commandContext = nullptr;
    gcGlobals::CommandHandler commandHandler = nullptr;

    ZOR::ZCResourceRepository* repository = nullptr;
    gPlist settings;
    ZOR::ZCPlistDocument editions;
    gPlist config;
    bool chain = false;
    ZOR::ZS_VECTOR2i design{gcGlobals::kDesignWidth, gcGlobals::kDesignHeight};
    std::string language;
    std::string languageFolder;
    std::vector<std::string> extraFolders;
    std::map<int, std::string> cardFaces;
    std::unique_ptr<ZOR::G_SPRITE> earTile;
    std::unique_ptr<ZOR::G_SPRITE> earLine;
    gcLetterbox letterbox;
    bool firstLaunch = false;
    std::string userFolder;
    // The kinds of save failure the player has been told about in this run: the stage and the
    // system's error number.
    std::set<std::pair<int, int>> reportedSaves;
};

// The one set of services, made on first use.
State& S();


// The settings keys the user's copy overrides at start.
inline constexpr const char* kFullscreen = "fullscreen";
inline constexpr const char* kPlayerHash = "player_hash";

} // namespace globalservices
