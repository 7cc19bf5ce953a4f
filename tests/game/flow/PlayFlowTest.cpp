// A level's tools as a player uses them on the first shipped level: the stock deals onto the
// reserve slots, a pair goes and the undo brings it back with its money, the joker makes any
// two cards a pair, the shuffle deals the open cards anew.

#include "game/flow/FlowTestSupport.h"

#include <algorithm>

namespace
{

using namespace flowtest;
namespace ids = playdriver::ids;
using playdriver::CardView;
using playdriver::Move;

TEST_F(FlowTest, TheStockSlotsUndoJokerAndShuffleDoWhatTheySay)
{
    ASSERT_NO_FATAL_FAILURE(OpenLevel(Difficulty::Normal, 0, 0));
    const int slots = game->Value("player_slots_amount");
    ASSERT_GT(slots, 0);

    // The stock deals one card face up onto each reserve slot.
    const int stock = game->StockCount();
    ASSERT_TRUE(game->ClickStock());
    EXPECT_EQ(game->StockCount(), stock - std::min(stock, slots));
    const std::vector<CardView> dealt = game->SlotTops();
    EXPECT_EQ(static_cast<int>(dealt.size()), std::min(stock, slots));
    for (const CardView& card : dealt)
        EXPECT_GE(card.value, 0) << "a dealt card shows its face";

    // A pair (of the board or with a slot card) earns money; the undo takes it back.
    const int money = game->Value("player_money");
    const int undos = game->Value("player_undo_amount");
    game->ResetRemovals();
    Move move = Move::None;
    for (int tries = 0; tries < 20 && move != Move::Pair && move != Move::SlotPair; ++tries)
        move = playdriver::PlayOneMove(*game, false);
    ASSERT_TRUE(move == Move::Pair || move == Move::SlotPair) << playdriver::ToString(move);
    ASSERT_EQ(game->Removals().removals, 2);
    EXPECT_GT(game->Value("player_money"), money);
    const int left = game->CardsLeft();
    ASSERT_TRUE(game->ClickWidget("HUD_tools", ids::kUndo));
    EXPECT_EQ(game->Removals().restorations, 2);
    EXPECT_EQ(game->Value("player_money"), money);
    EXPECT_EQ(game->Value("player_undo_amount"), undos - 1);
    EXPECT_GE(game->CardsLeft(), left);

    // The joker: the next card chosen matches any other.
    const int jokers = game->Value("player_joker_amount");
    ASSERT_GT(jokers, 0);
    std::vector<CardView> open = game->OpenCards();
    ASSERT_GE(open.size(), 2u);
    const auto unlike = std::find_if(open.begin() + 1, open.end(), [&](const CardView& card) {
        return !playdriver::FacesMatch(card, open.front(), false);
    });
    ASSERT_NE(unlike, open.end());
    ASSERT_TRUE(game->ClickWidget("HUD_tools", ids::kJoker));
    ASSERT_TRUE(game->ClickCard(open.front().id));
    EXPECT_TRUE(game->Card(open.front().id)->GetState().joker);
    EXPECT_EQ(game->Value("player_joker_amount"), jokers - 1);
    ASSERT_TRUE(game->ClickCard(unlike->id));
    EXPECT_FALSE(game->IsInPlay(open.front().id));
    EXPECT_FALSE(game->IsInPlay(unlike->id));

    // The shuffle deals the cards anew: every card stays in play.
    const int shuffles = game->Value("player_shuffle_amount");
    ASSERT_GT(shuffles, 0);
    const int cards = game->CardsLeft();
    ASSERT_TRUE(game->ClickWidget("HUD_tools", ids::kShuffle));
    EXPECT_EQ(game->Value("player_shuffle_amount"), shuffles - 1);
    EXPECT_EQ(game->CardsLeft(), cards);
    EXPECT_FALSE(game->OpenCards().empty());
    EXPECT_EQ(game->Removals().removedAgain, 0);
}

} // namespace
