// The game controller on the game's services over a throw-away resource folder: commands,
// purchases, shop look-ups and links, profiles with their option events, saving, the trophy
// rules and the progress after a won level. No level process is made here (that needs the
// whole data load), so the cases also show that everything copes without one.

#include "AppTestSupport.h"
#include "engine/core/IsolatedRun.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "app/WindowFactory.h"
#include "core/EventHub.h"
#include "core/Player.h"
#include "core/StoreItem.h"
#include "play/CardAtlas.h"
#include "play/PlayHost.h"
#include "presentation/Cursor.h"
#include "presentation/Trophy.h"
#include "presentation/Window.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using apptest::WriteFile;

// The test prices follow from this table. Endless items sell at any count held. The slots item is
// sold in steps: with 2 slots held the step of value 3 costs 100, with 3 held the step of value 4
// costs 250, and with 4 held nothing is offered. The outer price of 0 never comes up in these
// steps.
constexpr const char* kShop = R"(<shop>
  <item name="player_joker_amount" price="30" annotation="shop_joker" endless="true"/>
  <item name="player_undo_amount" price="10" annotation="shop_undo" endless="true"/>
  <item name="player_slots_amount" price="0" annotation="shop_slots">
    <item name="player_slots_amount" price="100" value="3"/>
    <item name="player_slots_amount" price="250" value="4"/>
  </item>
  <item name="bonus_pack" price="5" endless="true"/>
</shop>)";

// The bonuses 40, 80, 15 and 1 all differ, so the money a profile ends with tells which trophy
// paid. A joker count of 7 reaches the first threshold of 5 but not the second of 20.
constexpr const char* kTrophies = R"(<trophies>
  <trophy name="trophy_joker_01" desc="d" bonus="40"><condition value_type="int" value="5" operator=">="/></trophy>
  <trophy name="trophy_joker_02" desc="d" bonus="80"><condition value_type="int" value="20" operator=">="/></trophy>
  <trophy name="trophy_mulligan" desc="d" bonus="15"><condition value_type="int" value="1" operator=">="/></trophy>
  <trophy name="trophy_levels_all_normalmode" desc="d" bonus="1"><condition value_type="bool" value="true" operator="=="/></trophy>
</trophies>)";

// The result is pasted together without escaping, so a name must not contain an apostrophe or
// markup. Level files are numbered from 1 while the tests choose levels from index 0: index 0 is
// level1.xml.
std::string Description(const std::string& name, int target, int levels)
{
    std::string text = "<description><pack name='" + name + "' score_2_win='" + std::to_string(target) +
                       "' background='bg.png'><GUI/><levels>";
    for (int i = 0; i < levels; ++i)
        text += "<level file='level" + std::to_string(i + 1) + ".xml'/>";
    return text + "</levels></pack></description>";
}

// Event ids in the order the hub delivered them; value changes with their key.
class EventLog : public ZOR::gListener
{
public:
    // The handlers are registered before the object joins the hub, and the hub has to exist
    // already, so a test makes its log after SetUp. Events sent before that are not in the log.
    explicit EventLog(ZOR::gEventHub& hub)
    {
        Listen<ZOR::EVENT_OPTION_SOUNDS, &EventLog::Sounds>(this);
        Listen<ZOR::EVENT_OPTION_MUSIC, &EventLog::Music>(this);
        Listen<ZOR::EVENT_OPTION_FULLSCREEN, &EventLog::Fullscreen>(this);
        Listen<ZOR::EVENT_OPTION_CURSOR, &EventLog::Cursor>(this);
        Listen<ZOR::EVENT_OPTION_CARD_BACK, &EventLog::Back>(this);
        Listen<ZOR::EVENT_OPTION_CARD_FACES, &EventLog::Faces>(this);
        Listen<ZOR::EVENT_PLAYER_VALUE_CHANGED, &EventLog::Value>(this);
        hub.AddListener(this);
    }
    // Public so that a test can clear it between steps and compare the whole sequence, which
    // catches a missing, an extra and a misplaced event alike.
    std::vector<std::string> log;

private:
    void Sounds() { log.emplace_back("sounds"); }
    void Music() { log.emplace_back("music"); }
    void Fullscreen() { log.emplace_back("fullscreen"); }
    void Cursor() { log.emplace_back("cursor"); }
    void Back() { log.emplace_back("back"); }
    void Faces() { log.emplace_back("faces"); }
    // The key goes into the entry because one change of money reports two values, the balance and
    // the running counter, which would otherwise look the same.
    void Value(const char* key, ZOR::gPlist*) { log.emplace_back(std::string("value ") + key); }
};

