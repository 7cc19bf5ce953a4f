// The system clock: CLOCK_MONOTONIC cut to 32 bits of milliseconds, which
// wraps every 49.7 days exactly like the clock the frame timer was made for.

#include "platform/Clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <sched.h>

namespace ZOR::platform {
namespace {

class MonotonicClock final : public Clock
{
public:
    std::uint32_t NowMs() override
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                        static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
        return static_cast<std::uint32_t>(ms);
    }

    void SleepMs(std::uint32_t milliseconds) override
    {
        if (milliseconds == 0) {
            sched_yield();
            return;
        }
        timespec request{};
        request.tv_sec = static_cast<time_t>(milliseconds / 1000u);
        request.tv_nsec = static_cast<long>(milliseconds % 1000u) * 1000000L;
        timespec remaining{};
        // A signal (SIGTERM asking us to close) cuts the sleep short; sleep
        // the rest so that pacing stays right.
        while (nanosleep(&request, &remaining) != 0 && errno == EINTR)
            request = remaining;
    }

    void SleepUntilMs(std::uint32_t tickMs) override
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const auto nowMs = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
        const auto ahead = static_cast<std::int32_t>(tickMs - static_cast<std::uint32_t>(nowMs));
        if (ahead <= 0)
            return;
        // The instant the millisecond count turns to tickMs, slept to as an
        // absolute time: no rounding of a relative sleep, and a signal that
        // cuts it short is followed by the same wait for the same instant.
        const std::uint64_t dueMs = nowMs + static_cast<std::uint64_t>(ahead);
        timespec due{};
        due.tv_sec = static_cast<time_t>(dueMs / 1000u);
        due.tv_nsec = static_cast<long>(dueMs % 1000u) * 1000000L;
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
        }
    }
};

MonotonicClock gSystemClock;
std::atomic<Clock*> gClock{nullptr};

Clock& Current()
{
    Clock* clock = gClock.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : gSystemClock;
}

} // namespace

Clock& SystemClock()
{
    return gSystemClock;
}

void SetClock(Clock* clock)
{
    gClock.store(clock, std::memory_order_release);
}

std::uint32_t GetTickMs()
{
    return Current().NowMs();
}

void SleepMs(std::uint32_t milliseconds)
{
    Current().SleepMs(milliseconds);
}

void SleepUntilMs(std::uint32_t tickMs)
{
    Current().SleepUntilMs(tickMs);
}

std::int64_t GetSecondsSince1970()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec);
}

} // namespace ZOR::platform
