#pragma once

// The process-wide "rand" generator of the card shuffles. Its sequence is part of the game:
// the state starts at 1 and is never seeded, so every run of the program deals the same
// sequence of shuffles. A 32-bit linear congruential generator whose output is bits 16..30
// of the new state (0..32767). gcRandomShuffle exchanges values the way the shuffles of the
// stored levels expect. Main thread only.

#include <cstdint>
#include <vector>

class gcRand
{
public:
    static constexpr std::uint32_t kMax = 32767;

    constexpr gcRand() = default;
    constexpr explicit gcRand(std::uint32_t state) : m_state(state) {}

    // 0..32767.
    constexpr std::uint32_t Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return (m_state >> 16) & 0x7FFFu;
    }
    // Uniform in [0, range - 1] (range >= 1), drawing 15 bits at a time and throwing away
    // draws that would favour the low values.
    std::uint32_t Below(std::uint32_t range);

    constexpr std::uint32_t GetState() const { return m_state; }

    // The one generator every shuffle of the program draws from.
    static gcRand& Process();

private:
    std::uint32_t m_state = 1;
};

// For each position i from 1 to n - 1, exchanges values i and k with k uniform in [0, i].
void gcRandomShuffle(std::vector<int>& values, gcRand& generator = gcRand::Process());