class GameTest : public apptest::ServicesFixture
{
protected:
    // The resource files are written before the services start and before the pack catalogue reads
    // them. A failed assertion in here ends the set-up, and gtest then skips the test body, so the
    // tests may use the game pointer without checking it.
    void SetUp() override
    {
        ServicesFixture::SetUp();
        // The progress test relies on these numbers: the first pack has three levels and needs 20
        // points to open the second, which has two.
        WriteFile(resources / "Pack01" / "Description.xml", Description("first", 20, 3));
        WriteFile(resources / "Pack02" / "Description.xml", Description("second", 50, 2));
        // One file for each level the two descriptions list, three and two, so that no listed name
        // points at nothing.
        for (const char* level : {"Pack01/level1.xml", "Pack01/level2.xml", "Pack01/level3.xml", "Pack02/level1.xml",
                                  "Pack02/level2.xml"})
            WriteFile(resources / level, "<level levelNumber='1'><card id='1' isSpecial='true'/></level>");
        ASSERT_TRUE(Init());
        gcGlobals& g = gcGlobals::Get();
        game = g.GetGame();
        ASSERT_NE(game, nullptr);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(kShop));
        ASSERT_TRUE(game->GetShopCatalogue().Load(document.document_element()));
        // Parsing again throws away the shop's nodes, so the shop must be loaded completely before
        // the same document takes the trophies.
        ASSERT_TRUE(document.load_string(kTrophies));
        ASSERT_TRUE(g.GetTrophyList()->LoadXml(document.document_element()));
        // Load returns the number of packs found, so a description that is not picked up stops the
        // test here and not in some later look-up.
        ASSERT_EQ(g.GetPackCatalogue()->Load(), 2);
        // These are the windows that purchases and opened trophies ask for by name. The trophy
        // notice needs its own window type, the two purchase messages do with the simple one.
        for (const char* name : {"purchase_success", "money_not_enough", "trophy_get"})
            AddWindow(name, std::string(name) == "trophy_get" ? "gcWindow_TrophyGet" : "G_WINDOW_SIMPLE");
    }

    // The layout goes through the game's own window factory, so the type string must be one that
    // CreateWindowByType knows. The gtest assertion returns from the function it stands in, which
    // is why this helper returns nothing.
    void AddWindow(const std::string& name, const std::string& type)
    {
        pugi::xml_document layout;
        const std::string xml = "<WINDOW _type='" + type + "' _name='" + name + "' _typeOpen='SH_MOMENTAL'/>";
        ASSERT_TRUE(layout.load_string(xml.c_str()));
        gcGlobals::Get().GetWindowManager()->AddWindow(ZOR::CreateWindowFromXml(layout, &CreateWindowByType));
    }

    // Creating alone does not make a profile current, so both calls are needed. A name already in
    // use gives null, and selecting null means no profile at all, so a test that calls this
    // repeatedly has to pass a new name each time.
    gPlayer_Solitaire* MakeCurrent(const std::wstring& name = L"ann")
    {
        gPlayer_Solitaire* player = game->CreatePlayer(name);
        game->SelectPlayer(player);
        return player;
    }

    // Lists all open windows first and the queue after them. A pop-up shown through the queue
    // stands in both lists, so a single message gives two entries, "open" and "queued", while a
    // window opened directly gives one.
    std::vector<std::string> OpenAndQueued() const
    {
        const ZOR::ZCWindowManager& windows = *gcGlobals::Get().GetWindowManager();
        std::vector<std::string> names;
        for (const ZOR::ZCWindow* window : windows.GetOpenWindows())
            names.push_back("open " + window->GetName());
        for (const ZOR::ZCWindow* window : windows.GetQueue())
            names.push_back("queued " + window->GetName());
        return names;
    }

    // Borrowed from the globals in SetUp; the fixture does not delete it.
    gcGame* game = nullptr;
};

