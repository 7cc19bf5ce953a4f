#include "core/Application.h"
#include "platform/Clock.h"

namespace ZOR {

ZCFrameTimer::ZCFrameTimer(std::atomic<float>* sink)
    : sink_(sink), startTime_(platform::GetTickMs()), lastTickTime_(startTime_), previousTime_(startTime_)
{
}

float ZCFrameTimer::Tick()
{
    const std::uint32_t now = platform::GetTickMs();
    // Unsigned 32-bit arithmetic: a wrap of the clock still gives the small
    // true delta.
    const std::uint32_t delta = now - previousTime_;
    deltaMs_ = delta;
    previousTime_ = now;
    lastTickTime_ = now;
    deltaSeconds_ = static_cast<float>(delta) / 1000.0f;
    if (sink_ != nullptr)
        sink_->store(deltaSeconds_, std::memory_order_relaxed);
    accumulatedSeconds_ += deltaSeconds_;
    return deltaSeconds_;
}

double ZCFrameTimer::GetTimeSeconds() const
{
    return static_cast<double>(lastTickTime_) / 1000.0;
}

} // namespace ZOR
