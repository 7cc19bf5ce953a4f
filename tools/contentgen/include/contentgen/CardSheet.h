#pragma once

#include "contentgen/Canvas.h"

#include <optional>
#include <string>

namespace contentgen
{

// The card sheet: 13 columns by 6 rows of equal cells, frames numbered row by
// row. Each cell holds a card body with a transparent margin around it, wide
// enough for the highlight's glow.
struct CardSheetLayout
{
    static constexpr int kColumns = 13;
    static constexpr int kRows = 6;
    static constexpr int kCellWidth = 88;
    static constexpr int kCellHeight = 116;
    static constexpr int kMargin = 6;
    static constexpr int kFirstBack = 52;
    static constexpr int kBackCount = 13;
    static constexpr int kPlainBase = 65;
    static constexpr int kSpecialBase = 66;
    static constexpr int kSpecialBackOverlay = 67;
    static constexpr int kHighlight = 68;
    static constexpr int kJokerFace = 70;
    static constexpr int kBonusMark = 71;
};

// Classic: red hearts and diamonds, black spades and clubs. Four colours:
// spades black, hearts red, clubs green, diamonds blue.
enum class SuitColors
{
    kClassic,
    kFourColors
};

// The sheet drawn; nothing (and error says why) when its fonts cannot be opened.
std::optional<Canvas> DrawCardSheet(SuitColors colors, std::string& error);

} // namespace contentgen
