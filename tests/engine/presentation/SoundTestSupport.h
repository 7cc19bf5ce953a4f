#pragma once

#include "presentation/SoundSystem.h"

#include <chrono>
#include <functional>
#include <thread>

namespace ZOR::test
{

// Runs refill passes every 10 ms, as the sound thread does, until `done`
// answers true or `limit` has passed. Answers the time it took.
inline std::chrono::milliseconds PumpUntil(ZCSoundSystem& system, const std::function<bool()>& done,
                                           std::chrono::milliseconds limit)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;)
    {
        system.UpdateStreams();
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (done() || spent >= limit)
        {
            return spent;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace ZOR::test
