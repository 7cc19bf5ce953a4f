// The title's other ways, as a player takes them on the shipped screens: options kept by OK
// and dropped by Cancel, a new player named on the players screen, the shop, the exit
// question, and a new start that finds the saved profile where it was left.

#include "game/flow/FlowTestSupport.h"

#include "app/Globals.h"
#include "app/WindowOptions.h"
#include "app/WindowPlayers.h"
#include "core/Player.h"
#include "core/TextUtf8.h"

#include <filesystem>

namespace
{

using namespace flowtest;
namespace ids = playdriver::ids;

TEST_F(FlowTest, OptionsAreKeptByOkAndDroppedByCancel)
{
    const bool drawn = game->Profile()->IsGameCursor();
    const struct
    {
        int button;
        bool changed;
    } closes[] = {{SG_WINDOW_OPTIONS::kCancelId, false}, {SG_WINDOW_OPTIONS::kOkId, true}};
    for (const auto& close : closes) {
        SCOPED_TRACE(close.button);
        ASSERT_TRUE(game->ClickWidget("title", ids::kTitleOptions));
        ASSERT_TRUE(game->IsShown("options"));
        ASSERT_TRUE(game->ClickWidget("options", SG_WINDOW_OPTIONS::kCursorId));
        EXPECT_NE(game->Profile()->IsGameCursor(), drawn) << "the cursor choice applies at once";
        ASSERT_TRUE(game->ClickWidget("options", close.button));
        EXPECT_FALSE(game->IsShown("options"));
        EXPECT_TRUE(game->IsShown("title"));
        EXPECT_EQ(game->Profile()->IsGameCursor() != drawn, close.changed);
    }
    // Kept across the exit.
    game->Quit();
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_NE(game->Profile()->IsGameCursor(), drawn);
}

TEST_F(FlowTest, ANewPlayerNamedOnThePlayersScreenPlaysOnceChosen)
{
    ASSERT_TRUE(game->ClickWidget("title", ids::kTitlePlayers));
    ASSERT_TRUE(game->IsShown("player_list"));
    ASSERT_TRUE(game->ClickWidget("player_list", SG_WINDOW_PLAYERS::kNewId));
    ASSERT_TRUE(game->IsShown(SG_WINDOW_PLAYERS::kNameWindow));
    game->Type(L"Ann");
    ASSERT_TRUE(game->ClickWidget(SG_WINDOW_PLAYERS::kNameWindow, ids::kYes));
    EXPECT_FALSE(game->IsShown(SG_WINDOW_PLAYERS::kNameWindow));
    // Made and chosen in the list; Choose makes it the one who plays.
    EXPECT_EQ(ZOR::WideToUtf8(game->Profile()->GetName()), "player");
    ASSERT_TRUE(game->ClickWidget("player_list", SG_WINDOW_PLAYERS::kChooseId));
    ASSERT_NE(game->Profile(), nullptr);
    EXPECT_EQ(ZOR::WideToUtf8(game->Profile()->GetName()), "Ann");
    // A new profile starts at the beginning.
    EXPECT_EQ(game->Value("player_money"), 0);
    EXPECT_EQ(game->OpenLevels(0, Difficulty::Normal), 1);
}

// The name question takes Return for OK and Escape for Cancel, as a player types a name.
TEST_F(FlowTest, TheNameQuestionIsAnsweredFromTheKeyboard)
{
    constexpr int kReturn = 13;
    constexpr int kEscape = 27;
    ASSERT_TRUE(game->ClickWidget("title", ids::kTitlePlayers));
    ASSERT_TRUE(game->ClickWidget("player_list", SG_WINDOW_PLAYERS::kNewId));
    game->Type(L"Bo");
    game->Key(kEscape);
    game->Settle();
    EXPECT_FALSE(game->IsShown(SG_WINDOW_PLAYERS::kNameWindow));

    ASSERT_TRUE(game->ClickWidget("player_list", SG_WINDOW_PLAYERS::kNewId));
    game->Type(L"Ann");
    game->Key(kReturn);
    game->Settle();
    EXPECT_FALSE(game->IsShown(SG_WINDOW_PLAYERS::kNameWindow));
    ASSERT_TRUE(game->ClickWidget("player_list", SG_WINDOW_PLAYERS::kChooseId));
    ASSERT_NE(game->Profile(), nullptr);
    EXPECT_EQ(ZOR::WideToUtf8(game->Profile()->GetName()), "Ann");
    EXPECT_EQ(gcGlobals::Get().GetPlayerList()->FindPlayer(L"Bo"), nullptr) << "Escape made no profile";
}

TEST_F(FlowTest, TheExitQuestionKeepsTheGameOnNoAndEndsItOnYes)
{
    // Asked while the game runs: once it has ended the settings name no user folder.
    const std::string saveFolder = game->SaveFolder();
    ASSERT_TRUE(game->ClickWidget("title", ids::kTitleExit));
    ASSERT_TRUE(game->IsShown("title_exit"));
    ASSERT_TRUE(game->ClickWidget("title_exit", ids::kNo));
    EXPECT_FALSE(game->IsShown("title_exit"));
    EXPECT_TRUE(game->IsRunning());
    EXPECT_TRUE(game->IsShown("title"));

    ASSERT_TRUE(game->ClickWidget("title", ids::kTitleExit));
    ASSERT_TRUE(game->ClickWidget("title_exit", ids::kYes));
    game->Frames(60);
    EXPECT_FALSE(game->IsRunning());
    EXPECT_EQ(game->ExitStatus(), 0);
    EXPECT_FALSE(std::filesystem::is_empty(saveFolder)) << "the exit saved";
}

TEST_F(FlowTest, TheShopOpensFromTheTitleAndClosesBackToIt)
{
    ASSERT_TRUE(game->ClickWidget("title", ids::kTitleShop));
    ASSERT_TRUE(game->IsShown("shop"));
    EXPECT_FALSE(game->PageItems("shop").empty());
    ASSERT_TRUE(game->ClickWidget("shop", 1));
    EXPECT_FALSE(game->IsShown("shop"));
    EXPECT_TRUE(game->IsShown("title"));
}

TEST_F(FlowTest, ANewStartFindsTheSavedProfileWhereItWasLeft)
{
    ASSERT_NO_FATAL_FAILURE(OpenLevel(Difficulty::Normal, 0, 0));
    ASSERT_TRUE(WinLevel());
    const int money = game->Value("player_money");
    ASSERT_GT(money, 0);
    game->Quit();
    ASSERT_EQ(game->ExitStatus(), 0);

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(game->IsShown("title"));
    EXPECT_EQ(game->Value("player_money"), money);
    EXPECT_EQ(game->OpenLevels(0, Difficulty::Normal), 2);
    // The second level is there to be played.
    ASSERT_NO_FATAL_FAILURE(OpenLevel(Difficulty::Normal, 0, 1));
    EXPECT_TRUE(game->InLevel());
}

} // namespace
