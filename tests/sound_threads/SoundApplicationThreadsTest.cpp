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
    int framesPlaying = 0;
    bool started = false;
};

Game* gGame = nullptr;

int OnRender(void*)
{
    Game& game = *gGame;
    ++game.frames;
    if (!game.started)
    {
        game.started = game.music->Start();
    }
    else if (game.music->HasPlayingFlag())
    {
        ++game.framesPlaying;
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
        // About 0.8 s at 60 frames a second: the stream was refilled in time.
        EXPECT_GE(game.framesPlaying, 35);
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
