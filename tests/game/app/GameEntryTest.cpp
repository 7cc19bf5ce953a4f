// The game's entry and its loading screen: the splash sequence and the
// finish rule on a renderer over the recording device, and the program's exit
// paths (normal run, closed during loading, failed load, failed start-up)
// each run in a child process on the null platform.

#include "app/GameEntry.h"
#include "app/Globals.h"
#include "app/LoadingScreen.h"
#include "core/Application.h"
#include "core/Files.h"
#include "core/SystemWindow.h"
#include "platform/Events.h"
#include "platform/RecordingGraphicsDevice.h"
#include "presentation/Renderer.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using ZOR::platform::RecordingGraphicsDevice;

// A 2 by 2 uncompressed 32-bit TGA image.
void WriteTga(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 8};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (int i = 0; i < 4; ++i) {
        const unsigned char pixel[4] = {10, 20, 30, 255};
        out.write(reinterpret_cast<const char*>(pixel), sizeof pixel);
    }
}

int NoWork(void*)
{
    return 1;
}

int FailingWork(void* screen)
{
    static_cast<gcLoadingScreen*>(screen)->SetProgress(10);
    return -112;
}

class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto recording = std::make_unique<RecordingGraphicsDevice>();
        device = recording.get();
        renderer = std::make_unique<ZOR::ZCRenderer>(std::move(recording));
        ASSERT_EQ(renderer->Init(0.1f, 0.0f), 1);
        // ctest runs every case in a process of its own, in parallel: each
        // gets its own folder, so one case's clean-up never removes another's files.
        folderName = std::string("loading_screen_test_") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::path(ZOR::ZCPaths::Get().GetResourceFolder()) / folderName;
        for (const char* name : {"a.tga", "b.tga", "c.tga"})
            WriteTga(folder / name);
        gcLoadingScreen::ArmFirstUpdateSkip();
    }
    void TearDown() override
    {
        fs::remove_all(folder);
    }

    // A layout with the given splash attributes and files.
    std::unique_ptr<gcLoadingScreen> Make(const std::string& attributes, const std::string& files,
                                          ZOR::ThreadFunction function = &NoWork)
    {
        std::string xml = "<screen><background><SIZE>1024 768</SIZE><COLOR>255 1 2 3</COLOR></background>"
                          "<splashes " + attributes + ">" + files + "</splashes></screen>";
        EXPECT_TRUE(document.load_string(xml.c_str()));
        return std::make_unique<gcLoadingScreen>(function, document.document_element());
    }
    std::string Splash(const std::string& file) const
    {
        return "<s><FILE>" + folderName + "/" + file + "</FILE><POS>512 384</POS><HOT_SPOT/></s>";
    }
    std::size_t Drawn() const
    {
        return device->CountOf(RecordingGraphicsDevice::CallKind::Draw) +
               device->CountOf(RecordingGraphicsDevice::CallKind::DrawIndexed);
    }

    RecordingGraphicsDevice* device = nullptr;
    std::unique_ptr<ZOR::ZCRenderer> renderer;
    std::string folderName;
    fs::path folder;
    pugi::xml_document document;
};

TEST_F(LoadingScreenTest, ReadsItsSplashesSkippingMissingFiles)
{
    const struct {
        std::string attributes;
        std::string files;
        std::size_t splashes;
        float perSplash, fade;
        bool backdrop;
    } cases[] = {
        {"", "", 0, 2.0f, 0.2f, false},
        {R"(time_per_splash="1.5" time_fade="0.5" back_color="255 0 0 0")", Splash("a.tga") + Splash("b.tga"), 2,
         1.5f, 0.5f, true},
        {R"(time_per_splash="x")", Splash("a.tga") + Splash("missing.tga") + Splash("c.tga"), 2, 2.0f, 0.2f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes + c.files);
        auto screen = Make(c.attributes, c.files);
        EXPECT_EQ(screen->GetSplashCount(), c.splashes);
        EXPECT_FLOAT_EQ(screen->GetTimePerSplash(), c.perSplash);
        EXPECT_FLOAT_EQ(screen->GetFadeTime(), c.fade);
        EXPECT_EQ(screen->HasBackdrop(), c.backdrop);
    }
}

