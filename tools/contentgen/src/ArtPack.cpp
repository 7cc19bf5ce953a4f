/*
 * Builds each picture from filled, shadowed and glowing shapes on a canvas and writes it as a PNG
 * under the resources directory. WritePackScreenArt holds a table that pairs a folder and file
 * name with a drawing function, then runs it row by row. The tiles and buttons are horizontal
 * strips of five equal frames in which the frame index picks the look; 0 and 3 come out alike.
 * PackStrip takes its landscape as a function and LevelStrip takes its colours and mark as a
 * LevelTheme, so another pack needs a scene, a theme and table rows. The drawings share only
 * constants, so their order is free.
 */
#include "contentgen/ScreenArt.h"

#include "ArtCommon.h"
#include "Palette.h"
#include "Scenery.h"
#include "contentgen/Canvas.h"
#include "contentgen/Generator.h"

#include <algorithm>
#include <cmath>
#include <functional>

// The pictures of the pack and level screens: one tile per pack (a small landscape in a
// gold frame, five button frames: normal, hover, pressed, focus, locked), the level button
// (five frames, the locked one greyed with a padlock), the results panel, the title ribbon
// and a table background for each pack's level screen.
namespace contentgen
{

namespace
{

namespace pal = palette;

using Scene = std::function<void(Canvas&, float x0, float y0, float x1, float y1)>;

// The rounded window a scene is painted in, filled with its sky: `zenith` at the top graded to
// `horizon` at `horizonAt` of the way down. Answers the window's shape, which clips the rest of
// the scene.
Shape SkyWindow(Canvas& c, float x0, float y0, float x1, float y1, Color zenith, float horizonAt,
                Color horizon)
{
    const Shape all = RoundRect(x0, y0, x1, y1, 10.0f);
    // The grade ends at the horizon and not at the window's bottom. For a window from y 14 to 172
    // with `horizonAt` 0.65 it runs from 14 to 116.7; the scenes paint hills, sea or peaks over
    // what lies lower.
    c.Fill(all, VerticalGradient(y0, zenith, y0 + (y1 - y0) * horizonAt, horizon));
    return all;
}

// Positions are fractions of the window, and later fills cover earlier ones, so the sky and sun
// come first and the front hill last. Each hill is the top of a circle centred below the window:
// the front one has its centre at 1.6 h and a radius of 0.85 h, so its crest stands at 0.75 h.
void MeadowScene(Canvas& c, float x0, float y0, float x1, float y1)
{
    const float w = x1 - x0;
    const float h = y1 - y0;
    const Shape all = SkyWindow(c, x0, y0, x1, y1, Hex(0x8FD3F4), 0.65f, Hex(0xDDF3FF));
    c.Fill(Intersect(all, Circle(x0 + w * 0.78f, y0 + h * 0.26f, h * 0.13f)), Hex(0xFFE27A));
    c.Glow(Intersect(all, Circle(x0 + w * 0.78f, y0 + h * 0.26f, h * 0.13f)), 3.0f, 6, Hex(0xFFF2B0, 0.6f));
    c.Fill(Intersect(all, Circle(x0 + w * 0.25f, y0 + h * 1.25f, h * 0.75f)), Hex(0x5FB45A));
    c.Fill(Intersect(all, Circle(x0 + w * 0.85f, y0 + h * 1.35f, h * 0.8f)), Hex(0x4C9E4A));
    c.Fill(Intersect(all, Circle(x0 + w * 0.5f, y0 + h * 1.6f, h * 0.85f)), Hex(0x3F8B3E));
    // A few flowers on the front hill.
    for (int i = 0; i < 9; ++i)
    {
        const float fx = x0 + w * (0.1f + 0.1f * static_cast<float>(i));
        // The sine moves the flowers between 0.81 h and 0.91 h without a random source, so the
        // picture is the same on each run.
        const float fy = y0 + h * (0.86f + 0.05f * std::sin(static_cast<float>(i) * 1.7f));
        c.Fill(Intersect(all, Circle(fx, fy, 2.6f)), i % 2 ? Hex(0xFFFFFF) : Hex(0xF7D04A));
    }
}

void HarbourScene(Canvas& c, float x0, float y0, float x1, float y1)
{
    const float w = x1 - x0;
    const float h = y1 - y0;
    const Shape all = SkyWindow(c, x0, y0, x1, y1, Hex(0xF7B47A), 0.6f, Hex(0xFCE3B8));
    c.Fill(Intersect(all, Circle(x0 + w * 0.3f, y0 + h * 0.55f, h * 0.16f)), Hex(0xFFF0C8));
    // The sea has to follow the sun. The sun reaches from 0.39 h to 0.71 h, and the sea, starting
    // at 0.58 h, hides its lower part. The two spare pixels at the sides and bottom leave the
    // outline to the window's rounded shape.
    const Shape sea = Intersect(all, RoundRect(x0 - 2.0f, y0 + h * 0.58f, x1 + 2.0f, y1 + 2.0f, 0.0f));
    c.Fill(sea, VerticalGradient(y0 + h * 0.58f, Hex(0x3C86B8), y1, Hex(0x1C4F7A)));
    for (int i = 0; i < 5; ++i)
    {
        const float wy = y0 + h * (0.66f + 0.07f * static_cast<float>(i));
        c.Fill(Intersect(all, Segment(x0 + w * (0.1f + 0.13f * static_cast<float>(i % 3)), wy,
                                      x0 + w * (0.3f + 0.13f * static_cast<float>(i % 3)), wy, 0.9f)),
               WithAlpha(pal::kWhite, 0.55f));
    }
    // The lighthouse on its rock.
    const float lx = x0 + w * 0.76f;
    c.Fill(Intersect(all, Circle(lx, y0 + h * 0.78f, h * 0.16f)), Hex(0x5B4636));
    // The tower, stripes, lamp and roof are not clipped to the window; they stay inside only
    // because `lx` is far enough from the right edge for the roof's 10 pixels to each side. Widths
    // are in pixels but heights are fractions of h, so a taller window stretches the lighthouse
    // without widening it.
    c.Fill(Polygon({lx - 9.0f, y0 + h * 0.68f, lx - 6.0f, y0 + h * 0.25f, lx + 6.0f, y0 + h * 0.25f, lx + 9.0f,
                    y0 + h * 0.68f}),
           pal::kWhite);
    for (int i = 0; i < 2; ++i)
    {
        const float by = y0 + h * (0.34f + 0.16f * static_cast<float>(i));
        c.Fill(Polygon({lx - 8.0f, by, lx + 8.0f, by, lx + 8.5f, by + 8.0f, lx - 8.5f, by + 8.0f}), pal::kRed);
    }
    c.Fill(RoundRect(lx - 8.0f, y0 + h * 0.17f, lx + 8.0f, y0 + h * 0.26f, 2.0f), Hex(0xFFE27A));
    c.Glow(RoundRect(lx - 8.0f, y0 + h * 0.17f, lx + 8.0f, y0 + h * 0.26f, 2.0f), 4.0f, 6, Hex(0xFFE27A, 0.7f));
    c.Fill(Polygon({lx - 10.0f, y0 + h * 0.17f, lx, y0 + h * 0.08f, lx + 10.0f, y0 + h * 0.17f}), pal::kRed);
}

void SummitScene(Canvas& c, float x0, float y0, float x1, float y1)
{
    const float w = x1 - x0;
    const float h = y1 - y0;
    const Shape all = SkyWindow(c, x0, y0, x1, y1, Hex(0x4B3F8C), 0.7f, Hex(0xF4B9A0));
    c.Fill(Intersect(all, Circle(x0 + w * 0.2f, y0 + h * 0.24f, h * 0.08f)), Hex(0xFFF4D8));
    // Three ranges, the far one palest; each peak carries snow.
    const struct
    {
        // `base` and `peak` are fractions of the height counted downwards, so the base is the
        // larger number; `left` and `right` are fractions of the width. Values below 0 or above 1
        // let a range run out of the window, where the clip cuts it. The rows go from far to near
        // because each covers the one before.
        float base;
        float peak;
        float left;
        float right;
        Color rock;
    } ranges[] = {{0.78f, 0.22f, 0.30f, 0.95f, Hex(0x8A7FB0)},
                  {0.88f, 0.34f, -0.05f, 0.55f, Hex(0x5E5488)},
                  {1.02f, 0.50f, 0.45f, 1.10f, Hex(0x3C355E)}};
    for (const auto& r : ranges)
    {
        const float top = (r.left + r.right) * 0.5f;
        const Shape mountain = Intersect(all, Polygon({x0 + w * r.left, y0 + h * r.base, x0 + w * top, y0 + h * r.peak,
                                                       x0 + w * r.right, y0 + h * r.base}));
        c.Fill(mountain, r.rock);
        // The cap takes the same 0.28 of the mountain's height and of its half width, which puts
        // its outer corners exactly on the slopes. For the far range that is 0.56 * 0.28 = 0.157
        // of h and 0.325 * 0.28 = 0.091 of w. The last two points, at 0.75 and 1.1 of the cap's
        // height, make its lower edge jagged.
        const float snow = (r.base - r.peak) * 0.28f;
        const float half = (r.right - r.left) * 0.5f * 0.28f;
        c.Fill(Intersect(mountain, Polygon({x0 + w * (top - half), y0 + h * (r.peak + snow), x0 + w * top,
                                            y0 + h * r.peak, x0 + w * (top + half), y0 + h * (r.peak + snow),
                                            x0 + w * (top + half * 0.4f), y0 + h * (r.peak + snow * 0.75f),
                                            x0 + w * (top - half * 0.3f), y0 + h * (r.peak + snow * 1.1f)})),
               Hex(0xF4F6FF));
    }
}

// `size` scales every part, and (cx, cy) is a point in the upper part of the body, not the middle
// of the whole lock. The lock reaches about 0.62 of the size above that point and 0.5 below it:
// with size 56 at y 76 it spans roughly 41 to 104.
void Padlock(Canvas& c, float cx, float cy, float size)
{
    const float s = size;
    const Shape shackle = Outline(RoundRect(cx - s * 0.28f, cy - s * 0.62f, cx + s * 0.28f, cy + s * 0.1f, s * 0.28f),
                                  s * 0.07f);
    const Shape body = RoundRect(cx - s * 0.42f, cy - s * 0.15f, cx + s * 0.42f, cy + s * 0.5f, s * 0.1f);
    // Both parts cast one shadow together, so the body throws none on the shackle. The shackle is
    // a closed ring whose lower end reaches into the body, so the body must be filled after it to
    // hide that end.
    c.Shadow(Union(shackle, body), 0.0f, 2.0f, 4, WithAlpha(pal::kShadow, 0.7f));
    c.Fill(shackle, Hex(0xB9C0C8));
    c.Fill(body, VerticalGradient(cy - s * 0.15f, pal::kGoldLight, cy + s * 0.5f, pal::kGoldDark));
    c.Fill(Outline(body, 1.0f), pal::kBrownDark);
    c.Fill(Union(Circle(cx, cy + s * 0.1f, s * 0.08f),
                 RoundRect(cx - s * 0.03f, cy + s * 0.1f, cx + s * 0.03f, cy + s * 0.32f, 1.0f)),
           pal::kBrownDark);
}

// Greys every pixel of a canvas towards its own grey and darkens it a little.
Canvas Dimmed(const Canvas& src, float grey, float dark)
{
    Canvas out(src.Width(), src.Height());
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x)
        {
            // Fully transparent pixels are skipped, so the empty margin around the tile stays
            // empty.
            const Color p = src.At(x, y);
            if (p.a > 0.0f)
                out.Blend(x, y, Darker(Greyed(p, grey), dark), 1.0f);
        }
    return out;
}

// A 260 x 190 tile: the scene in a gold frame. Frames: normal, hover (glow), pressed, focus
// (same as normal), locked (grey with a padlock).
Canvas PackStrip(const Scene& scene)
{
    constexpr int kW = 260;
    constexpr int kH = 190;
    const float w = static_cast<float>(kW);
    const float h = static_cast<float>(kH);
    // The tile is painted once and reused by all five frames, so the scene function runs only once
    // per strip.
    Canvas tile(kW, kH);
    const Shape frame = art::DrawRaisedRect(tile, {8.0f, 6.0f, 10.0f}, 14.0f, {3.0f, 5, 0.7f},
                                            pal::kGoldLight, pal::kGoldDark);
    tile.Fill(Outline(frame, 0.8f), pal::kBrownDark);
    // The scene gets a window of 228 x 158 pixels. These four edges and the radius of 10 in
    // SkyWindow must agree with the outline drawn next, or the line will not follow the picture's
    // edge.
    scene(tile, 16.0f, 14.0f, w - 16.0f, h - 18.0f);
    tile.Fill(Outline(RoundRect(16.0f, 14.0f, w - 16.0f, h - 18.0f, 10.0f), 0.8f), WithAlpha(pal::kBrownDark, 0.8f));
    // A cream band at the bottom of the picture for the score text.
    tile.Fill(RoundRect(w * 0.5f - 56.0f, h - 44.0f, w * 0.5f + 56.0f, h - 20.0f, 11.0f), Hex(0xFFFCF4, 0.88f));

    Canvas strip(kW * 5, kH);
    for (int f = 0; f < 5; ++f)
    {
        // Each frame is drawn on a canvas of its own before it goes into the strip, so a glow or
        // shadow is cut at the frame's border and cannot reach its neighbour.
        Canvas c(kW, kH);
        if (f == 1)
        {
            // The glow lies under the tile and shows in the margin around the gold frame; the thin
            // white wash comes after the tile to brighten it.
            c.Glow(frame, 2.0f, 6, Hex(0xFFF2B0, 0.9f));
            c.Draw(tile, 0, 0);
            c.Fill(Inset(frame, 1.0f), WithAlpha(pal::kWhite, 0.12f));
        }
        else if (f == 2)
        {
            c.Draw(Dimmed(tile, 0.0f, 0.12f), 0, 1);
        }
        else if (f == 4)
        {
            c.Draw(Dimmed(tile, 0.85f, 0.25f), 0, 0);
            Padlock(c, w * 0.5f, h * 0.4f, 56.0f);
        }
        else
        {
            c.Draw(tile, 0, 0);
        }
        strip.Draw(c, f * kW, 0);
    }
    return strip;
}

// The colours and corner mark that make a pack's level buttons its own.
struct LevelTheme
{
    Color rim;
    Color rimLight;
    Color mark;
    // Gives the mark as a shape around a centre; LevelStrip picks the fill colour, so one mark
    // serves both the coloured and the grey frames.
    std::function<Shape(float cx, float cy, float size)> emblem;
};

Shape FlowerMark(float cx, float cy, float s)
{
    Shape petals = Circle(cx, cy, s * 0.3f);
    for (int i = 0; i < 5; ++i)
    {
        // 1.2566 radians is a fifth of a turn. Neighbouring petals have their centres 0.59 s apart
        // and radii of 0.32 s, so they overlap and the union leaves no gaps.
        const float a = static_cast<float>(i) * 1.2566f;
        petals = Union(petals, Circle(cx + std::cos(a) * s * 0.5f, cy + std::sin(a) * s * 0.5f, s * 0.32f));
    }
    return petals;
}

Shape WaveMark(float cx, float cy, float s)
{
    return Union(Segment(cx - s, cy - s * 0.3f, cx + s, cy - s * 0.3f, s * 0.22f),
                 Segment(cx - s * 0.7f, cy + s * 0.35f, cx + s * 0.7f, cy + s * 0.35f, s * 0.22f));
}

Shape PeakMark(float cx, float cy, float s)
{
    return Polygon({cx - s, cy + s * 0.6f, cx - s * 0.2f, cy - s * 0.7f, cx + s * 0.15f, cy - s * 0.1f,
                    cx + s * 0.45f, cy - s * 0.45f, cx + s, cy + s * 0.6f});
}

const LevelTheme kMeadowLevels{Hex(0x4FA64A), Hex(0x9FE08A), Hex(0xE0A12A), &FlowerMark};
const LevelTheme kHarbourLevels{Hex(0x2F7FB8), Hex(0x8CCBF0), Hex(0x2F7FB8), &WaveMark};
const LevelTheme kSummitLevels{Hex(0x7A6AB8), Hex(0xC9BEF0), Hex(0x5E5488), &PeakMark};

// A 110 x 110 level button of a pack: a cream card with the pack's rim and its mark in the
// corner; the locked frame is grey with a padlock in place of the number.
Canvas LevelStrip(const LevelTheme& theme)
{
    constexpr int kS = 110;
    const float s = static_cast<float>(kS);
    Canvas strip(kS * 5, kS);
    for (int f = 0; f < 5; ++f)
    {
        Canvas c(kS, kS);
        // A pressed button sinks by 1.5 pixels while its shadow offset drops from 3 to 1.5, so the
        // shadow stays where it was: 6 + 3 and 7.5 + 1.5 both put its top at 9. The mark has to
        // take the same offset to move with the card.
        const float press = f == 2 ? 1.5f : 0.0f;
        const Shape body = RoundRect(8.0f, 6.0f + press, s - 8.0f, s - 10.0f + press, 16.0f);
        Color top = pal::kCream;
        Color bottom = pal::kCreamShade;
        Color rim = theme.rim;
        if (f == 1)
        {
            c.Glow(body, 2.0f, 6, Hex(0xFFF2B0, 0.9f));
            top = Hex(0xFFFFFF);
            rim = theme.rimLight;
        }
        else if (f == 2)
        {
            top = pal::kCreamShade;
            bottom = pal::kParchmentShade;
        }
        else if (f == 4)
        {
            top = Greyed(Darker(top, 0.25f), 0.9f);
            bottom = Greyed(Darker(bottom, 0.3f), 0.9f);
            rim = Greyed(rim, 0.85f);
        }
        c.Shadow(body, 0.0f, f == 2 ? 1.5f : 3.0f, 4, WithAlpha(pal::kShadow, 0.6f));
        c.Fill(body, VerticalGradient(6.0f, top, s - 10.0f, bottom));
        c.Fill(Outline(Inset(body, 1.5f), 2.6f), rim);
        c.Fill(Outline(body, 0.7f), f == 4 ? Hex(0x555555) : pal::kBrownDark);
        c.Fill(theme.emblem(s - 25.0f, 23.0f + press, 7.0f), WithAlpha(f == 4 ? Hex(0x777777) : theme.mark, 0.55f));
        if (f == 4)
            Padlock(c, s * 0.5f, s * 0.36f, 34.0f);
        strip.Draw(c, f * kS, 0);
    }
    return strip;
}

// The parchment panel behind the results table: a heading band, a line under the column
// names and one under each of a pack's ten rows, and room for the total.
Canvas ScorePanel()
{
    constexpr int kW = 300;
    constexpr int kH = 500;
    constexpr int kRows = 10;
    const float w = static_cast<float>(kW);
    Canvas c(kW, kH);
    const Shape body = art::DrawRaisedRect(c, {8.0f, 6.0f, 10.0f}, 18.0f, {4.0f, 6, 0.7f}, pal::kParchment,
                                           pal::kParchmentShade);
    c.Fill(Outline(Inset(body, 4.0f), 1.5f), WithAlpha(pal::kGoldDark, 0.8f));
    c.Fill(Outline(body, 1.0f), pal::kBrownDark);
    c.Fill(RoundRect(20.0f, 18.0f, w - 20.0f, 62.0f, 10.0f),
           VerticalGradient(18.0f, Hex(0x2E8A5E), 62.0f, Hex(0x1B5E3C)));
    for (int i = 0; i <= kRows; ++i)
    {
        const float y = 88.0f + 34.0f * static_cast<float>(i);
        c.Fill(Segment(30.0f, y, w - 30.0f, y, i == 0 ? 0.9f : 0.6f), WithAlpha(pal::kBrown, i == 0 ? 0.45f : 0.25f));
    }
    return c;
}

// The ribbon that carries a screen's title.
Canvas TitleRibbon()
{
    constexpr int kW = 520;
    constexpr int kH = 86;
    const float w = static_cast<float>(kW);
    const float h = static_cast<float>(kH);
    Canvas c(kW, kH);
    // Both tails reach 26 pixels under the band, which starts at x 44 while they end at 70. The
    // band is drawn later, hiding those inner ends and dropping its shadow on the tails. The notch
    // at y 47 is halfway between 24 and 70.
    const Shape tails = Union(Polygon({6.0f, 24.0f, 70.0f, 24.0f, 70.0f, 70.0f, 6.0f, 70.0f, 26.0f, 47.0f}),
                              Polygon({w - 6.0f, 24.0f, w - 70.0f, 24.0f, w - 70.0f, 70.0f, w - 6.0f, 70.0f,
                                       w - 26.0f, 47.0f}));
    c.Shadow(tails, 0.0f, 3.0f, 4, WithAlpha(pal::kShadow, 0.6f));
    c.Fill(tails, VerticalGradient(24.0f, Hex(0xA51E2E), 70.0f, Hex(0x6E1019)));
    const Shape band = RoundRect(44.0f, 10.0f, w - 44.0f, h - 18.0f, 8.0f);
    c.Shadow(band, 0.0f, 3.0f, 5, WithAlpha(pal::kShadow, 0.7f));
    c.Fill(band, VerticalGradient(10.0f, Hex(0xE04050), h - 18.0f, Hex(0xA01C2C)));
    c.Fill(Intersect(Inset(band, 2.0f), RoundRect(0.0f, 0.0f, w, h * 0.42f, 0.0f)), WithAlpha(pal::kWhite, 0.18f));
    c.Fill(Outline(Inset(band, 5.0f), 1.0f), WithAlpha(pal::kGoldLight, 0.9f));
    c.Fill(Outline(band, 0.8f), Hex(0x4E0A12));
    return c;
}

} // namespace

