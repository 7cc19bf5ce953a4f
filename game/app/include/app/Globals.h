#pragma once

// gcGlobals: the game's service locator and its configuration.
//
// One instance (Get) without data of its own: every accessor reads process-wide values.
// InitGame makes the services (the locator owns each until ShutdownGame deletes it), reads the
// shipped settings list "game.plist" with the user's copy of it in the save folder, selects the
// edition's configuration out of "editions.plist" and applies the language, chain and
// full-screen settings. The resource list, the letterbox side images and the card-face files
// are read here as well. Main thread only, except that the loading thread may use the services
// while the main thread touches only the loading screen.
//
// The services sit below the game's controller and screens, which all reach them: what they
// need of the game comes in through gcGameParts (made at start) and gcServicesClient (the
// controller, seen through the three calls the services make of it).

#include "app/Letterbox.h"
#include "app/ServicesClient.h"

#include "core/Plist.h"
#include "core/PlistDocument.h"
#include "core/Vector.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pugi
{
class xml_document;
}

namespace ZOR
{
class G_SPRITE;
class ZCWindow;
struct ZSSaveOutcome;
class ZCFontManager;
class ZCFxLibrary;
class ZCLeaderboardTable;
class ZCPlayer;
class ZCPlayerList;
class ZCResourceRepository;
class ZCSoundLibrary;
class ZCStringTable;
class ZCTrophyList;
class ZCTutorial;
class ZCWindowManager;
class gEventHub;
struct TrophyValue;
} // namespace ZOR
class gPackCatalogue;
class gcGame;
class gPlayer_Solitaire;
class gcPlayHost;

// The game's own parts that InitGame makes among the services (GameParts.h gives the game's):
// its window kinds, put into the window-creator registry before the first window list is read;
// the window manager's default creator; and the game controller, made once the services it
// observes exist. A part left null is not made.
struct gcGameParts
{
    void (*registerWindows)() = nullptr;
    std::unique_ptr<ZOR::ZCWindow> (*createWindow)(const pugi::xml_document& layout) = nullptr;
    std::unique_ptr<gcServicesClient> (*makeController)() = nullptr;
};

class gcGlobals
{
public:
    static constexpr const char* kSettingsFile = "game.plist";
    static constexpr const char* kEditionsFile = "data/share/main/other editions.plist";
    static constexpr const char* kResourceListFile = "data/share/main/other resource_list.xml";
    static constexpr const char* kEarsFile = "data/share/main/other ears.xml";
    static constexpr const char* kCardFacesFile = "data/share/main/other cards_faces.xml";
    static constexpr int kDesignWidth = 1024;
    static constexpr int kDesignHeight = 768;

    static gcGlobals& Get();
    // An "Error" message: a dialog over the game's window when there is one, and always on
    // standard error.
    static void ShowError(const std::string& text);

    // Steps of the start-up in order; false when the settings list is missing or damaged or
    // the edition is unknown (with a message box for the latter two). Reads through the
    // application's resource repository, or through the one given.
    bool InitGame(const char* settingsFile, const gcGameParts& parts);
    bool InitGame(const char* settingsFile, ZOR::ZCResourceRepository& repository, const gcGameParts& parts);
    // Deletes the services in their fixed order; also undoes a half-finished InitGame.
    void ShutdownGame();

    ZOR::ZCLeaderboardTable* GetLeaderboards() const;
    // Made once the edition is known (it takes the edition's "bowling" setting).
    gPackCatalogue* GetPackCatalogue() const;
    ZOR::ZCSoundLibrary* GetSoundLibrary() const;
    ZOR::gEventHub* GetEventHub() const;
    ZOR::ZCTrophyList* GetTrophyList() const;
    ZOR::ZCStringTable* GetStringTable() const;
    // The string table's text for the key, widened; the key itself (widened) without a table;
    // empty for an empty key.
    std::wstring Localised(const std::string& key) const;
    ZOR::ZCPlayerList* GetPlayerList() const;
    ZOR::ZCWindowManager* GetWindowManager() const;
    ZOR::ZCFontManager* GetFontManager() const;
    ZOR::ZCFxLibrary* GetFxLibrary() const;
    ZOR::ZCTutorial* GetTutorial() const;
    // The repository InitGame read through (the application's or the one given); null before.
    ZOR::ZCResourceRepository* GetRepository() const;
    // The game controller; null before InitGame has made it and after ShutdownGame. The newest
    // controller made is the one reached (a test may make its own beside the services' one).
    // Defined with the controller.
    gcGame* GetGame() const;
    // The controller reached, as the services see it; each controller names itself as it is
    // made and clears itself as it is deleted (observed).
    gcServicesClient* GetController() const;
    void SetController(gcServicesClient* controller);

