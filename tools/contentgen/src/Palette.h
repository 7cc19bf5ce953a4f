#pragma once

#include "contentgen/Canvas.h"

// The one palette of the game's pictures: a green baize table, warm cream
// cards and panels, gold accents, deep red and ink black for the suits.
namespace contentgen::palette
{

inline constexpr Color kFelt = Hex(0x1E6B47);
inline constexpr Color kFeltDark = Hex(0x10402A);
inline constexpr Color kFeltLight = Hex(0x2E8A5E);
inline constexpr Color kCream = Hex(0xFFFCF4);
inline constexpr Color kCreamShade = Hex(0xF1E9D8);
inline constexpr Color kCardEdge = Hex(0xC9BCA3);
inline constexpr Color kGold = Hex(0xF2BE45);
inline constexpr Color kGoldLight = Hex(0xFFE08A);
inline constexpr Color kGoldDark = Hex(0xB07F1E);
inline constexpr Color kRed = Hex(0xC62839);
inline constexpr Color kInk = Hex(0x1F2530);
inline constexpr Color kBrown = Hex(0x6E4C2C);
inline constexpr Color kBrownDark = Hex(0x4A3219);
inline constexpr Color kParchment = Hex(0xF6EEDC);
inline constexpr Color kParchmentShade = Hex(0xE6D8B8);
inline constexpr Color kTeal = Hex(0x2A8C8C);
inline constexpr Color kShadow = Hex(0x000000, 0.35f);
inline constexpr Color kWhite = Hex(0xFFFFFF);

} // namespace contentgen::palette
