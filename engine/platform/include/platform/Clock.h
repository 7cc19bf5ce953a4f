#pragma once

#include <cstdint>

namespace ZOR::platform {

// The millisecond clock and the sleep the frame loop paces itself with.
// Tests install a clock of their own so that time moves only when they say.
class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps at 2^32 (use unsigned
    // differences).
    virtual std::uint32_t NowMs() = 0;
    // 0 only gives the rest of the time slice to other threads.
    virtual void SleepMs(std::uint32_t milliseconds) = 0;
    // Sleeps until NowMs() reads tickMs (at most 2^31 ms ahead; a time past
    // already returns at once). The system clock wakes at the start of that
    // millisecond, not a whole millisecond late or early.
    virtual void SleepUntilMs(std::uint32_t tickMs)
    {
        const auto ahead = static_cast<std::int32_t>(tickMs - NowMs());
        if (ahead > 0)
            SleepMs(static_cast<std::uint32_t>(ahead));
    }
};

// The monotonic system clock and a real sleep.
Clock& SystemClock();

// Installs the clock GetTickMs and SleepMs use; null restores the system
// clock. The clock must stay alive while installed.
void SetClock(Clock* clock);

std::uint32_t GetTickMs();
void SleepMs(std::uint32_t milliseconds);
void SleepUntilMs(std::uint32_t tickMs);

// Seconds since 1970-01-01 UTC.
std::int64_t GetSecondsSince1970();

} // namespace ZOR::platform