TEST_F(GameTest, PurchaseModesAndPrices)
{
    struct Case
    {
        const char* command;
        int money;
        // Expected afterwards.
        int jokers;
        int moneyLeft;
        // In the form OpenAndQueued returns, order included; an empty list means the command must
        // show nothing.
        std::vector<std::string> windows;
    };
    // The joker costs 30: 100 leaves 70, 30 leaves 0, and 29 is refused with the money untouched.
    // The command word decides what is shown: only buy_thanks announces a success and only
    // buy_fail reports missing money. An unknown item shows nothing even with buy_fail, as there
    // is no price to fall short of.
    const Case cases[] = {
        {"buy player_joker_amount", 100, 1, 70, {}},
        // A price equal to the money buys; the thanks come as a pop-up through the queue.
        {"buy_thanks player_joker_amount", 30, 1, 0, {"open purchase_success", "queued purchase_success"}},
        {"buy_thanks player_joker_amount", 29, 0, 29, {}},
        {"buy_fail player_joker_amount", 29, 0, 29, {"open money_not_enough"}},
        {"buy player_joker_amount", 29, 0, 29, {}},
        {"buy_fail unknown_item", 0, 0, 0, {}},
        {"buy", 100, 0, 100, {}},
        {"buyer player_joker_amount", 50, 1, 20, {}}, // any text beginning with "buy" is a purchase
        {"shop player_joker_amount", 50, 0, 50, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Windows outlive a case, so the manager is emptied first. Otherwise the purchase_success
        // of the second case would still be listed in the third, which expects no windows.
        gcGlobals::Get().GetWindowManager()->CloseAll(true);
        gcGlobals::Get().GetWindowManager()->Update();
        // Profiles stay in the list from case to case and a used name is refused, hence p0, p1 and
        // so on. Each case so starts with a profile that has bought nothing.
        gPlayer_Solitaire* player = MakeCurrent(L"p" + std::to_wstring(n++));
        player->SetProperty("player_money", c.money);
        game->HandleCommand(c.command);
        EXPECT_EQ(player->GetProperty("player_joker_amount"), c.jokers);
        EXPECT_EQ(player->GetProperty("player_money"), c.moneyLeft);
        EXPECT_EQ(OpenAndQueued(), c.windows);
    }
}

// The windows send their commands through the services' play host: they reach the controller.
TEST_F(GameTest, CommandsOfThePlayHostReachTheController)
{
    gPlayer_Solitaire* player = MakeCurrent();
    player->SetProperty("player_money", 40);
    // The command is given to the play host and not to the game pointer, so this fails if the two
    // are no longer connected. 40 less the price of 30 leaves 10.
    gcGlobals::Get().GetPlayHost().HandleCommand("buy player_joker_amount");
    EXPECT_EQ(player->GetProperty("player_joker_amount"), 1);
    EXPECT_EQ(player->GetProperty("player_money"), 10);
}

TEST_F(GameTest, BuyingAnUndoCountsItAsBoughtAndNothingWithoutAProfile)
{
    // With no profile there is nobody to charge; the call must return quietly and must not make a
    // profile on its own.
    game->Buy("buy player_undo_amount");
    EXPECT_EQ(gcGlobals::Get().GetCurrentPlayer(), nullptr);
    gPlayer_Solitaire* player = MakeCurrent();
    // Two undos at 10 each take 20 of the 25, leaving 5.
    player->SetProperty("player_money", 25);
    game->Buy("buy player_undo_amount");
    game->Buy("buy player_undo_amount");
    EXPECT_EQ(player->GetProperty("player_undo_amount"), 2);
    // The stock and the number bought are separate values. The second one is what opens
    // trophy_mulligan when a profile is selected, so a purchase has to raise both.
    EXPECT_EQ(player->GetProperty("player_undo_bought"), 2);
    EXPECT_EQ(player->GetProperty("player_money"), 5);
    // The counter adds up what is gained through AddProperty. Neither setting the balance to 25
    // nor paying the two prices may move it.
    EXPECT_EQ(player->GetProperty("player_money_counter"), 0) << "spending is not earning";
}

TEST_F(GameTest, ShopItemsFollowTheProfileCountAndLinksNameItemProperties)
{
    // The offer depends on how many the current profile holds, so without a profile the look-up
    // has no answer, even for an endless item.
    EXPECT_EQ(game->FindShopItem("player_joker_amount"), nullptr) << "no profile, no shop";
    gPlayer_Solitaire* player = MakeCurrent();
    // The count held picks the step: the one offered is the first that leads beyond it. At 4 the
    // last step is used up and the look-up gives null, not a free or repeated item.
    const struct
    {
        int slots;
        int price; // -1: none offered
    } levels[] = {{2, 100}, {3, 250}, {4, -1}};
    for (const auto& level : levels) {
        SCOPED_TRACE(level.slots);
        player->SetProperty("player_slots_amount", level.slots);
        const ZOR::ZCStoreItem* item = game->FindShopItem("player_slots_amount");
        if (level.price < 0) {
            EXPECT_EQ(item, nullptr);
        } else {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetPrice(), level.price);
        }
    }
    // A name without the profile prefix is asked for with a count of 0.
    player->SetProperty("bonus_pack", 9);
    ASSERT_NE(game->FindShopItem("bonus_pack"), nullptr);

    player->SetProperty("player_money", 1000);
    player->SetProperty("player_slots_amount", 2);
    // The step's value is the new total and is not added to what is held: 2 slots become 3, not 5.
    // The price of that step leaves 1000 - 100 = 900.
    game->Buy("buy player_slots_amount");
    EXPECT_EQ(player->GetProperty("player_slots_amount"), 3);
    EXPECT_EQ(player->GetProperty("player_money"), 900);

    // A link has three parts parted by dots: the word store, the item's name and the property
    // wanted.
    const ZOR::ZCProperty* price = game->ResolveLink("store.player_joker_amount.price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetInt(), 30);
    // In turn: a wrong first word, no property, an item the shop does not have, and an empty text.
    // Each must give null, so whoever resolves a link has to be ready for that.
    for (const char* link : {"shop.player_joker_amount.price", "store.player_joker_amount", "store.nothing.price", ""})
        EXPECT_EQ(game->ResolveLink(link), nullptr) << link;
}

TEST_F(GameTest, CreatingProfilesCopiesThePrototypeAndRefusesNamesInUse)
{
    // Set before the profile is made, because the prototype's values are copied at the moment of
    // creation.
    game->GetPrototypePlayer().SetProperty("player_joker_amount", 3);
    EXPECT_EQ(game->CreatePlayer(L""), nullptr);
    gPlayer_Solitaire* ann = game->CreatePlayer(L"ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->GetName(), L"ann");
    EXPECT_EQ(ann->GetProperty("player_joker_amount"), 3);
    ann->SetProperty("player_joker_amount", 7);
    EXPECT_EQ(game->GetPrototypePlayer().GetProperty("player_joker_amount"), 3) << "a copy, not a share";
    EXPECT_EQ(game->CreatePlayer(L"ann"), nullptr);
    // Neither the empty name nor the second ann may leave an entry behind, so the list still holds
    // one profile.
    EXPECT_EQ(gcGlobals::Get().GetPlayerList()->GetPlayerCount(), 1);
}

TEST_F(GameTest, SelectingAProfileDeliversTheOptionEventsInOrderAndFollowsItsCounters)
{
    EventLog events(*gcGlobals::Get().GetEventHub());
    gPlayer_Solitaire* ann = game->CreatePlayer(L"ann");
    game->SelectPlayer(ann);
    // The exact order is part of the check: rearranging the option events in SelectPlayer fails
    // here even if all six are still sent.
    EXPECT_EQ(events.log, (std::vector<std::string>{"sounds", "music", "back", "faces", "fullscreen", "cursor"}));
    EXPECT_EQ(gcGlobals::Get().GetCurrentPlayer(), ann);
    EXPECT_EQ(gcGlobals::Get().GetPlayerList()->GetCurrentPlayer(), ann);
    events.log.clear();
    ann->AddProperty("player_money", 5);
    // One gain sends two events, the running counter first and the balance after it. Listeners
    // that react to either can depend on that order.
    EXPECT_EQ(events.log, (std::vector<std::string>{"value player_money_counter", "value player_money"}));

    // The profile that stops being current no longer speaks; none at all still runs the options.
    gPlayer_Solitaire* bob = game->CreatePlayer(L"bob");
    // This sends option events of its own, so the log is cleared afterwards and only what the two
    // changes of money cause is looked at. Bob was created but never selected, which shows that
    // creation alone does not connect a profile to the hub.
    game->SelectPlayer(nullptr);
    events.log.clear();
    ann->AddProperty("player_money", 5);
    bob->AddProperty("player_money", 5);
    EXPECT_TRUE(events.log.empty());
    game->SelectPlayer(nullptr);
    // All six option events again, although nothing was selected before either: the call does not
    // stop early when the choice is the same.
    EXPECT_EQ(events.log.size(), 6u);
    EXPECT_EQ(gcGlobals::Get().GetCurrentPlayer(), nullptr);
}

TEST_F(GameTest, TheSelectedProfileChoosesTheCursorAndTheCardBack)
{
    const struct
    {
        bool gameCursor;
        int back;
    } cases[] = {{false, 3}, {true, 1}};
    int n = 0;
    // Both values differ from one case to the next, so the second profile cannot pass on settings
    // left over from the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameCursor);
        gPlayer_Solitaire* player = game->CreatePlayer(L"p" + std::to_wstring(n++));
        player->SetGameCursor(c.gameCursor);
        player->SetProperty("player_back_id", c.back);
        game->SelectPlayer(player);
        EXPECT_EQ(game->GetCursor().enabled, c.gameCursor);
        EXPECT_EQ(game->GetCardAtlas().GetBackIndex(), c.back);
    }
    // Without a profile the drawn cursor is used; the card back stays as it was.
    game->SelectPlayer(nullptr);
    EXPECT_TRUE(game->GetCursor().enabled);
    // 1 is the back of the last selected profile, kept because nothing replaces it.
    EXPECT_EQ(game->GetCardAtlas().GetBackIndex(), 1);
}

TEST_F(GameTest, SavingWritesTheProfilesAndKeepsTheDigestOfTheFileOnDisk)
{
    gPlayer_Solitaire* ann = MakeCurrent();
    ann->SetProperty("player_money", 77);
    game->SaveAll();
    const fs::path folder = user / "Maker" / "Cards";
    ASSERT_TRUE(fs::exists(folder / "players.save"));
    ASSERT_TRUE(fs::exists(folder / "game.plist"));
    ZOR::ZCPlayerList reread;
    // The list makes its entries through this factory. It must produce gPlayer_Solitaire, or the
    // cast after loading gives null.
    reread.SetPlayerFactory([] { return std::make_unique<gPlayer_Solitaire>(); });
    // The digest that SaveAll left in the globals has to fit the file it wrote; loading into a
    // separate list proves the two belong together and that the money came from disk, not from
    // memory.
    ASSERT_TRUE(reread.Load(folder.string() + "/", gcGlobals::Get().GetPlayerHash()));
    auto* loaded = dynamic_cast<gPlayer_Solitaire*>(reread.FindPlayer(L"ann"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetProperty("player_money"), 77);

    // A save that cannot be written leaves the old file, so the digest of that file stays.
    gcGlobals::Get().SetPlayerHash("digest-of-the-old-file");
    fs::remove(folder / "players.save");
    // The folder is given a child on purpose. A file cannot be renamed over a folder, and a folder
    // that is not empty cannot simply be removed to make room.
    fs::create_directories(folder / "players.save" / "in-the-way");
    game->SaveAll();
    EXPECT_EQ(gcGlobals::Get().GetPlayerHash(), "digest-of-the-old-file");
}

// What a save folder meets on a player's machine, each case run as a user the permissions
// bind: the profile is selected (which saves) and saved twice more. The player is told once per
// kind of failure, in a message naming the folder (or the file that is kept); the previous file
// stays whole, no temporary file is left, and once the way is clear the next save writes.
TEST_F(GameTest, AFailedSaveIsToldOnceKeepsThePreviousFileAndIsTriedAgain)
{
    const fs::path folder = user / "Maker" / "Cards";
    const fs::path save = folder / "players.save";
    // Read and enter for everyone, write for nobody: files inside can still be listed and opened,
    // but none can be created, renamed or removed.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    struct Case {
        const char* what;
        std::function<void()> prepare; // the folders are open to every user before it runs
        // A save that is already a folder when the profiles are loaded would fail at reading.
        // Putting the folder there after the load makes the replacing step the one that fails.
        bool afterLoad;                // prepare runs in the child once the profiles are loaded
        isolated::Limits limits;
        std::function<void()> clear; // in the child, after the failed saves; null: it stays
        std::string told;            // in the one message
    };
    // Each text holds the system's own reason, so it tells which step failed. The full disk is
    // imitated with a limit on file size, hence "File too large". Three cases have a clear step
    // and must end with new data; the read-only folder and the unreadable save have none and must
    // end with the old file.
    const Case cases[] = {
        {"the save folder's place taken by a file",
         [&] {
             // With a plain file where the user folder should be, no folder can be made below it.
             // Removing that file lets the next save build the whole path again.
             fs::remove_all(user);
             WriteFile(user, "a file");
         },
         false, {true, -1}, [&] { fs::remove(user); }, "the folder \"" + folder.string() + "/\" cannot be made (Not a directory)"},
        {"a folder in the save's place",
         [&] {
             // An empty folder this time, unlike in the digest test, so that the clear step can
             // remove it with a single call.
             fs::remove(save);
             fs::create_directory(save);
         },
         true, {true, -1},
         [&] { fs::remove(folder / "players.save"); },
         "cannot replace \"players.save\" in the folder \"" + folder.string() + "/\" (Is a directory)"},
        {"a read-only save folder", [&] { fs::permissions(folder, readOnly); }, false, {true, -1}, nullptr,
         "cannot save in the folder \"" + folder.string() + "/\" (Permission denied)"},
        {"a full disk", [] {}, false, {false, 200}, [] { isolated::RaiseFileSizeLimit(); },
         "cannot save in the folder \"" + folder.string() + "/\" (File too large)"},
        {"an unreadable save", [&] { fs::permissions(save, fs::perms::none); }, false, {true, -1}, nullptr,
         "The saved game \"" + save.string() + "\" cannot be read (Permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A saved game of 100 money, in folders every user may write.
        gcGlobals& g = gcGlobals::Get();
        fs::remove_all(user);
        // CreatePlayer refuses a name in use, so ann must leave the list before MakeCurrent makes
        // her anew. The globals hold a current player of their own, which is cleared as well so
        // that it does not point at a removed profile.
        g.GetPlayerList()->RemovePlayer(L"ann");
        g.SetCurrentPlayer(nullptr);
        MakeCurrent()->SetProperty("player_money", 100);
        game->SaveAll();
        // Ann is removed once more after the save, so that inside the isolated run she can only
        // come from the file on disk.
        g.GetPlayerList()->RemovePlayer(L"ann");
        g.SetCurrentPlayer(nullptr);
        for (const fs::path& open : {base, user, user / "Maker", folder})
            fs::permissions(open, fs::perms::all);
        // The exact bytes of the good save, with 100 money, to compare with at the end. An empty
        // text is refused because the comparison would then prove nothing.
        const std::string before = apptest::ReadFile(save);
        ASSERT_FALSE(before.empty());
        if (!c.afterLoad)
            c.prepare();

        // The work runs isolated, so the limits and the changes to the profile list do not reach
        // the later cases. The body returns an empty string; the messages searched below come from
        // what Run gathers.
        const std::string told = isolated::Run(c.limits, [&] {
            gcGlobals& services = gcGlobals::Get();
            services.GetPlayerList()->Load(folder.string() + "/", "");
            if (c.afterLoad)
                c.prepare();
            gPlayer_Solitaire* player = dynamic_cast<gPlayer_Solitaire*>(services.GetPlayerList()->FindPlayer(L"ann"));
            // Where the save could not be read, or its folder is gone, there is no ann to find, so
            // a new one is made. In the unreadable case this is the risky moment: a fresh profile
            // is about to be saved where the old one lies.
            if (player == nullptr)
                player = game->CreatePlayer(L"ann");
            // Selecting saves once and the two calls below save again, so three attempts fail for
            // the same reason and still only one message may appear.
            game->SelectPlayer(player);
            player->SetProperty("player_money", 250);
            game->SaveAll();
            game->SaveAll();
            if (c.clear) {
                c.clear();
                // The fourth save, now with the way clear. It has to write the 250 without being
                // asked in any special manner, so a failure must not switch saving off.
                game->SaveAll();
            }
            return std::string();
        });

        // Gives back the rights the case took away, or the file could not be read here and the
        // folder could not be emptied for the next case. The add option leaves the bits that are
        // already set alone.
        fs::permissions(folder, fs::perms::all, std::filesystem::perm_options::add);
        if (fs::exists(save))
            fs::permissions(save, fs::perms::owner_all, std::filesystem::perm_options::add);
        // Counts every "Error:" in the gathered text, continuing one character after each hit. A
        // repeated message gives 2 or 3 here, and none at all gives 0.
        std::size_t messages = 0;
        for (std::size_t at = told.find("Error:"); at != std::string::npos; at = told.find("Error:", at + 1))
            ++messages;
        EXPECT_EQ(messages, 1u) << told;
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        // A save goes through a temporary file first; a failed attempt has to remove it, for both
        // files that are written.
        for (const char* temporary : {"players.save.tmp", "game.plist.tmp"})
            EXPECT_FALSE(fs::exists(folder / temporary)) << temporary;
        ZOR::ZCPlayerList reread;
        reread.SetPlayerFactory([] { return std::make_unique<gPlayer_Solitaire>(); });
        reread.Load(folder.string() + "/", "");
        const auto* saved = dynamic_cast<gPlayer_Solitaire*>(reread.FindPlayer(L"ann"));
        // Holds in every case: the file has either the old ann with 100 money or the new one with
        // 250, but never no ann.
        ASSERT_NE(saved, nullptr);
        // Cleared, the next save wrote the new money; else the previous file is whole.
        if (c.clear) {
            EXPECT_EQ(saved->GetProperty("player_money"), 250);
        } else {
            EXPECT_EQ(apptest::ReadFile(save), before);
        }
    }
}

TEST_F(GameTest, SelectingAProfileReopensItsTrophiesSilently)
{
    gcGlobals& g = gcGlobals::Get();
    gPlayer_Solitaire* ann = game->CreatePlayer(L"ann");
    // 7 is at least 5 but below 20, so only the first joker trophy opens; one undo bought is just
    // enough for trophy_mulligan.
    ann->SetProperty("player_joker_counter", 7);
    ann->SetProperty("player_undo_bought", 1);
    game->SelectPlayer(ann);
    ZOR::ZCTrophyList& trophies = *g.GetTrophyList();
    EXPECT_TRUE(trophies.Find("trophy_joker_01")->IsOpened());
    EXPECT_FALSE(trophies.Find("trophy_joker_02")->IsOpened());
    EXPECT_TRUE(trophies.Find("trophy_mulligan")->IsOpened());
    EXPECT_FALSE(trophies.Find("trophy_levels_all_normalmode")->IsOpened()) << "no pack reaches its target";
    EXPECT_EQ(ann->GetProperty("player_money"), 0) << "re-opening pays nothing";
    EXPECT_TRUE(OpenAndQueued().empty()) << "and shows nothing";

    // A trophy opened in play pays its bonus and shows its notice; one re-opened does not pay again.
    g.CheckTrophy("trophy_joker_01", ZOR::TrophyValue::Int(30));
    g.CheckTrophy("trophy_joker_02", ZOR::TrophyValue::Int(30));
    g.CheckTrophy("trophy_unknown", ZOR::TrophyValue::Int(30));
    EXPECT_EQ(ann->GetProperty("player_money"), 80);
    EXPECT_EQ(ann->GetProperty("player_money_counter"), 80);
    EXPECT_EQ(OpenAndQueued(), (std::vector<std::string>{"open trophy_get", "queued trophy_get"}));

    // Another profile gets its own flags: none of ann's.
    gPlayer_Solitaire* bob = game->CreatePlayer(L"bob");
    // There is one trophy list for all profiles, so its open flags have to be worked out again at
    // each selection. Left alone, bob would see what ann has opened.
    game->SelectPlayer(bob);
    EXPECT_FALSE(trophies.Find("trophy_joker_01")->IsOpened());
    EXPECT_FALSE(trophies.Find("trophy_mulligan")->IsOpened());

    // What ann earned stays earned though her counter falls again, in this run and in the
    // saved profile: the trophy is open when she is chosen, and reaching it again pays nothing.
    ann->SetProperty("player_joker_counter", 0);
    game->SelectPlayer(ann);
    EXPECT_TRUE(trophies.Find("trophy_joker_02")->IsOpened());
    // Clears the flags of the list but not the record in the profile. The check that follows meets
    // the threshold with 30, so it is ann's own record alone that keeps the 80 from being paid a
    // second time.
    trophies.ResetOpened();
    g.CheckTrophy("trophy_joker_02", ZOR::TrophyValue::Int(30));
    EXPECT_EQ(ann->GetProperty("player_money"), 80);
    game->SaveAll();
    ZOR::ZCPlayerList reread;
    reread.SetPlayerFactory([] { return std::make_unique<gPlayer_Solitaire>(); });
    ASSERT_TRUE(reread.Load((user / "Maker" / "Cards").string() + "/", g.GetPlayerHash()));
    const auto* saved = dynamic_cast<const gPlayer_Solitaire*>(reread.FindPlayer(L"ann"));
    ASSERT_NE(saved, nullptr);
    // The two trophies that were opened silently at selection are recorded as earned just like the
    // one opened in play, and all three survive the save.
    for (const char* earned : {"trophy_joker_01", "trophy_joker_02", "trophy_mulligan"})
        EXPECT_TRUE(saved->HasEarnedTrophy(earned)) << earned;
    EXPECT_FALSE(saved->HasEarnedTrophy("trophy_joker_03"));
}

TEST_F(GameTest, WinningALevelOpensTheNextOneAndAtTheTargetTheNextPack)
{
    gcGlobals& g = gcGlobals::Get();
    gPackCatalogue& packs = *g.GetPackCatalogue();
    gPlayer_Solitaire* ann = MakeCurrent();
    // A pack opened for a profile starts with its first level, so the record has one entry before
    // anything is won.
    ann->OpenPack("first", gPlayer_Solitaire::kEasy);
    packs.SetCurrentPackName("first");
    // Looks the record up afresh at each use, so no pointer is kept across calls that may change
    // the profile's records.
    const auto record = [&]() { return ann->FindPackProgress("first", gPlayer_Solitaire::kEasy); };

    // Winning index 0 adds the entry for index 1, making 2. Winning it again adds nothing, index 1
    // makes it 3, and index 2 is the last level of the pack, so the count stays at 3.
    packs.SetCurrentLevel(0);
    game->AdvanceProgress();
    EXPECT_EQ(record()->GetLevelCount(), 2);
    game->AdvanceProgress(); // won again: nothing more
    EXPECT_EQ(record()->GetLevelCount(), 2);
    packs.SetCurrentLevel(1);
    game->AdvanceProgress();
    packs.SetCurrentLevel(2);
    game->AdvanceProgress(); // the last level: no fourth entry
    EXPECT_EQ(record()->GetLevelCount(), 3);
    EXPECT_EQ(ann->FindPackProgress("second", gPlayer_Solitaire::kEasy), nullptr) << "0 of 20 points";

    // A total exactly at the target opens the next pack with its first level.
    record()->GetLevelInfo(0)->SetProgress({12});
    record()->GetLevelInfo(2)->SetProgress({8});
    game->AdvanceProgress();
    const gPackProgress* second = ann->FindPackProgress("second", gPlayer_Solitaire::kEasy);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetLevelCount(), 1);
}

// A window that notes the input it hears.
class ListeningWindow : public ZOR::ZCWindow
{
public:
    ZOR::ZS_WINDOW_ANSWER OnMouseDown(int code) override
    {
        heard.push_back("down " + std::to_string(code));
        return ZCWindow::OnMouseDown(code);
    }
    ZOR::ZS_WINDOW_ANSWER OnMouseUp(int code) override
    {
        heard.push_back("up " + std::to_string(code));
        return ZCWindow::OnMouseUp(code);
    }
    ZOR::ZS_WINDOW_ANSWER OnMouseMove() override
    {
        heard.emplace_back("move");
        return ZCWindow::OnMouseMove();
    }
    void OnGuiClick(std::int32_t) override {}

    std::vector<std::string> heard;
};

TEST_F(GameTest, WithoutALevelProcessLevelsDoNotStartAndInputEndsAtTheWindows)
{
    // No level process exists, so starting a level and opening a level file must answer false
    // instead of reaching for one.
    EXPECT_EQ(game->GetGameplay(), nullptr);
    EXPECT_FALSE(game->StartLevel(0, "first"));
    EXPECT_FALSE(game->OpenLevelFileChecked("Pack01/level1.xml"));
    game->HandleCommand("level_pause"); // nothing to pause
    pugi::xml_document layout;
    ASSERT_TRUE(layout.load_string("<WINDOW _name='listening' _typeOpen='SH_MOMENTAL'/>"));
    // Built directly and not through the factory, which is why its layout needs no type. The plain
    // pointer is taken before ownership moves to the manager and is good as long as the manager
    // keeps the window.
    auto owned = std::make_unique<ListeningWindow>();
    ListeningWindow* listening = owned.get();
    // Load gives the window its name, and the manager is asked for it by that name below, so this
    // comes before handing the window over.
    owned->Load(layout.document_element());
    ZOR::ZCWindowManager& windows = *gcGlobals::Get().GetWindowManager();
    windows.AddWindow(std::move(owned));
    ASSERT_NE(windows.OpenWindow("listening", true), nullptr);
    game->OnMouseMove();
    game->OnMouseDown(1);
    game->OnMouseUp(1);
    EXPECT_EQ(listening->heard, (std::vector<std::string>{"move", "down 1", "up 1"}));
    // Neither call may need a level process; a crash is the only way these two lines can fail.
    game->Update();
    game->Draw();
    float music = 0.0f;
    float sounds = 0.0f;
    // False tells the caller that there is no profile and the two values are not to be used.
    EXPECT_FALSE(game->GetProfileVolumes(music, sounds));
    gPlayer_Solitaire* ann = MakeCurrent();
    // Two different volumes, so that swapping the two output parameters would show: music comes
    // first, sounds second.
    ann->SetMusicVolume(0.25f);
    ann->SetSoundVolume(0.5f);
    EXPECT_TRUE(game->GetProfileVolumes(music, sounds));
    EXPECT_FLOAT_EQ(music, 0.25f);
    EXPECT_FLOAT_EQ(sounds, 0.5f);
}

TEST(GameAlone, WorksWithoutAnyServices)
{
    // The globals are shared by the whole test program, so whatever earlier tests started is shut
    // down first. The cases below must then find no services.
    gcGlobals::Get().ShutdownGame();
    // Its saves go to a folder of the test's own, never the user's data folder.
    const std::filesystem::path user = std::filesystem::temp_directory_path() / "zor_game_alone";
    // The folder name is fixed, so leftovers of an earlier run are removed before anything is
    // saved there.
    std::filesystem::remove_all(user);
    gcGlobals::Get().SetUserFolder(user.string());
    // The constructor enters the new game in the globals by itself, without any service set-up;
    // the next line relies on that.
    gcGame game;
    EXPECT_EQ(gcGlobals::Get().GetGame(), &game);
    // A valid name is refused here because there is no profile list to put it in, unlike the
    // refusals for empty or used names.
    EXPECT_EQ(game.CreatePlayer(L"ann"), nullptr);
    game.SelectPlayer(nullptr);
    game.SaveAll();
    game.HandleCommand("buy player_joker_amount");
    game.HandleCommand("level_restart");
    game.RecheckTrophies();
    game.SubmitLeaderboardScores();
    // A null trophy is accepted and ignored, as are the commands above that have no profile or
    // level to act on.
    game.OnTrophyUnlocked(nullptr);
    EXPECT_TRUE(game.PrepareTitleWindows());
    game.PreparePacksWindow();
    game.GoToTitle(true);
    game.Update();
    game.Draw();
    // With no window to take the press, the code comes back as it was given.
    EXPECT_EQ(game.OnMouseDown(1), 1);
    game.EndGameplay();
    game.ReleaseResources();
    gcGlobals::Get().SetUserFolder({});
    std::error_code error;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(user, error);
}

} // namespace

