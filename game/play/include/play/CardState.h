#pragma once

// A card's level record: what the level file (or the stock) says about one card, plus the
// flags play changes. Plain value, copied freely.

#include <cstdint>
#include <iosfwd>
#include <vector>

struct gcCardState
{
    std::uint8_t special = 0;  // one of the level's goal cards
    std::uint8_t bonus = 0;    // removing it awards a bonus
    std::uint8_t joker = 0;    // matches any card
    std::uint8_t selected = 0; // the deck's current selection
    std::uint8_t hovered = 0;  // the cursor lies over it
    std::uint8_t locked = 0;   // flying: no hover, no press
    std::uint8_t removed = 0;  // has left the play
    std::uint8_t open = 0;     // nothing lies over it
    std::int32_t id = -1;
    std::int32_t zLayer = 0;
    // 0..51, -1 for none. value mod 13 is the rank, value div 13 the row of the sheet.
    std::int32_t value = -1;
    float x = 0.0f; // board coordinates
    float y = 0.0f;
    float angle = 0.0f; // radians
    std::vector<std::int32_t> under; // ids of the cards this one covers
    std::vector<std::int32_t> over;  // ids of the cards that cover this one

    // Every field of the source, except that a source value of -1 leaves this value as it is.
    void CopyFrom(const gcCardState& source);
};

void PrintTo(const gcCardState& state, std::ostream* os);
