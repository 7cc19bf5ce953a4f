// The controller's making and deletion, the data load on the loading thread, the preparation of
// the title and pack screens, the frame, sound and the release at exit (GameState.h names the
// files of its other jobs).

#include "GameState.h"

#include "app/PackCatalogue.h"
#include "core/Player.h"
#include "core/ResourceRepository.h"
#include "core/StringTable.h"
#include "play/Deck.h"
#include "play/Gameplay.h"
#include "play/PileSet.h"
#include "play/Tutorial.h"
#include "presentation/EffectsLibrary.h"
#include "presentation/FontManager.h"
#include "presentation/SoundLibrary.h"
#include "presentation/Trophy.h"
#include "presentation/WindowManager.h"

using gamecontroller::Current;
using gamecontroller::Sounds;

// The cast gives null both when no controller is set and when the installed one is of another
// type, so callers must test the result.
gcGame* gcGlobals::GetGame() const
{
    return dynamic_cast<gcGame*>(GetController());
}

// Binds the six option events one to one to members of this class; a handler without a line here
// is not bound by this constructor.
gOptionsListener::gOptionsListener()
{
    Listen<ZOR::EVENT_OPTION_SOUNDS, &gOptionsListener::OnSoundsChanged>(this);
    Listen<ZOR::EVENT_OPTION_MUSIC, &gOptionsListener::OnMusicChanged>(this);
    Listen<ZOR::EVENT_OPTION_FULLSCREEN, &gOptionsListener::OnFullscreenChanged>(this);
    Listen<ZOR::EVENT_OPTION_CURSOR, &gOptionsListener::OnCursorChanged>(this);
    Listen<ZOR::EVENT_OPTION_CARD_FACES, &gOptionsListener::OnCardFacesChanged>(this);
    Listen<ZOR::EVENT_OPTION_CARD_BACK, &gOptionsListener::OnCardBackChanged>(this);
}

namespace
{

// Makes the tutorial adapter once both the hub and the tutorial exist.
void MakeTutorialObject(std::unique_ptr<gcTutorialObject>& object, ZOR::ZCWindowManager* windows,
                        const gcTutorialHost& host)
{
    gcGlobals& g = gcGlobals::Get();
    // Called from the constructor and again from LoadGameData, because the tutorial may not exist
    // the first time. The test of object leaves an adapter that was already made in place.
    if (object || g.GetEventHub() == nullptr || g.GetTutorial() == nullptr)
        return;
    object = std::make_unique<gcTutorialObject>(*g.GetEventHub(), *g.GetTutorial(), windows, &host);
}

} // namespace

// State is made in the game's initialiser list, so m_state is not yet set here: hosts may keep the
// reference but must not call anything that reaches m_state.
gcGame::State::State(gcGame& game) : hosts(game) {}
gcGame::State::~State() = default;

gcGame::gcGame() : m_state(std::make_unique<State>(*this))
{
    gcGlobals& g = gcGlobals::Get();
    // These three pointers are read once and kept. MakeGameplay and the frame use the kept copies,
    // so the services must exist before the game is made and stay in place while it is used.
    m_state->windows = g.GetWindowManager();
    m_state->fonts = g.GetFontManager();
    m_state->strings = g.GetStringTable();
    // Profiles are created as gPlayer_Solitaire from the start; the dynamic_cast in LoadGameData
    // relies on that type.
    if (ZOR::ZCPlayerList* players = g.GetPlayerList())
        players->SetPlayerFactory([] { return std::make_unique<gPlayer_Solitaire>(); });
    if (ZOR::gEventHub* hub = g.GetEventHub())
        hub->AddListener(this);
    MakeTutorialObject(m_state->tutorialObject, m_state->windows, m_state->hosts);
    // The windows send their commands through the services' play host, which hands them to
    // the game controller (GetGame) while no other handler is installed.
    g.SetController(this);
}

gcGame::~gcGame()
{
    // The ad manager is shared, so the pointer to this object is taken back, but only while it is
    // still ours: a delegate installed later by someone else stays.
    if (ZOR::ZCAdManager::Instance().GetDelegate() == this)
        ZOR::ZCAdManager::Instance().SetDelegate(nullptr);
    // The level process observes the atlas, the hosts and the tutorial adapter's manager
    // callback: it goes first.
    m_state->gameplay.reset();
    m_state->tutorialObject.reset();
    // The same identity test as for the ad manager: a controller that has since replaced this one
    // is not cleared.
    if (gcGlobals::Get().GetController() == this)
        gcGlobals::Get().SetController(nullptr);
}

