// The end of a level as a player meets it: the finish panel of a won and of a lost level,
// each of its buttons, and the progress the result opens in the saved profile.

#include "game/flow/FlowTestSupport.h"

#include "app/WindowsLevel.h"
#include "core/TextUtf8.h"
#include "presentation/GuiObject.h"

#include <algorithm>

namespace
{

using namespace flowtest;
namespace ids = playdriver::ids;

constexpr const char* kFinish = SG_FINISH_PANEL::kWindowName;
constexpr int kMedalId = 11;

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string Localised(const char* key)
{
    return ZOR::WideToUtf8(gcGlobals::Get().Localised(key));
}

TEST_F(FlowTest, AWonLevelShowsItsPanelOnceAndNextLevelPlaysTheOpenedLevel)
{
    ASSERT_NO_FATAL_FAILURE(OpenLevel(Difficulty::Normal, 0, 0));
    ASSERT_TRUE(WinLevel());
    const int shown = game->TimesShown(kFinish);
    game->Wait(3.0f);
    EXPECT_EQ(game->TimesShown(kFinish), shown) << "the panel came again";
    EXPECT_NE(game->FindWidget(kFinish, kMedalId), nullptr);
    EXPECT_TRUE(Has(game->Texts(kFinish), "Level 1"));
    EXPECT_NE(game->Text(kFinish, ids::kFinishWord), Localised("gameplay_word_lost"));
    EXPECT_EQ(game->OpenLevels(0, Difficulty::Normal), 2);

    const ZOR::ZC_GUI_OBJECT* next = game->FindWidget(kFinish, ids::kFinishNext);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsEnabled());
    ASSERT_TRUE(game->ClickWidget(kFinish, ids::kFinishNext));
    game->Settle();
    EXPECT_FALSE(game->IsShown(kFinish));
    ASSERT_TRUE(game->InLevel());
    EXPECT_TRUE(Has(game->Texts("HUD_top"), "Level 2"));
}

TEST_F(FlowTest, ALostLevelIsShownAsLostOpensNothingAndCanBePlayedAgainOrLeft)
{
    ASSERT_NO_FATAL_FAILURE(OpenLevel(Difficulty::Normal, 0, 0));
    ASSERT_TRUE(LoseLevel());
    EXPECT_EQ(game->TimesShown(kFinish), 1);
    EXPECT_EQ(game->Text(kFinish, ids::kFinishWord), Localised("gameplay_word_lost"));
    EXPECT_EQ(game->FindWidget(kFinish, kMedalId), nullptr) << "no medal for a lost level";
    EXPECT_EQ(game->OpenLevels(0, Difficulty::Normal), 1) << "a lost level opened the next one";

    // Next level is not offered: pressed anyway, it does nothing.
    const ZOR::ZC_GUI_OBJECT* next = game->FindWidget(kFinish, ids::kFinishNext);
    EXPECT_TRUE(next == nullptr || !next->IsEnabled());
    if (next != nullptr)
        game->ClickWidget(*next);
    EXPECT_TRUE(game->IsShown(kFinish));

    // Play again deals the level anew; the level list leaves it.
    ASSERT_TRUE(game->ClickWidget(kFinish, ids::kFinishRestart));
    game->Settle();
    EXPECT_FALSE(game->IsShown(kFinish));
    ASSERT_TRUE(game->InLevel());
    EXPECT_GT(game->StockCount(), 0);
    EXPECT_FALSE(game->OpenCards().empty());

    ASSERT_TRUE(LoseLevel());
    EXPECT_EQ(game->TimesShown(kFinish), 2);
    ASSERT_TRUE(game->ClickWidget(kFinish, ids::kFinishLevels));
    game->Settle();
    EXPECT_FALSE(game->InLevel());
    EXPECT_TRUE(game->IsShown("levels"));
    EXPECT_EQ(game->OpenLevels(0, Difficulty::Normal), 1);
}

} // namespace

namespace
{

using namespace flowtest;

// Hard levels are played in order: a level is playable when the one before it was the last
// won in hard. Wins in normal must leave that alone.
TEST_F(FlowTest, NormalWinsLeaveTheHardProgressAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(WinPack(Difficulty::Normal, 0));
    ASSERT_GT(game->OpenLevels(1, Difficulty::Normal), 0) << "the second pack opens hard mode";
    ASSERT_GE(game->LevelCount(0), 3);
    ASSERT_TRUE(BackToTitle());

    ASSERT_NO_FATAL_FAILURE(OpenLevel(Difficulty::Hard, 0, 0));
    ASSERT_TRUE(WinLevel());
    EXPECT_EQ(game->LastHardWin(0), 0);
    ASSERT_TRUE(game->ClickWidget("gameplay_finish", playdriver::ids::kFinishLevels));
    ASSERT_TRUE(BackToTitle());

    ASSERT_NO_FATAL_FAILURE(OpenLevel(Difficulty::Normal, 0, 2));
    ASSERT_TRUE(WinLevel());
    EXPECT_EQ(game->LastHardWin(0), 0) << "a normal win moved the hard progress";
    ASSERT_TRUE(game->ClickWidget("gameplay_finish", playdriver::ids::kFinishLevels));
    ASSERT_TRUE(BackToTitle());

    // The second hard level is still the one to play.
    ASSERT_NO_FATAL_FAILURE(OpenLevel(Difficulty::Hard, 0, 1));
    EXPECT_TRUE(game->InLevel());
}

} // namespace