namespace
{

// The shipped data the controller reads: every trophy its rules and the level process check
// exists with one condition, the shop sells the counters, and the template opens the first pack.
TEST(GameContent, ShippedTrophiesShopAndPlayerTemplate)
{
    // The folder comes from a macro set by the build, so this test reads the real resources and
    // not the fixture's small tables. Changing those files can fail it without any change to the
    // code.
    const std::string other = std::string(ZOR_RESOURCES_DIR) + "/data/share/main/other/";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((other + "trophies.xml").c_str()));
    ZOR::ZCTrophyList trophies;
    ASSERT_TRUE(trophies.LoadXml(document.document_element()));
    // The names are spelled out because the code asks for trophies by these strings: renaming one
    // in the data alone would leave it impossible to earn.
    const char* const names[] = {
        "trophy_reshuffle_01", "trophy_reshuffle_02", "trophy_reshuffle_03", "trophy_joker_01", "trophy_joker_02",
        "trophy_joker_03", "trophy_slots", "trophy_mulligan", "trophy_scores_max_01", "trophy_scores_max_02",
        "trophy_scores_max_03", "trophy_scores_01", "trophy_scores_02", "trophy_scores_03",
        "trophy_levels_all_normalmode", "trophy_levels_all_hardmode", "trophy_packs_normalmode_01",
        "trophy_packs_normalmode_02", "trophy_packs_normalmode_03", "trophy_packs_hardmode_01",
        "trophy_packs_hardmode_02", "trophy_packs_hardmode_03", "trophy_packs_max_normalmode_01",
        "trophy_packs_max_normalmode_02", "trophy_packs_max_normalmode_03", "trophy_packs_max_hardmode_01",
        "trophy_packs_max_hardmode_02", "trophy_packs_max_hardmode_03"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ZOR::G_TROPHY* trophy = trophies.Find(name);
        ASSERT_NE(trophy, nullptr);
        EXPECT_EQ(trophy->GetConditions().size(), 1u);
        EXPECT_GT(trophy->bonus, 0);
        EXPECT_FALSE(trophy->desc.empty());
        // Nothing opens a trophy on a fresh profile's values.
        EXPECT_FALSE(trophy->Check(ZOR::TrophyValue::Int(0)));
        EXPECT_FALSE(trophy->Check(ZOR::TrophyValue::Bool(false)));
    }
    EXPECT_TRUE(trophies.Check("trophy_joker_01", ZOR::TrophyValue::Int(1000)));
    EXPECT_TRUE(trophies.Check("trophy_levels_all_hardmode", ZOR::TrophyValue::Bool(true)));

