// The screens around the level as a player meets them, played on the shipped content through
// the play driver: the money trophies, the shop's buy buttons, the joker button, the players
// list and a level named on the command line.

#include "game/flow/FlowTestSupport.h"

#include "app/WindowOptions.h"
#include "app/WindowPlayers.h"
#include "app/WindowShop.h"
#include "app/WindowTrophy.h"
#include "app/WindowsLevel.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiListBox.h"
#include "presentation/Pages.h"
#include "presentation/Quad.h"
#include "presentation/Trophy.h"

#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace flowtest;
namespace ids = playdriver::ids;
using playdriver::Point;

// The frame of its five-frame strip a button shows, read off its quad as it is drawn.
int ShownFrame(const ZOR::ZC_GUI_OBJECT* widget)
{
    const auto* button = dynamic_cast<const ZOR::ZC_GUI_BUTTON5*>(widget);
    const ZOR::ZCQuad* quad = button != nullptr ? button->GetQuad() : nullptr;
    return quad == nullptr ? -1 : static_cast<int>(quad->vertices[0].u * 5.0f + 0.5f);
}

// The buy button of the shop's item of that type, and the item's centre beside it.
struct ShopItem
{
    const ZOR::ZC_GUI_OBJECT* buy = nullptr;
    Point button;
    Point item;
};

ShopItem FindShopItem(const PlayDriver& game, const std::string& type)
{
    for (const playdriver::ItemView& view : game.PageItems("shop"))
    {
        const auto* article = dynamic_cast<const gPages_Shop_Item*>(view.item);
        if (article == nullptr || article->GetItemType() != type)
            continue;
        ShopItem found;
        found.buy = view.item->GetTree()->FindById(gPages_Shop_Item::kBuyId);
        if (found.buy == nullptr)
            return {};
        found.button = *PlayDriver::WidgetPoint(*found.buy);
        found.item = view.at;
        return found;
    }
    return {};
}

class ScreensFlowTest : public FlowTest
{
protected:
    void OpenShop()
    {
        ASSERT_TRUE(game->ClickWidget("title", ids::kTitleShop));
        ASSERT_TRUE(game->IsShown("shop"));
    }

    void CloseShop()
    {
        ASSERT_TRUE(game->ClickWidget("shop", SG_WINDOW_SHOP::kCloseId));
        ASSERT_TRUE(game->IsShown("title"));
    }

    // From the level through the pause window back to the title (a trophy notice dismissed,
    // an ended level dealt again first).
    void LeaveForTitle()
    {
        if (game->IsShown("trophy_get"))
        {
            ASSERT_TRUE(game->ClickWidget("trophy_get", gcWindow_TrophyGet::kDismissId));
        }
        if (game->IsShown("gameplay_finish"))
        {
            ASSERT_TRUE(game->ClickWidget("gameplay_finish", ids::kFinishRestart));
            game->Settle();
        }
        ASSERT_TRUE(game->ClickWidget("HUD_top", ids::kPause));
        ASSERT_TRUE(game->ClickWidget("gameplay_pause", SG_WINDOW_PAUSE::kMainMenuId));
        ASSERT_TRUE(game->ClickWidget("gameplay_menu_confirm", ids::kYes));
        game->Settle();
        ASSERT_TRUE(game->IsShown("title"));
    }

    // Plays the open level (again, when it ends first) until the money reaches the amount.
    // Each move pays the points the level scores for it and the bonus of each trophy it opens
    // for the first time; the trophy named is never among them.
    void EarnUntil(int money, const std::string& earnedBefore)
    {
        ZOR::ZCTrophyList& trophies = *gcGlobals::Get().GetTrophyList();
        for (int move = 0; move < 1000 && game->Value("player_money") < money; ++move)
        {
            if (game->IsShown("trophy_get"))
            {
                ASSERT_TRUE(game->ClickWidget("trophy_get", gcWindow_TrophyGet::kDismissId));
            }
            if (game->IsShown("gameplay_finish"))
            {
                ASSERT_TRUE(game->ClickWidget("gameplay_finish", ids::kFinishRestart));
                game->Settle();
            }
            std::vector<const ZOR::G_TROPHY*> closed;
            for (const auto& trophy : trophies.GetTrophies())
                if (!trophy->IsOpened())
                    closed.push_back(trophy.get());
            const int before = game->Value("player_money");
            const int scored = game->Level()->GetLevelValues().GetInt("score_earned");
            const playdriver::Move made = playdriver::PlayOneMove(*game);
            if (made == playdriver::Move::None)
            {
                game->Settle();
                continue;
            }
            int expected = game->Level()->GetLevelValues().GetInt("score_earned") - scored;
            for (const ZOR::G_TROPHY* trophy : closed)
                if (trophy->IsOpened())
                {
                    EXPECT_NE(trophy->name, earnedBefore) << "opened and paid a second time";
                    expected += trophy->bonus;
                }
            ASSERT_EQ(game->Value("player_money") - before, expected) << playdriver::ToString(made);
        }
        ASSERT_GE(game->Value("player_money"), money);
    }
};

