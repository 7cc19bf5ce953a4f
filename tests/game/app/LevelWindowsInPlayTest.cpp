// The level windows over the staged data, in the game as its loading thread builds it: the
// heads-up display's pause button opens the shipped pause window, whose commands reach the
// level through the game controller without any host of the tests in between.

#include "game/app/ShippedGameFixture.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "app/WindowsLevel.h"
#include "play/Gameplay.h"
#include "presentation/StandardDialogs.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class LevelWindowsInPlayTest : public shippedtest::ShippedGameFixture
{
protected:
    LevelWindowsInPlayTest() : ShippedGameFixture("zor_level_windows_in_play_") {}

    void SetUp() override
    {
        gcGlobals::Get().SetPlayHost(nullptr);
        ASSERT_NO_FATAL_FAILURE(ShippedGameFixture::SetUp());
        if (IsSkipped())
            return;
        ASSERT_TRUE(game->StartLevel(0, gcGlobals::Get().GetPackCatalogue()->GetPack(0)->GetName()));
        Frames(40);
    }
};

TEST_F(LevelWindowsInPlayTest, ThePauseButtonPausesTheLevelUntilResumeOrRestart)
{
    gcGameplay& level = *game->GetGameplay();
    ASSERT_TRUE(level.IsLevelOpen());
    auto* pause = dynamic_cast<SG_WINDOW_PAUSE*>(Windows().FindWindow("gameplay_pause"));
    ASSERT_NE(pause, nullptr);
    for (const std::int32_t button : {SG_WINDOW_PAUSE::kResumeId, SG_WINDOW_PAUSE::kRestartId})
    {
        SCOPED_TRACE(button);
        // What the top bar's pause button sends.
        game->HandleCommand("level_open gameplay_pause");
        Frames(10);
        ASSERT_TRUE(pause->IsOpen());
        EXPECT_EQ(level.GetInputBlockCount(), 1) << "the pause's own command reached the level";
        pause->OnGuiClick(button);
        Frames(10);
        for (ZOR::ZCWindow* window : Windows().GetOpenWindows())
            if (auto* confirm = dynamic_cast<ZOR::ZCWindow_Confirm*>(window))
                confirm->OnGuiClick(ZOR::ZCWindow_Confirm::kYesId);
        Frames(20);
        EXPECT_FALSE(pause->IsOpen());
        EXPECT_EQ(level.GetInputBlockCount(), 0);
        EXPECT_TRUE(level.IsLevelOpen());
    }
}

} // namespace