TEST_F(LoadingScreenTest, SplashesFollowTheirTimeAndTheScreenFinishesWithTheLoad)
{
    auto screen = Make(R"(time_per_splash="2.0")", Splash("a.tga") + Splash("b.tga") + Splash("c.tga"));
    // The first update after start counts for nothing, however long.
    screen->Update(30.0f);
    EXPECT_EQ(screen->GetSplashIndex(), 0u);
    EXPECT_FLOAT_EQ(screen->GetSplashTime(), 0.0f);
    for (int i = 0; i < 11; ++i)
        screen->Update(0.5f);
    EXPECT_EQ(screen->GetSplashIndex(), 2u); // 5.5 s
    screen->SetProgress(100);
    EXPECT_FALSE(screen->IsFinished());
    screen->Update(0.5f); // 6 s: the last splash starts to fade
    EXPECT_EQ(screen->GetSplashIndex(), 3u);
    EXPECT_TRUE(screen->IsFinished());
    screen->SetProgress(10);
    EXPECT_TRUE(screen->IsFinished()) << "finished stays finished";
}

TEST_F(LoadingScreenTest, KeysSkipSplashesButTheScreenWaitsForTheLoad)
{
    auto screen = Make("", Splash("a.tga") + Splash("b.tga") + Splash("c.tga"));
    screen->Update(0.0f);
    for (int i = 0; i < 10; ++i)
        screen->NextSplash();
    EXPECT_EQ(screen->GetSplashIndex(), 10u);
    screen->SetProgress(99);
    EXPECT_FALSE(screen->IsFinished());
    screen->SetProgress(100);
    EXPECT_TRUE(screen->IsFinished());

    auto none = Make("", "");
    EXPECT_FALSE(none->IsFinished());
    none->SetProgress(100);
    EXPECT_TRUE(none->IsFinished()) << "without splashes the load alone decides";
}

TEST_F(LoadingScreenTest, ASplashFadesToTransparentOverTheFadeTime)
{
    auto screen = Make(R"(time_fade="0.2" back_color="255 0 0 0")", Splash("a.tga") + Splash("b.tga"));
    screen->Update(0.0f);
    EXPECT_EQ(screen->GetSplashAlpha(0), 255u);
    screen->NextSplash();
    screen->Update(0.1f);
    EXPECT_NEAR(static_cast<double>(screen->GetSplashAlpha(0)), 128.0, 1.0);
    EXPECT_EQ(screen->GetSplashAlpha(1), 255u);
    screen->Update(0.2f);
    EXPECT_EQ(screen->GetSplashAlpha(0), 0u);
}

TEST_F(LoadingScreenTest, AFailedLoadFinishesTheScreenAtOnce)
{
    auto screen = Make("", Splash("a.tga") + Splash("b.tga"), &FailingWork);
    screen->Start();
    ASSERT_TRUE(screen->WaitForThread());
    EXPECT_EQ(screen->GetProgress(), 10);
    EXPECT_TRUE(screen->IsFinished());
    EXPECT_LT(screen->GetThreadExitCode(), 0);
}

TEST_F(LoadingScreenTest, DrawsItsBackgroundAndSplashes)
{
    auto screen = Make(R"(back_color="255 0 0 0")", Splash("a.tga"));
    ASSERT_EQ(renderer->BeginFrame(), 1);
    device->calls.clear();
    screen->Draw();
    renderer->EndFrame();
    EXPECT_GT(Drawn(), 0u);
}

// ---- exit paths, each in a child process -------------------------------------

// What the test controller does, chosen per child.
enum class Plan { LoadThenClose, FailLoad };

class TestController : public gcBasicGameController {
public:
    explicit TestController(Plan plan) : m_plan(plan) {}
    bool LoadGameData() override
    {
        return m_plan != Plan::FailLoad && gcBasicGameController::LoadGameData();
    }
    void Update() override
    {
        // Running: the load has finished; close at once.
        ++updates;
        ZOR::platform::Event close;
        close.type = ZOR::platform::EventType::CloseRequest;
        ZOR::platform::PushSyntheticEvent(close);
    }
    void ReleaseResources() override
    {
        released = true;
        gcBasicGameController::ReleaseResources();
    }
    int updates = 0;
    bool released = false;

private:
    Plan m_plan;
};

