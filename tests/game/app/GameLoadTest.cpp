// The game controller over the staged data, loaded as the loading thread loads it, on a
// renderer over the recording device: the level process exists, levels start from the pack
// catalogue and from a file name, and input walks from the windows to the board.

#include "game/app/AppTestSupport.h"
#include "game/app/ShippedGameFixture.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "core/EventHub.h"
#include "core/Input.h"
#include "core/Player.h"
#include "core/StoreItem.h"
#include "play/CardAtlas.h"
#include "play/Gameplay.h"
#include "play/PileSet.h"
#include "play/Tutorial.h"
#include "play/TutorialObject.h"
#include "presentation/Trophy.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Value changes by key, in the order the hub delivered them.
class ValueLog : public ZOR::gListener
{
public:
    explicit ValueLog(ZOR::gEventHub& hub)
    {
        Listen<ZOR::EVENT_PLAYER_VALUE_CHANGED, &ValueLog::Value>(this);
        hub.AddListener(this);
    }
    std::vector<std::string> keys;

private:
    void Value(const char* key, ZOR::gPlist*) { keys.emplace_back(key); }
};

class GameLoadTest : public shippedtest::ShippedGameFixture
{
protected:
    GameLoadTest() : ShippedGameFixture("zor_game_load_") {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShippedGameFixture::SetUp());
        if (IsSkipped())
            return;
        ASSERT_TRUE(game->PrepareTitleWindows());
        game->PreparePacksWindow();
    }

    std::vector<std::string> OpenNames() const
    {
        std::vector<std::string> names;
        for (const ZOR::ZCWindow* window : Windows().GetOpenWindows())
            names.push_back(window->GetName());
        return names;
    }

    // Closed windows leave the open ones in the frames after their hides have ended.
    void WindowFrames()
    {
        for (int i = 0; i < 10; ++i)
            Windows().Update();
    }

    // An open card of the board, with the cursor on its centre.
    gcCard* PointAtOpenCard()
    {
        for (const auto& card : game->GetGameplay()->GetBoard().GetDeck().GetCards()) {
            if (card->GetState().open == 0 || card->GetState().removed != 0)
                continue;
            const ZOR::ZS_TRANSFORM world = card->GetTransform().GetWorld();
            input.HandleMouseMove({static_cast<int>(world.position.x), static_cast<int>(world.position.y)});
            game->OnMouseMove();
            if (card->GetState().hovered)
                return card.get();
        }
        return nullptr;
    }
};

TEST_F(GameLoadTest, TheLoadFillsTheControllerAndSelectsTheDefaultProfile)
{
    gcGlobals& g = gcGlobals::Get();
    ASSERT_NE(game->GetGameplay(), nullptr);
    const gPlayer_Solitaire* player = g.GetCurrentPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetName(), L"player");
    EXPECT_EQ(player->GetProperty("player_slots_amount"), 2);
    EXPECT_EQ(g.GetPlayerList()->GetPlayerCount(), 1);
    EXPECT_FALSE(game->GetShopCatalogue().GetItems().empty());
    EXPECT_EQ(g.GetTrophyList()->GetCount(), 28u);
    EXPECT_GT(g.GetPackCatalogue()->GetPackCount(), 0);
    ASSERT_NE(game->GetTutorialObject(), nullptr);
    EXPECT_EQ(g.GetTutorial()->GetDelegate(), game->GetTutorialObject());
    EXPECT_EQ(g.GetTutorial()->GetPlayer(), player);
    for (const char* name : {"window_black_screen", "tutorial_skip"})
        EXPECT_NE(Windows().FindWindow(name), nullptr) << name;
    // The load saves nothing, since it might still fail; the profile is saved when the main
    // thread selects it again at the end of the load.
    const fs::path save = fs::path(g.GetSaveFolder()) / "players.save";
    EXPECT_FALSE(fs::exists(save));
    game->SelectCurrentPlayer();
    EXPECT_TRUE(fs::exists(save));
}