    ASSERT_TRUE(document.load_file((other + "shop_items.xml").c_str()));
    ZOR::ZCStoreCatalogue shop;
    ASSERT_TRUE(shop.Load(document.document_element()));
    for (const char* counter : {"player_joker_amount", "player_shuffle_amount", "player_undo_amount"}) {
        // 1000 stands for a large stock: an item sold in steps would have run out by then, so only
        // an endless one is found.
        const ZOR::ZCStoreItem* item = shop.Find(counter, 1000);
        ASSERT_NE(item, nullptr) << counter << " can always be bought";
        EXPECT_GT(item->GetPrice(), 0);
    }
    // 2 is the count a new profile starts with, checked against the template further down, so this
    // is the first step any player is offered. It leads to 3 slots, and the step after it must
    // cost more.
    const ZOR::ZCStoreItem* slot = shop.Find("player_slots_amount", 2);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetValue(), 3);
    EXPECT_LT(slot->GetPrice(), shop.Find("player_slots_amount", 3)->GetPrice());
    EXPECT_EQ(shop.Find("player_slots_amount", 5), nullptr) << "five slots at most";

    ASSERT_TRUE(document.load_file((other + "player.xml").c_str()));
    gPlayer_Solitaire prototype;
    prototype.LoadXml(document.document_element());
    // Must agree with the count used for the shop above. If the template started with another
    // number, the first step would no longer fit a new profile.
    EXPECT_EQ(prototype.GetProperty("player_slots_amount"), 2);
    EXPECT_FALSE(prototype.IsTutorialPassed());
    // Both difficulties need their own record: one pack each, with its level at index 0 open, or a
    // new player would have nothing to start in that mode.
    for (const int selector : {gPlayer_Solitaire::kEasy, gPlayer_Solitaire::kHard}) {
        ASSERT_EQ(prototype.GetRecords(selector).size(), 1u) << selector;
        EXPECT_NE(prototype.IsLevelOpen("pack_meadow", 0, selector), nullptr);
    }
}

} // namespace
