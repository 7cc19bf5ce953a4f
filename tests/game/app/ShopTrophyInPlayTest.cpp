// The shop and the trophy notice over a level being played: the game controller loaded over
// the staged data as the loading thread loads it, a level opened from its file, and the shipped
// windows opened through the game's window manager.

#include "engine/presentation/BotTestSupport.h"
#include "engine/presentation/RendererTestSupport.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PlayerSolitaire.h"
#include "app/WindowTrophy.h"
#include "core/Input.h"
#include "core/ResourceRepository.h"
#include "core/Trophy.h"
#include "play/Gameplay.h"
#include "presentation/Presentation.h"
#include "presentation/Trophy.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

class ShopTrophyInPlayTest : public ZOR::testing::RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        if (!fs::exists(fs::path(ZOR_RESOURCES_DIR) / "data/share/main/other/player.xml"))
            GTEST_SKIP() << "the staged resources are missing";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        user = fs::temp_directory_path() / (std::string("zor_shop_trophy_play_") + info->name());
        fs::remove_all(user);
        gcGlobals& g = gcGlobals::Get();
        g.SetUserFolder(user.string());
        repository = std::make_unique<ZOR::ZCResourceRepository>(std::string(ZOR_RESOURCES_DIR) + "/");
        for (const char* folder : {"", "data", "data/share/main/other", "data/share/image/gui", "data/share/image/title"})
            ASSERT_EQ(repository->AddGroup(folder), 1) << folder;
        ZOR::SetPresentationRepository(repository.get());
        ZOR::gInput = &input;
        ASSERT_TRUE(g.InitGame(gcGlobals::kSettingsFile, *repository));
        ASSERT_TRUE(g.LoadResourceList(gcGlobals::kResourceListFile));
        game = g.GetGame();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->LoadGameData());
        ASSERT_NE(g.GetCurrentPlayer(), nullptr);
        g.GetCurrentPlayer()->SetTutorialPassed(true);
        ASSERT_TRUE(game->OpenLevelFileChecked("Pack01/level01.xml"));
        Frames(10);
        ASSERT_TRUE(game->GetGameplay()->IsLevelOpen());
        ASSERT_EQ(Gameplay().GetInputBlockCount(), 0);
    }

    void TearDown() override
    {
        gcGlobals& g = gcGlobals::Get();
        g.ShutdownGame();
        g.RemoveExtraFolders();
        ZOR::gInput = nullptr;
        ZOR::SetPresentationRepository(nullptr);
        repository.reset();
        g.SetUserFolder({});
        std::error_code error;
        fs::remove_all(user, error);
    }

    ZOR::ZCWindowManager& Windows() const { return *gcGlobals::Get().GetWindowManager(); }
    gcGameplay& Gameplay() const { return *game->GetGameplay(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            game->Update();
    }

    fs::path user;
    std::unique_ptr<ZOR::ZCResourceRepository> repository;
    ZOR::ZCInput input;
    bottest::FixedFrameTime frameTime{0.1f};
    gcGame* game = nullptr;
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
    EXPECT_EQ(player.GetProperty("player_money"), money + trophy->bonus);

    auto* notice = dynamic_cast<gcWindow_TrophyGet*>(Windows().FindOpenWindow("trophy_get"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetShownTrophy(), trophy);
    EXPECT_EQ(Gameplay().GetInputBlockCount(), 1);
    Frames(10);

    const fs::path save = fs::path(g.GetSaveFolder()) / "players.save";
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
    EXPECT_EQ(Gameplay().GetInputBlockCount(), 1);
    Windows().CloseWindow("shop");
    Frames(10);
    EXPECT_EQ(Gameplay().GetInputBlockCount(), 0);
}

} // namespace
