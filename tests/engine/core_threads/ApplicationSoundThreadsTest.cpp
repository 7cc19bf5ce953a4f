// The application's sound thread against the main loop; also run under
// ThreadSanitizer.

#include "engine/core/AppTestSupport.h"
#include "core/Thread.h"

namespace ZOR::test {
namespace {

// The update callbacks capture nothing, so they reach the fixture's application through this
// pointer.
ZCApplication* gApp = nullptr;

class ApplicationSoundThreads : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The base SetUp must come first, since app is read from it here.
        gApp = app.get();
    }
    void TearDown() override
    {
        gApp = nullptr;
        AppFixture::TearDown();
    }
};

TEST_F(ApplicationSoundThreads, RefillsWhileTheLoopRunsAndEndsBeforeTheSoundSystemCloses)
{
    app->SetMaxUps(0);
    gAppCallbacks.OnUpdate = CreateCallback([](void*) {
        // Let the sound thread make a few passes; it reads the frame time too.
        platform::SystemClock().SleepMs(35);
        gApp->SetRunning(false);
        return 1;
    });
    app->Init("");
    FakeSound* fake = sound;
    // Counted after Init and before Run, so the extra record seen afterwards belongs to a thread
    // started by Run. It outlives the loop and goes away only with Shutdown.
    const std::size_t threadsBefore = GetThreadRecordCount();
    app->Run();
    EXPECT_GT(fake->passes.load(), 0);
    EXPECT_EQ(GetThreadRecordCount(), threadsBefore + 1);
    EXPECT_EQ(app->Shutdown(), 1);
    EXPECT_EQ(GetThreadRecordCount(), threadsBefore);
    EXPECT_EQ(app->GetSoundSystem(), nullptr);
}

TEST_F(ApplicationSoundThreads, AnApplicationDestroyedWithoutShutdownStopsItsSoundThread)
{
    app->SetMaxUps(0);
    gAppCallbacks.OnUpdate = CreateCallback([](void*) {
        gApp->SetRunning(false);
        return 1;
    });
    app->Init("");
    const std::size_t threadsBefore = GetThreadRecordCount();
    app->Run();
    ASSERT_EQ(GetThreadRecordCount(), threadsBefore + 1);
    // Shutdown is left out on purpose: the destructor alone must end the thread and remove its
    // record.
    app.reset();
    EXPECT_EQ(GetThreadRecordCount(), threadsBefore);
}

} // namespace
} // namespace ZOR::test
