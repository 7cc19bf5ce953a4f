/*
 * Keeps the game's services in one State object, reached through S(), and answers the rest of the
 * program from it. InitGame builds the services, reads the shipped settings, picks the edition
 * they name and only then creates what depends on that edition. DeleteServices takes everything
 * down in a fixed order, for both ShutdownGame and the State destructor. The service getters lend
 * pointers they do not give away, and these are null until InitGame has created the service.
 * Profile changes, commands and sounds from play arrive through ServicesPlayHost, which works on
 * the same State.
 */
#include "GlobalsState.h"

#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"

#include "core/Application.h"
#include "core/EventHub.h"
#include "core/FatalError.h"
#include "core/Files.h"
#include "core/Leaderboard.h"
#include "core/Player.h"
#include "core/PlistReader.h"
#include "core/ResourceRepository.h"
#include "core/StringTable.h"
#include "core/SystemWindow.h"
#include "core/TextUtf8.h"
#include "play/PlayHost.h"
#include "play/ScoreLine.h"
#include "play/Tutorial.h"
#include "presentation/EffectsLibrary.h"
#include "presentation/FontManager.h"
#include "presentation/Renderer.h"
#include "presentation/SoundLibrary.h"
#include "presentation/Sprite.h"
#include "presentation/Trophy.h"
#include "presentation/Window.h"
#include "presentation/WindowManager.h"
#include "platform/System.h"

#include <pugixml.hpp>

#include <filesystem>
#include <set>
#include <utility>
#include <stdexcept>
#include <system_error>

namespace globalservices
{

State& S()
{
    // Created on the first call and destroyed at program exit, where its destructor deletes any
    // services still alive.
    static State state;
    return state;
}

namespace
{

// Deletes the services in their fixed order: the controller first, whose level process,
// tutorial adapter and windows' callbacks observe the rest, the windows before the effects
// library their pop-ups hold effects of.
void DeleteServices(State& s)
{
    s.game.reset();
    // The loop goes over the addresses of the two owners, so the reset empties the State members
    // themselves. Each sprite gives up its texture while it still exists.
    for (std::unique_ptr<ZOR::G_SPRITE>* ear : {&s.earTile, &s.earLine}) {
        if (*ear) {
            (*ear)->ReleaseTexture();
            ear->reset();
        }
    }
    if (s.sounds) {
        // The groups are unloaded while the library still exists to do it.
        s.sounds->UnloadGroup("music");
        s.sounds->UnloadGroup("sounds");
        s.sounds.reset();
    }
    s.trophies.reset();
    s.strings.reset();
    // The player list owns the profiles and this pointer only borrows one, so it is cleared before
    // the list is deleted.
    s.currentPlayer = nullptr;
    s.players.reset();
    s.windows.reset();
    s.packs.reset();
    // The variant is set outside State, so it must be turned off by hand or a bowling edition
    // would carry over to a later start.
    SetScoreLineBowling(false);
    s.fonts.reset();
    s.hub.reset();
    s.tutorial.reset();
    s.fx.reset();
    s.leaderboards.reset();
    // The host, handler and context belong to others: they are forgotten here, not deleted.
    s.playHost = nullptr;
    s.commandHandler = nullptr;
    s.commandContext = nullptr;
}

} // namespace

State::~State()
{
    // It works on this object rather than through S(), whose static is the very object being
    // destroyed. After an earlier ShutdownGame the owners are already empty and the resets do
    // nothing.
    DeleteServices(*this);
}

int ServicesPlayHost::GetProfileValue(const char* key) const
{
    const gPlayer_Solitaire* player = S().currentPlayer;
    // A missing profile or a null key reads as 0, the same answer as a counter that stands at 0.
    return player != nullptr && key != nullptr ? player->GetProperty(key) : 0;
}

void ServicesPlayHost::AddProfileValue(const char* key, int amount)
{
    // Without a current profile the amount is dropped, not kept for a profile selected later.
    if (gPlayer_Solitaire* player = S().currentPlayer; player != nullptr && key != nullptr)
        player->AddProperty(key, amount);
}

void ServicesPlayHost::SubtractProfileValue(const char* key, int amount)
{
    if (gPlayer_Solitaire* player = S().currentPlayer; player != nullptr && key != nullptr)
        player->SubtractProperty(key, amount);
}

void ServicesPlayHost::HandleCommand(const char* command)
{
    const State& state = S();
    if (command == nullptr)
        return;
    // Without a handler of its own the command goes where every window's command goes: the
    // game controller, which passes "level_..." on to the level and "buy..." to the shop.
    if (state.commandHandler != nullptr)
        state.commandHandler(state.commandContext, command);
    else if (state.controller != nullptr)
        state.controller->HandleCommand(command);
}

void ServicesPlayHost::PlaySound(const char* name)
{
    if (name != nullptr)
        gcGlobals::Get().PlayGuiSound(name);
}

} // namespace globalservices

