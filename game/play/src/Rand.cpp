/*
 * Draws whole numbers from zero up to a range, shuffles a list in place with them, and shares one
 * generator across the process.
 */
#include "play/Rand.h"

#include <utility>

std::uint32_t gcRand::Below(std::uint32_t range)
{
    if (range <= 1)
        return 0;
    const std::uint64_t m = range;
    for (;;) {
        std::uint64_t value = Next();
        std::uint64_t bound = kMax;
        while (bound < m - 1) {
            value = (value << 15) | Next();
            bound = (bound << 15) | kMax;
        }
        // Draws from the incomplete last block of m values are thrown away, since keeping them
        // would favour the small remainders.
        if (value / m < bound / m || bound % m == m - 1)
            return static_cast<std::uint32_t>(value % m);
    }
}

gcRand& gcRand::Process()
{
    static gcRand generator;
    return generator;
}

void gcRandomShuffle(std::vector<int>& values, gcRand& generator)
{
    for (std::size_t i = 1; i < values.size(); ++i) {
        const std::size_t k = generator.Below(static_cast<std::uint32_t>(i + 1));
        std::swap(values[i], values[k]);
    }
}
