// The sound thread's refill passes, the main thread's playback control and a
// loader thread's loading and releasing, all at once; built to run under
// ThreadSanitizer (label "threads").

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

TEST(SoundThreads, RefillLoadingAndControlRunTogether)
{
    ZCSoundSystem system;
    if (system.Open() != 1)
    {
        GTEST_SKIP() << "no audio output (run under ctest, which selects OpenAL's null output)";
    }
    const std::vector<std::byte> shortOgg = test::MakeOgg({.channels = 1, .rate = 8000, .seconds = 0.05});
    const std::vector<std::byte> longOgg = test::MakeOgg({.channels = 2, .rate = 22050, .seconds = 1.5});

    std::vector<ZCSound*> mine;
    for (bool whole : {true, false, true, false})
    {
        mine.push_back(system.LoadSound(longOgg.data(), longOgg.size(), 1, whole));
        ASSERT_NE(nullptr, mine.back());
    }

    std::atomic<bool> stop{false};
    std::atomic<int> passes{0};
    std::thread soundThread([&] {
        while (!stop.load())
        {
            system.UpdateStreams();
            passes.fetch_add(1);
            std::this_thread::sleep_for(2ms);
        }
    });
    std::atomic<int> loaded{0};
    std::thread loaderThread([&] {
        std::vector<ZCSound*> held;
        while (!stop.load())
        {
            for (bool whole : {true, false})
            {
                ZCSound* sound = system.LoadSound(shortOgg.data(), shortOgg.size(), 1, whole);
                if (sound != nullptr)
                {
                    loaded.fetch_add(1);
                    sound->Start();
                    held.push_back(sound);
                }
            }
            if (held.size() > 6)
            {
                system.ReleaseSound(held.front());
                held.erase(held.begin());
            }
            std::this_thread::sleep_for(1ms);
        }
        for (ZCSound* sound : held)
        {
            system.ReleaseSound(sound);
        }
    });

    const auto until = std::chrono::steady_clock::now() + 1500ms;
    int round = 0;
    while (std::chrono::steady_clock::now() < until)
    {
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
    stop.store(true);
    loaderThread.join();
    soundThread.join();

    EXPECT_GT(passes.load(), 50);
    EXPECT_GT(loaded.load(), 50);
    EXPECT_LE(ZCSound::SourcesInUse(), ZCSound::kMaxSources);
    system.Close();
    EXPECT_EQ(0, ZCSound::SourcesInUse());
}

} // namespace
} // namespace ZOR