namespace
{

void PlayGuiSoundThunk(void*, const std::string& sound)
{
    // The context is unused because InitGame registers this function with a null one; the services
    // are found through Get().
    gcGlobals::Get().PlayGuiSound(sound);
}

} // namespace

using globalservices::S;
using globalservices::State;
using globalservices::gPlist;
using globalservices::kFullscreen;
using globalservices::kPlayerHash;
using globalservices::DeleteServices;

gcGlobals& gcGlobals::Get()
{
    static gcGlobals instance;
    return instance;
}

// Takes the application's own repository and passes it to the overload below. Without one it
// returns false and shows no message.
bool gcGlobals::InitGame(const char* settingsFile, const gcGameParts& parts)
{
    ZOR::ZCResourceRepository* repository = ZOR::ZCApplication::GetInstance().GetRepository();
    if (repository == nullptr)
        return false;
    return InitGame(settingsFile, *repository, parts);
}

// Each step relies on the earlier ones: the settings name the edition, and the edition supplies
// the configuration the pack catalogue needs. Failures in reading the settings or choosing the
// edition show a message and return false, leaving the services created so far in place until
// ShutdownGame or another start.
bool gcGlobals::InitGame(const char* settingsFile, ZOR::ZCResourceRepository& repository, const gcGameParts& parts)
{
    State& s = S();
    // A fresh configuration: nothing of an earlier start in this process carries over.
    s.repository = &repository;
    s.settings = gPlist();
    s.config = gPlist();
    s.chain = false;
    s.letterbox = gcLetterbox();
    s.language.clear();
    s.reportedSaves.clear();

    // A controller of an earlier start observes the services about to be replaced.
    s.game.reset();
    // The registered creators must be in place before the first window list is read.
    if (parts.registerWindows != nullptr)
        parts.registerWindows();
    s.leaderboards = std::make_unique<ZOR::ZCLeaderboardTable>();
    s.sounds = std::make_unique<ZOR::ZCSoundLibrary>(repository);
    s.hub = std::make_unique<ZOR::gEventHub>();
    s.trophies = std::make_unique<ZOR::ZCTrophyList>();
    s.strings = std::make_unique<ZOR::ZCStringTable>();
    s.players = std::make_unique<ZOR::ZCPlayerList>();
    // The window manager is handed the string table's address, so the table has to be created
    // first.
    s.windows = std::make_unique<ZOR::ZCWindowManager>(parts.createWindow, s.strings.get());
    s.fonts = std::make_unique<ZOR::ZCFontManager>();
    s.tutorial = std::make_unique<ZOR::ZCTutorial>();
    // The controller is made after the windows, fonts and tutorial but before the effects library.
    // On a first start, GetFxLibrary therefore still gives null while the controller is being
    // constructed.
    if (parts.makeController != nullptr)
        s.game = parts.makeController();
    s.fx = std::make_unique<ZOR::ZCFxLibrary>();
    s.windows->SetClickCallback(nullptr, &PlayGuiSoundThunk);
    ZOR::ZCApplication::GetInstance().SetLetterbox(true);

    const std::string settingsName = settingsFile != nullptr ? settingsFile : "";
    // The data is held from here until Release, which both the failed and the successful parse
    // must reach.
    const unsigned char* bytes = repository.AcquireData(settingsName);
    if (bytes == nullptr) {
        ShowError("The settings file \"" + settingsName + "\" is missing from \"" + repository.GetResourceFolder() +
                  "\".");
        return false;
    }
    const ZOR::ZCResourceEntry* entry = repository.FindEntry(settingsName);
    // The size comes from the repository's entry, since the bytes carry no length; without an
    // entry the parser is given 0 bytes.
    const std::uint64_t size = entry != nullptr ? entry->GetContentSize() : 0;
    try {
        ZOR::ReadPlist(bytes, size, s.settings);
    } catch (const std::exception& error) {
        repository.Release(settingsName);
        ShowError(settingsName + ": " + error.what());
        return false;
    }
    repository.Release(settingsName);
    s.language = s.settings.GetString("lang");

    const std::string edition = s.settings.GetString("edition");
    bool selected = false;
    // Two failures are told apart: an exception means the editions file could not be loaded, while
    // false means it holds no edition of the wanted name.
    try {
        selected = s.editions.LoadResource(repository, kEditionsFile, edition.c_str());
    } catch (const std::exception& error) {
        ShowError(std::string(kEditionsFile) + ": " + error.what());
        return false;
    }
    if (!selected) {
        ShowError("EDITION with name \"" + edition + "\" not found");
        return false;
    }
    s.config = s.editions.GetSelected();
    const bool bowling = s.config.GetBool("bowling");
    // The catalogue is created this late because it needs the edition's variant as well as the
    // player list.
    s.packs = std::make_unique<gPackCatalogue>(repository, s.players.get(), bowling);
    // Score lines drawn without naming the variant follow the edition.
    SetScoreLineBowling(bowling);
    // A missing key leaves the value false, as it was set at the top.
    if (s.config.Has("chain") && s.config.GetBool("chain"))
        s.chain = true;
    s.design = {kDesignWidth, kDesignHeight};

    LoadEars();
    // Cleared before the user settings are loaded, so that an earlier start's answer does not
    // remain.
    s.firstLaunch = false;
    LoadUserSettings(kSettingsFile);
    ApplyFullscreen();
    LoadCardFaces();
    ZOR::ZCGameCenter::Instance().SignIn();
    SaveSettings();
    return true;
}

