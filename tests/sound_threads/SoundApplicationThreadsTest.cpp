// The application's own sound thread refilling a stream of the real sound
// system while the frame loop plays it, then the shutdown order: the thread
// stops before the system closes. Runs under ThreadSanitizer too.

#include "core/Application.h"
#include "core/EngineServices.h"
#include "core/ResourceRepository.h"
#include "platform/Window.h"
#include "presentation/SoundServices.h"
#include "presentation/SoundSystem.h"

#include "engine/presentation/OggFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace ZOR
{
namespace
{

struct Game
{
    ZCApplication* app = nullptr;
    ZCSound* music = nullptr;
    int frames = 0;
    bool started = false;
    std::chrono::steady_clock::time_point startedAt;
    std::chrono::steady_clock::time_point endedAt;
};

Game* gGame = nullptr;

int OnRender(void*)
{
    Game& game = *gGame;
    ++game.frames;
    if (!game.started)
    {
        game.started = game.music->Start();
        game.startedAt = std::chrono::steady_clock::now();
    }
    else if (!game.music->HasPlayingFlag() && game.endedAt == std::chrono::steady_clock::time_point{})
    {
        game.endedAt = std::chrono::steady_clock::now();
    }
    // Ends when the stream has ended, or after ten seconds of frames.
    if ((game.started && !game.music->HasPlayingFlag()) || game.frames > 600)
    {
        game.app->SetRunning(false);
    }
    return 1;
}

TEST(SoundApplicationThreads, TheSoundThreadStreamsWhileTheFrameLoopRuns)
{
    platform::SelectBackend(platform::Backend::Null);
    InstallSoundServices(nullptr);
    const std::vector<std::byte> ogg = test::MakeOgg({.channels = 2, .seconds = 0.8});
    Game game;
    gGame = &game;
    {
        ZCApplication app;
        game.app = &app;
        gAppCallbacks.OnInit = CreateCallback([](void*) { return 1; }, "init");
        gAppCallbacks.OnRender = CreateCallback(&OnRender, "render");
        ASSERT_EQ(1, app.Init("sound"));
        auto* system = dynamic_cast<ZCSoundSystem*>(app.GetSoundSystem());
        ASSERT_NE(nullptr, system);
        if (!system->HasDevice())
        {
            app.Shutdown();
            GTEST_SKIP() << "no audio output (run under ctest, which selects OpenAL's null output)";
        }
        game.music = system->LoadSound(ogg.data(), ogg.size(), 2, false);
        ASSERT_NE(nullptr, game.music);
        app.Run();
        EXPECT_TRUE(game.started);
        EXPECT_LT(game.frames, 600);
        // The whole 0.8 s was heard: the stream was refilled past its two buffers.
        EXPECT_GE(game.endedAt - game.startedAt, std::chrono::milliseconds(750));
        EXPECT_EQ(1, app.Shutdown());
        EXPECT_EQ(0, ZCSound::SourcesInUse());
        EXPECT_EQ(nullptr, ZCSoundSystem::Instance());
    }
    gAppCallbacks = ZS_APP_CALLBACKS{};
    InstallSoundFactory({});
    SetResourceLoaders(nullptr);
    gGame = nullptr;
}

} // namespace
} // namespace ZOR
