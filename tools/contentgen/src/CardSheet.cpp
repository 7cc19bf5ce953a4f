/*
 * Draws a sheet of playing card pictures as a grid of equal cells: the 52 faces, the backs, and
 * single frames such as bases, overlays, the joker and a badge. All fonts are opened first, and if
 * one is missing the sheet is given up with an error. Each picture is then drawn on its own
 * transparent canvas and copied to the place given by its frame number. Faces carry only ranks,
 * suits and figures; the card body is in the separate base frames. Within a cell the order of
 * drawing matters, because each step covers the ones before it.
 */
#include "contentgen/CardSheet.h"

#include "Palette.h"
#include "contentgen/Canvas.h"
#include "contentgen/Typeface.h"

#include <array>
#include <cmath>
#include <memory>

namespace contentgen
{

namespace
{

using L = CardSheetLayout;
namespace pal = palette;

// The body is the cell less its margin, and the outer parts of shadows, glows and the bonus mark
// fall into that margin.
constexpr float kBodyX0 = static_cast<float>(L::kMargin);
constexpr float kBodyY0 = static_cast<float>(L::kMargin);
constexpr float kBodyX1 = static_cast<float>(L::kCellWidth - L::kMargin);
constexpr float kBodyY1 = static_cast<float>(L::kCellHeight - L::kMargin);
constexpr float kRadius = 7.0f;
constexpr float kCentreX = static_cast<float>(L::kCellWidth) * 0.5f;
constexpr float kCentreY = static_cast<float>(L::kCellHeight) * 0.5f;

Shape Body()
{
    return RoundRect(kBodyX0, kBodyY0, kBodyX1, kBodyY1, kRadius);
}

// Rounding down keeps the result between 0 and 1 for negative input too: -0.25 gives 0.75. The
// back patterns rely on this to repeat evenly on both sides of the centre.
float Fract(float v)
{
    return v - std::floor(v);
}

// Rows of the sheet: spades, hearts, clubs, diamonds.
constexpr std::array<char32_t, 4> kSuitGlyphs = {U'\u2660', U'\u2665', U'\u2663', U'\u2666'};
// Indexed by rank from 0, so the ace is 0, the ten is 9, and jack, queen and king are 10 to 12.
const char* const kRankLabels[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// The suit must be 0 to 3, in the order of kSuitGlyphs. With two colours the odd numbers, hearts
// and diamonds, are the red ones.
Color SuitColor(int suit, SuitColors colors)
{
    if (colors == SuitColors::kFourColors)
    {
        constexpr Color kFour[4] = {pal::kInk, pal::kRed, Hex(0x1F7A3A), Hex(0x1F5FB8)};
        return kFour[suit];
    }
    return (suit % 2 == 1) ? pal::kRed : pal::kInk;
}

// Holds one typeface per use, since the uses differ in font or size. The drawing functions
// dereference these pointers unchecked, so Ok must be true before any of them runs.
struct Faces
{
    std::unique_ptr<Typeface> index;     // rank in the corners
    std::unique_ptr<Typeface> indexTen;  // "10" in a narrower face
    std::unique_ptr<Typeface> smallSuit; // suit under the rank
    std::unique_ptr<Typeface> pip;
    std::unique_ptr<Typeface> ace;
    std::unique_ptr<Typeface> court;
    std::unique_ptr<Typeface> emblem;
    std::unique_ptr<Typeface> word;

    bool Ok() const { return index && indexTen && smallSuit && pip && ace && court && emblem && word; }
};

void DrawCardShadow(Canvas& cell)
{
    cell.Shadow(Body(), 0.0f, 1.5f, 4, WithAlpha(pal::kShadow, 0.45f));
}

// The shadow goes first because it also darkens the area that the body then covers.
void DrawPlainBase(Canvas& cell)
{
    DrawCardShadow(cell);
    cell.Fill(Body(), VerticalGradient(kBodyY0, pal::kCream, kBodyY1, pal::kCreamShade));
    // The edge line is inset by its own half width, so it fills the outermost pixel of the body,
    // from 0 to 1 inside the edge, and does not widen the card.
    cell.Fill(Outline(Inset(Body(), 0.5f), 0.5f), pal::kCardEdge);
}

void DrawSpecialBase(Canvas& cell)
{
    DrawCardShadow(cell);
    cell.Fill(Body(), VerticalGradient(kBodyY0, Hex(0xFFF6D6), kBodyY1, Hex(0xF5D98A)));
    // A soft diagonal sheen across the card.
    cell.Fill(Intersect(Body(), Polygon({kBodyX0, 58.0f, kBodyX0, 36.0f, kBodyX1, 10.0f, kBodyX1, 32.0f})),
              WithAlpha(pal::kWhite, 0.35f));
    // This frame covers the outer 2 pixels; the thin line below it lies from 3.5 to 4.5 pixels
    // inside the edge.
    cell.Fill(Outline(Inset(Body(), 1.0f), 1.0f), pal::kGoldDark);
    cell.Fill(Outline(Inset(Body(), 4.0f), 0.5f), WithAlpha(pal::kGoldDark, 0.6f));
}

// Draws the rank and suit once on a separate layer, then uses that layer for both corners, so the
// two always match.
void DrawIndex(Canvas& cell, const Faces& faces, int rank, char32_t suitGlyph, Color color)
{
    const std::u32string label = Utf32(kRankLabels[rank]);
    const Typeface& face = rank == 9 ? *faces.indexTen : *faces.index;
    // The upper-left corner; the lower-right one is the same turned round.
    Canvas corner(L::kCellWidth, L::kCellHeight);
    face.DrawTextCentered(corner, label, 14.5f, 18.0f, Flat(color));
    faces.smallSuit->DrawGlyphCentered(corner, suitGlyph, 14.5f, 32.0f, Flat(color));
    cell.Draw(corner, 0, 0);
    Canvas turned(L::kCellWidth, L::kCellHeight);
    for (int y = 0; y < L::kCellHeight; ++y)
    {
        for (int x = 0; x < L::kCellWidth; ++x)
        {
            // Mirroring both x and y is a half turn: the top-left pixel takes the one from the
            // bottom right. The colour is read straight and blended onto an empty canvas, which
            // stores it as it was.
            const Color c = corner.At(L::kCellWidth - 1 - x, L::kCellHeight - 1 - y);
            if (c.a > 0.0f)
            {
                turned.Blend(x, y, c, 1.0f);
            }
        }
    }
    cell.Draw(turned, 0, 0);
}

// Pip places of the number cards: column (0 left, 1 centre, 2 right) and the
// height as a fraction from the top row to the bottom row.
struct Pip
{
    int column;
    float row;
};

// Takes the number of pips, not the rank, and gives an empty list for counts outside 2 to 10. The
// rows for 7 are the one uneven layout: its extra pip sits at 0.25 with no partner at 0.75.
std::vector<Pip> PipsOf(int count)
{
    switch (count)
    {
    case 2:
        return {{1, 0.0f}, {1, 1.0f}};
    case 3:
        return {{1, 0.0f}, {1, 0.5f}, {1, 1.0f}};
    case 4:
        return {{0, 0.0f}, {2, 0.0f}, {0, 1.0f}, {2, 1.0f}};
    case 5:
        return {{0, 0.0f}, {2, 0.0f}, {1, 0.5f}, {0, 1.0f}, {2, 1.0f}};
    case 6:
        return {{0, 0.0f}, {2, 0.0f}, {0, 0.5f}, {2, 0.5f}, {0, 1.0f}, {2, 1.0f}};
    case 7:
        return {{0, 0.0f}, {2, 0.0f}, {1, 0.25f}, {0, 0.5f}, {2, 0.5f}, {0, 1.0f}, {2, 1.0f}};
    case 8:
        return {{0, 0.0f}, {2, 0.0f}, {1, 0.25f}, {0, 0.5f}, {2, 0.5f}, {1, 0.75f}, {0, 1.0f}, {2, 1.0f}};
    case 9:
        return {{0, 0.0f},        {2, 0.0f},        {0, 1.0f / 3.0f}, {2, 1.0f / 3.0f}, {1, 0.5f},
                {0, 2.0f / 3.0f}, {2, 2.0f / 3.0f}, {0, 1.0f},        {2, 1.0f}};
    case 10:
        return {{0, 0.0f},        {2, 0.0f},        {1, 1.0f / 6.0f}, {0, 1.0f / 3.0f}, {2, 1.0f / 3.0f},
                {0, 2.0f / 3.0f}, {2, 2.0f / 3.0f}, {1, 5.0f / 6.0f}, {0, 1.0f},        {2, 1.0f}};
    default:
        return {};
    }
}

// Draws the ink of one face on a transparent cell, for ranks 0 to 12. The ace and the court cards
// return early, which leaves ranks 1 to 9 for the pip layout at the end.
void DrawFace(Canvas& cell, const Faces& faces, int rank, int suit, SuitColors colors)
{
    const Color color = SuitColor(suit, colors);
    const char32_t glyph = kSuitGlyphs[static_cast<std::size_t>(suit)];
    DrawIndex(cell, faces, rank, glyph, color);
    if (rank == 0)
    {
        faces.ace->DrawGlyphCentered(cell, glyph, kCentreX, kCentreY, Flat(color));
        return;
    }
    if (rank >= 10)
    {
        // Court cards: a tinted panel with a chess figure in the suit's colour.
        const Shape panel = RoundRect(25.0f, 20.0f, 63.0f, 96.0f, 4.0f);
        // Black suits take a cool blue tint, red suits a warm one.
        const Color tint = color.r + color.g + color.b < 0.5f ? Hex(0x3B5B8C) : color;
        cell.Fill(panel, VerticalGradient(20.0f, Mix(pal::kCream, tint, 0.08f), 96.0f,
                                          Mix(pal::kCream, tint, 0.22f)));
        cell.Fill(Outline(Inset(panel, 0.5f), 0.6f), WithAlpha(color, 0.8f));
        // Knight, queen and king stand for jack, queen and king, picked by rank - 10.
        const char32_t figures[3] = {U'\u265E', U'\u265B', U'\u265A'};
        const char32_t figure = figures[rank - 10];
        const Typeface& court = *faces.court;
        // If the font has no chess figures, the rank's letter takes their place. Either one sits 8
        // pixels above the centre, which leaves room for the suit below it.
        if (court.HasChar(figure))
        {
            court.DrawGlyphCentered(cell, figure, kCentreX, kCentreY - 8.0f, Flat(color));
        }
        else
        {
            court.DrawTextCentered(cell, Utf32(kRankLabels[rank]), kCentreX, kCentreY - 8.0f, Flat(color));
        }
        faces.pip->DrawGlyphCentered(cell, glyph, kCentreX, 84.0f, Flat(color));
        return;
    }
    // These fixed positions are symmetric about x = 44 and y = 58, as is the court panel. They do
    // not follow the cell size, so a new size needs new numbers here.
    const float columns[3] = {31.0f, kCentreX, 57.0f};
    const float top = 27.0f;
    const float bottom = 89.0f;
    for (const Pip& p : PipsOf(rank + 1))
    {
        // Row 0 is at y = 27 and row 1 at y = 89; a row of 0.25 gives 27 + 62 * 0.25 = 42.5.
        const float y = top + (bottom - top) * p.row;
        // The last argument is true for pips below the middle; one at exactly 0.5 counts as upper.
        faces.pip->DrawGlyphCentered(cell, glyph, columns[p.column], y, Flat(color), p.row > 0.5f);
    }
}

// The patterns of the thirteen backs: a distance in pixels to the pattern's
// ink (negative inside), so that the pattern is antialiased like any shape.
float BackPattern(int style, float x, float y)
{
    // Most patterns are measured from the centre of the card. Fract(v / period) - 0.5 gives the
    // place within one repeat, from -0.5 to 0.5, and multiplying by the period turns it back into
    // the pixels that Coverage expects.
    const float cx = x - kCentreX;
    const float cy = y - kCentreY;
    switch (style)
    {
    case 0:
    { // diamond lattice
        const float u = Fract((cx + cy) / 12.0f) - 0.5f;
        const float v = Fract((cx - cy) / 12.0f) - 0.5f;
        // Ink lies near either family of diagonals. One pixel across a diagonal changes cx + cy by
        // about 1.414, hence the factor 0.7071. The half width is 0.12 * 12 * 0.7071, about 1
        // pixel.
        return (std::min(std::fabs(u), std::fabs(v)) - 0.12f) * 12.0f * 0.7071f;
    }
    case 1:
    { // diagonal stripes
        const float t = Fract((cx + cy) / 9.0f) - 0.5f;
        return (std::fabs(t) - 0.22f) * 9.0f * 0.7071f;
    }
    case 2:
    { // polka dots on a staggered grid
        const float row = std::floor(y / 10.0f);
        // Shifts every second row by 5, half the spacing of 10, so that the dots are staggered.
        const float ox = std::fmod(row, 2.0f) * 5.0f;
        const float u = Fract((x + ox) / 10.0f) - 0.5f;
        const float v = Fract(y / 10.0f) - 0.5f;
        return std::sqrt(u * u + v * v) * 10.0f - 2.6f;
    }
    case 3:
    { // small checks
        const float u = Fract(cx / 12.0f) - 0.5f;
        const float v = Fract(cy / 12.0f) - 0.5f;
        // Gives the distance to the nearest boundary between squares, which lie at u = 0 and u =
        // ±0.5: u = 0.1 gives 1.2 pixels, and the middle of a square gives 3. The sign of u * v
        // then chooses ink or ground, as on a chessboard.
        const float du = (0.25f - std::fabs(std::fabs(u) - 0.25f)) * 12.0f;
        const float dv = (0.25f - std::fabs(std::fabs(v) - 0.25f)) * 12.0f;
        const float d = std::min(du, dv);
        return (u * v > 0.0f) ? -d : d;
    }
    case 4:
    { // frames round the centre
        // The larger of the two scaled distances has rectangles as its contours. The factors 1.2
        // and 0.9 make them taller than wide by 4 to 3, and the lines a little thicker at top and
        // bottom than at the sides.
        const float d = std::max(std::fabs(cx) * 1.2f, std::fabs(cy) * 0.9f);
        return (std::fabs(Fract(d / 8.0f) - 0.5f) - 0.2f) * 8.0f;
    }
    case 5:
    { // waves
        // Bends horizontal stripes by 3 pixels up and down, with a wave about 14 pixels long (2 pi
        // / 0.45).
        const float w = cy + 3.0f * std::sin(cx * 0.45f);
        return (std::fabs(Fract(w / 8.0f) - 0.5f) - 0.18f) * 8.0f;
    }
    case 6:
    { // cross-hatching
        const float u = std::fabs(Fract((cx + cy) / 8.0f) - 0.5f);
        const float v = std::fabs(Fract((cx - cy) / 8.0f) - 0.5f);
        // Here u and v peak at 0.5 on the lines, so the negative factor puts the ink where either
        // exceeds 0.38. Each line reaches 0.12 * 8 * 0.7071, about 0.7 pixels, to either side.
        return (std::max(u, v) - 0.38f) * -8.0f * 0.7071f;
    }
    case 7:
    { // fish scales
        const float row = std::floor(y / 8.0f);
        const float ox = std::fmod(row, 2.0f) * 5.0f;
        const float u = Fract((x + ox) / 10.0f) - 0.5f;
        const float v = Fract(y / 8.0f);
        // The factors 100 and 64 are the squares of the tile's width and height, so r is in pixels
        // from the middle of the tile's top edge. The ink is an arc of radius 5, 1.8 pixels thick,
        // and alternate rows are shifted by half a tile.
        const float r = std::sqrt(u * u * 100.0f + v * v * 64.0f);
        return std::fabs(r - 5.0f) - 0.9f;
    }
    case 8:
    { // rays from the centre
        // Counts the angle in 24ths of a full turn, which gives 24 rays, each filling half of its
        // sector.
        const float a = std::atan2(cy, cx) / (2.0f * 3.14159265f) * 24.0f;
        const float r = std::sqrt(cx * cx + cy * cy);
        // The factor 0.26 is about 2 pi / 24, so multiplying by r turns a part of a sector into
        // pixels along the arc and keeps the edges equally sharp at each radius. The lower limit
        // of 1 keeps the scale from vanishing at the centre.
        return (std::fabs(Fract(a) - 0.5f) - 0.25f) * std::max(r, 1.0f) * 0.26f;
    }
    case 9:
    { // chevrons
        // Adds a zigzag that falls from 6 to 0 and climbs back over 12 pixels, so horizontal
        // stripes become V shapes with arms at 45 degrees.
        const float w = cy + std::fabs(Fract(cx / 12.0f) - 0.5f) * 12.0f;
        return (std::fabs(Fract(w / 9.0f) - 0.5f) - 0.2f) * 9.0f;
    }
    case 10:
    { // rings on a grid
        const float u = Fract(cx / 14.0f) - 0.5f;
        const float v = Fract(cy / 14.0f) - 0.5f;
        return std::fabs(std::sqrt(u * u + v * v) * 14.0f - 4.5f) - 1.0f;
    }
    case 11:
    { // woven squares
        const float u = std::fabs(Fract(cx / 10.0f) - 0.5f) * 10.0f;
        const float v = std::fabs(Fract(cy / 10.0f) - 0.5f) * 10.0f;
        // Gives squares 6.4 pixels wide, one in each 10-pixel tile.
        return std::max(u, v) - 3.2f;
    }
    default:
    { // fine vertical pinstripes
        // Stripes 1.8 pixels wide every 6 pixels. Style 12 comes here, as would any number without
        // a case of its own.
        return (std::fabs(Fract(cx / 6.0f) - 0.5f) - 0.15f) * 6.0f;
    }
    }
}

struct BackColors
{
    Color ground;
    Color ink;
};

// Indexed by the same style number as the cases of BackPattern, so both must keep the same order.
constexpr std::array<BackColors, 13> kBackColors = {{
    {Hex(0xA3253A), Hex(0xD9525F)}, // red lattice
    {Hex(0x1F3A6B), Hex(0x3B67AE)}, // navy stripes
    {Hex(0x1D6B48), Hex(0x3D9A6D)}, // green dots
    {Hex(0x5B2E7A), Hex(0x8755B0)}, // purple checks
    {Hex(0x176B73), Hex(0x34A0A8)}, // teal frames
    {Hex(0xB8501A), Hex(0xE58645)}, // orange waves
    {Hex(0x2A2D34), Hex(0xC9A24A)}, // charcoal and gold hatching
    {Hex(0x7A1E2C), Hex(0xB34A58)}, // maroon scales
    {Hex(0x2D4FB3), Hex(0x6F8FE0)}, // royal blue rays
    {Hex(0x2F5233), Hex(0x6D9457)}, // forest chevrons
    {Hex(0x6B4226), Hex(0xA8774B)}, // brown rings
    {Hex(0xA12A6B), Hex(0xD65C9E)}, // magenta weave
    {Hex(0x3E5566), Hex(0x7C97AA)}, // slate pinstripes
}};

// The style must be below 13, since it indexes kBackColors unchecked.
void DrawBack(Canvas& cell, const Faces& faces, int style)
{
    const BackColors colors = kBackColors[static_cast<std::size_t>(style)];
    DrawCardShadow(cell);
    cell.Fill(Body(), pal::kCream);
    const Shape inner = Inset(Body(), 4.0f);
    cell.Fill(inner,
              [&](float x, float y)
              {
                  // The pattern's coverage serves as the mixing weight, so its edges blend
                  // smoothly from ground to ink.
                  const float t = Coverage(BackPattern(style, x, y));
                  // A gentle light from the top left on the whole back.
                  const float light = 0.12f * (1.0f - (x + y) / (kBodyX1 + kBodyY1));
                  return Lighter(Mix(colors.ground, colors.ink, t), light);
              });
    // Growing the inner shape by 0.5 puts this line just outside the pattern, on the cream border,
    // where it covers the pattern's soft edge.
    cell.Fill(Outline(Inset(inner, -0.5f), 0.6f), Darker(colors.ground, 0.25f));
    cell.Fill(Outline(Inset(Body(), 0.5f), 0.5f), pal::kCardEdge);
    // A small medallion in the middle.
    cell.Shadow(Circle(kCentreX, kCentreY, 11.0f), 0.0f, 1.0f, 3, WithAlpha(pal::kShadow, 0.5f));
    cell.Fill(Circle(kCentreX, kCentreY, 11.0f), pal::kCream);
    cell.Fill(Circle(kCentreX, kCentreY, 9.0f), colors.ground);
    // The four suits take turns over the styles, so style 12 has spades again.
    faces.smallSuit->DrawGlyphCentered(cell, kSuitGlyphs[static_cast<std::size_t>(style % 4)], kCentreX,
                                       kCentreY, Flat(pal::kCream));
}

// Draws only frames and an emblem, with no body, so a back placed under it stays visible between
// them. The gold frame covers the outer 3 pixels.
void DrawSpecialBackOverlay(Canvas& cell, const Faces& faces)
{
    cell.Fill(Outline(Inset(Body(), 1.5f), 1.5f), pal::kGold);
    cell.Fill(Outline(Inset(Body(), 4.5f), 0.6f), pal::kGoldLight);
    cell.Shadow(Circle(kCentreX, kCentreY, 16.0f), 0.0f, 1.5f, 4, WithAlpha(pal::kShadow, 0.6f));
    cell.Fill(Circle(kCentreX, kCentreY, 16.0f),
              RadialGradient(kCentreX - 4.0f, kCentreY - 5.0f, 20.0f, pal::kGoldLight, pal::kGoldDark));
    cell.Fill(Outline(Circle(kCentreX, kCentreY, 15.0f), 0.8f), Hex(0xFFF3C4));
    faces.emblem->DrawGlyphCentered(cell, U'\u2605', kCentreX, kCentreY, Flat(pal::kWhite));
}

void DrawHighlight(Canvas& cell)
{
    cell.Glow(Body(), 2.5f, 5, Hex(0xFFE45C));
    // Fills the whole card shape, 2 pixels larger than the body on each side. A card body placed
    // over it leaves just this rim and the glow around it showing.
    cell.Fill(Inset(Body(), -2.0f), Hex(0xFFEB85, 0.9f));
}

void DrawJokerFace(Canvas& cell, const Faces& faces)
{
    const Color purple = Hex(0x6B2FA3);
    const Paint star = RadialGradient(kCentreX, kCentreY - 6.0f, 26.0f, Hex(0xFFD94A), pal::kRed);
    // A copy of the star one pixel right and down acts as a shadow, so it must be drawn before the
    // star itself.
    faces.ace->DrawGlyphCentered(cell, U'\u2605', kCentreX + 1.0f, kCentreY - 3.0f,
                                 Flat(WithAlpha(pal::kShadow, 0.3f)));
    faces.ace->DrawGlyphCentered(cell, U'\u2605', kCentreX, kCentreY - 4.0f, star);
    faces.word->DrawTextCentered(cell, U"JOKER", kCentreX, 88.0f, Flat(purple));
    Canvas corner(L::kCellWidth, L::kCellHeight);
    faces.index->DrawTextCentered(corner, U"J", 14.5f, 18.0f, Flat(purple));
    faces.smallSuit->DrawGlyphCentered(corner, U'\u2605', 14.5f, 32.0f, Flat(pal::kRed));
    cell.Draw(corner, 0, 0);
    for (int y = 0; y < L::kCellHeight; ++y)
    {
        for (int x = 0; x < L::kCellWidth; ++x)
        {
            // Makes the same half turn as DrawIndex, but blends straight into the cell.
            const Color c = corner.At(L::kCellWidth - 1 - x, L::kCellHeight - 1 - y);
            if (c.a > 0.0f)
            {
                cell.Blend(x, y, c, 1.0f);
            }
        }
    }
}

void DrawBonusMark(Canvas& cell, const Faces& faces)
{
    // The badge's centre is 8 pixels in from the body's top-right corner and its radius is 10, so
    // it reaches 2 pixels past the top and right edges.
    const float x = kBodyX1 - 8.0f;
    const float y = kBodyY0 + 8.0f;
    cell.Shadow(Circle(x, y, 10.0f), 0.0f, 1.5f, 3, WithAlpha(pal::kShadow, 0.6f));
    cell.Fill(Circle(x, y, 10.0f), RadialGradient(x - 3.0f, y - 4.0f, 14.0f, Hex(0x8CF0A0), Hex(0x1C8A3C)));
    cell.Fill(Outline(Circle(x, y, 9.5f), 0.7f), pal::kWhite);
    faces.smallSuit->DrawGlyphCentered(cell, U'\u2605', x, y, Flat(pal::kWhite));
}

} // namespace

// Returns no canvas and sets error if a font cannot be opened; error is left untouched on success.
std::optional<Canvas> DrawCardSheet(SuitColors colors, std::string& error)
{
    Faces faces;
    faces.index = Typeface::Open("DejaVuSans-Bold.ttf", 17);
    faces.indexTen = Typeface::Open("DejaVuSansCondensed-Bold.ttf", 15);
    faces.smallSuit = Typeface::Open("DejaVuSans.ttf", 15);
    faces.pip = Typeface::Open("DejaVuSans.ttf", 19);
    faces.ace = Typeface::Open("DejaVuSans.ttf", 60);
    faces.court = Typeface::Open("DejaVuSans.ttf", 44);
    faces.emblem = Typeface::Open("DejaVuSans.ttf", 20);
    faces.word = Typeface::Open("DejaVuSans-Bold.ttf", 13);
    if (!faces.Ok())
    {
        error = "cannot open the DejaVu fonts for the card sheet";
        return std::nullopt;
    }
    Canvas sheet(L::kColumns * L::kCellWidth, L::kRows * L::kCellHeight);
    // Frames are numbered from left to right, then down, so the remainder gives the column and the
    // quotient the row. A frame number that is not drawn leaves its cell transparent.
    auto place = [&](int frame, const Canvas& cell)
    { sheet.Draw(cell, (frame % L::kColumns) * L::kCellWidth, (frame / L::kColumns) * L::kCellHeight); };
    // The first 52 frames run suit by suit with 13 ranks each: value 23 is suit 1, rank 10, the
    // jack of hearts.
    for (int value = 0; value < 52; ++value)
    {
        Canvas cell(L::kCellWidth, L::kCellHeight);
        DrawFace(cell, faces, value % 13, value / 13, colors);
        place(value, cell);
    }
    // The number of backs must not exceed the 13 entries of kBackColors.
    for (int back = 0; back < L::kBackCount; ++back)
    {
        Canvas cell(L::kCellWidth, L::kCellHeight);
        DrawBack(cell, faces, back);
        place(L::kFirstBack + back, cell);
    }
    struct Special
    {
        int frame;
        void (*draw)(Canvas&, const Faces&);
    };
    // Lambdas without captures convert to plain function pointers; here they adapt the functions
    // that need no fonts to the common signature.
    const Special specials[] = {
        {L::kPlainBase, [](Canvas& c, const Faces&) { DrawPlainBase(c); }},
        {L::kSpecialBase, [](Canvas& c, const Faces&) { DrawSpecialBase(c); }},
        {L::kSpecialBackOverlay, DrawSpecialBackOverlay},
        {L::kHighlight, [](Canvas& c, const Faces&) { DrawHighlight(c); }},
        {L::kJokerFace, DrawJokerFace},
        {L::kBonusMark, DrawBonusMark},
    };
    for (const Special& s : specials)
    {
        Canvas cell(L::kCellWidth, L::kCellHeight);
        s.draw(cell, faces);
        place(s.frame, cell);
    }
    return sheet;
}

} // namespace contentgen
