// The shop and the trophy notice over a level being played: the game controller loaded over
// the staged data as the loading thread loads it, a level opened from its file, and the shipped
// windows opened through the game's window manager.

#include "game/app/ShippedGameFixture.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "app/WindowTrophy.h"
#include "core/Trophy.h"
#include "play/Gameplay.h"
#include "presentation/Trophy.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

// Checks that windows opened over a level in play keep its input block count balanced. SetUp loads
// the staged game, marks the tutorial passed, opens a level and requires a count of zero, so the
// tests can read later counts as blocks held by their own windows. They open and close windows
// through the window manager, run frames so that the change takes effect, and read the count
// again. The trophy test also follows the bonus money and the save file.
class ShopTrophyInPlayTest : public shippedtest::ShippedGameFixture
{
protected:
    ShopTrophyInPlayTest() : ShippedGameFixture("zor_shop_trophy_play_") {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShippedGameFixture::SetUp());
        // A skip raised in the base SetUp is no fatal failure, so the assertion above lets it
        // through; without this return the lines below would run without a loaded game.
        if (IsSkipped())
            return;
        gcGlobals& g = gcGlobals::Get();
        ASSERT_NE(g.GetCurrentPlayer(), nullptr);
        g.GetCurrentPlayer()->SetTutorialPassed(true);
        ASSERT_TRUE(game->OpenLevelFileChecked("Pack01/level01.xml"));
        Frames(10);
        ASSERT_TRUE(game->GetGameplay()->IsLevelOpen());
        ASSERT_EQ(Gameplay().GetInputBlockCount(), 0);
    }

    gcGameplay& Gameplay() const { return *game->GetGameplay(); }
};

TEST_F(ShopTrophyInPlayTest, TheShopPausesTheLevelWhileItIsShown)
{
    ASSERT_NE(Windows().OpenWindow("shop"), nullptr);
    EXPECT_EQ(Gameplay().GetInputBlockCount(), 1);
    Frames(10);
    Windows().CloseWindow("shop");
    Frames(10);
    EXPECT_EQ(Windows().FindOpenWindow("shop"), nullptr);
    EXPECT_EQ(Gameplay().GetInputBlockCount(), 0);
}

TEST_F(ShopTrophyInPlayTest, ATrophyOpenedInPlayShowsItsNoticeWhichPausesAndSavesOnDismiss)
{
    gcGlobals& g = gcGlobals::Get();
    gPlayer_Solitaire& player = *g.GetCurrentPlayer();
    const int money = player.GetProperty("player_money");
    g.CheckTrophy("trophy_mulligan", ZOR::TrophyValue::Int(1));
    ZOR::G_TROPHY* trophy = g.GetTrophyList()->Find("trophy_mulligan");
    ASSERT_NE(trophy, nullptr);
    EXPECT_TRUE(trophy->IsOpened());
    // The bonus is paid as the trophy opens, not when its notice is dismissed.
    EXPECT_EQ(player.GetProperty("player_money"), money + trophy->bonus);

    auto* notice = dynamic_cast<gcWindow_TrophyGet*>(Windows().FindOpenWindow("trophy_get"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetShownTrophy(), trophy);
    EXPECT_EQ(Gameplay().GetInputBlockCount(), 1);
    Frames(10);

    const fs::path save = fs::path(g.GetSaveFolder()) / "players.save";
    // With any earlier save removed, the last check proves that the dismissal wrote the file.
    fs::remove(save);
    notice->OnGuiClick(gcWindow_TrophyGet::kDismissId);
    Frames(10);
    EXPECT_EQ(Windows().FindOpenWindow("trophy_get"), nullptr);
    EXPECT_EQ(Gameplay().GetInputBlockCount(), 0);
    EXPECT_TRUE(fs::exists(save));
}

TEST_F(ShopTrophyInPlayTest, ANoticeWithNothingWaitingLeavesAnotherWindowsPauseAlone)
{
    ASSERT_NE(Windows().OpenWindow("shop"), nullptr);
    ASSERT_EQ(Gameplay().GetInputBlockCount(), 1);
    Frames(10);
    ASSERT_NE(Windows().OpenWindow("trophy_get"), nullptr);
    Frames(10);
    Windows().CloseWindow("trophy_get");
    Frames(10);
    EXPECT_EQ(Windows().FindOpenWindow("trophy_get"), nullptr);
    // If closing the empty notice released a block it had not taken, the shop's 1 would drop to 0
    // here while the shop is still open.
    EXPECT_EQ(Gameplay().GetInputBlockCount(), 1);
    Windows().CloseWindow("shop");
    Frames(10);
    EXPECT_EQ(Gameplay().GetInputBlockCount(), 0);
}

} // namespace