void gcGlobals::ShutdownGame()
{
    // Deletes the services but leaves State itself, with its settings, configuration and card face
    // list, so GetConfig and GetSettings still answer afterwards. A second call finds nothing left
    // to delete.
    DeleteServices(S());
}

ZOR::ZCLeaderboardTable* gcGlobals::GetLeaderboards() const { return S().leaderboards.get(); }
gPackCatalogue* gcGlobals::GetPackCatalogue() const { return S().packs.get(); }
ZOR::ZCTrophyList* gcGlobals::GetTrophyList() const { return S().trophies.get(); }
ZOR::ZCSoundLibrary* gcGlobals::GetSoundLibrary() const { return S().sounds.get(); }
ZOR::gEventHub* gcGlobals::GetEventHub() const { return S().hub.get(); }
ZOR::ZCStringTable* gcGlobals::GetStringTable() const { return S().strings.get(); }

void gcGlobals::ShowError(const std::string& text)
{
    // Errors can occur before the game window exists; the platform's own message box serves then.
    if (ZOR::gSystemWindow != nullptr)
        ZOR::gSystemWindow->ShowMessageBox("Error", text);
    else
        ZOR::platform::ShowMessageBox("Error", text);
}

// An empty key gives empty text. Without a string table the key itself is returned, widened from
// UTF-8, so the caller still has something to show.
std::wstring gcGlobals::Localised(const std::string& key) const
{
    if (key.empty())
        return {};
    const ZOR::ZCStringTable* strings = GetStringTable();
    return ZOR::Utf8ToWide(strings != nullptr ? strings->Get(key) : key);
}
ZOR::ZCPlayerList* gcGlobals::GetPlayerList() const { return S().players.get(); }
ZOR::ZCWindowManager* gcGlobals::GetWindowManager() const { return S().windows.get(); }
ZOR::ZCFontManager* gcGlobals::GetFontManager() const { return S().fonts.get(); }
ZOR::ZCFxLibrary* gcGlobals::GetFxLibrary() const { return S().fx.get(); }
ZOR::ZCTutorial* gcGlobals::GetTutorial() const { return S().tutorial.get(); }
ZOR::ZCResourceRepository* gcGlobals::GetRepository() const { return S().repository; }

gPlayer_Solitaire* gcGlobals::GetCurrentPlayer() const { return S().currentPlayer; }
void gcGlobals::SetCurrentPlayer(gPlayer_Solitaire* player) { S().currentPlayer = player; }

gcPlayHost& gcGlobals::GetPlayHost()
{
    State& s = S();
    // A host set through SetPlayHost takes precedence, and setting null returns to the built-in
    // one. The result is a reference, so callers need no null check.
    return s.playHost != nullptr ? *s.playHost : s.ownHost;
}

