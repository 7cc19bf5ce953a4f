// Bonus cards as a player meets them on the shipped levels: the goal bonus, drawn when a goal
// card goes as a pair with a bonus card.

#include "game/flow/FlowTestSupport.h"

#include "core/Random.h"
#include "core/ResourceRepository.h"

#include <pugixml.hpp>

#include <optional>

namespace
{

using namespace flowtest;
namespace ids = playdriver::ids;
using playdriver::CardView;

// The first second from `from` on at which the shipped bonus table draws the goal bonus.
std::uint32_t GoalBonusSecond(std::uint32_t from)
{
    pugi::xml_document settings;
    EXPECT_TRUE(settings.load_file((std::string(ZOR_RESOURCES_DIR) + "/data/share/main/other/gameplay_settings.xml").c_str()));
    ZOR::ZCRandomTypeTable table;
    table.Load(settings.child("gameplay_settings").child("gameprocess").child("bonuses"));
    for (std::uint32_t second = from; second < from + 10000; ++second)
        if (table.Pick(second) == "remove_special")
            return second;
    ADD_FAILURE() << "the bonus table never draws the goal bonus";
    return from;
}

// An open bonus card that is no goal card, and an open goal card.
std::optional<std::pair<CardView, CardView>> BonusAndGoal(const PlayDriver& game)
{
    std::optional<CardView> bonus;
    std::optional<CardView> goal;
    for (const CardView& card : game.OpenCards()) {
        if (card.bonus && !card.special && !bonus)
            bonus = card;
        if (card.special && !card.bonus && !goal)
            goal = card;
    }
    if (bonus && goal)
        return std::make_pair(*bonus, *goal);
    return std::nullopt;
}

int GoalsLeft(PlayDriver& game)
{
    int left = 0;
    for (const gcCard* card : game.Level()->GetBoard().GetAllCards())
        if (card->GetState().special && !card->GetState().removed)
            ++left;
    return left;
}

// A pair of open board or slot cards that leaves the bonus cards alone and at least keepGoals
// goal cards on the board, else a deal; false when neither.
bool MoveSparingBonus(PlayDriver& game, int keepGoals = 0)
{
    std::vector<CardView> open = game.OpenCards();
    for (const CardView& slot : game.SlotTops())
        open.push_back(slot);
    const int goals = GoalsLeft(game);
    for (std::size_t i = 0; i < open.size(); ++i)
        for (std::size_t j = i + 1; j < open.size(); ++j) {
            const int taken = (open[i].special ? 1 : 0) + (open[j].special ? 1 : 0);
            if (open[i].bonus || open[j].bonus || goals - taken < keepGoals ||
                !playdriver::FacesMatch(open[i], open[j], false))
                continue;
            game.ClickCard(open[i].id);
            game.ClickCard(open[j].id);
            if (!game.IsInPlay(open[i].id) && !game.IsInPlay(open[j].id))
                return true;
        }
    if (game.StockCount() > 0)
        return game.ClickStock();
    // The empty stock shows the sign of a new pass while one is left.
    gcPileSet& piles = game.Level()->GetBoard().GetPileSet();
    return piles.GetPass() < piles.GetPassCount() && game.ClickStock();
}

// The goal bonus of a goal card paired with a bonus card takes the other goal cards off the
// board: each card leaves once, none twice, and the money counts each pair once.
TEST_F(FlowTest, TheGoalBonusTakesEveryOtherGoalCardOnceAndNoneTwice)
{
    ASSERT_NO_FATAL_FAILURE(OpenLevel(Difficulty::Normal, 0, 0));
    ASSERT_GT(game->Value("player_joker_amount"), 0);
    std::optional<std::pair<CardView, CardView>> found;
    for (int level = 0; level < game->LevelCount(0) && !found; ++level) {
        for (int move = 0; move < 400 && game->InLevel() && !game->ModalShown() && !found; ++move) {
            playdriver::DismissNotices(*game);
            found = BonusAndGoal(*game);
            if (!found && !MoveSparingBonus(*game))
                break;
        }
        if (found)
            break;
        // The joker is kept for the pair below.
        ASSERT_TRUE(WinLevel(false)) << "level " << level + 1;
        ASSERT_TRUE(game->ClickWidget("gameplay_finish", ids::kFinishNext));
        game->Settle();
    }
    ASSERT_TRUE(found) << "no shipped level of the first pack shows a bonus card beside a goal card";
    const auto [bonus, goal] = *found;

    // The joker makes the bonus card match the goal card; the pair goes at a second when the
    // bonus drawn is the goal bonus.
    game->ResetRemovals();
    const int goalsLeft = GoalsLeft(*game);
    ASSERT_TRUE(game->ClickWidget("HUD_tools", ids::kJoker));
    ASSERT_TRUE(game->ClickCard(bonus.id));
    ASSERT_TRUE(game->Card(bonus.id)->GetState().joker);
    game->SetWallSeconds(GoalBonusSecond(1800000000u));
    ASSERT_TRUE(game->ClickCard(goal.id));
    game->Settle();

    const playdriver::RemovalLog& log = game->Removals();
    EXPECT_EQ(log.removedAgain, 0) << "a removed card was taken again";
    EXPECT_EQ(log.MostRemoved(), 1);
    EXPECT_FALSE(game->IsInPlay(bonus.id));
    EXPECT_FALSE(game->IsInPlay(goal.id));
    // The other goal cards go in pairs, with one plain card when their number is odd.
    const int others = goalsLeft - 1;
    EXPECT_EQ(log.removals, 2 + others + others % 2);
    EXPECT_TRUE(GoalReached());
}

} // namespace

