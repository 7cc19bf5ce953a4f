#pragma once

#include <atomic>

#include "core/Application.h"

namespace ZOR
{

// The seconds of the current frame as the update tick stored them.
inline float CurrentFrameTime()
{
    return gFrameTime.load(std::memory_order_relaxed);
}

} // namespace ZOR