// The services started over the staged data, or a copy of it with one file missing, for the
// cases that prepare the save folder or the data before the load.
class LoadTest : public ZOR::testing::RendererFixture, protected shippedtest::ShippedGame
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        if (!fs::exists(fs::path(ZOR_RESOURCES_DIR) / "data/share/main/other/player.xml"))
            GTEST_SKIP() << "the staged resources are missing";
        ZOR::gInput = &input;
    }

    void TearDown() override
    {
        StopGame();
        ZOR::gInput = nullptr;
        std::error_code error;
        if (!copy.empty())
            fs::remove_all(copy, error);
    }

    // A copy of the staged resources, for a test to take a file away or damage it.
    const fs::path& CopyResources()
    {
        copy = fs::temp_directory_path() /
               (std::string("zor_load_resources_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(copy);
        fs::copy(ZOR_RESOURCES_DIR, copy, fs::copy_options::recursive);
        return copy;
    }

    ZOR::ZCInput input;
    ZOR::ZCTextureResourceLoaders loaders;
    fs::path copy;
};

// A load that fails after it has chosen the profile writes nothing: no save file, and the
// settings stay as the start-up wrote them. The cursor file missing fails the load late.
TEST_F(LoadTest, AFailedLoadWritesNothing)
{
    fs::remove(CopyResources() / "data/share/main/other/gCursor.xml");
    ASSERT_NO_FATAL_FAILURE(StartGame("zor_failed_load_", nullptr, copy));
    gcGlobals& g = gcGlobals::Get();
    const fs::path folder = g.GetSaveFolder();
    const std::string settings = apptest::ReadFile(folder / "game.plist");
    ASSERT_FALSE(settings.empty());
    EXPECT_FALSE(g.GetGame()->LoadGameData());
    EXPECT_NE(g.GetCurrentPlayer(), nullptr) << "the load should have failed after choosing the profile";
    EXPECT_FALSE(fs::exists(folder / "players.save"));
    EXPECT_EQ(apptest::ReadFile(folder / "game.plist"), settings);
}

TEST_F(GameLoadTest, StartingALevelOpensItBehindClosedWindowsAndFillsTheCounters)
{
    gcGlobals& g = gcGlobals::Get();
    gPlayer_Solitaire* player = g.GetCurrentPlayer();
    ASSERT_NE(player, nullptr);
    const std::string pack = g.GetPackCatalogue()->GetPack(0)->GetName();
    const struct
    {
        int level;
        std::string pack;
        bool started;
    } cases[] = {{99, pack, false}, {0, "no_such_pack", false}, {-1, pack, false}, {0, pack, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack + " " + std::to_string(c.level));
        game->GoToTitle(false);
        WindowFrames();
        ASSERT_FALSE(OpenNames().empty());
        player->SetProperty("player_undo_amount", 0);
        ValueLog values(*g.GetEventHub());
        EXPECT_EQ(game->StartLevel(c.level, c.pack), c.started);
        WindowFrames();
        if (!c.started) {
            EXPECT_FALSE(OpenNames().empty()) << "a level that does not start leaves the windows";
            continue;
        }
        EXPECT_TRUE(game->GetGameplay()->IsLevelOpen());
        EXPECT_TRUE(OpenNames().empty());
        EXPECT_EQ(player->GetProperty("player_undo_amount"), 1) << "one undo for the tutorial";
        ASSERT_GE(values.keys.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(values.keys.end() - 4, values.keys.end()),
                  (std::vector<std::string>{"player_joker_amount", "player_shuffle_amount", "player_undo_amount",
                                            "player_money"}));
    }
    // Past the tutorial nothing is given.
    player->SetTutorialPassed(true);
    player->SetProperty("player_undo_amount", 0);
    ASSERT_TRUE(game->StartLevel(1, std::string()));
    EXPECT_EQ(player->GetProperty("player_undo_amount"), 0);
    EXPECT_EQ(g.GetPackCatalogue()->GetCurrentLevel(), 1);
}

TEST_F(GameLoadTest, ALevelFileOpensByItsFolderAndName)
{
    game->GoToTitle(false);
    WindowFrames();
    EXPECT_FALSE(game->OpenLevelFileChecked("Pack01/no_such_level.xml"));
    WindowFrames();
    EXPECT_FALSE(OpenNames().empty());
    EXPECT_TRUE(game->OpenLevelFileChecked("Pack01/level01.xml"));
    WindowFrames();
    EXPECT_TRUE(game->GetGameplay()->IsLevelOpen());
    EXPECT_EQ(OpenNames(), std::vector<std::string>{});
}

TEST_F(GameLoadTest, AModalWindowKeepsTheBoardFromTheClick)
{
    gcGlobals::Get().GetCurrentPlayer()->SetTutorialPassed(true);
    ASSERT_TRUE(game->OpenLevelFileChecked("Pack01/level01.xml"));
    Frames(120);
    gcCard* card = PointAtOpenCard();
    ASSERT_NE(card, nullptr);
    const gcDeck& deck = game->GetGameplay()->GetBoard().GetDeck();

    ASSERT_NE(Windows().OpenWindow("tutorial_skip", true), nullptr);
    WindowFrames();
    ASSERT_TRUE(Windows().FindOpenWindow("tutorial_skip")->IsModal());
    game->OnMouseDown(1);
    game->OnMouseUp(1);
    EXPECT_EQ(deck.GetSelected(), nullptr) << "the modal window ends the walk";

    Windows().CloseAll(true);
    WindowFrames();
    game->OnMouseMove();
    game->OnMouseDown(1);
    game->OnMouseUp(1);
    EXPECT_EQ(deck.GetSelected(), card) << "with no window in the way the board takes it";
}

} // namespace