void gcGlobals::SetPlayHost(gcPlayHost* host) { S().playHost = host; }

// This pointer is borrowed and set through SetController, whereas the controller InitGame makes is
// owned in a separate member.
gcServicesClient* gcGlobals::GetController() const { return S().controller; }
void gcGlobals::SetController(gcServicesClient* controller) { S().controller = controller; }

// The context is handed back to the handler with each command. A null handler sends play's
// commands to the controller again.
void gcGlobals::SetCommandHandler(void* context, CommandHandler handler)
{
    S().commandContext = context;
    S().commandHandler = handler;
}

const gPlist& gcGlobals::GetConfig() const { return S().config; }
const gPlist& gcGlobals::GetSettings() const { return S().settings; }
bool gcGlobals::IsChain() const { return S().chain; }

bool gcGlobals::IsFreeEdition() const
{
    const gPlist& config = S().config;
    // Either key is enough, and each is read only if the configuration has it.
    return (config.Has("free") && config.GetBool("free")) || (config.Has("f2p") && config.GetBool("f2p"));
}

ZOR::ZS_VECTOR2i gcGlobals::GetDesignSize() const { return S().design; }
const std::string& gcGlobals::GetLanguage() const { return S().language; }
const std::string& gcGlobals::GetLanguageFolder() const { return S().languageFolder; }
const std::vector<std::string>& gcGlobals::GetExtraFolders() const { return S().extraFolders; }

void gcGlobals::SetUserFolder(const std::string& folder) { S().userFolder = folder; }

std::string gcGlobals::GetPlayerHash() const { return S().settings.GetString(kPlayerHash); }
// The digest is kept among the settings, which is why the controller's SaveAll sets it before
// calling SaveSettings.
void gcGlobals::SetPlayerHash(const std::string& hash) { S().settings.SetString(kPlayerHash, hash); }
bool gcGlobals::IsFullscreenSetting() const { return S().settings.GetBool(kFullscreen); }
void gcGlobals::SetFullscreenSetting(bool fullscreen) { S().settings.SetBool(kFullscreen, fullscreen); }
bool gcGlobals::IsFirstLaunch() const { return S().firstLaunch; }

// Adds the folders named in an XML list to the repository, then the folder of the current
// language. A missing list or language folder shows a message and returns false.
bool gcGlobals::LoadResourceList(const char* resourceName)
{
    State& s = S();
    if (s.repository == nullptr || resourceName == nullptr)
        return false;
    ZOR::ZCResourceRepository& repository = *s.repository;
    pugi::xml_document* document = repository.AcquireXml(resourceName);
    if (document == nullptr) {
        ShowError("The folder list \"" + std::string(resourceName) + "\" is missing or damaged.");
        return false;
    }
    // Folders from an earlier list go first, so a second call replaces them instead of adding to
    // them.
    if (!s.extraFolders.empty())
        RemoveExtraFolders();
    for (const pugi::xml_node child : document->document_element().children()) {
        const pugi::xml_attribute value = child.attribute("value");
        // Nodes without a "value" attribute, comments included, are passed over.
        if (!value)
            continue;
        // A folder is remembered only when AddGroup answers 1, so RemoveExtraFolders later removes
        // just the groups recorded here.
        if (repository.AddGroup(value.as_string()) == 1)
            s.extraFolders.emplace_back(value.as_string());
    }
    // The names were copied into strings, so nothing kept points into the document once it is
    // released.
    repository.Release(resourceName);

    // With "lang" set to "en" this gives "data/en".
    s.languageFolder = "data/" + s.settings.GetString("lang");
    // The full path serves only the existence check and the message. A repository without a
    // resource folder of its own falls back to the program's, while the group itself is added
    // under the relative name.
    const std::string path = repository.GetResourceFolder().empty()
                                 ? std::string(ZOR::ZCPaths::Get().GetResourceFolder()) + s.languageFolder
                                 : repository.GetResourceFolder() + s.languageFolder;
    if (ZOR::GetPathKind(path) == ZOR::kPathMissing) {
        ShowError("The language folder \"" + path + "\" is missing.");
        return false;
    }
    repository.AddGroup(s.languageFolder.c_str());
    return true;
}

// The names are forgotten even when there is no repository to remove them from.
void gcGlobals::RemoveExtraFolders()
{
    State& s = S();
    if (s.repository != nullptr) {
        for (const std::string& folder : s.extraFolders)
            s.repository->RemoveGroup(folder.c_str());
        if (!s.languageFolder.empty())
            s.repository->RemoveGroup(s.languageFolder.c_str());
    }
    s.extraFolders.clear();
    s.languageFolder.clear();
}

