#include "app/Game.h"

#include "GameHosts.h"

#include "app/Globals.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "app/ScreenRoles.h"
#include "core/Player.h"
#include "core/Random.h"
#include "core/ResourceRepository.h"
#include "core/StoreItem.h"
#include "core/StringTable.h"
#include "core/SystemWindow.h"
#include "core/Text.h"
#include "platform/System.h"
#include "play/CardAtlas.h"
#include "play/Deck.h"
#include "play/Gameplay.h"
#include "play/PileSet.h"
#include "play/TrophyRules.h"
#include "play/Tutorial.h"
#include "play/TutorialObject.h"
#include "presentation/Cursor.h"
#include "presentation/EffectsLibrary.h"
#include "presentation/FontManager.h"
#include "presentation/SoundLibrary.h"
#include "presentation/Trophy.h"
#include "presentation/WindowManager.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{

bool BeginsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

void OnValueChangedThunk(void* self, const char* key, ZOR::gPlist* dictionary)
{
    if (key != nullptr && dictionary != nullptr)
        static_cast<gcGame*>(self)->OnProfilePropertyChanged(key, *dictionary);
}

// The menu advertisement's providers, in the order they are put in the queue.
constexpr int kInterstitialProviders[] = {ZOR::AD_PROVIDER_CHARTBOOST, ZOR::AD_PROVIDER_SPONSORPAY};

} // namespace

gcGame* gcGlobals::GetGame() const
{
    return dynamic_cast<gcGame*>(GetController());
}

gOptionsListener::gOptionsListener()
{
    Listen<ZOR::EVENT_OPTION_SOUNDS, &gOptionsListener::OnSoundsChanged>(this);
    Listen<ZOR::EVENT_OPTION_MUSIC, &gOptionsListener::OnMusicChanged>(this);
    Listen<ZOR::EVENT_OPTION_FULLSCREEN, &gOptionsListener::OnFullscreenChanged>(this);
    Listen<ZOR::EVENT_OPTION_CURSOR, &gOptionsListener::OnCursorChanged>(this);
    Listen<ZOR::EVENT_OPTION_CARD_FACES, &gOptionsListener::OnCardFacesChanged>(this);
    Listen<ZOR::EVENT_OPTION_CARD_BACK, &gOptionsListener::OnCardBackChanged>(this);
}

struct gcGame::State
{
    explicit State(gcGame& game) : hosts(game) {}

    gPlayer_Solitaire prototype;
    ZOR::gCursor cursor;
    ZOR::ZCStoreCatalogue shop;
    std::unique_ptr<gcTutorialObject> tutorialObject;
    bool titleAdAsked = false;
    bool titleAdShown = false;
    // From the start of the data load to its success: nothing is saved meanwhile.
    bool loading = false;
    gcCardAtlas atlas;
    std::unique_ptr<gcGameplay> gameplay;
    ZOR::ZCWindowManager* windows = nullptr;
    ZOR::ZCFontManager* fonts = nullptr;
    ZOR::ZCStringTable* strings = nullptr;
    std::vector<int> interstitials;
    std::vector<int> videos;
    gcGameHosts hosts;
};

namespace
{

gPlayer_Solitaire* Current()
{
    return gcGlobals::Get().GetCurrentPlayer();
}

ZOR::ZCSoundLibrary* Sounds()
{
    return gcGlobals::Get().GetSoundLibrary();
}

// Makes the tutorial adapter once both the hub and the tutorial exist.
void MakeTutorialObject(std::unique_ptr<gcTutorialObject>& object, ZOR::ZCWindowManager* windows,
                        const gcTutorialHost& host)
{
    gcGlobals& g = gcGlobals::Get();
    if (object || g.GetEventHub() == nullptr || g.GetTutorial() == nullptr)
        return;
    object = std::make_unique<gcTutorialObject>(*g.GetEventHub(), *g.GetTutorial(), windows, &host);
}

} // namespace