// ---- money trophies -------------------------------------------------------------------------

TEST_F(ScreensFlowTest, AMoneyTrophyPaysOncePerProfileThoughTheMoneyIsSpentAndTheProfileChosenAgain)
{
    const ZOR::G_TROPHY* saver = gcGlobals::Get().GetTrophyList()->Find("trophy_scores_01");
    ASSERT_NE(saver, nullptr);
    const int target = 1000;
    // A profile a few coins short of the trophy, as a saved game may hold it.
    game->Profile()->SetProperty("player_money", target - 5);

    ASSERT_NO_FATAL_FAILURE(OpenLevel(Difficulty::Normal, 0, 0));
    for (int move = 0; move < 100 && game->Value("player_money") < target; ++move)
        ASSERT_NE(playdriver::PlayOneMove(*game), playdriver::Move::None);
    game->Settle();
    ASSERT_TRUE(game->IsShown("trophy_get"));
    EXPECT_TRUE(saver->IsOpened());
    EXPECT_GE(game->Value("player_money"), target + saver->bonus);
    ASSERT_NO_FATAL_FAILURE(LeaveForTitle());

    // Each round: spent below the target in the shop, the same profile chosen again (on the
    // players screen, by the options' cancel, by a new start over the save), then money earned
    // past the target once more. The trophy stays earned and pays nothing again.
    const struct
    {
        const char* how;
        const char* screen;
        std::int32_t title;
        std::int32_t button;
    } rounds[] = {{"players", "player_list", ids::kTitlePlayers, SG_WINDOW_PLAYERS::kChooseId},
                  {"options", "options", ids::kTitleOptions, SG_WINDOW_OPTIONS::kCancelId},
                  {"restart", nullptr, 0, 0}};
    for (const auto& round : rounds)
    {
        SCOPED_TRACE(round.how);
        // Undos, the cheapest article: the money ends just below the target.
        ASSERT_NO_FATAL_FAILURE(OpenShop());
        const ShopItem undo = FindShopItem(*game, "player_undo_amount");
        ASSERT_NE(undo.buy, nullptr);
        for (int bought = 0; bought < 10 && game->Value("player_money") >= target; ++bought)
        {
            ASSERT_TRUE(game->ClickWidget(*undo.buy));
            // The first undo bought opens a trophy of its own.
            if (game->IsShown("trophy_get"))
            {
                ASSERT_TRUE(game->ClickWidget("trophy_get", gcWindow_TrophyGet::kDismissId));
            }
        }
        ASSERT_LT(game->Value("player_money"), target);
        ASSERT_NO_FATAL_FAILURE(CloseShop());
        if (round.screen != nullptr)
        {
            ASSERT_TRUE(game->ClickWidget("title", round.title));
            ASSERT_TRUE(game->IsShown(round.screen));
            ASSERT_TRUE(game->ClickWidget(round.screen, round.button));
            game->Settle();
            ASSERT_TRUE(game->IsShown("title"));
        }
        else
        {
            game->Quit();
            ASSERT_NO_FATAL_FAILURE(Start());
            ASSERT_TRUE(game->IsShown("title"));
            saver = gcGlobals::Get().GetTrophyList()->Find("trophy_scores_01");
            ASSERT_NE(saver, nullptr);
        }
        EXPECT_TRUE(saver->IsOpened()) << "an earned trophy stays earned";

        ASSERT_NO_FATAL_FAILURE(OpenLevel(Difficulty::Normal, 0, 0));
        ASSERT_NO_FATAL_FAILURE(EarnUntil(target, saver->name));
        game->Settle();
        ASSERT_NO_FATAL_FAILURE(LeaveForTitle());
    }
}

