// The sound thread's refill passes, the main thread's playback control and a
// loader thread's loading and releasing, all at once; built to run under
// ThreadSanitizer (label "threads").

#include "core/Thread.h"
#include "presentation/SoundSystem.h"

#include "engine/presentation/OggFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace ZOR
{
namespace
{

using namespace std::chrono_literals;

// The four sounds in mine are touched only by the main thread, and the loader thread releases only
// what it loaded itself. No sound is therefore used after another thread released it, and the
// system is what all three threads share.
TEST(SoundThreads, RefillLoadingAndControlRunTogether)
{
    ZCSoundSystem system;
    // A missing output ends the test here, before a thread exists that would need stopping.
    if (system.Open() != 1)
    {
        GTEST_SKIP() << "no audio output (run under ctest, which selects OpenAL's null output)";
    }
    const std::vector<std::byte> shortOgg = test::MakeOgg({.channels = 1, .rate = 8000, .seconds = 0.05});
    const std::vector<std::byte> longOgg = test::MakeOgg({.channels = 2, .rate = 22050, .seconds = 1.5});

    std::vector<ZCSound*> mine;
    // The flag alternates so that the control loop below meets sounds loaded both ways.
    for (bool whole : {true, false, true, false})
    {
        mine.push_back(system.LoadSound(longOgg.data(), longOgg.size(), 1, whole));
        ASSERT_NE(nullptr, mine.back());
    }

    // The sound thread as the application runs it: a refill pass, a short
    // sleep, until it is asked to stop.
    struct Shared
    {
        // These point at locals of the test, so both threads must have ended before it returns.
        ZCSoundSystem* system;
        const std::vector<std::byte>* shortOgg;
        std::atomic<bool> stop{false};
        std::atomic<int> passes{0};
        std::atomic<int> loaded{0};
    } shared{&system, &shortOgg};
    ZS_THREAD* soundThread = StartThread(
        [](void* argument)
        {
            auto& state = *static_cast<Shared*>(argument);
            // This loop ends on the stop request that KillThread makes, while the loader below
            // watches the shared flag instead.
            while (!ThisThreadStopRequested())
            {
                state.system->UpdateStreams();
                state.passes.fetch_add(1);
                std::this_thread::sleep_for(2ms);
            }
            return 0;
        },
        &shared);
    // A loader thread loading, starting and releasing sounds meanwhile.
    ZS_THREAD* loaderThread = StartThread(
        [](void* argument)
        {
            auto& state = *static_cast<Shared*>(argument);
            ZCSoundSystem& sounds = *state.system;
            const std::vector<std::byte>& bytes = *state.shortOgg;
            std::vector<ZCSound*> held;
            while (!state.stop.load())
            {
                for (bool whole : {true, false})
                {
                    ZCSound* sound = sounds.LoadSound(bytes.data(), bytes.size(), 1, whole);
                    if (sound != nullptr)
                    {
                        state.loaded.fetch_add(1);
                        sound->Start();
                        held.push_back(sound);
                    }
                }
                // At most one sound goes per pass, the oldest first; what is still held at the end
                // is released after the loop.
                if (held.size() > 6)
                {
                    sounds.ReleaseSound(held.front());
                    held.erase(held.begin());
                }
                std::this_thread::sleep_for(1ms);
            }
            for (ZCSound* sound : held)
            {
                sounds.ReleaseSound(sound);
            }
            return 0;
        },
        &shared);
    ASSERT_NE(nullptr, soundThread);
    ASSERT_NE(nullptr, loaderThread);

    const auto until = std::chrono::steady_clock::now() + 1500ms;
    int round = 0;
    while (std::chrono::steady_clock::now() < until)
    {
        // Four sounds and five actions share no factor, so twenty rounds pair each sound with each
        // action. Stop comes only in rounds 4, 19, 34, 49 and so on, which are sounds 0, 3, 2 and
        // 1, so playback is seldom cut short.
        ZCSound* sound = mine[static_cast<std::size_t>(round) % mine.size()];
        switch (round % 5)
        {
        case 0:
            sound->Play();
            break;
        case 1:
            sound->SetVolume(0.5f);
            break;
        case 2:
            sound->IsPlaying();
            sound->HasPlayingFlag();
            break;
        case 3:
            sound->Start();
            break;
        default:
            if (round % 15 == 4)
            {
                sound->Stop();
            }
            break;
        }
        ++round;
        std::this_thread::sleep_for(1ms);
    }
    // The loader goes first, so its releases still run beside the refill passes.
    shared.stop.store(true);
    EXPECT_TRUE(WaitForThread(loaderThread));
    EXPECT_EQ(0, GetThreadExitCode(loaderThread));
    // Stopped by request and waited for before the system closes.
    EXPECT_TRUE(KillThread(soundThread));

    // With sleeps of 1 and 2 ms, 1.5 seconds has room for hundreds of passes; the low bound leaves
    // slack for a slow, instrumented run.
    EXPECT_GT(shared.passes.load(), 50);
    EXPECT_GT(shared.loaded.load(), 50);
    EXPECT_LE(ZCSound::SourcesInUse(), ZCSound::kMaxSources);
    system.Close();
    // The four sounds in mine were never released one by one, so this also checks that closing
    // gives their sources back.
    EXPECT_EQ(0, ZCSound::SourcesInUse());
}

} // namespace
} // namespace ZOR
