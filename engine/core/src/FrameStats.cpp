/*
 * Counts drawn and presented frames and rewrites a one-line file with the totals about once a
 * second; an empty path_ turns it all off.
 */
#include "FrameStats.h"

#include <cstdlib>
#include <fstream>
#include <locale>

namespace ZOR {

namespace {
constexpr std::uint32_t kWriteEveryMs = 1000;
}

ZCFrameStats::ZCFrameStats(std::uint32_t nowMs) : startMs_(nowMs), nextWriteMs_(nowMs + kWriteEveryMs)
{
    if (const char* path = std::getenv("ZOR_FRAME_STATS"))
        path_ = path;
}

void ZCFrameStats::CountFrame(std::uint32_t nowMs, bool presented)
{
    if (path_.empty())
        return;
    ++drawn_;
    if (presented)
        ++presented_;
    // Unsigned differences stay right across a wrap of the clock.
    if (static_cast<std::int32_t>(nowMs - nextWriteMs_) >= 0) {
        Write(nowMs);
        // Counted from now, not from the missed time, so a long pause causes one write instead of
        // several.
        nextWriteMs_ = nowMs + kWriteEveryMs;
    }
}

void ZCFrameStats::Write(std::uint32_t nowMs) const
{
    std::ofstream out(path_, std::ios::trunc);
    out.imbue(std::locale::classic());
    out << (nowMs - startMs_) << ' ' << drawn_ << ' ' << presented_ << '\n';
}

} // namespace ZOR
