#pragma once

// A millisecond clock that moves only when the code under test sleeps. A
// sleep of 0 ms (a yield) lets 1 ms pass, as a real yield lets some time go.

#include "platform/Clock.h"

#include <vector>

namespace ZOR::test {

class FakeClock final : public platform::Clock
{
public:
    explicit FakeClock(std::uint32_t start = 0) : now(start) { platform::SetClock(this); }
    ~FakeClock() override { platform::SetClock(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    std::uint32_t NowMs() override { return now; }
    void SleepMs(std::uint32_t ms) override
    {
        sleeps.push_back(ms);
        now += ms == 0 ? 1u : ms;
    }

    std::uint32_t now;
    std::vector<std::uint32_t> sleeps;
};

} // namespace ZOR::test