gcGame::gcGame() : m_state(std::make_unique<State>(*this))
{
    gcGlobals& g = gcGlobals::Get();
    m_state->windows = g.GetWindowManager();
    m_state->fonts = g.GetFontManager();
    m_state->strings = g.GetStringTable();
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
    if (ZOR::ZCAdManager::Instance().GetDelegate() == this)
        ZOR::ZCAdManager::Instance().SetDelegate(nullptr);
    // The level process observes the atlas, the hosts and the tutorial adapter's manager
    // callback: it goes first.
    m_state->gameplay.reset();
    m_state->tutorialObject.reset();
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
    m_state->loading = true;
    const ZOR::gPlist& config = g.GetConfig();
    // Reads a required document, hands its root to the reader and gives it back; a document
    // that cannot be had ends the program with the required-data message.
    const auto withXml = [repository](const std::string& name, const auto& read) {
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
        if (!folder.empty())
            players->Load(folder, g.GetPlayerHash());
        gProfileRanges ranges;
        ranges.backCount = gcCardAtlas::kBackCount;
        ranges.maxSlots = static_cast<int>(gcPileSet::kMaxSlots);
        for (const auto& face : g.GetCardFaces())
            ranges.faceIds.push_back(face.first);
        for (const std::wstring& name : players->GetPlayerNames())
            if (auto* player = dynamic_cast<gPlayer_Solitaire*>(players->FindPlayer(name)))
                player->HoldToRanges(ranges);
    }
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
        sounds->LoadGroup("music");
        sounds->LoadGroup("sounds");
    }
    if (ZOR::ZCFxLibrary* fx = g.GetFxLibrary(); fx != nullptr && repository->FindEntry("data/share/fx fx.xml") != nullptr)
        withXml("data/share/fx fx.xml", [fx](const pugi::xml_document& d) {
            fx->Load(d.document_element());
            return true;
        });
    withXml("data/share/main/other shop_items.xml", [this](const pugi::xml_document& d) {
        m_state->shop.Free();
        m_state->shop.Load(d.document_element());
        return true;
    });
    if (gPackCatalogue* packs = g.GetPackCatalogue())
        packs->Load(g.GetStringTable());
    if (ZOR::ZCTrophyList* trophies = g.GetTrophyList()) {
        if (!withXml(config.GetString("trophies"),
                     [trophies](const pugi::xml_document& d) { return trophies->LoadXml(d.document_element()); }))
            return false;
    }
    if (ZOR::ZCLeaderboardTable* leaderboards = g.GetLeaderboards(); leaderboards != nullptr)
        if (const std::string name = config.GetString("leaderboard"); !name.empty())
            leaderboards->LoadXml(name, *repository);
    withXml(config.GetString("player"), [this](const pugi::xml_document& d) {
        m_state->prototype.LoadXml(d.document_element());
        return true;
    });
    SelectFirstPlayer();

    ZOR::ZCTutorial* tutorial = g.GetTutorial();
    if (tutorial != nullptr)
        withXml(config.GetString("tutorial"), [tutorial, &g](const pugi::xml_document& d) {
            tutorial->ClearSteps();
            tutorial->Load(d.document_element(), g.GetStringTable());
            return true;
        });
    MakeTutorialObject(m_state->tutorialObject, m_state->windows, m_state->hosts);
    if (tutorial != nullptr && m_state->tutorialObject)
        tutorial->SetDelegate(m_state->tutorialObject.get());
    ZOR::ZCAdManager::Instance().SetDelegate(this);

    m_state->cursor.Load("data/share/main/other gCursor.xml");
    if (m_state->cursor.GetSprite() == nullptr)
        return false;
    if (m_state->windows != nullptr && !m_state->windows->LoadWindows(config.GetString("scenes")))
        return false;
    MakeGameplay();
    PlayMusic();
    m_state->loading = false;
    return true;
}

void gcGame::SelectFirstPlayer()
{
    gcGlobals& g = gcGlobals::Get();
    ZOR::ZCPlayerList* players = g.GetPlayerList();
    if (players == nullptr)
        return;
    if (players->GetPlayerCount() == 0) {
        if (g.GetConfig().GetBool("default_player"))
            SelectPlayer(CreatePlayer(L"player"));
        return;
    }
    SelectPlayer(dynamic_cast<gPlayer_Solitaire*>(players->GetCurrentPlayer()));
}

void gcGame::MakeGameplay()
{
    gcGlobals& g = gcGlobals::Get();
    ZOR::gEventHub* hub = g.GetEventHub();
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
    m_state->gameplay = std::make_unique<gcGameplay>(m_state->atlas, settings, *hub, &m_state->hosts, hud);
    if (m_state->tutorialObject)
        m_state->tutorialObject->InstallOn(m_state->gameplay->GetHUD());
    WithGameplaySettings([this](const pugi::xml_node& root) { m_state->gameplay->LoadSettings(root); });
}

