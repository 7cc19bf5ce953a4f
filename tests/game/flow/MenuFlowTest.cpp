// A new player's way through the game's menus into a level and out again, played on the
// shipped content through the play driver.

#include "game/flow/FlowTestSupport.h"

#include "app/WindowsLevel.h"
#include "core/ResourceRepository.h"

#include <algorithm>

namespace
{

using namespace flowtest;
namespace ids = playdriver::ids;

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(FlowTest, TheLoadingPicturesAreLetGoOnceTheTitleShows)
{
    ASSERT_TRUE(game->IsShown("title"));
    ZOR::ZCResourceRepository* repository = gcGlobals::Get().GetRepository();
    ASSERT_NE(repository, nullptr);
    const auto loaded = [repository](const char* name) {
        const auto* entry = repository->FindEntry(name);
        return entry != nullptr && entry->IsLoaded();
    };
    for (const char* picture : {"loading_background.png", "loading_spinner.png"})
        EXPECT_FALSE(loaded(picture)) << picture;
    // What the title and the windows made ready for it hold stays, the logo it shares with
    // the loading screen among them.
    for (const char* picture : {"background_title.png", "logo.png", "options_panel.png"})
        EXPECT_TRUE(loaded(picture)) << picture;
}

TEST_F(FlowTest, ANewPlayerGoesFromTheTitleThroughTheMenusIntoTheFirstLevel)
{
    ASSERT_TRUE(game->IsShown("title"));
    ASSERT_TRUE(game->ClickWidget("title", ids::kTitlePlay));
    EXPECT_FALSE(game->IsShown("title"));
    ASSERT_TRUE(game->IsShown("mode_select"));
    // The tutorial's first step lets only Normal be chosen.
    EXPECT_TRUE(game->IsShown(PlayDriver::kTutorial));
    ASSERT_TRUE(game->ClickWidget("mode_select", ids::kModeNormal));
    ASSERT_TRUE(game->IsShown("packs"));
    ASSERT_FALSE(game->PageItems("packs").empty());
    ASSERT_TRUE(game->ClickItem("packs", 0, 0));
    ASSERT_TRUE(game->IsShown("levels"));

    // A new profile has the first level of the first pack open, and only that one.
    int playable = 0;
    for (const playdriver::ItemView& item : game->PageItems("levels"))
        if (item.list == playdriver::kLevelList && item.enabled)
            ++playable;
    EXPECT_EQ(playable, 1);
    EXPECT_EQ(game->OpenLevels(0, Difficulty::Normal), 1);

    ASSERT_TRUE(game->ClickItem("levels", playdriver::kLevelList, 0));
    game->Settle();
    ASSERT_TRUE(game->InLevel());
    EXPECT_FALSE(game->IsShown("levels"));
    for (const char* hud : {"HUD_top", "HUD_tools", "HUD_money", "HUD_goal"})
        EXPECT_TRUE(game->IsShown(hud)) << hud;
    EXPECT_FALSE(game->OpenCards().empty());
    EXPECT_GT(game->StockCount(), 0);
    EXPECT_TRUE(Has(game->Texts("HUD_top"), "Level 1"));
}

TEST_F(FlowTest, PauseHoldsTheLevelAndItsButtonsResumeRestartOrLeave)
{
    ASSERT_NO_FATAL_FAILURE(OpenLevel(Difficulty::Normal, 0, 0));
    ASSERT_TRUE(game->ClickWidget("HUD_top", ids::kPause));
    ASSERT_TRUE(game->IsShown("gameplay_pause"));
    // The pause covers the board: a press on a card does nothing.
    const std::vector<playdriver::CardView> before = game->OpenCards();
    ASSERT_FALSE(before.empty());
    game->ClickCard(before.front().id);
    EXPECT_FALSE(game->OpenCards().front().selected);

    ASSERT_TRUE(game->ClickWidget("gameplay_pause", SG_WINDOW_PAUSE::kResumeId));
    EXPECT_FALSE(game->IsShown("gameplay_pause"));
    game->ClickCard(before.front().id);
    EXPECT_TRUE(game->OpenCards().front().selected) << "the resumed level takes the press";

    // Restart asks first; yes deals the level anew with every card back.
    const int cards = game->CardsLeft();
    ASSERT_EQ(playdriver::PlayOneMove(*game), playdriver::Move::Pair);
    ASSERT_TRUE(game->ClickWidget("HUD_top", ids::kPause));
    ASSERT_TRUE(game->ClickWidget("gameplay_pause", SG_WINDOW_PAUSE::kRestartId));
    ASSERT_TRUE(game->IsShown("gameplay_restart_confirm"));
    ASSERT_TRUE(game->ClickWidget("gameplay_restart_confirm", ids::kYes));
    game->Settle();
    EXPECT_FALSE(game->IsShown("gameplay_pause"));
    EXPECT_EQ(game->CardsLeft(), cards);

    // The level list and the main menu leave the level.
    const struct
    {
        int button;
        const char* confirm;
        const char* screen;
    } leaves[] = {{SG_WINDOW_PAUSE::kLevelsId, "gameplay_levels_confirm", "levels"},
                  {SG_WINDOW_PAUSE::kMainMenuId, "gameplay_menu_confirm", "title"}};
    for (const auto& leave : leaves) {
        SCOPED_TRACE(leave.screen);
        if (!game->InLevel()) {
            ASSERT_TRUE(game->ClickItem("levels", playdriver::kLevelList, 0));
            game->Settle();
        }
        ASSERT_TRUE(game->InLevel());
        ASSERT_TRUE(game->ClickWidget("HUD_top", ids::kPause));
        ASSERT_TRUE(game->ClickWidget("gameplay_pause", leave.button));
        ASSERT_TRUE(game->IsShown(leave.confirm));
        ASSERT_TRUE(game->ClickWidget(leave.confirm, ids::kYes));
        game->Settle();
        EXPECT_FALSE(game->InLevel());
        EXPECT_TRUE(game->IsShown(leave.screen));
    }
}

} // namespace