// ---- the shop -------------------------------------------------------------------------------

TEST_F(ScreensFlowTest, AnUnaffordableBuyButtonTakesThePressAndSaysTheMoneyIsShort)
{
    ASSERT_EQ(game->Value("player_money"), 0);
    const int jokers = game->Value("player_joker_amount");
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    const ShopItem joker = FindShopItem(*game, "player_joker_amount");
    ASSERT_NE(joker.buy, nullptr);
    EXPECT_EQ(ShownFrame(joker.buy), ZOR::ZC_GUI_BUTTON5::kDisabled) << "it looks short of money";

    ASSERT_TRUE(game->ClickWidget(*joker.buy));
    EXPECT_TRUE(game->IsShown("money_not_enough"));
    EXPECT_EQ(game->Value("player_joker_amount"), jokers);
    EXPECT_EQ(game->Value("player_money"), 0);
    ASSERT_TRUE(game->ClickWidget("money_not_enough", ids::kYes));
    EXPECT_FALSE(game->IsShown("money_not_enough"));
    EXPECT_TRUE(game->IsShown("shop"));
}

TEST_F(ScreensFlowTest, AShopButtonTakesAQuickPressAndAPressDraggedOffItBuysNothing)
{
    // Enough for a few jokers, short of every money trophy (whose notice would cover the shop).
    game->Profile()->SetProperty("player_money", 900);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    const ShopItem joker = FindShopItem(*game, "player_joker_amount");
    ASSERT_NE(joker.buy, nullptr);
    const int jokers = game->Value("player_joker_amount");

    // Pressed in the frame the cursor arrives, before the button's hover poll could see it.
    game->QuickPress(joker.button);
    game->QuickRelease(joker.button);
    game->Settle();
    EXPECT_EQ(game->Value("player_joker_amount"), jokers + 1);
    EXPECT_EQ(game->Value("player_money"), 900 - 150);

    // Pressed with the cursor resting on it, then dragged off and let go at once.
    const int held = game->Value("player_joker_amount");
    const int money = game->Value("player_money");
    game->MoveTo(joker.item);
    game->Frames(7);
    game->MoveTo(joker.button);
    game->Frames(7);
    game->Press(joker.button);
    game->QuickRelease(joker.item);
    game->Settle();
    EXPECT_EQ(game->Value("player_joker_amount"), held);
    EXPECT_EQ(game->Value("player_money"), money);
}

// ---- the joker ------------------------------------------------------------------------------

TEST_F(ScreensFlowTest, TheJokerButtonShowsTheArmedJokerUntilItIsSpentOrTakenBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenLevel(Difficulty::Normal, 0, 0));
    const int jokers = game->Value("player_joker_amount");
    ASSERT_GE(jokers, 1);
    const Point away{512, 40};
    const auto frameWithCursorAway = [&] {
        game->MoveTo(away);
        game->Frames(7);
        return ShownFrame(game->FindWidget("HUD_tools", ids::kJoker));
    };
    ASSERT_NE(frameWithCursorAway(), ZOR::ZC_GUI_BUTTON5::kPressed);

    ASSERT_TRUE(game->ClickWidget("HUD_tools", ids::kJoker));
    EXPECT_EQ(frameWithCursorAway(), ZOR::ZC_GUI_BUTTON5::kPressed) << "armed";

    // Pressed again: taken back, and the card chosen next is an ordinary choice.
    ASSERT_TRUE(game->ClickWidget("HUD_tools", ids::kJoker));
    EXPECT_NE(frameWithCursorAway(), ZOR::ZC_GUI_BUTTON5::kPressed);
    const std::vector<playdriver::CardView> open = game->OpenCards();
    ASSERT_FALSE(open.empty());
    const int card = open.front().id;
    ASSERT_TRUE(game->ClickCard(card));
    EXPECT_FALSE(game->OpenCards().front().joker);
    EXPECT_EQ(game->Value("player_joker_amount"), jokers);

    // Armed and spent on a card: the button lets go.
    ASSERT_TRUE(game->ClickWidget("HUD_tools", ids::kJoker));
    EXPECT_EQ(frameWithCursorAway(), ZOR::ZC_GUI_BUTTON5::kPressed);
    ASSERT_TRUE(game->ClickCard(card));
    ASSERT_EQ(game->OpenCards().front().id, card);
    EXPECT_TRUE(game->OpenCards().front().joker);
    EXPECT_EQ(game->Value("player_joker_amount"), jokers - 1);
    EXPECT_NE(frameWithCursorAway(), ZOR::ZC_GUI_BUTTON5::kPressed);
}

