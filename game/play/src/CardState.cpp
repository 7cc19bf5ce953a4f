/*
 * Copies a card's state without losing a known value to a source that has none, and prints states
 * as text.
 */
#include "play/CardState.h"

#include <ostream>

void gcCardState::CopyFrom(const gcCardState& source)
{
    const std::int32_t kept = value;
    *this = source;
    // A value of 12 survives a source with -1; a source with 30 replaces it.
    if (source.value == -1)
        value = kept;
}

void PrintTo(const gcCardState& state, std::ostream* os)
{
    *os << "{id " << state.id << ", value " << state.value << ", z " << state.zLayer << ", at (" << state.x
        << ", " << state.y << ")" << (state.open ? ", open" : ", closed") << (state.removed ? ", removed" : "")
        << (state.special ? ", special" : "") << (state.bonus ? ", bonus" : "") << (state.joker ? ", joker" : "")
        << "}";
}
