/*
 * Drives the application through its public calls and global callbacks and compares the shared
 * log, the fake clock and the published globals with exact expectations. A test sets its callbacks
 * and rate caps, calls Init, then either lets Run loop until a callback stops it or steps single
 * passes with RunOneFrame and UpdateTick. A cap of 0 lifts the rate limit, which makes each pass
 * predictable; the pacing tests set real caps and move the clock instead.
 */
#include "AppTestSupport.h"

#include "core/Files.h"
#include "core/PropertyMap.h"
#include "core/ResourceRepository.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace ZOR::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Gt;

// The callbacks are lambdas without captures, so they reach the application under test through
// this global. It is set only after the base fixture has made the application and is cleared
// before that one is destroyed.
ZCApplication* gApp = nullptr;
// Counts down once per OnUpdate in the loop test; the update that brings it to 0 queues the close
// request. It must be set before Run.
int gUpdatesBeforeStop = 0;

class ApplicationTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        gApp = app.get();
    }
    void TearDown() override
    {
        gApp = nullptr;
        AppFixture::TearDown();
    }
};

TEST_F(ApplicationTest, InitMakesTheServicesInOrderAndAnswersOnInit)
{
    // The checks inside the callback prove that input, window and frame timer are already
    // published when OnInit runs. Its answer, 5, comes back unchanged from Init.
    gAppCallbacks.OnInit = CreateCallback([](void*) {
        gLog.push_back("OnInit");
        EXPECT_NE(gInput, nullptr);
        EXPECT_NE(gSystemWindow, nullptr);
        EXPECT_NE(gFrameTimer, nullptr);
        return 5;
    });
    EXPECT_EQ(app->Init(""), 5);
    // The planes are 0.1 and 0, printed with the six decimals of std::to_string. OnInit comes
    // last, so game code can count on both services.
    EXPECT_THAT(gLog, ElementsAre("renderer.make", "renderer.init 0.100000 0.000000 window",
                                  "renderer.mode 1024x768 windowed after-window", "sound.make", "sound.open",
                                  "OnInit"));
    EXPECT_EQ(app->GetDesktopSize(), (ZS_VECTOR2i{1920, 1080}));
    EXPECT_EQ(app->GetTitle(), "");
    ASSERT_NE(gAppCallbacks.OnRunFrame, nullptr);
    ASSERT_NE(gAppCallbacks.OnReleaseObject, nullptr);
    EXPECT_NE(app->GetRepository(), nullptr);
}

TEST_F(ApplicationTest, ReleaseObjectHandsALoadedDocumentBackToTheRepository)
{
    app->Init("");
    ZCResourceRepository& repository = *app->GetRepository();
    const std::string name = "zor_release_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".xml";
    const std::filesystem::path file = std::filesystem::path(repository.GetResourceFolder()) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "<root/>";
    repository.AddGroup("");
    pugi::xml_document* document = repository.AcquireXml(name);
    // The document is in memory by now, so the second AcquireXml cannot read the file again; it
    // can only raise the reference count of the loaded entry to 2.
    std::filesystem::remove(file);
    ASSERT_NE(document, nullptr);
    repository.AcquireXml(name);
    ASSERT_EQ(repository.FindEntry(name)->GetReferences(), 2);

    // An address the repository never handed out must leave the counts alone and still answer 0,
    // whereas the real document takes the count from 2 to 1.
    int unknown = 0;
    EXPECT_EQ(InvokeCallback(gAppCallbacks.OnReleaseObject, &unknown), 0);
    EXPECT_EQ(repository.FindEntry(name)->GetReferences(), 2);
    EXPECT_EQ(InvokeCallback(gAppCallbacks.OnReleaseObject, document), 0);
    EXPECT_EQ(repository.FindEntry(name)->GetReferences(), 1);
}

TEST_F(ApplicationTest, RunMainFillsTheCommandLineMap)
{
    char program[] = "./solitaire";
    char key[] = "-level";
    char value[] = "7";
    char flag[] = "-windowed";
    char* argv[] = {program, key, value, flag, nullptr};
    // A key followed by a value is stored without its dash, so "-level" "7" gives 7 * 10 = 70.
    // "-windowed" has no value after it and reads as true, and the program's own name is not
    // stored.
    gAppCallbacks.OnMain = CreateCallback([](void*) { return gCommandLine->Get("level").GetInt() * 10; });
    EXPECT_EQ(RunMain(4, argv), 70);
    ASSERT_NE(gCommandLine, nullptr);
    EXPECT_EQ(gCommandLine->Get("level").GetString(), "7");
    EXPECT_TRUE(gCommandLine->Get("windowed").GetBool());
    EXPECT_FALSE(gCommandLine->Has("./solitaire"));
    // The map made by RunMain lives until Shutdown, so values must be read before it.
    app->Shutdown();
    EXPECT_EQ(gCommandLine, nullptr);
}