// ---------------------------------------------------------------- loading

bool gcGame::LoadGameData()
{
    gcGlobals& g = gcGlobals::Get();
    ZOR::ZCResourceRepository* repository = g.GetRepository();
    if (repository == nullptr)
        return false;
    // Stays set through the whole load and is cleared just before the successful return.
    m_state->loading = true;
    const ZOR::gPlist& config = g.GetConfig();
    // Reads a required document, hands its root to the reader and gives it back; a document
    // that cannot be had ends the program with the required-data message.
    const auto withXml = [repository](const std::string& name, const auto& read) {
        // The result is false for an absent document, otherwise the reader's own answer. The
        // document is given back as soon as read returns, so a reader must not keep nodes from it.
        pugi::xml_document* document = repository->AcquireXml(name);
        ZOR::CheckXmlLoaded(document, name.c_str());
        if (document == nullptr)
            return false;
        const bool result = read(*document);
        repository->Release(name);
        return result;
    };

    if (ZOR::ZCPlayerList* players = g.GetPlayerList()) {
        players->SetPlayerFactory([] { return std::make_unique<gPlayer_Solitaire>(); });
        const std::string folder = g.GetSaveFolder();
        // Without a save folder no profiles are read, but the factory is still set and any players
        // already listed are still held to the ranges below.
        if (!folder.empty())
            players->Load(folder, g.GetPlayerHash());
        // The limits come from the card atlas, the pile set and the configured card faces, so
        // loaded profiles are compared with what the game really has. This must precede
        // SelectFirstPlayer, which would otherwise work with unchecked profiles.
        gProfileRanges ranges;
        ranges.backCount = gcCardAtlas::kBackCount;
        ranges.maxSlots = static_cast<int>(gcPileSet::kMaxSlots);
        for (const auto& face : g.GetCardFaces())
            ranges.faceIds.push_back(face.first);
        for (const std::wstring& name : players->GetPlayerNames())
            if (auto* player = dynamic_cast<gPlayer_Solitaire*>(players->FindPlayer(name)))
                player->HoldToRanges(ranges);
    }
    // A font document that fails to load stops the whole load. The strings, sounds, effects and
    // shop readers below answer true whatever they find, and their results are not tested.
    if (ZOR::ZCFontManager* fonts = g.GetFontManager()) {
        if (!withXml("data/share/font fonts.xml",
                     [fonts](const pugi::xml_document& d) { return fonts->Load(d.child("fonts")); }))
            return false;
    }
    if (ZOR::ZCStringTable* strings = g.GetStringTable())
        withXml("strings.xml", [strings](const pugi::xml_document& d) {
            strings->Load(d);
            return true;
        });
    if (ZOR::ZCSoundLibrary* sounds = Sounds()) {
        withXml("data/share/main/other sound.xml", [sounds](const pugi::xml_document& d) {
            sounds->Load(d.child("sound"));
            return true;
        });
        // The groups are loaded by name once the sound document has been read. PlayMusic at the
        // end of the load needs "music" to be there.
        sounds->LoadGroup("music");
        sounds->LoadGroup("sounds");
    }
    // The entry is looked up first because this document is optional: passing a missing name to
    // withXml would be treated as required data that cannot be had.
    if (ZOR::ZCFxLibrary* fx = g.GetFxLibrary(); fx != nullptr && repository->FindEntry("data/share/fx fx.xml") != nullptr)
        withXml("data/share/fx fx.xml", [fx](const pugi::xml_document& d) {
            fx->Load(d.document_element());
            return true;
        });
    withXml("data/share/main/other shop_items.xml", [this](const pugi::xml_document& d) {
        // Emptied first, so that a repeated load does not start from the items of the previous
        // one.
        m_state->shop.Free();
        m_state->shop.Load(d.document_element());
        return true;
    });
    // Receives the string table, so it has to come after the strings were read above.
    if (gPackCatalogue* packs = g.GetPackCatalogue())
        packs->Load(g.GetStringTable());
    if (ZOR::ZCTrophyList* trophies = g.GetTrophyList()) {
        if (!withXml(config.GetString("trophies"),
                     [trophies](const pugi::xml_document& d) { return trophies->LoadXml(d.document_element()); }))
            return false;
    }
    // A missing table or an empty configured name skips this step without failing the load, unlike
    // the trophies above.
    if (ZOR::ZCLeaderboardTable* leaderboards = g.GetLeaderboards(); leaderboards != nullptr)
        if (const std::string name = config.GetString("leaderboard"); !name.empty())
            leaderboards->LoadXml(name, *repository);
    withXml(config.GetString("player"), [this](const pugi::xml_document& d) {
        m_state->prototype.LoadXml(d.document_element());
        return true;
    });
    // Runs after the profiles, the packs and the prototype player have been loaded, so all three
    // are in place when a player is chosen.
    SelectFirstPlayer();

    ZOR::ZCTutorial* tutorial = g.GetTutorial();
    if (tutorial != nullptr)
        withXml(config.GetString("tutorial"), [tutorial, &g](const pugi::xml_document& d) {
            // Old steps are dropped before reading, so a second load does not leave them beside
            // the new ones.
            tutorial->ClearSteps();
            tutorial->Load(d.document_element(), g.GetStringTable());
            return true;
        });
    MakeTutorialObject(m_state->tutorialObject, m_state->windows, m_state->hosts);
    // The tutorial gets a plain pointer; State keeps ownership of the adapter.
    if (tutorial != nullptr && m_state->tutorialObject)
        tutorial->SetDelegate(m_state->tutorialObject.get());
    ZOR::ZCAdManager::Instance().SetDelegate(this);

    m_state->cursor.Load("data/share/main/other gCursor.xml");
    // Load's outcome is judged by the sprite: without one the cursor could not be drawn, and the
    // load fails.
    if (m_state->cursor.GetSprite() == nullptr)
        return false;
    // Having no window manager is accepted, but a manager that cannot load its scenes fails the
    // load.
    if (m_state->windows != nullptr && !m_state->windows->LoadWindows(config.GetString("scenes")))
        return false;
    // Comes after the tutorial adapter is made, because MakeGameplay installs that adapter on the
    // HUD.
    MakeGameplay();
    PlayMusic();
    m_state->loading = false;
    return true;
}

