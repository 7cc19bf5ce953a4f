/*
 * Drives the frame timer with a fake millisecond clock that the test moves by hand. The clock
 * installs itself when constructed, so it has to exist before the timer takes its first reading.
 */
#include "FakeClock.h"
#include "core/Application.h"

#include <gtest/gtest.h>

namespace ZOR {
namespace {

TEST(FrameTimer, MeasuresDeltasAcrossTheClockWrap)
{
    struct Case
    {
        std::uint32_t start;
        std::uint32_t next;
        std::uint32_t deltaMs;
    };
    const Case cases[] = {
        {1000, 1016, 16},
        {0, 0, 0},
        {0xFFFFFFF0u, 0x10u, 32},
        {0xFFFFFFFFu, 0, 1},
        {5, 4, 0xFFFFFFFFu}, // a clock that ran backwards reads as a huge step
    };
    for (const Case& c : cases) {
        test::FakeClock clock(c.start);
        // Starts at -1 so that even a delta of 0 shows as a write.
        std::atomic<float> sink{-1.0f};
        ZCFrameTimer timer(&sink);
        clock.now = c.next;
        const float delta = timer.Tick();
        EXPECT_EQ(timer.GetDeltaMs(), c.deltaMs) << c.start << " -> " << c.next;
        EXPECT_FLOAT_EQ(delta, static_cast<float>(c.deltaMs) / 1000.0f);
        EXPECT_FLOAT_EQ(sink.load(), delta);
        EXPECT_DOUBLE_EQ(timer.GetTimeSeconds(), c.next / 1000.0);
    }
}

TEST(FrameTimer, AccumulatesAndReportsTheLastTickNotTheClockNow)
{
    test::FakeClock clock(500);
    ZCFrameTimer timer;
    clock.now = 750;
    timer.Tick();
    clock.now = 1000;
    timer.Tick();
    // No Tick follows, so the getters keep the values of 1000 ms: two steps of 250 ms make 0.5 s.
    clock.now = 9000;
    EXPECT_FLOAT_EQ(timer.GetAccumulatedSeconds(), 0.5f);
    EXPECT_FLOAT_EQ(timer.GetDeltaSeconds(), 0.25f);
    EXPECT_DOUBLE_EQ(timer.GetTimeSeconds(), 1.0);
}

} // namespace
} // namespace ZOR