bool WritePackScreenArt(const std::string& resourcesDir, std::vector<std::string>& written, std::string& error)
{
    const struct
    {
        const char* folder;
        const char* name;
        // A function and not a finished canvas, so a picture is drawn only when its row is
        // reached. After a failed write the remaining rows are neither drawn nor written.
        std::function<Canvas()> draw;
    } pictures[] = {
        {kGuiFolder, "pack_tile_meadow.png", [] { return PackStrip(&MeadowScene); }},
        {kGuiFolder, "pack_tile_harbour.png", [] { return PackStrip(&HarbourScene); }},
        {kGuiFolder, "pack_tile_summit.png", [] { return PackStrip(&SummitScene); }},
        {kGuiFolder, "level_button_meadow.png", [] { return LevelStrip(kMeadowLevels); }},
        {kGuiFolder, "level_button_harbour.png", [] { return LevelStrip(kHarbourLevels); }},
        {kGuiFolder, "level_button_summit.png", [] { return LevelStrip(kSummitLevels); }},
        {kGuiFolder, "levels_score_panel.png", [] { return ScorePanel(); }},
        {kGuiFolder, "screen_title_ribbon.png", [] { return TitleRibbon(); }},
        {kTitleFolder, "levels_background_meadow.png",
         [] { return scenery::Felt(1024, 768, Hex(0x3C9A5C), Hex(0x123F22), 21u, false); }},
        {kTitleFolder, "levels_background_harbour.png",
         [] { return scenery::Felt(1024, 768, Hex(0x2F7FA0), Hex(0x0E2F45), 22u, true); }},
        {kTitleFolder, "levels_background_summit.png",
         [] { return scenery::Felt(1024, 768, Hex(0x6A5C94), Hex(0x211A38), 23u, true); }},
    };
    art::Writer out(resourcesDir, written, error);
    for (const auto& picture : pictures)
        if (!out.Write(picture.folder, picture.name, picture.draw()))
            return false;
    return true;
}

} // namespace contentgen