void gcGame::MakeGameplay()
{
    gcGlobals& g = gcGlobals::Get();
    ZOR::gEventHub* hub = g.GetEventHub();
    // The level process is made once: a second call, or one without an event hub, changes nothing.
    if (hub == nullptr || m_state->gameplay)
        return;
    const ZOR::gPlist& config = g.GetConfig();
    gcGameplayConfig settings;
    settings.mode = g.IsChain() ? gcDeck::kChain : gcDeck::kPairs;
    settings.bowling = config.GetBool("bowling");
    settings.freeEdition = g.IsFreeEdition();
    settings.windowList = config.GetString("gameplay_windows");
    settings.repository = g.GetRepository();
    gcHUDServices hud(*hub, &m_state->hosts);
    hud.strings = m_state->strings;
    hud.fonts = m_state->fonts;
    hud.effects = g.GetFxLibrary();
    hud.sounds = g.GetSoundLibrary();
    // The atlas and hosts are lent from State, which is why the destructor resets gameplay before
    // the rest of State goes.
    m_state->gameplay = std::make_unique<gcGameplay>(m_state->atlas, settings, *hub, &m_state->hosts, hud);
    if (m_state->tutorialObject)
        m_state->tutorialObject->InstallOn(m_state->gameplay->GetHUD());
    // Only the settings are read here; PreparePacksWindow opens the same document again for
    // LoadResources.
    WithGameplaySettings([this](const pugi::xml_node& root) { m_state->gameplay->LoadSettings(root); });
}

void gcGame::WithGameplaySettings(const std::function<void(const pugi::xml_node&)>& use)
{
    ZOR::ZCResourceRepository* repository = gcGlobals::Get().GetRepository();
    const std::string name = gcGlobals::Get().GetConfig().GetString("gameplay_settings");
    // With no repository or no configured name, use is simply not called and the caller is not
    // told.
    if (repository == nullptr || name.empty())
        return;
    pugi::xml_document* document = repository->AcquireXml(name);
    ZOR::CheckXmlLoaded(document, name.c_str());
    if (document == nullptr)
        return;
    use(document->document_element());
    repository->Release(name);
}