// ---- profiles -------------------------------------------------------------------------------

TEST_F(ScreensFlowTest, NoProfileIsMadeBeyondWhatThePlayersListShows)
{
    ASSERT_TRUE(game->ClickWidget("title", ids::kTitlePlayers));
    ASSERT_TRUE(game->IsShown("player_list"));
    auto* players = dynamic_cast<SG_WINDOW_PLAYERS*>(game->FindWindow("player_list"));
    ASSERT_NE(players, nullptr);
    ASSERT_NE(players->GetList(), nullptr);
    const std::size_t rows = players->GetList()->GetMaxRows();
    ASSERT_EQ(rows, 8u);
    ZOR::ZCPlayerList& list = *gcGlobals::Get().GetPlayerList();
    for (std::size_t i = list.GetPlayerCount(); i < rows; ++i)
    {
        ASSERT_TRUE(game->ClickWidget("player_list", SG_WINDOW_PLAYERS::kNewId));
        ASSERT_TRUE(game->IsShown("player_enter_name"));
        game->Type(L"p" + std::to_wstring(i));
        ASSERT_TRUE(game->ClickWidget("player_enter_name", 3));
        ASSERT_FALSE(game->IsShown("player_enter_name"));
    }
    ASSERT_EQ(list.GetPlayerCount(), static_cast<int>(rows));
    // The list is full: its new button is off.
    ASSERT_TRUE(game->ClickWidget("player_list", SG_WINDOW_PLAYERS::kNewId));
    EXPECT_FALSE(game->IsShown("player_enter_name"));
    ASSERT_TRUE(game->ClickWidget("player_list", SG_WINDOW_PLAYERS::kChooseId));
    ASSERT_TRUE(game->IsShown("title"));

    // The title asks for a name whenever no profile is current. No player's way leaves eight
    // profiles with none current (the players screen always closes on a chosen one), so it is
    // set here; the rest is the player's.
    gcGlobals::Get().GetGame()->SelectPlayer(nullptr);
    for (const std::int32_t button : {ids::kTitlePlay, ids::kTitleOptions, ids::kTitleShop})
    {
        SCOPED_TRACE(button);
        ASSERT_TRUE(game->ClickWidget("title", button));
        EXPECT_FALSE(game->IsShown("player_enter_name"));
        ASSERT_TRUE(game->IsShown("players_full"));
        EXPECT_TRUE(game->IsShown("title"));
        ASSERT_TRUE(game->ClickWidget("players_full", ids::kYes));
        EXPECT_FALSE(game->IsShown("players_full"));
        EXPECT_TRUE(game->IsShown("title"));
    }
    EXPECT_EQ(list.GetPlayerCount(), static_cast<int>(rows));
    EXPECT_EQ(game->Profile(), nullptr);
}

// ---- the command line -----------------------------------------------------------------------

TEST(CommandLineFlowTest, ALevelFileThatCannotBeOpenedIsNamedAndTheProgramEndsWithStatus1)
{
    const fs::path user = fs::temp_directory_path() / "flow_level_file_missing";
    fs::remove_all(user);
    {
        PlayDriver game({user, {"-level", "Pack01/no_such_level.xml"}});
        ::testing::internal::CaptureStderr();
        const bool started = game.Start();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(started) << "the game went on without its level";
        EXPECT_FALSE(game.IsRunning());
        EXPECT_EQ(game.ExitStatus(), 1);
        EXPECT_NE(said.find("Pack01/no_such_level.xml"), std::string::npos) << said;
    }
    std::error_code error;
    fs::remove_all(user, error);
}

} // namespace