void gcGame::WithGameplaySettings(const std::function<void(const pugi::xml_node&)>& use)
{
    ZOR::ZCResourceRepository* repository = gcGlobals::Get().GetRepository();
    const std::string name = gcGlobals::Get().GetConfig().GetString("gameplay_settings");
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
        windows->ReleaseAllResources(true);
        for (const char* name : {"window_background", "title", "title_top", "title_logo", "options", "title_exit",
                                 "player_list"})
            windows->LoadWindowResources(name);
    }
    return true;
}

void gcGame::PreparePacksWindow()
{
    if (m_state->gameplay)
        WithGameplaySettings([this](const pugi::xml_node& root) { m_state->gameplay->LoadResources(root); });
    if (ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial())
        tutorial->LoadResources();
    if (m_state->windows != nullptr)
        m_state->windows->LoadWindowResources("packs");
}

bool gcGame::OpenLevelFile(const char* file)
{
    return OpenLevelFileChecked(file != nullptr ? file : "");
}

bool gcGame::OpenLevelFileChecked(const std::string& file)
{
    if (!m_state->gameplay)
        return false;
    std::string name = file;
    std::replace(name.begin(), name.end(), '/', ' ');
    if (!m_state->gameplay->OpenLevel(name))
        return false;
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

// ---------------------------------------------------------------- frame and input

void gcGame::SelectCurrentPlayer()
{
    ZOR::ZCPlayerList* players = gcGlobals::Get().GetPlayerList();
    SelectPlayer(players != nullptr ? dynamic_cast<gPlayer_Solitaire*>(players->GetCurrentPlayer()) : nullptr);
}

void gcGame::Update()
{
    if (m_state->gameplay)
        m_state->gameplay->Update();
    if (m_state->windows != nullptr)
        m_state->windows->Update();
    if (ZOR::gEventHub* hub = gcGlobals::Get().GetEventHub())
        hub->FlushQueue();
    if (ZOR::ZCFxLibrary* fx = gcGlobals::Get().GetFxLibrary())
        fx->Update();
}

void gcGame::Draw()
{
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

int gcGame::OnMouseDown(int code)
{
    ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial();
    if (tutorial != nullptr && tutorial->OnMouseDown())
        return 1;
    if (m_state->windows != nullptr && m_state->windows->OnMouseDown(code))
        return 1;
    if (m_state->gameplay)
        m_state->gameplay->OnMouseDown(code);
    return 1;
}

int gcGame::OnMouseUp(int code)
{
    ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial();
    if (tutorial != nullptr && tutorial->OnMouseUp())
        return 1;
    if (m_state->windows != nullptr && m_state->windows->OnMouseUp(code))
        return 1;
    if (m_state->gameplay)
        m_state->gameplay->OnMouseUp(code);
    return 1;
}

int gcGame::OnMouseMove()
{
    ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial();
    if (tutorial != nullptr && tutorial->OnMouseMove())
        return 1;
    if (m_state->windows != nullptr && m_state->windows->OnMouseMove())
        return 1;
    if (m_state->gameplay)
        m_state->gameplay->OnMouseMove();
    return 1;
}

bool gcGame::GetProfileVolumes(float& music, float& sounds) const
{
    const gPlayer_Solitaire* player = Current();
    if (player == nullptr)
        return false;
    music = player->GetMusicVolume();
    sounds = player->GetSoundVolume();
    return true;
}

void gcGame::EndGameplay()
{
    if (m_state->gameplay)
        m_state->gameplay->ReleaseResources();
    if (ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial()) {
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
    CloseEveryWindow();
    if (m_state->fonts != nullptr)
        m_state->fonts->ReleaseTextures();
    SaveAll();
}

// ---------------------------------------------------------------- commands and levels

void gcGame::HandleCommand(const std::string& command)
{
    if (BeginsWith(command, "level_")) {
        if (m_state->gameplay)
            m_state->gameplay->DoAction(command);
    } else if (BeginsWith(command, "buy")) {
        Buy(command);
    }
}

bool gcGame::StartLevel(int levelIndex, const std::string& packName)
{
    gPackCatalogue* packs = gcGlobals::Get().GetPackCatalogue();
    if (!m_state->gameplay || packs == nullptr)
        return false;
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
        if (!player->IsTutorialPassed() && player->GetProperty("player_undo_amount") == 0)
            player->AddProperty("player_undo_amount", 1);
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

// ---------------------------------------------------------------- profiles and saving

gPlayer_Solitaire* gcGame::CreatePlayer(const std::wstring& name)
{
    ZOR::ZCPlayerList* players = gcGlobals::Get().GetPlayerList();
    if (name.empty() || players == nullptr || !HasRoomForPlayer())
        return nullptr;
    auto copy = std::make_unique<gPlayer_Solitaire>(m_state->prototype);
    copy->SetName(name);
    gPlayer_Solitaire* added = copy.get();
    return players->AddPlayer(std::move(copy)) ? added : nullptr;
}

bool gcGame::HasRoomForPlayer() const
{
    const ZOR::ZCPlayerList* players = gcGlobals::Get().GetPlayerList();
    const auto* screen = m_state->windows != nullptr
                             ? dynamic_cast<const gcProfileRoster*>(m_state->windows->FindWindow("player_list"))
                             : nullptr;
    return players == nullptr || screen == nullptr ||
           static_cast<std::size_t>(players->GetPlayerCount()) < screen->GetCapacity();
}

void gcGame::SelectPlayer(gPlayer_Solitaire* player)
{
    gcGlobals& g = gcGlobals::Get();
    gPlayer_Solitaire* previous = g.GetCurrentPlayer();
    if (previous != nullptr && previous != player) {
        previous->ReleaseCardFaces();
        // A profile that is no longer current no longer speaks for the displays.
        previous->SetPropertyCallback(nullptr, nullptr);
    }
    g.SetCurrentPlayer(player);
    if (ZOR::ZCPlayerList* players = g.GetPlayerList())
        players->SetCurrentPlayer(player);
    ZOR::ZCTutorial* tutorial = g.GetTutorial();
    if (player != nullptr) {
        if (ZOR::ZCResourceRepository* repository = g.GetRepository())
            player->ApplyCardFaces(*repository, [&g](int id) { return g.GetCardFaceFile(id); });
        player->SetPropertyCallback(this, &OnValueChangedThunk);
    }
    // Bound even to none: the tutorial must not keep a profile that may be deleted next.
    if (tutorial != nullptr)
        tutorial->SetPlayer(player);

    constexpr ZOR::EventId kOptionOrder[] = {ZOR::EVENT_OPTION_SOUNDS,     ZOR::EVENT_OPTION_MUSIC,
                                             ZOR::EVENT_OPTION_CARD_BACK,  ZOR::EVENT_OPTION_CARD_FACES,
                                             ZOR::EVENT_OPTION_FULLSCREEN, ZOR::EVENT_OPTION_CURSOR};
    if (ZOR::gEventHub* hub = g.GetEventHub()) {
        for (const ZOR::EventId id : kOptionOrder)
            hub->Notify(id);
    } else {
        OnSoundsChanged();
        OnMusicChanged();
        OnCardBackChanged();
        OnCardFacesChanged();
        OnFullscreenChanged();
        OnCursorChanged();
    }
    RecheckTrophies();
    if (m_state->windows != nullptr)
        m_state->windows->RefreshWindow("title_top");
    SaveAll();
}

void gcGame::SaveAll()
{
    // The data load selects a profile before it knows whether it will succeed; a load that
    // fails must write nothing, and one that succeeds is saved as its profile is selected again
    // on the main thread.
    if (m_state->loading)
        return;
    gcGlobals& g = gcGlobals::Get();
    ZOR::ZCPlayerList* players = g.GetPlayerList();
    const std::string folder = g.GetSaveFolder();
    if (players != nullptr && !folder.empty()) {
        try {
            const std::string digest = players->Save(folder);
            // The digest names the file now on disk: after a failed save the old file stays,
            // and so must the digest that lets the next start read it.
            if (players->LastSaveSucceeded())
                g.SetPlayerHash(digest);
            g.ReportSave(players->GetLastSave(), ZOR::ZCPlayerList::kFileName);
        } catch (const std::exception&) {
            // The old file is kept whole; the settings below are still written.
        }
    }
    g.SaveSettings();
}

void gcGame::OnProfilePropertyChanged(const std::string& key, ZOR::gPlist& values)
{
    if (ZOR::gEventHub* hub = gcGlobals::Get().GetEventHub())
        hub->FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, key.c_str(), &values);
}

// ---------------------------------------------------------------- sound

void gcGame::PlayMusic()
{
    if (ZOR::ZCSoundLibrary* sounds = Sounds())
        sounds->StartPlaylist("music", 2.5f);
}

void gcGame::PlaySound(const std::string& name)
{
    gcGlobals::Get().PlayGuiSound(name);
}

// ---------------------------------------------------------------- shop, trophies, leaderboards

void gcGame::Buy(const std::string& command)
{
    const std::unique_ptr<std::deque<std::string>> words = ZOR::Split(command, ' ', true);
    if (words->size() < 2)
        return;
    const std::string& mode = (*words)[0];
    const std::string& name = (*words)[1];
    const ZOR::ZCStoreItem* item = FindShopItem(name);
    gPlayer_Solitaire* player = Current();
    if (item == nullptr || player == nullptr)
        return;
    const int price = item->GetPrice();
    if (player->GetProperty("player_money") >= price) {
        if (name == "player_undo_amount")
            player->AddProperty("player_undo_bought", 1);
        player->AddProperty(name.c_str(), 1);
        player->SubtractProperty("player_money", price);
        if (mode == "buy_thanks" && m_state->windows != nullptr)
            m_state->windows->QueueWindow("purchase_success");
        SaveAll();
    } else if (mode == "buy_fail" && m_state->windows != nullptr) {
        m_state->windows->OpenWindow("money_not_enough");
    }
}

const ZOR::ZCStoreItem* gcGame::FindShopItem(const std::string& name) const
{
    const gPlayer_Solitaire* player = Current();
    if (player == nullptr)
        return nullptr;
    const int count = BeginsWith(name, "player_") ? player->GetProperty(name.c_str()) : 0;
    return m_state->shop.Find(name, count);
}

const ZOR::ZCProperty* gcGame::ResolveLink(const std::string& link) const
{
    const std::unique_ptr<std::deque<std::string>> parts = ZOR::Split(link, '.', true);
    if (parts->size() < 3 || (*parts)[0] != "store")
        return nullptr;
    return m_state->shop.GetProperty((*parts)[1], (*parts)[2]);
}

void gcGame::RecheckTrophies()
{
    gcGlobals& g = gcGlobals::Get();
    ZOR::ZCTrophyList* trophies = g.GetTrophyList();
    gPlayer_Solitaire* player = g.GetCurrentPlayer();
    if (player == nullptr || trophies == nullptr)
        return;
    trophies->ResetOpened();
    // Trophies the profile had earned open again without paying their bonus a second time:
    // those it keeps as earned, and those its counters reach (a profile saved before it kept
    // them), which it keeps from now on.
    for (const std::unique_ptr<ZOR::G_TROPHY>& trophy : trophies->GetTrophies())
        trophy->SetOpened(player->HasEarnedTrophy(trophy->name));
    ForEachTrophyRule(m_state->hosts, [trophies](const char* trophy, const ZOR::TrophyValue& value) {
        trophies->Check(trophy, value);
    });
    for (const std::unique_ptr<ZOR::G_TROPHY>& trophy : trophies->GetTrophies())
        if (trophy->IsOpened())
            player->MarkTrophyEarned(trophy->name);
}

void gcGame::OnTrophyUnlocked(ZOR::G_TROPHY* trophy)
{
    if (trophy == nullptr)
        return;
    SubmitLeaderboardScores();
    ZOR::ZCWindowManager* windows = m_state->windows;
    if (windows == nullptr)
        return;
    auto* notice = dynamic_cast<gcTrophyNotice*>(windows->FindWindow("trophy_get"));
    if (notice == nullptr)
        return;
    notice->AddTrophy(trophy);
    windows->QueueWindow("trophy_get");
}

void gcGame::SubmitLeaderboardScores()
{
    gcGlobals& g = gcGlobals::Get();
    const gPlayer_Solitaire* player = g.GetCurrentPlayer();
    const ZOR::ZCLeaderboardTable* table = g.GetLeaderboards();
    if (player == nullptr || table == nullptr)
        return;
    const gPackCatalogue* packs = g.GetPackCatalogue();
    const bool bowling = packs != nullptr && packs->IsBowling();
    ZOR::ZCGameCenter& center = ZOR::ZCGameCenter::Instance();
    center.SubmitScore(table->GetId("money"), player->GetProperty("player_money_counter"));
    center.SubmitScore(table->GetId("score"), player->GetEasyScoreTotal(bowling) + player->GetHardScoreTotal(bowling));
}

void gcGame::ShowMenuAd(int kind, const std::string& placement)
{
    ZOR::ZCAdManager& ads = ZOR::ZCAdManager::Instance();
    std::vector<int>& queue = m_state->interstitials;
    if (queue.empty()) {
        for (const int provider : kInterstitialProviders)
            if (ads.HasProvider(provider))
                queue.push_back(provider);
        if (queue.size() == 2 && ZOR::ZCRandom::GetGlobal().Range(0, 2) == 1)
            std::swap(queue[0], queue[1]);
    }
    while (!queue.empty()) {
        const int provider = queue.back();
        queue.pop_back();
        if (ads.ShowAd(provider, kind, placement))
            break;
    }
}

// ---------------------------------------------------------------- option reactions

void gcGame::OnSoundsChanged()
{
    const gPlayer_Solitaire* player = Current();
    if (ZOR::ZCSoundLibrary* sounds = Sounds())
        sounds->SetGroupVolume("sounds", (player != nullptr ? *player : m_state->prototype).GetSoundVolume());
}

void gcGame::OnMusicChanged()
{
    const gPlayer_Solitaire* player = Current();
    if (ZOR::ZCSoundLibrary* sounds = Sounds())
        sounds->SetGroupVolume("music", (player != nullptr ? *player : m_state->prototype).GetMusicVolume());
}

// The window belongs to the main thread. A profile selected by the data load (on the loading
// thread) is selected again on the main thread once loading has finished, which applies the
// screen mode and the system cursor then.
void gcGame::OnFullscreenChanged()
{
    if (ZOR::platform::IsMainThread())
        gcGlobals::Get().ApplyFullscreen();
}

void gcGame::OnCursorChanged()
{
    const gPlayer_Solitaire* player = Current();
    const bool drawn = player == nullptr || player->IsGameCursor();
    m_state->cursor.enabled = drawn;
    if (ZOR::gSystemWindow != nullptr && ZOR::platform::IsMainThread())
        ZOR::gSystemWindow->SetCursorVisible(!drawn);
}

void gcGame::OnCardFacesChanged()
{
    if (const gPlayer_Solitaire* player = Current())
        m_state->atlas.SetTexture(player->GetCardFaces());
}

void gcGame::OnCardBackChanged()
{
    if (const gPlayer_Solitaire* player = Current())
        m_state->atlas.SetBackIndex(player->GetProperty("player_back_id"));
}

// ---------------------------------------------------------------- advertising and game centre

void gcGame::OnAdReward(int amount)
{
    if (gPlayer_Solitaire* player = Current())
        player->AddProperty("player_money", amount);
    gcGlobals::Get().SaveSettings();
}

void gcGame::PreloadInterstitials() {}
void gcGame::PreloadVideos() {}

void gcGame::OnAdShown()
{
    if (m_state->gameplay)
        m_state->gameplay->Resume();
}

void gcGame::OnProviderState(int, int) {}

void gcGame::ShowNextAd()
{
    ShowMenuAd(0, std::string());
}

void gcGame::OnOfferwallRequested(int)
{
    if (m_state->windows != nullptr)
        m_state->windows->OpenWindow("offerwall");
}

void gcGame::OnAdEvent(int, int) {}

void gcGame::OnGameCenterSignedIn()
{
    m_state->titleAdAsked = true;
    if (!m_state->titleAdShown) {
        m_state->titleAdShown = true;
        ShowMenuAd(0, "BeforeMainMenu");
    }
}

void gcGame::OnGameCenterClosed()
{
    OnGameCenterSignedIn();
}

// ---------------------------------------------------------------- what the screens use

gcGameplay* gcGame::GetGameplay() const { return m_state->gameplay.get(); }
gcTutorialObject* gcGame::GetTutorialObject() const { return m_state->tutorialObject.get(); }
gPlayer_Solitaire& gcGame::GetPrototypePlayer() { return m_state->prototype; }
ZOR::ZCStoreCatalogue& gcGame::GetShopCatalogue() { return m_state->shop; }
ZOR::gCursor& gcGame::GetCursor() { return m_state->cursor; }
gcCardAtlas& gcGame::GetCardAtlas() { return m_state->atlas; }