bool gcGame::PrepareTitleWindows()
{
    if (ZOR::ZCFxLibrary* fx = gcGlobals::Get().GetFxLibrary())
        fx->AcquireTextures();
    m_state->cursor.AcquireTexture();
    if (ZOR::ZCWindowManager* windows = m_state->windows) {
        // Releasing must come before the loop, or it would drop the resources of the seven windows
        // loaded there.
        windows->ReleaseAllResources(true);
        for (const char* name : {"window_background", "title", "title_top", "title_logo", "options", "title_exit",
                                 "player_list"})
            windows->LoadWindowResources(name);
    }
    return true;
}

void gcGame::PreparePacksWindow()
{
    // Needs the level process from MakeGameplay, so the loading thread calls this after
    // LoadGameData.
    if (m_state->gameplay)
        WithGameplaySettings([this](const pugi::xml_node& root) { m_state->gameplay->LoadResources(root); });
    if (ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial())
        tutorial->LoadResources();
    if (m_state->windows != nullptr)
        m_state->windows->LoadWindowResources("packs");
}

// ---------------------------------------------------------------- frame and release

void gcGame::Update()
{
    if (m_state->gameplay)
        m_state->gameplay->Update();
    if (m_state->windows != nullptr)
        m_state->windows->Update();
    // Flushed after the level and the windows have been updated, so events they queued are handled
    // in the same frame, before the effects advance.
    if (ZOR::gEventHub* hub = gcGlobals::Get().GetEventHub())
        hub->FlushQueue();
    if (ZOR::ZCFxLibrary* fx = gcGlobals::Get().GetFxLibrary())
        fx->Update();
}

void gcGame::Draw()
{
    // Drawn from back to front: level, windows, tutorial, effects and finally the cursor, which
    // therefore stays above everything else.
    if (m_state->gameplay)
        m_state->gameplay->Draw();
    if (m_state->windows != nullptr)
        m_state->windows->Draw();
    if (ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial())
        tutorial->Draw();
    if (ZOR::ZCFxLibrary* fx = gcGlobals::Get().GetFxLibrary())
        fx->Draw();
    m_state->cursor.Draw();
}

void gcGame::EndGameplay()
{
    // Gives up the level's resources but keeps the object; the destructor deletes it. The exit
    // calls this before ReleaseResources.
    if (m_state->gameplay)
        m_state->gameplay->ReleaseResources();
    if (ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial()) {
        // The step is hidden first, so that none is still showing when its resources go.
        tutorial->HideStep();
        tutorial->ReleaseResources();
    }
}

void gcGame::ReleaseResources()
{
    m_state->cursor.ReleaseTexture();
    if (gPlayer_Solitaire* player = Current())
        player->ReleaseCardFaces();
    if (ZOR::ZCFxLibrary* fx = gcGlobals::Get().GetFxLibrary())
        fx->ReleaseTextures();
    // Windows are closed while the font textures still exist, and SaveAll runs last so that
    // profile changes made during closing are saved too.
    CloseEveryWindow();
    if (m_state->fonts != nullptr)
        m_state->fonts->ReleaseTextures();
    SaveAll();
}

// ---------------------------------------------------------------- sound

void gcGame::PlayMusic()
{
    // Plays the group loaded by LoadGameData; without a sound library the call does nothing.
    if (ZOR::ZCSoundLibrary* sounds = Sounds())
        sounds->StartPlaylist("music", 2.5f);
}

void gcGame::PlaySound(const std::string& name)
{
    gcGlobals::Get().PlayGuiSound(name);
}

// ---------------------------------------------------------------- what the screens use

gcGameplay* gcGame::GetGameplay() const { return m_state->gameplay.get(); }
gcTutorialObject* gcGame::GetTutorialObject() const { return m_state->tutorialObject.get(); }
// This and the accessors below return references into State, valid only while the game lives. The
// two pointers above are null until their objects have been made.
gPlayer_Solitaire& gcGame::GetPrototypePlayer() { return m_state->prototype; }
ZOR::ZCStoreCatalogue& gcGame::GetShopCatalogue() { return m_state->shop; }
ZOR::gCursor& gcGame::GetCursor() { return m_state->cursor; }
gcCardAtlas& gcGame::GetCardAtlas() { return m_state->atlas; }