TEST_F(ApplicationTest, InitWithoutOnInitAnswersMissingCallback)
{
    EXPECT_EQ(app->Init("t"), kNoCallback);
}

TEST_F(ApplicationTest, MissingSoundDeviceWarnsAndStartUpGoesOn)
{
    // Must come before Init, where the sound factory copies it into the fake. A failed Open costs
    // only the warning: OnInit still runs and the repository is still made.
    soundOpenAnswer = -1;
    Log(gAppCallbacks.OnInit, "OnInit");
    testing::internal::CaptureStderr();
    app->Init("");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "Warning: No sound device has been detected. The game will continue without audio.\n");
    EXPECT_EQ(gLog.back(), "OnInit");
    EXPECT_NE(app->GetRepository(), nullptr);
}

TEST_F(ApplicationTest, LoopRunsUpdateThenRenderAndStopsRightAfterACloseInTheUpdateTick)
{
    // With both caps lifted each pass updates and renders, so the log has a fixed pattern and no
    // sleeps to account for.
    app->SetMaxUps(0);
    app->SetMaxFps(0);
    Log(gAppCallbacks.OnStart, "OnStart");
    gAppCallbacks.OnUpdate = CreateCallback([](void*) {
        gLog.push_back("OnUpdate");
        if (--gUpdatesBeforeStop == 0)
            PushEvent(platform::EventType::CloseRequest);
        return 1;
    });
    // A close request does not stop the loop by itself here; this callback does so through
    // SetRunning(false).
    gAppCallbacks.OnClose = CreateCallback([](void*) {
        gLog.push_back("OnClose");
        gApp->SetRunning(false);
        return 0;
    });
    Log(gAppCallbacks.OnRender, "OnRender");
    gAppCallbacks.OnExit = CreateCallback([](void*) {
        gLog.push_back("OnExit");
        return gApp->Shutdown();
    });
    app->Init("");
    // Drops the entries of Init, so that the expected list starts at OnStart.
    gLog.clear();
    gUpdatesBeforeStop = 3;
    app->Run();
    // Two full passes, then the third update queues the close. It is handled in that same tick, so
    // OnClose follows directly and the third pass neither renders nor presents. Shutdown, called
    // from OnExit, closes the sound.
    EXPECT_THAT(gLog, ElementsAre("OnStart", "OnUpdate", "OnRender", "present", "OnUpdate", "OnRender", "present",
                                  "OnUpdate", "OnClose", "OnExit", "sound.close"));
    EXPECT_FALSE(app->IsRunning());
    EXPECT_EQ(app->GetInput(), nullptr);
    EXPECT_EQ(gInput, nullptr);
    EXPECT_EQ(gSystemWindow, nullptr);
    EXPECT_EQ(gAppCallbacks.OnRunFrame, nullptr);
    EXPECT_EQ(gAppCallbacks.OnReleaseObject, nullptr);
}

TEST_F(ApplicationTest, RunNeedsInputAndRenderer)
{
    // Init is not called, so there is no input or renderer and Run must return before it raises
    // even OnStart.
    Log(gAppCallbacks.OnStart, "OnStart");
    app->Run();
    EXPECT_TRUE(gLog.empty());
}

TEST_F(ApplicationTest, RunOneFrameAnswersWhetherTheLoopRuns)
{
    app->SetMaxUps(0);
    app->SetMaxFps(0);
    Log(gAppCallbacks.OnRender, "OnRender");
    app->Init("");
    // Init alone does not set the running flag, so a pass asked for too early is refused.
    EXPECT_EQ(InvokeCallback(gAppCallbacks.OnRunFrame, nullptr), kNotRunning);
    app->SetRunning(true);
    gLog.clear();
    EXPECT_EQ(InvokeCallback(gAppCallbacks.OnRunFrame, nullptr), 1);
    EXPECT_THAT(gLog, ElementsAre("OnRender", "present"));
    // Stopping inside the update must end the pass at once: the answer changes to kNotRunning and
    // nothing is rendered or presented.
    gAppCallbacks.OnUpdate = CreateCallback([](void*) {
        gApp->SetRunning(false);
        return 1;
    });
    gLog.clear();
    EXPECT_EQ(app->RunOneFrame(), kNotRunning);
    EXPECT_TRUE(gLog.empty());
}

