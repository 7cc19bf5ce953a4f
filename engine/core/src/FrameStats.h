#pragma once

#include <cstdint>
#include <string>

namespace ZOR {

// Frame counts for the frame benchmark (`make bench`). When the environment
// variable ZOR_FRAME_STATS names a file, the file holds, rewritten once a
// second of the frame clock, the line
//   <milliseconds since start> <frames drawn> <frames presented>
// so that a measuring program can read the rates over any span of its own.
// Without the variable it does nothing. Main thread only.
class ZCFrameStats
{
public:
    // Reads the environment; nowMs is the frame clock at start.
    explicit ZCFrameStats(std::uint32_t nowMs);

    // One drawn frame at nowMs; presented when it reached the screen.
    void CountFrame(std::uint32_t nowMs, bool presented);

private:
    void Write(std::uint32_t nowMs) const;

    std::string path_;
    std::uint32_t startMs_;
    std::uint32_t nextWriteMs_;
    std::uint64_t drawn_ = 0;
    std::uint64_t presented_ = 0;
};

} // namespace ZOR
