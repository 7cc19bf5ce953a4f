/*
 * Draws pseudo-random numbers from a 32-bit state that advances by a multiply and an add, wrapping
 * on overflow. Shuffles reseed the global generator from a tick clock, and type picks reseed their
 * table's own generator from wall-clock seconds, so draws under the same clock reading repeat.
 * Both clocks are atomic function pointers that can be replaced at run time.
 */
#include "core/Random.h"

#include <atomic>
#include <chrono>

#include "core/Application.h"
#include "core/Text.h"

namespace ZOR
{

namespace
{

std::uint32_t SteadyMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::uint32_t WallSeconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// The global frame timer's last tick, so that every shuffle within one frame
// sees the same seed; the steady clock while there is no frame timer.
std::uint32_t FrameTickMilliseconds()
{
    const ZCFrameTimer* timer = gFrameTimer;
    return timer != nullptr ? timer->GetLastTickMs() : SteadyMilliseconds();
}

std::atomic<ZRandomClock> gTickClock{&FrameTickMilliseconds};
std::atomic<ZRandomClock> gWallClock{&WallSeconds};

} // namespace

std::uint32_t ZCRandom::Next()
{
    m_state = m_state * 1664525u + 1013904223u;
    // Only the returned number loses its top bit; the state keeps all 32 for the next step.
    return m_state & 0x7FFFFFFFu;
}

// The upper end is excluded: from state 0 the step gives 1013904223, so Range(10, 20) returns 10 +
// 3 = 13. Equal ends return early, which avoids a modulo by zero and leaves the state as it was.
unsigned ZCRandom::Range(unsigned lo, unsigned hi)
{
    if (lo == hi)
        return lo;
    Next();
    return lo + m_state % (hi - lo);
}

float ZCRandom::RangeF(float lo, float hi)
{
    Next();
    // The top 16 bits run from 0 to 65535, so the factor covers 0 to 1 and, unlike in Range, hi
    // itself can be drawn.
    return lo + static_cast<float>(m_state >> 16) * (1.0f / 65535.0f) * (hi - lo);
}

ZCRandom& ZCRandom::GetGlobal()
{
    static ZCRandom global;
    return global;
}

// A null pointer restores the built-in clock for that slot.
void SetRandomClocks(ZRandomClock tickMilliseconds, ZRandomClock secondsSince1970)
{
    gTickClock.store(tickMilliseconds != nullptr ? tickMilliseconds : &FrameTickMilliseconds);
    gWallClock.store(secondsSince1970 != nullptr ? secondsSince1970 : &WallSeconds);
}

std::uint32_t RandomWallSeconds()
{
    return gWallClock.load()();
}

std::ptrdiff_t RandomShuffleIndex(std::ptrdiff_t n)
{
    ZCRandom& random = ZCRandom::GetGlobal();
    // Seeding comes before the check on n, so even a call with n of 0 restarts the global
    // sequence.
    random.Seed(gTickClock.load()());
    if (n <= 0)
        return 0;
    return static_cast<std::ptrdiff_t>(random.Next() % static_cast<std::uint32_t>(n));
}

void ZCRandomTypeTable::Load(pugi::xml_node node)
{
    m_entries.clear();
    for (const pugi::xml_node child : node.children())
    {
        if (child.type() != pugi::node_element)
            continue;
        // pugixml reads numbers with strtod, which follows the locale; ParseFloat does not.
        m_entries.push_back({child.attribute("type").as_string(), ParseFloat(child.attribute("probability").as_string())});
    }
}

std::string ZCRandomTypeTable::Pick()
{
    return Pick(gWallClock.load()());
}

std::string ZCRandomTypeTable::Pick(std::uint32_t secondsSince1970)
{
    m_random.Seed(secondsSince1970 * 1000u);
    const float drawn = m_random.RangeF(0.0f, 1.0f);
    float sum = 0.0f;
    for (const Entry& entry : m_entries)
    {
        // The sum is cumulative and the comparison strict: with probabilities 0.25 and 0.75, a
        // draw of 0.2 picks the first entry and 0.25 the second. An entry with probability 0 is
        // never picked.
        sum += entry.probability;
        if (sum > drawn)
            return entry.type;
    }
    // Reached when the table is empty or its total does not exceed the draw, such as 0.5 against
    // 0.7.
    return "";
}

} // namespace ZOR