// The child's environment: the null platform, a private save folder, and the
// given start folder (the resource folder is "Resources" under it) in place of
// the test program's own; the current folder is elsewhere.
void PrepareChild(const fs::path& start)
{
    setenv("ZOR_PLATFORM", "null", 1);
    setenv("ZOR_MESSAGEBOX", "stderr", 1);
    const fs::path user = fs::temp_directory_path() / ("game_entry_user_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(user);
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    ZOR::ZCPaths::UseStartFolder(start.string());
    fs::current_path("/");
}

// Child exit codes: the program's status, or 3/4 when the controller saw the
// wrong things.
[[noreturn]] void RunChild(Plan plan)
{
    PrepareChild(ZOR_BINARY_DIR);
    TestController controller(plan);
    SetGameController(&controller);
    const int result = ZOR::ToProcessExitStatus(GameAppMain(nullptr));
    const bool shouldRelease = plan == Plan::LoadThenClose;
    if (controller.released != shouldRelease)
        std::_Exit(3);
    if (plan == Plan::LoadThenClose && GetGameRunState() != kGameRunning)
        std::_Exit(4);
    std::_Exit(result);
}

class GameEntryExitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (!fs::exists(fs::path(ZOR_RESOURCES_DIR) / "data/share/main/other/screen_loading.xml"))
            GTEST_SKIP() << "the staged resources are missing";
    }
};

TEST_F(GameEntryExitTest, ANormalRunLoadsReleasesSavesAndEndsWithStatus0)
{
    EXPECT_EXIT(RunChild(Plan::LoadThenClose), ::testing::ExitedWithCode(0), "");
}

TEST_F(GameEntryExitTest, AFailedLoadSaysSoAndStopsWithStatus1WithoutReleaseOrSave)
{
    EXPECT_EXIT(RunChild(Plan::FailLoad), ::testing::ExitedWithCode(1), "The game data could not be loaded");
}

TEST_F(GameEntryExitTest, ClosingDuringLoadingWaitsForTheThreadAndSavesNothing)
{
    const auto child = [] {
        PrepareChild(ZOR_BINARY_DIR);
        struct SlowController : gcBasicGameController {
            bool LoadGameData() override
            {
                // Still loading when the first frame reads the close.
                ZOR::SleepMs(300);
                return gcBasicGameController::LoadGameData();
            }
            void ReleaseResources() override { std::_Exit(3); }
        } controller;
        SetGameController(&controller);
        ZOR::platform::Event close;
        close.type = ZOR::platform::EventType::CloseRequest;
        ZOR::platform::PushSyntheticEvent(close);
        const int result = ZOR::ToProcessExitStatus(GameAppMain(nullptr));
        std::_Exit(GetGameRunState() == kGameLoading ? result : 4);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// A start folder without the game's data ends the start-up with status 1 and
// a message naming the folder; no empty folder is left behind.
TEST_F(GameEntryExitTest, AStartFolderWithoutDataSaysWhereItLookedAndEndsWithStatus1)
{
    const fs::path start = fs::temp_directory_path() / "game_entry_start_folder";
    const struct {
        const char* what;
        bool makeFolder;
        const char* message;
    } cases[] = {
        {"no Resources folder", false, "is missing"},
        {"an empty Resources folder", true, "is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(start);
        fs::create_directories(c.makeFolder ? start / "Resources" : start);
        const auto child = [&] {
            PrepareChild(start);
            std::_Exit(ZOR::ToProcessExitStatus(GameAppMain(nullptr)));
        };
        const std::string folder = "\"" + (start / "Resources").string() + "/\" ";
        EXPECT_EXIT(child(), ::testing::ExitedWithCode(1), folder + c.message);
        EXPECT_EQ(fs::exists(start / "Resources"), c.makeFolder);
    }
    fs::remove_all(start);
}

} // namespace