void gcGlobals::LoadCardFaces()
{
    State& s = S();
    // Cleared first, so a repeated load does not mix old sheets with new ones.
    s.cardFaces.clear();
    if (s.repository == nullptr)
        return;
    // The cards cannot be drawn without a sheet: the list is required data, as the ears are.
    const pugi::xml_document* document = s.repository->AcquireXml(kCardFacesFile);
    ZOR::CheckXmlLoaded(document, kCardFacesFile);
    if (document == nullptr)
        return;
    for (const pugi::xml_node child : document->document_element().children()) {
        if (child.type() != pugi::node_element)
            continue;
        // A missing or unreadable id counts as 0, and a repeated id keeps the last file: two
        // entries with id 3 leave one sheet, the later.
        s.cardFaces[child.attribute("id").as_int(0)] = child.attribute("file").as_string();
    }
    s.repository->Release(kCardFacesFile);
    if (s.cardFaces.empty())
        ZOR::EndWithFatalMessage(kCardFacesFile, std::string("\"") + kCardFacesFile + "\" names no card sheet.",
                                 ZOR::kExitDataMissing);
}

std::string gcGlobals::GetCardFaceFile(int id) const
{
    // An unknown id gives an empty name, so callers can tell it from a listed sheet without
    // searching the map.
    const auto found = S().cardFaces.find(id);
    return found != S().cardFaces.end() ? found->second : std::string();
}

const std::map<int, std::string>& gcGlobals::GetCardFaces() const { return S().cardFaces; }

void gcGlobals::ApplyCardFaces(gPlayer_Solitaire& profile, ZOR::ZCResourceRepository& repository) const
{
    // The profile receives a lookup from id to file name, so it needs no access to the list
    // itself.
    profile.ApplyCardFaces(repository, [this](int id) { return GetCardFaceFile(id); });
}

void gcGlobals::FadeThroughBlack(const std::string& windowToClose, void* owner, ShownCallback callback)
{
    ZOR::ZCWindowManager* windows = S().windows.get();
    if (windows == nullptr)
        return;
    // The black window is opened before the old one is told to close. Its shown callback is where
    // the owner carries on; if the window cannot be opened no callback is set, but the old window
    // is still closed.
    if (ZOR::ZCWindow* black = windows->OpenWindow("window_black_screen"))
        black->SetCallback(ZOR::ZCWindow::kShown, owner, callback);
    windows->CloseWindow(windowToClose);
}

void gcGlobals::PlayGuiSound(const std::string& sound)
{
    // Without a sound library the request is silently dropped.
    if (ZOR::ZCSoundLibrary* library = S().sounds.get())
        library->Play("sounds", sound);
}

// Rewards a trophy that has just opened: the controller is told, the profile records it, the bonus
// is paid and everything is saved. Nothing happens if the list is missing or its check returns
// false.
void gcGlobals::CheckTrophy(const std::string& trophy, const ZOR::TrophyValue& value)
{
    State& s = S();
    if (!s.trophies || !s.trophies->Check(trophy, value))
        return;
    ZOR::G_TROPHY* opened = s.trophies->Find(trophy);
    // A trophy the profile earned before (its value has fallen below the target since) opens
    // again quietly: it was shown and paid the first time.
    if (s.currentPlayer != nullptr && opened != nullptr && s.currentPlayer->HasEarnedTrophy(opened->name))
        return;
    if (s.game)
        s.game->OnTrophyUnlocked(opened);
    if (s.currentPlayer != nullptr && opened != nullptr) {
        // Recording the trophy is what keeps the bonus to a single payment, since the test above
        // finds it next time. A bonus of 100 raises "player_money" by 100 once.
        s.currentPlayer->MarkTrophyEarned(opened->name);
        s.currentPlayer->AddProperty("player_money", opened->bonus);
        // Saving comes last so that the earned mark and the bonus are written together.
        if (s.game)
            s.game->SaveAll();
    }
}

bool gcGlobals::IsMobilePlatform()
{
    const int kind = ZOR::GetPlatformKind();
    // Only kinds 0 and 1 count as not mobile; any other value, including one added later, is
    // treated as mobile.
    return kind != 0 && kind != 1;
}