TEST_F(ApplicationTest, AZeroUpdateCapNeverSleeps)
{
    app->Init("");
    app->SetMaxUps(0);
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(app->LimitUpdateRate());
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(ApplicationTest, UpdateLimiterSleepsTheRestOfTheDueTime)
{
    // At 60 updates a second one is due every 16.67 ms. LimitUpdateRate answers false when it had
    // to sleep and leaves the update to a later call, which answers true once the time is reached.
    app->SetMaxUps(60);
    // The limiter's timer started with the application: nothing has passed.
    EXPECT_FALSE(app->LimitUpdateRate());
    // One sleep to the first millisecond of the clock past 16.67 ms, no
    // yields for the part of a millisecond left over.
    EXPECT_THAT(clock.sleeps, ElementsAre(17));
    EXPECT_TRUE(app->LimitUpdateRate());
    // The second update is due at 33.33 ms: 17 ms more bring it to 34.
    app->UpdateTick();
    EXPECT_FALSE(app->LimitUpdateRate());
    EXPECT_THAT(clock.sleeps, ElementsAre(17, 17));
    EXPECT_TRUE(app->LimitUpdateRate());
}

int gUpdates = 0;
int gRenders = 0;

TEST_F(ApplicationTest, MeasuredRatesHoldTheCountsOfTheFirstAccumulatedSecond)
{
    app->SetMaxUps(60);
    app->SetMaxFps(60);
    gUpdates = 0;
    gRenders = 0;
    gAppCallbacks.OnUpdate = CreateCallback([](void*) { return ++gUpdates; });
    gAppCallbacks.OnRender = CreateCallback([](void*) { return ++gRenders; });
    app->Init("");
    app->SetRunning(true);
    const std::uint32_t start = clock.now;
    // The counts of the ticks up to and including the one that completed the
    // first accumulated second.
    int updatesInSecond = 0;
    int rendersInSecond = 0;
    while (clock.now - start < 1100) {
        // Both rates read 0 until the first second is complete, so the change from 0 marks the
        // very pass that closed it, and the counters are copied there. The loop ends at 1100 ms,
        // before a second measurement could replace the first.
        const bool hadUps = app->GetUps() != 0;
        const bool hadFps = app->GetFps() != 0;
        app->RunOneFrame();
        if (!hadUps && app->GetUps() != 0) {
            updatesInSecond = gUpdates;
            EXPECT_GE(clock.now - start, 1000u) << "updates are paced in real time";
        }
        if (!hadFps && app->GetFps() != 0)
            rendersInSecond = gRenders;
        // No rate may be published early; the 10 ms below a full second leave room for the
        // rounding of sleeps to whole milliseconds.
        if (clock.now - start < 990) {
            ASSERT_EQ(app->GetUps(), 0) << "at " << clock.now - start << " ms";
        }
    }
    EXPECT_EQ(app->GetUps(), 60);
    EXPECT_EQ(app->GetUps(), updatesInSecond);
    EXPECT_EQ(app->GetFps(), rendersInSecond);
    // A frame can trail its update by one pass, so the first second may hold 59 frames instead of
    // 60.
    EXPECT_GE(app->GetFps(), 59);
    EXPECT_LE(app->GetFps(), 60);
    // Passes whose update slept add no frame time: never more frames than
    // updates, so the game (which animates in OnRender) keeps its speed.
    EXPECT_LE(gRenders, gUpdates);
    EXPECT_GE(gRenders, gUpdates - 1);
    // A sleeping pass and an updating pass alternate: far fewer passes than
    // milliseconds, so the process mostly sleeps, and never a burst of yields.
    EXPECT_LT(clock.sleeps.size(), 300u);
    EXPECT_THAT(clock.sleeps, Each(Gt(0u)));
}

TEST_F(ApplicationTest, WindowEventsThatLoseOrChangeWhatItShowsAskTheRendererForARedraw)
{
    struct Case
    {
        const char* name;
        platform::EventType type;
        bool redraw;
    };
    const Case cases[] = {
        {"uncovered", platform::EventType::Exposed, true},
        {"focus gained", platform::EventType::FocusGained, true},
        {"focus lost", platform::EventType::FocusLost, true},
        {"resized", platform::EventType::SizeChanged, true},
        {"mouse moved", platform::EventType::MouseMove, false},
        {"key down", platform::EventType::KeyDown, false},
    };
    app->SetMaxUps(0);
    app->Init("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PushEvent(c.type, 65);
        // Cleared after the event is queued, so only what the tick itself logs is counted. Redraws
        // are counted instead of comparing the whole log, because a size change can add a
        // "renderer.resized" entry.
        gLog.clear();
        app->UpdateTick();
        EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "renderer.redraw"), c.redraw ? 1 : 0);
        gLog.clear();
        // A second tick without new events must stay silent, which shows that the event was
        // consumed and the request does not repeat.
        app->UpdateTick();
        EXPECT_TRUE(gLog.empty()) << "asked once per event";
    }
}

