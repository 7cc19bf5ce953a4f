// The tutorial's first level as a new player plays it: the items spent there come back once
// the level is left, once only, also across the exit and a new start.

#include "game/flow/FlowTestSupport.h"

#include "presentation/Window.h"

namespace
{

using namespace flowtest;
namespace ids = playdriver::ids;

TEST_F(FlowTest, ShufflesSpentInTheTutorialLevelComeBackOnceAfterLeavingAndExiting)
{
    ASSERT_TRUE(game->ClickWidget("title", ids::kTitlePlay));
    ASSERT_TRUE(game->ClickWidget("mode_select", ids::kModeNormal));
    ASSERT_TRUE(game->ClickItem("packs", 0, 0));
    ASSERT_TRUE(game->ClickItem("levels", playdriver::kLevelList, 0));
    game->Settle();
    ASSERT_TRUE(game->InLevel());
    const int shuffles = game->Value("player_shuffle_amount");
    ASSERT_GT(shuffles, 0);

    // The tutorial's steps until it lets the tools be used; then a shuffle.
    const auto toolsOpen = [&] {
        const ZOR::ZCWindow* tools = game->FindWindow("HUD_tools");
        return tools != nullptr && tools->IsOpen() && !tools->IsDisabled();
    };
    for (int move = 0; move < 100 && !toolsOpen(); ++move)
        if (playdriver::PlayOneMove(*game, false) == playdriver::Move::None)
            game->Settle();
    ASSERT_TRUE(toolsOpen()) << "the tutorial never opened the tools";
    ASSERT_TRUE(game->ClickWidget("HUD_tools", ids::kShuffle));
    ASSERT_EQ(game->Value("player_shuffle_amount"), shuffles - 1);

    // Leaving by the level list gives it back.
    ASSERT_TRUE(game->ClickWidget("HUD_top", ids::kPause));
    ASSERT_TRUE(game->ClickWidget("gameplay_pause", 4));
    ASSERT_TRUE(game->ClickWidget("gameplay_levels_confirm", ids::kYes));
    game->Settle();
    EXPECT_EQ(game->Value("player_shuffle_amount"), shuffles);

    // The exit and a new start find it given back once.
    game->Quit();
    ASSERT_EQ(game->ExitStatus(), 0);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(game->Value("player_shuffle_amount"), shuffles) << "refunded again at the exit";
}

} // namespace
