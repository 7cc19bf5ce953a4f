#pragma once

// The engine's random generators. ZCRandom is a 32-bit linear congruential generator whose
// sequence is part of the game's behaviour (flight delays, off-screen corners, bonus cards), so
// it must stay exactly as it is. ZCRandomTypeTable picks a type name by weight.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace ZOR
{

class ZCRandom
{
public:
    explicit ZCRandom(std::uint32_t seed = 0) : m_state(seed) {}

    void Seed(std::uint32_t seed) { m_state = seed; }
    std::uint32_t GetState() const { return m_state; }

    // Advances the state; the low 31 bits of the new state.
    std::uint32_t Next();
    // A value in [lo, hi) from the full 32-bit state; lo itself, without advancing, when lo == hi.
    unsigned Range(unsigned lo, unsigned hi);
    // A value in [lo, hi]: both ends can come up.
    float RangeF(float lo, float hi);

    // The process-wide generator, made on first use with state 0. Main thread only.
    static ZCRandom& GetGlobal();

private:
    std::uint32_t m_state;
};

// Where the random helpers read the time. tickMilliseconds is the frame timer's last tick
// (RandomShuffleIndex), secondsSince1970 the wall clock (ZCRandomTypeTable::Pick). By default
// they are the global frame timer's last tick (the steady clock while there is none) and the
// system clock; tests install their own, and null puts back the defaults.
using ZRandomClock = std::uint32_t (*)();
void SetRandomClocks(ZRandomClock tickMilliseconds, ZRandomClock secondsSince1970);
// The wall clock the random helpers read now.
std::uint32_t RandomWallSeconds();

// The random function handed to the standard shuffle: reseeds the process-wide generator with
// the last frame tick, so every call within one frame sees the same seed. n must be above 0.
std::ptrdiff_t RandomShuffleIndex(std::ptrdiff_t n);

// A weighted choice of a type name, read from child elements with "type" and "probability".
class ZCRandomTypeTable
{
public:
    struct Entry
    {
        std::string type;
        float probability = 0.0f;
    };

    void Load(pugi::xml_node node);
    // Seeded from the wall clock, so picks within one second agree; "" when the probabilities
    // do not reach the drawn value.
    std::string Pick();
    // The same with the time given, for callers that hold it already.
    std::string Pick(std::uint32_t secondsSince1970);

    const std::vector<Entry>& GetEntries() const { return m_entries; }

private:
    ZCRandom m_random;
    std::vector<Entry> m_entries;
};

} // namespace ZOR