TEST_F(ApplicationTest, AFrameThatCannotBeginSkipsRenderingButNotUpdates)
{
    app->SetMaxUps(0);
    app->SetMaxFps(0);
    Log(gAppCallbacks.OnUpdate, "OnUpdate");
    Log(gAppCallbacks.OnRender, "OnRender");
    app->Init("");
    // Possible only after Init, since the fake renderer does not exist earlier. With BeginFrame
    // failing, neither OnRender nor "present" may appear, while both passes still update.
    renderer->beginAnswer = -1;
    app->SetRunning(true);
    gLog.clear();
    app->RunOneFrame();
    app->RunOneFrame();
    EXPECT_THAT(gLog, ElementsAre("OnUpdate", "OnUpdate"));
}

TEST_F(ApplicationTest, RenderCapWaitsForTheAccumulatedFrameTime)
{
    app->SetMaxUps(0);
    app->SetMaxFps(2);
    Log(gAppCallbacks.OnRender, "OnRender");
    app->Init("");
    app->SetRunning(true);
    gLog.clear();
    // Each update advances 125 ms: a frame is due every 500 ms, so every
    // fourth pass renders (the counters restart after each second).
    std::vector<std::string> expected;
    for (int pass = 1; pass <= 12; ++pass) {
        clock.now += 125;
        app->RunOneFrame();
        // Passes 4, 8 and 12 fall at 500, 1000 and 1500 ms. The last lies beyond the first full
        // second, so it also checks that restarting the counters loses no frame.
        if (pass % 4 == 0) {
            expected.push_back("OnRender");
            expected.push_back("present");
        }
    }
    EXPECT_THAT(gLog, ElementsAreArray(expected));
}

TEST_F(ApplicationTest, SetVideoModeAppliesWindowThenRendererOnlyOnChange)
{
    app->Init("");
    gLog.clear();
    // This is the mode Init has already set, so neither window nor renderer may be touched.
    app->SetVideoMode(1024, 768, false, false);
    EXPECT_TRUE(gLog.empty());
    app->SetVideoMode(1024, 768, true, true);
    EXPECT_THAT(gLog, ElementsAre("renderer.mode 1024x768 full letterbox after-window"));
    EXPECT_TRUE(gSystemWindow->IsFullscreen());
    // The desktop is 1920x1080 and the picture 1024x768: 1920 / 1024 = 1.875 and 1080 / 768 =
    // 1.40625. The smaller factor wins, so the whole picture fits.
    EXPECT_FLOAT_EQ(gSystemWindow->GetLetterboxScale(), 1.40625f);
}

// The window manager grants full screen late, or another size: the size change that follows
// refits the picture (the renderer hears it once) and the clicks to the size the window has.
TEST_F(ApplicationTest, ASizeChangeRefitsThePictureAndTheClicksToTheRealSize)
{
    app->SetMaxUps(0);
    app->Init("");
    app->SetVideoMode(1024, 768, true, true);
    gLog.clear();
    PushEvent(platform::EventType::SizeChanged, 0, 1280, 960);
    // Queued behind the size change, so the click must already use the new scale. 1280 / 1024 and
    // 960 / 768 both give 1.25, and 640 / 1.25 = 512 and 480 / 1.25 = 384 in picture coordinates.
    PushEvent(platform::EventType::ButtonDown, 1, 640, 480);
    app->UpdateTick();
    // Refitted, and the next frame drawn whatever it shows.
    EXPECT_THAT(gLog, ElementsAre("renderer.resized", "renderer.redraw"));
    EXPECT_FLOAT_EQ(gSystemWindow->GetLetterboxScale(), 1.25f);
    EXPECT_EQ(app->GetInput()->GetCursor(), (ZS_VECTOR2i{512, 384}));
    gLog.clear();
    app->UpdateTick();
    EXPECT_TRUE(gLog.empty()) << "one change, one refit";
}

TEST_F(ApplicationTest, FrameTimePublishesTheUpdateTicksDelta)
{
    app->SetMaxUps(0);
    app->Init("");
    // The clock counts milliseconds and gFrameTime holds seconds, so a step of 40 must be
    // published as 0.04.
    clock.now += 40;
    app->UpdateTick();
    EXPECT_FLOAT_EQ(gFrameTime.load(), 0.04f);
}

} // namespace
} // namespace ZOR::test
