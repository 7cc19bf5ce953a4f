// The level windows over the staged data, in the game as its loading thread builds it: the
// heads-up display's pause button opens the shipped pause window, whose commands reach the
// level through the game controller without any host of the tests in between.

#include "engine/presentation/BotTestSupport.h"
#include "engine/presentation/RendererTestSupport.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "app/WindowsLevel.h"
#include "core/Input.h"
#include "core/ResourceRepository.h"
#include "play/Gameplay.h"
#include "presentation/Presentation.h"
#include "presentation/StandardDialogs.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

class LevelWindowsInPlayTest : public ZOR::testing::RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        if (!fs::exists(fs::path(ZOR_RESOURCES_DIR) / "data/share/main/other/player.xml"))
            GTEST_SKIP() << "the staged resources are missing";
        user = fs::temp_directory_path() / "zor_level_windows_in_play";
        fs::remove_all(user);
        gcGlobals& g = gcGlobals::Get();
        g.SetUserFolder(user.string());
        g.SetPlayHost(nullptr);
        repository = std::make_unique<ZOR::ZCResourceRepository>(std::string(ZOR_RESOURCES_DIR) + "/");
        for (const char* folder :
             {"", "data", "data/share/main/other", "data/share/image/gui", "data/share/image/title"})
            ASSERT_EQ(repository->AddGroup(folder), 1) << folder;
        ZOR::SetPresentationRepository(repository.get());
        ZOR::gInput = &input;
        ASSERT_TRUE(g.InitGame(gcGlobals::kSettingsFile, *repository));
        ASSERT_TRUE(g.LoadResourceList(gcGlobals::kResourceListFile));
        game = g.GetGame();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->LoadGameData());
        ASSERT_TRUE(game->StartLevel(0, g.GetPackCatalogue()->GetPack(0)->GetName()));
        Frames(40);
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

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            game->Update();
    }

    ZOR::ZCWindowManager& Windows() const { return *gcGlobals::Get().GetWindowManager(); }

    fs::path user;
    std::unique_ptr<ZOR::ZCResourceRepository> repository;
    ZOR::ZCInput input;
    bottest::FixedFrameTime frameTime{0.1f};
    gcGame* game = nullptr;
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