// A save file anyone may have edited: its out-of-range values are held when the load reads them,
// so the board draws the shipped card back and faces, and the counts are never negative.
TEST_F(LoadTest, OutOfRangeValuesAreHeldWhenTheSaveIsRead)
{
    ASSERT_NO_FATAL_FAILURE(StartGame("zor_edited_save_", &loaders));
    gcGlobals& g = gcGlobals::Get();
    {
        ZOR::ZCPlayerList list;
        auto edited = std::make_unique<gPlayer_Solitaire>();
        edited->SetName(L"edited");
        edited->SetProperty("player_back_id", 2147483647);
        edited->SetProperty("player_faces_id", 99);
        edited->SetProperty("player_money", -50);
        edited->SetProperty("player_joker_amount", -2147483647 - 1);
        edited->SetProperty("player_slots_amount", 1000);
        edited->SetDifficulty(7);
        edited->SetSoundVolume(40.0f);
        edited->OpenPack("pack_meadow", gPlayer_Solitaire::kEasy);
        list.AddPlayer(std::move(edited));
        list.Save(g.GetSaveFolder());
        ASSERT_TRUE(list.LastSaveSucceeded());
    }
    gcGame& game = *g.GetGame();
    ASSERT_TRUE(game.LoadGameData());
    game.SelectCurrentPlayer();
    const gPlayer_Solitaire* player = g.GetCurrentPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->GetName(), L"edited");
    EXPECT_EQ(player->GetProperty("player_back_id"), 0);
    EXPECT_EQ(player->GetProperty("player_faces_id"), 0);
    EXPECT_EQ(player->GetProperty("player_money"), 0);
    EXPECT_EQ(player->GetProperty("player_joker_amount"), 0);
    EXPECT_EQ(player->GetProperty("player_slots_amount"), static_cast<int>(gcPileSet::kMaxSlots));
    EXPECT_EQ(player->GetDifficulty(), 1);
    EXPECT_EQ(player->GetSoundVolume(), 1.0f);
    EXPECT_EQ(game.GetCardAtlas().GetBackIndex(), 0);
    // The faces of id 0 are the shipped classic sheet, a real texture of 13 by 6 frames.
    ASSERT_NE(player->GetCardFaces(), nullptr);
    EXPECT_EQ(game.GetCardAtlas().GetTexture(), player->GetCardFaces());
    EXPECT_GT(game.GetCardAtlas().GetFrameWidth(), 1.0f);

    // The board deals and draws with them.
    ASSERT_TRUE(game.PrepareTitleWindows());
    game.PreparePacksWindow();
    ASSERT_TRUE(game.StartLevel(0, "pack_meadow"));
    for (int i = 0; i < 5; ++i) {
        game.Update();
        game.Draw();
    }
}

// The card sheet holds every face and back: a sheet that is missing or cannot be decoded ends
// the load with a message naming it (status 2) instead of leaving an invisible board.
TEST_F(LoadTest, ALevelCannotBePlayedWithoutItsCardSheet)
{
    const char* const sheet = "data/share/image/gui/cards_classic.png";
    for (const bool missing : {true, false})
    {
        SCOPED_TRACE(missing ? "missing" : "damaged");
        CopyResources();
        if (missing)
            fs::remove(copy / sheet);
        else
            apptest::WriteFile(copy / sheet, "\x89PNG\r\n\x1a\n cut short");
        ASSERT_NO_FATAL_FAILURE(StartGame("zor_card_sheet_", &loaders, copy));
        EXPECT_EXIT(gcGlobals::Get().GetGame()->LoadGameData(), ::testing::ExitedWithCode(2), "cards_classic\\.png");
        StopGame();
    }
}