    // The current profile (observed; the player list owns it); null until one is selected.
    gPlayer_Solitaire* GetCurrentPlayer() const;
    void SetCurrentPlayer(gPlayer_Solitaire* player);

    // What the play classes ask of the game: the host installed by the game controller, else
    // the services' own (the current profile's counters, sounds of the group
    // "sounds", commands to the installed command handler or, without one, to the game
    // controller).
    gcPlayHost& GetPlayHost();
    // Observed; null restores the services' own host.
    void SetPlayHost(gcPlayHost* host);
    using CommandHandler = void (*)(void* context, const char* command);
    void SetCommandHandler(void* context, CommandHandler handler);

    const ZOR::gPlist& GetConfig() const;
    const ZOR::gPlist& GetSettings() const;
    bool IsChain() const;
    // The edition's "free" or "f2p" setting.
    bool IsFreeEdition() const;
    ZOR::ZS_VECTOR2i GetDesignSize() const;
    const std::string& GetLanguage() const;
    const std::string& GetLanguageFolder() const;
    const std::vector<std::string>& GetExtraFolders() const;

    // The user's application-data folder + "/" + company + "/" + product + "/"; empty when the
    // system names no such folder.
    std::string GetSaveFolder() const;
    // For tests and tools: the folder the save folder is made under instead of the
    // application-data folder (empty: the system's).
    void SetUserFolder(const std::string& folder);

    std::string GetPlayerHash() const;
    void SetPlayerHash(const std::string& hash);
    bool IsFullscreenSetting() const;
    void SetFullscreenSetting(bool fullscreen);
    bool IsFirstLaunch() const;

    // Writes the settings into the save folder (made when missing) through a temporary file,
    // so a failed write leaves the previous copy; false when nothing could be written (the
    // player is told, as ReportSave says).
    bool SaveSettings();
    // Tells the player about a save of the named file in the save folder that did not happen:
    // once per kind of failure (where the save stopped and the system's reason) in a run, the
    // message naming the folder, or the file that is kept. A saved outcome says nothing.
    void ReportSave(const ZOR::ZSSaveOutcome& outcome, const std::string& fileName);
    // Takes "fullscreen" and "player_hash" from the user's copy; false (first launch) when it
    // is missing or cannot be read.
    bool LoadUserSettings(const char* fileName);
    // The user's copy from its bytes (an XML document whose root "root" holds the dictionary);
    // false, the dictionary as it was, for anything else. Files above kMaxUserSettingsBytes
    // are not read.
    static bool ParseUserSettings(const void* bytes, std::size_t size, ZOR::gPlist& user);
    static constexpr std::size_t kMaxUserSettingsBytes = 1024 * 1024;

    // Applies the full-screen setting with the application's desktop size, or a given one. A
    // desktop smaller than the design forces full screen; an unknown one (0 by 0, before the
    // window exists) forces nothing.
    void ApplyFullscreen();
    void ApplyFullscreen(ZOR::ZS_VECTOR2i desktop);
    // A desktop smaller than the design leaves only full screen; an unknown one (no window yet)
    // counts as big enough.
    bool DesktopForcesFullscreen(ZOR::ZS_VECTOR2i desktop) const;
    const gcLetterbox& GetLetterbox() const;

    bool LoadResourceList(const char* resourceName);
    void RemoveExtraFolders();

    void LoadEars();
    // Nothing in a window. The desktop: the application's, or a given one.
    void DrawLetterboxEars();
    void DrawLetterboxEars(ZOR::ZS_VECTOR2i desktop);
    ZOR::G_SPRITE* GetEarTile() const;
    ZOR::G_SPRITE* GetEarLine() const;

    void LoadCardFaces();
    // "" for an id the faces file does not name.
    std::string GetCardFaceFile(int id) const;
    const std::map<int, std::string>& GetCardFaces() const;
    // The profile takes the card sheet that its "player_faces_id" names from the repository
    // (and gives back the one it held): the one step of a profile's selection and of the
    // options screen's choice of faces.
    void ApplyCardFaces(gPlayer_Solitaire& profile, ZOR::ZCResourceRepository& repository) const;

    // Opens "window_black_screen" with the callback as its shown callback (raised once the
    // black covers the screen) and closes the named window.
    using ShownCallback = void (*)(void* context);
    void FadeThroughBlack(const std::string& windowToClose, void* owner, ShownCallback callback);

    // Plays the named sound of the group "sounds" when the sound library exists.
    void PlayGuiSound(const std::string& sound);

    // The check of one trophy during play: when the value opens it now, the game controller
    // shows it, and with a current profile its bonus is paid into "player_money" and
    // everything is saved.
    void CheckTrophy(const std::string& trophy, const ZOR::TrophyValue& value);

    static bool IsMobilePlatform();

private:
    gcGlobals() = default;
};
