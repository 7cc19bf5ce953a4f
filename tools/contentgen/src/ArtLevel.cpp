/*
 * Draws the pictures shown while a level is played and saves them as PNG files. Small builders
 * turn numbers into shapes (stars, ring bands, arrow heads), icon functions combine those into
 * symbols, and each picture function paints its layers from back to front on a new canvas that it
 * returns. Animated pictures and buttons are horizontal strips whose frames are drawn on separate
 * canvases and then copied side by side. WriteLevelScreenArt builds the whole table of pictures
 * first and then writes them in order, stopping at the first failure.
 */
#include "contentgen/ScreenArt.h"

#include "ArtCommon.h"
#include "Palette.h"
#include "contentgen/Canvas.h"
#include "contentgen/Generator.h"
#include "contentgen/Typeface.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// The pictures of a level being played: the heads-up display's bar, plaques, icons, tool
// buttons, multiplier gauge, flashes and bowling frame, and the pictures of the score pop-up
// and the finish panel. Every name starts with "hud_" or "level_", so bare names stay unique
// among the mounted folders.
namespace contentgen
{

namespace
{

namespace pal = palette;

constexpr float kPi = 3.14159265f;

// Lays out twice `points` corners, alternating between the two radii, a half step of pi / points
// apart. The first corner is an outer one pointing straight up, since y grows downwards; with 5
// points the next, inner one follows 36 degrees clockwise. `turn` rotates the whole star
// clockwise.
Shape Star(float cx, float cy, float outer, float inner, int points, float turn = 0.0f)
{
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i)
    {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = -kPi * 0.5f + turn + kPi * static_cast<float>(i) / static_cast<float>(points);
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
    return Polygon(xy);
}

// An arc band of a ring from angle a0 to a1 (radians, 0 pointing right, clockwise on screen),
// as a polygon of short steps.
Shape Arc(float cx, float cy, float radius, float halfWidth, float a0, float a1)
{
    std::vector<float> xy;
    // At least two steps keep even a tiny arc a real outline. The division is cut to a whole
    // number, so a full circle gets 78 steps of slightly more than 0.08 radians.
    const int steps = std::max(2, static_cast<int>(std::fabs(a1 - a0) / 0.08f));
    for (int i = 0; i <= steps; ++i)
    {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        xy.push_back(cx + (radius + halfWidth) * std::cos(a));
        xy.push_back(cy + (radius + halfWidth) * std::sin(a));
    }
    // The inner edge runs backwards from a1 to a0, so the outline closes around the band instead
    // of crossing itself.
    for (int i = steps; i >= 0; --i)
    {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        xy.push_back(cx + (radius - halfWidth) * std::cos(a));
        xy.push_back(cy + (radius - halfWidth) * std::sin(a));
    }
    return Polygon(xy);
}

// An arrow head at (x, y) pointing along angle a.
Shape ArrowHead(float x, float y, float a, float size)
{
    // The given point lies inside the head, not at its tip: with size 10 the tip is 3.5 ahead of
    // it, the base 10 behind, and the base corners 7.5 to either side. That lets the head cover
    // the end of an arc that stops at (x, y).
    const float bx = x - std::cos(a) * size;
    const float by = y - std::sin(a) * size;
    const float nx = -std::sin(a) * size * 0.75f;
    const float ny = std::cos(a) * size * 0.75f;
    return Polygon(
        {x + std::cos(a) * size * 0.35f, y + std::sin(a) * size * 0.35f, bx + nx, by + ny, bx - nx, by - ny});
}

// ---- icons ----------------------------------------------------------------------

using Icon = std::function<void(Canvas&, float cx, float cy, float size, Color ink, bool dim)>;

// Expects a whole symbol as one shape. Drawing its parts one by one would let the shadow of a
// later part fall on an earlier one.
void DropShadowed(Canvas& c, const Shape& shape, Color ink)
{
    c.Shadow(shape, 0.0f, 1.5f, 2, WithAlpha(pal::kShadow, 0.7f));
    c.Fill(shape, ink);
}

// A small card with a star: the joker.
void JokerIcon(Canvas& c, float cx, float cy, float s, Color ink, bool dim)
{
    // The card is 0.42 by 0.56 of the icon size, a 3 to 4 ratio. Here `ink` colours the card face,
    // so the stars on it need colours of their own.
    const float w = s * 0.42f;
    const float h = s * 0.56f;
    const Shape card = RoundRect(cx - w * 0.5f, cy - h * 0.5f, cx + w * 0.5f, cy + h * 0.5f, s * 0.07f);
    c.Shadow(card, 0.0f, 1.5f, 2, WithAlpha(pal::kShadow, 0.7f));
    c.Fill(card, ink);
    // These colours do not come from `ink`, so `dim` has to turn them grey for the disabled frame.
    // Icons drawn wholly in `ink` can ignore the flag.
    c.Fill(Star(cx, cy + s * 0.01f, s * 0.17f, s * 0.075f, 5), dim ? Hex(0x9A9A9A) : pal::kRed);
    c.Fill(Star(cx - w * 0.3f, cy - h * 0.33f, s * 0.05f, s * 0.022f, 5),
           dim ? Hex(0x9A9A9A) : pal::kGoldDark);
    c.Fill(Star(cx + w * 0.3f, cy + h * 0.33f, s * 0.05f, s * 0.022f, 5),
           dim ? Hex(0x9A9A9A) : pal::kGoldDark);
}

// Two arrows swapping places: the shuffle.
void ShuffleIcon(Canvas& c, float cx, float cy, float s, Color ink, bool)
{
    const float r = s * 0.22f;
    const float band = s * 0.045f;
    // Angles between pi and 2 pi lie above the centre on screen. The head sits where the arc ends
    // and points a quarter turn further on, which is the clockwise tangent there.
    const Shape upper = Union(Arc(cx, cy, r, band, kPi * 1.05f, kPi * 1.85f),
                              ArrowHead(cx + r * std::cos(kPi * 1.85f), cy + r * std::sin(kPi * 1.85f),
                                        kPi * 1.85f + kPi * 0.5f, s * 0.14f));
    // The same arc and head half a turn on: 1.05 pi becomes 0.05 pi and 1.85 pi becomes 0.85 pi.
    // The gaps of 0.2 pi between the arcs leave room for the heads, so both arcs should change
    // together.
    const Shape lower = Union(Arc(cx, cy, r, band, kPi * 0.05f, kPi * 0.85f),
                              ArrowHead(cx + r * std::cos(kPi * 0.85f), cy + r * std::sin(kPi * 0.85f),
                                        kPi * 0.85f + kPi * 0.5f, s * 0.14f));
    DropShadowed(c, Union(upper, lower), ink);
}

// An arrow turning back: the undo.
void UndoIcon(Canvas& c, float cx, float cy, float s, Color ink, bool)
{
    const float r = s * 0.2f;
    const float band = s * 0.05f;
    const float a0 = -kPi * 0.95f;
    const float a1 = kPi * 0.55f;
    const Shape arc = Arc(cx + s * 0.02f, cy + s * 0.03f, r, band, a0, a1);
    // The head sits at the start of the arc, so its direction is a quarter turn back rather than
    // forward: on the left of the ring it points down, anticlockwise. It repeats the small offset
    // of the arc's centre, without which it would come loose from the band.
    const Shape head = ArrowHead(cx + s * 0.02f + r * std::cos(a0), cy + s * 0.03f + r * std::sin(a0),
                                 a0 - kPi * 0.5f, s * 0.16f);
    DropShadowed(c, Union(arc, head), ink);
}

void PauseIcon(Canvas& c, float cx, float cy, float s, Color ink, bool)
{
    // Each bar runs from 0.5 to 1.7 times `w` away from the centre. At size 100 that makes two
    // bars 12 wide and 44 high with a gap of 10.
    const float w = s * 0.1f;
    const float h = s * 0.22f;
    const Shape bars = Union(RoundRect(cx - w * 1.7f, cy - h, cx - w * 0.5f, cy + h, w * 0.35f),
                             RoundRect(cx + w * 0.5f, cy - h, cx + w * 1.7f, cy + h, w * 0.35f));
    DropShadowed(c, bars, ink);
}

// A card back with an arrow onto it: deal from the stock.
void DealIcon(Canvas& c, float cx, float cy, float s, Color ink, bool dim)
{
    const float w = s * 0.34f;
    const float h = s * 0.46f;
    const float x = cx - s * 0.06f;
    const float y = cy + s * 0.04f;
    // The rear card is the front one moved right by 0.07 and up by 0.05 of the size. The pair
    // starts left of and below the centre to make up for that.
    const Shape back = RoundRect(x - w * 0.5f + s * 0.07f, y - h * 0.5f - s * 0.05f, x + w * 0.5f + s * 0.07f,
                                 y + h * 0.5f - s * 0.05f, s * 0.05f);
    const Shape front = RoundRect(x - w * 0.5f, y - h * 0.5f, x + w * 0.5f, y + h * 0.5f, s * 0.05f);
    // Each card gets its shadow just before its fill, so the front card's shadow falls on the rear
    // card and separates the two.
    c.Shadow(back, 0.0f, 1.5f, 2, WithAlpha(pal::kShadow, 0.6f));
    c.Fill(back, Darker(ink, 0.15f));
    c.Shadow(front, 0.0f, 1.5f, 2, WithAlpha(pal::kShadow, 0.6f));
    c.Fill(front, ink);
    // The field inside the card's margin is blue, or grey when dimmed; the frame and the plus sign
    // over it use `ink`.
    const Color red = dim ? Hex(0xA0A0A0) : Hex(0x2F6FB3);
    c.Fill(Inset(front, s * 0.035f), red);
    c.Fill(Outline(Inset(front, s * 0.07f), 0.6f), WithAlpha(ink, 0.6f));
    const Shape plus = Union(Segment(x, y - s * 0.09f, x, y + s * 0.09f, s * 0.03f),
                             Segment(x - s * 0.09f, y, x + s * 0.09f, y, s * 0.03f));
    c.Fill(plus, ink);
}

// A flag on its pole: the level ends.
void FinishIcon(Canvas& c, float cx, float cy, float s, Color ink, bool)
{
    const float pole = cx - s * 0.2f;
    // The triangle's upright side lies on the centre line of the pole, so the two overlap and
    // merge into one silhouette.
    const Shape flag = Union(Segment(pole, cy - s * 0.32f, pole, cy + s * 0.34f, s * 0.035f),
                             Polygon({pole, cy - s * 0.32f, cx + s * 0.3f, cy - s * 0.2f, pole, cy - s * 0.06f}));
    DropShadowed(c, flag, ink);
}

// The place of the stock when it is empty: a faint card outline on the table.
Canvas StockSpot(int w, int h)
{
    Canvas c(w, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const Shape place = RoundRect(2.0f, 2.0f, fw - 2.0f, fh - 2.0f, 8.0f);
    // Both layers are partly see-through, so the table still shows inside the outline.
    c.Fill(place, WithAlpha(pal::kFeltDark, 0.45f));
    c.Fill(Outline(place, 1.6f), WithAlpha(pal::kCream, 0.55f));
    return c;
}

// The sign an empty stock shows of what its next click does.
Canvas StockSign(int size, const Icon& icon)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    // The icons leave a wide margin within their nominal size, which suits a button face but not a
    // bare sign. Passing 1.6 times the picture's size makes up for it: at 48 pixels the shuffle's
    // ring reaches about 20 pixels from the centre instead of 13.
    icon(c, s * 0.5f, s * 0.5f, s * 1.6f, pal::kCream, false);
    return c;
}

// ---- buttons --------------------------------------------------------------------

using art::ButtonStyle;

// Top, bottom and edge colours of two button styles used only for this screen's strips.
constexpr ButtonStyle kPurple{Hex(0xC59AF0), Hex(0x7A44B8), Hex(0x43246B)};
// A whole button style, not to be confused with the single colour pal::kRed that the icons and
// pins use.
constexpr ButtonStyle kRed{Hex(0xF59A8C), Hex(0xC2402F), Hex(0x6E1F16)};

// A round button strip of five frames: normal, hover, pressed, focused (never shown), disabled.
Canvas RoundButtonStrip(int size, ButtonStyle style, const Icon& icon)
{
    Canvas strip(size * 5, size);
    const float s = static_cast<float>(size);
    for (int frame = 0; frame < 5; ++frame)
    {
        // A canvas for each frame keeps blurred shadows from spilling into the neighbouring frame
        // of the strip.
        Canvas c(size, size);
        // The pressed frame moves the body, the gloss and the icon down by the same 1.5 pixels,
        // while its shadow gets shorter and tighter, so the button seems to sink. Anything added
        // to the face should move by `press` too.
        const float press = frame == 2 ? 1.5f : 0.0f;
        // The 5 pixels around the body hold its shadow and the focus ring. A 76 pixel button has a
        // radius of 33, and its icon gets s - 10 = 66, the body's diameter.
        const float r = s * 0.5f - 5.0f;
        const Shape body = Circle(s * 0.5f, s * 0.5f - 1.0f + press, r);
        const ButtonStyle b = art::FrameStyle(style, frame);
        c.Shadow(body, 0.0f, frame == 2 ? 1.0f : 3.0f, frame == 2 ? 2 : 4, WithAlpha(pal::kShadow, 0.6f));
        // A gold rim around the coloured face.
        c.Fill(body, VerticalGradient(4.0f, frame == 4 ? Hex(0xD8D4CC) : pal::kGoldLight, s - 4.0f,
                                      frame == 4 ? Hex(0x8C8880) : pal::kGoldDark));
        // The face covers all but the outer 3.5 pixels of the gold fill, and what stays visible is
        // the rim.
        const Shape face = Inset(body, 3.5f);
        c.Fill(face, VerticalGradient(8.0f, b.top, s - 8.0f, b.bottom));
        c.Fill(Intersect(Inset(face, 2.0f), RoundRect(0.0f, 0.0f, s, s * 0.48f + press, 0.0f)),
               WithAlpha(pal::kWhite, frame == 4 ? 0.1f : 0.3f));
        c.Fill(Outline(Inset(face, 0.5f), 0.7f), b.edge);
        // The negative inset grows the body, placing the ring outside the gold rim where it hides
        // nothing.
        if (frame == 3)
        {
            c.Fill(Outline(Inset(body, -1.5f), 1.0f), WithAlpha(pal::kWhite, 0.9f));
        }
        // The last argument tells the icon it is disabled, so that parts not drawn in the ink
        // colour turn grey as well.
        icon(c, s * 0.5f, s * 0.5f - 1.0f + press, s - 10.0f, frame == 4 ? Hex(0xEDEDED) : pal::kWhite,
             frame == 4);
        strip.Draw(c, frame * size, 0);
    }
    return strip;
}

// ---- bar and plaques ------------------------------------------------------------

// The top bar: a deep green band with a gold rule along its lower edge and a soft shadow
// below, the rest of the picture see-through.
Canvas TopBar(int w, int h, int band)
{
    Canvas c(w, h);
    const float fw = static_cast<float>(w);
    const float fb = static_cast<float>(band);
    // The band runs 40 pixels past the top and both sides, so only its lower edge falls inside the
    // picture and no shading from the other edges shows.
    const Shape body = RoundRect(-40.0f, -40.0f, fw + 40.0f, fb, 0.0f);
    c.Shadow(body, 0.0f, 3.0f, 7, WithAlpha(pal::kShadow, 0.8f));
    c.Fill(body, VerticalGradient(0.0f, Hex(0x0F3A26, 0.96f), fb, Hex(0x1C5A3B, 0.94f)));
    c.Fill(RoundRect(-10.0f, 2.0f, fw + 10.0f, fb * 0.42f, 0.0f), WithAlpha(pal::kWhite, 0.05f));
    // With a band of 84 the gold rule covers y from 80 to 83, leaving one row of green below it.
    // The rest of a picture 100 high is room for the shadow.
    c.Fill(RoundRect(-10.0f, fb - 4.0f, fw + 10.0f, fb - 1.0f, 0.0f),
           VerticalGradient(fb - 4.0f, pal::kGoldLight, fb - 1.0f, pal::kGoldDark));
    return c;
}

// A dark inset plaque that values sit on.
Canvas Plaque(int w, int h)
{
    Canvas c(w, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // The radius is half the body's height, which makes the ends half circles: a plaque 48 high
    // has a body of 44 and a radius of 22.
    const Shape body = RoundRect(2.0f, 2.0f, fw - 2.0f, fh - 2.0f, fh * 0.5f - 2.0f);
    c.Fill(body, VerticalGradient(2.0f, Hex(0x06180F, 0.75f), fh - 2.0f, Hex(0x0C2A1B, 0.65f)));
    // The surround reaches beyond the picture, so everything around the plaque's body casts shade
    // into it, including the area past its rounded ends.
    art::InnerShadow(c, body, RoundRect(-20.0f, -20.0f, fw + 20.0f, fh + 20.0f, 0.0f), 3,
                     Hex(0x000000, 0.6f));
    c.Fill(Outline(Inset(body, 0.6f), 0.6f), WithAlpha(pal::kGold, 0.55f));
    return c;
}

// The tray the tool buttons stand on, down the left edge of the board.
Canvas Tray(int w, int h)
{
    Canvas c(w, h);
    // The lower inset is larger than the upper one because the shadow falls downwards and needs
    // the room.
    const Shape body = art::DrawRaisedRect(c, {8.0f, 6.0f, 8.0f}, 26.0f, {3.0f, 7, 0.7f}, Hex(0x174A31, 0.9f),
                                           Hex(0x0D301F, 0.92f));
    c.Fill(Outline(Inset(body, 1.2f), 1.2f), pal::kGoldDark);
    c.Fill(Outline(Inset(body, 3.5f), 0.5f), WithAlpha(pal::kGoldLight, 0.6f));
    return c;
}

// Layers a rim, an inset face, a star and a glint. Most sizes scale with the picture: at 40 pixels
// the rim has a radius of 17 and the face, inset by 4.8, one of 12.2.
Canvas Coin(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    const Shape rim = art::DrawRaisedDisc(c, 3.0f, {1.5f, 2, 0.7f},
                                          VerticalGradient(3.0f, pal::kGoldLight, s - 3.0f, pal::kGoldDark));
    const Shape face = Inset(rim, s * 0.12f);
    c.Fill(face, VerticalGradient(3.0f, pal::kGold, s - 3.0f, Hex(0xD99A2B)));
    c.Fill(Outline(face, 0.6f), Hex(0x9A6A16));
    c.Fill(Star(s * 0.5f, s * 0.52f, s * 0.2f, s * 0.09f, 5), pal::kGoldLight);
    c.Fill(Outline(Star(s * 0.5f, s * 0.52f, s * 0.2f, s * 0.09f, 5), 0.5f), Hex(0x9A6A16));
    c.Fill(Circle(s * 0.36f, s * 0.32f, s * 0.08f), WithAlpha(pal::kWhite, 0.5f));
    return c;
}

// A small upright card with a gold star: the goal cards.
Canvas GoalCard(int w, int h)
{
    Canvas c(w, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const Shape card =
        art::DrawRaisedRect(c, {3.0f, 2.0f, 4.0f}, 5.0f, {1.5f, 2, 0.7f}, pal::kCream, pal::kCreamShade);
    c.Fill(Outline(Inset(card, 0.6f), 0.6f), pal::kCardEdge);
    c.Fill(Outline(Inset(card, 3.0f), 0.8f), WithAlpha(pal::kGold, 0.9f));
    // The star is centred slightly above the picture's middle because the card is: at a height of
    // 46 the card spans 2 to 42, and 0.47 of 46 is about 21.6. Its radius depends on the width
    // alone, which keeps it regular.
    const Shape star = Star(fw * 0.5f, fh * 0.47f, fw * 0.3f, fw * 0.13f, 5);
    c.Glow(star, 1.0f, 3, WithAlpha(pal::kGoldLight, 0.7f));
    c.Fill(star, VerticalGradient(fh * 0.25f, pal::kGoldLight, fh * 0.7f, pal::kGoldDark));
    return c;
}

// A white disc with a smaller red one over it, so 2 pixels of white stay as a rim: at size 30 the
// radii are 13 and 11.
Canvas Badge(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    const Shape dot = art::DrawRaisedDisc(c, 2.0f, {1.0f, 2, 0.7f}, Flat(pal::kWhite));
    c.Fill(Inset(dot, 2.0f), VerticalGradient(2.0f, Hex(0xE8513F), s - 2.0f, Hex(0xA8261A)));
    c.Fill(Circle(s * 0.4f, s * 0.34f, s * 0.14f), WithAlpha(pal::kWhite, 0.3f));
    return c;
}

// The multiplier gauge: a ring that fills clockwise from the top, one frame per tenth.
Canvas Gauge(int size, int frames)
{
    Canvas strip(size * frames, size);
    const float s = static_cast<float>(size);
    const float cx = s * 0.5f;
    const float cy = s * 0.5f;
    const float r = s * 0.5f - 7.0f;
    for (int f = 0; f < frames; ++f)
    {
        Canvas c(size, size);
        const Shape disc = Circle(cx, cy, r + 5.0f);
        c.Shadow(disc, 0.0f, 1.5f, 3, WithAlpha(pal::kShadow, 0.7f));
        c.Fill(disc, VerticalGradient(0.0f, Hex(0x0B2618, 0.95f), s, Hex(0x153C28, 0.95f)));
        c.Fill(Arc(cx, cy, r, 3.0f, 0.0f, 2.0f * kPi), Hex(0x2B4A39));
        // Divides by the number of frames, not by one less, so the last frame is not a full ring:
        // with 10 frames, frame 9 stops at 324 degrees.
        const float fill = static_cast<float>(f) / static_cast<float>(frames);
        // Frame 0 shows the bare groove. An arc with no sweep would be an outline without any
        // area, so none is built.
        if (f > 0)
        {
            const float a0 = -kPi * 0.5f;
            const float a1 = a0 + 2.0f * kPi * fill;
            // Slightly wider than the groove's 3.0, so no dark line of the groove shows beside the
            // filled part.
            const Shape arc = Arc(cx, cy, r, 3.2f, a0, a1);
            c.Glow(arc, 0.5f, 2, WithAlpha(pal::kGoldLight, 0.5f));
            c.Fill(arc, VerticalGradient(0.0f, pal::kGoldLight, s, Hex(0xE07A20)));
        }
        c.Fill(Outline(disc, 0.7f), WithAlpha(pal::kGold, 0.8f));
        strip.Draw(c, f * size, 0);
    }
    return strip;
}

// A burst of light that grows and fades, frame by frame. The first and the last frame are
// empty: an animation shows its first frame until it plays and its last once it has played.
Canvas Flash(int size, int frames)
{
    Canvas strip(size * frames, size);
    const float h = static_cast<float>(size) * 0.5f;
    // With 8 frames this draws frames 1 to 6. Fewer than 3 frames leave the strip empty, and the
    // division by frames - 1 below is then never reached.
    for (int f = 1; f + 1 < frames; ++f)
    {
        Canvas c(size, size);
        const float t = static_cast<float>(f) / static_cast<float>(frames - 1);
        // The light fades slowly at first and faster later, while the size grows quickly and then
        // levels off. Over 8 frames the strength falls from 0.98 to about 0.27 and the scale rises
        // from about 0.60 to 0.95.
        const float fade = 1.0f - t * t;
        const float grow = 0.35f + 0.65f * std::sqrt(t);
        c.Glow(Circle(h, h, h * 0.25f * grow), 2.0f, 6, WithAlpha(pal::kGoldLight, 0.8f * fade));
        // The eight-pointed star turns a little further in each frame, while the four-pointed one
        // over it keeps its diagonal position.
        c.Fill(Star(h, h, h * 0.92f * grow, h * 0.16f * grow, 8, t * 0.4f),
               WithAlpha(pal::kWhite, 0.85f * fade));
        c.Fill(Star(h, h, h * 0.55f * grow, h * 0.12f * grow, 4, kPi * 0.25f),
               WithAlpha(pal::kGoldLight, 0.9f * fade));
        strip.Draw(c, f * size, 0);
    }
    return strip;
}

// ---- bowling --------------------------------------------------------------------

Canvas BowlingBox(int size)
{
    Canvas c(size, size);
    const Shape box =
        art::DrawRaisedRect(c, {3.0f, 3.0f, 3.0f}, 6.0f, {1.5f, 2, 0.6f}, pal::kCream, pal::kCreamShade);
    c.Fill(Outline(Inset(box, 0.8f), 0.8f), pal::kBrown);
    return c;
}

// Ten pins in their triangle; frame k shows k of them down (pale and tipped), in a fixed order.
Canvas Pins(int w, int h)
{
    // One frame for each count from no pins down to all ten, which makes eleven.
    constexpr int kFrames = 11;
    // Front pin first, then the rows behind it.
    const float rows[10][2] = {{0.5f, 0.82f}, {0.4f, 0.6f},  {0.6f, 0.6f},  {0.3f, 0.38f}, {0.5f, 0.38f},
                               {0.7f, 0.38f}, {0.2f, 0.16f}, {0.4f, 0.16f}, {0.6f, 0.16f}, {0.8f, 0.16f}};
    // Indices into `rows`, each used exactly once. A repeated index would leave a pin standing in
    // the last frame.
    const int order[10] = {0, 2, 4, 1, 8, 5, 3, 9, 7, 6};
    Canvas strip(w * kFrames, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    for (int f = 0; f < kFrames; ++f)
    {
        Canvas c(w, h);
        bool down[10] = {};
        // Takes the first f entries of the order, so each frame keeps the fallen pins of the one
        // before and adds one. Frame 3 has pins 0, 2 and 4 down.
        for (int k = 0; k < f; ++k)
        {
            down[order[k]] = true;
        }
        for (int i = 0; i < 10; ++i)
        {
            const float x = rows[i][0] * fw;
            const float y = rows[i][1] * fh;
            // Taken from the height only, so the pins stay round whatever the frame's proportions:
            // at a height of 72 the radius is about 6.
            const float r = fh * 0.085f;
            if (down[i])
            {
                c.Fill(Circle(x, y, r * 0.9f), WithAlpha(pal::kWhite, 0.22f));
                c.Fill(Outline(Circle(x, y, r * 0.9f), 0.6f), WithAlpha(pal::kWhite, 0.35f));
                continue;
            }
            const Shape pin = Circle(x, y, r);
            c.Shadow(pin, 0.0f, 1.2f, 2, WithAlpha(pal::kShadow, 0.7f));
            c.Fill(pin, RadialGradient(x - r * 0.3f, y - r * 0.35f, r * 1.4f, pal::kWhite, Hex(0xCFC8B8)));
            // A sweep of a full turn makes the band a closed ring.
            c.Fill(Arc(x, y, r * 0.55f, r * 0.12f, 0.0f, 2.0f * kPi), pal::kRed);
        }
        strip.Draw(c, f * w, 0);
    }
    return strip;
}

// ---- score pop-up and finish panel ----------------------------------------------

// A gold ribbon with folded ends: the level score pop-up's banner.
Canvas Ribbon(int w, int h)
{
    Canvas c(w, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // At 600 x 150 the band runs from x = 54 to 546 and from y = 27 to 117, and the tails hang 21
    // lower. The tails reach 10 pixels under the band, so no gap opens between them.
    const float inset = fw * 0.09f;
    const float top = fh * 0.18f;
    const float bottom = fh * 0.78f;
    const float tail = fh * 0.14f;
    const Color tailTop = Hex(0xC0392B);
    const Color tailBottom = Hex(0x7E1F16);
    // The tails behind the band.
    const Shape left = Polygon({4.0f, top + tail, inset + 10.0f, top + tail, inset + 10.0f, bottom + tail,
                                4.0f, bottom + tail, inset * 0.45f, (top + bottom) * 0.5f + tail});
    // Mirrors the left tail by replacing each x with fw - x; a change to one tail has to be
    // repeated in the other.
    const Shape right =
        Polygon({fw - 4.0f, top + tail, fw - inset - 10.0f, top + tail, fw - inset - 10.0f, bottom + tail,
                 fw - 4.0f, bottom + tail, fw - inset * 0.45f, (top + bottom) * 0.5f + tail});
    c.Shadow(Union(left, right), 0.0f, 3.0f, 5, WithAlpha(pal::kShadow, 0.6f));
    c.Fill(Union(left, right), VerticalGradient(top, tailTop, bottom + tail, tailBottom));
    // The folds.
    c.Fill(Polygon({inset, bottom, inset + 10.0f, bottom + tail, inset + 10.0f, bottom}), Hex(0x5A140E));
    c.Fill(Polygon({fw - inset, bottom, fw - inset - 10.0f, bottom + tail, fw - inset - 10.0f, bottom}),
           Hex(0x5A140E));
    // Drawn after the tails and folds so that it covers their inner ends and casts its shadow over
    // them.
    const Shape band = RoundRect(inset, top, fw - inset, bottom, 10.0f);
    c.Shadow(band, 0.0f, 4.0f, 8, WithAlpha(pal::kShadow, 0.7f));
    c.Fill(band, VerticalGradient(top, Hex(0xE8513F), bottom, Hex(0x9E2418)));
    // Intersecting with a rectangle that ends at 45 percent of the band's height limits the gloss
    // to the upper part, while the inset keeps it off the gold edge.
    c.Fill(Intersect(Inset(band, 3.0f), RoundRect(0.0f, 0.0f, fw, top + (bottom - top) * 0.45f, 0.0f)),
           WithAlpha(pal::kWhite, 0.18f));
    c.Fill(Outline(Inset(band, 1.5f), 1.5f), pal::kGold);
    c.Fill(Outline(Inset(band, 5.0f), 0.6f), WithAlpha(pal::kGoldLight, 0.8f));
    // A star at each end of the band.
    for (const float x : {inset + 30.0f, fw - inset - 30.0f})
    {
        const Shape star = Star(x, (top + bottom) * 0.5f, fh * 0.13f, fh * 0.055f, 5);
        c.Fill(star, VerticalGradient(top, pal::kGoldLight, bottom, pal::kGoldDark));
    }
    return c;
}

// A rosette with a star: the finish panel's medal.
Canvas Medal(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    const float cx = s * 0.5f;
    // The medal's centre lies above the middle of the picture to leave room for the tails, which
    // start at that height and are then covered by the rosette.
    const float cy = s * 0.44f;
    // Two ribbon tails below.
    const Shape tails = Union(Polygon({cx - s * 0.2f, cy, cx - s * 0.05f, cy, cx - s * 0.12f, s - 4.0f,
                                       cx - s * 0.2f, s - 14.0f, cx - s * 0.3f, s - 8.0f}),
                              Polygon({cx + s * 0.2f, cy, cx + s * 0.05f, cy, cx + s * 0.12f, s - 4.0f,
                                       cx + s * 0.2f, s - 14.0f, cx + s * 0.3f, s - 8.0f}));
    c.Shadow(tails, 0.0f, 2.0f, 3, WithAlpha(pal::kShadow, 0.6f));
    c.Fill(tails, VerticalGradient(cy, Hex(0x3570B8), s, Hex(0x1E416E)));
    // Sixteen points with radii as close as 0.4 and 0.33 of the size read as a pleated edge rather
    // than as a star.
    const Shape rosette = Star(cx, cy, s * 0.4f, s * 0.33f, 16);
    c.Shadow(rosette, 0.0f, 3.0f, 5, WithAlpha(pal::kShadow, 0.7f));
    c.Fill(rosette, VerticalGradient(cy - s * 0.4f, pal::kGoldLight, cy + s * 0.4f, pal::kGoldDark));
    const Shape disc = Circle(cx, cy, s * 0.27f);
    c.Fill(disc, VerticalGradient(cy - s * 0.27f, pal::kGold, cy + s * 0.27f, Hex(0xC8861F)));
    c.Fill(Outline(disc, 0.8f), Hex(0x8A5414));
    const Shape star = Star(cx, cy + 1.0f, s * 0.19f, s * 0.08f, 5);
    c.Fill(star, VerticalGradient(cy - s * 0.2f, pal::kWhite, cy + s * 0.2f, pal::kGoldLight));
    c.Fill(Outline(star, 0.6f), Hex(0x9A6A16));
    return c;
}

} // namespace

// Leaves the error text to the writer. After a failure the pictures saved earlier stay on disk and
// in `written`.
bool WriteLevelScreenArt(const std::string& resourcesDir, std::vector<std::string>& written,
                         std::string& error)
{
    art::Writer out(resourcesDir, written, error);
    struct Picture
    {
        const char* name;
        Canvas picture;
    };
    // Named Icon objects let one symbol serve several pictures: `shuffle` is drawn both on its
    // tool button and on the empty stock's sign.
    const Icon joker = JokerIcon;
    const Icon shuffle = ShuffleIcon;
    const Icon undo = UndoIcon;
    const Icon pause = PauseIcon;
    const Icon deal = DealIcon;
    const Icon finish = FinishIcon;
    // Every picture is drawn while this table is being built, before the first file is written.
    // Strip builders take the size of one frame, not of the file: the pins come out 1056 x 72 from
    // eleven frames of 96.
    const Picture pictures[] = {
        {"hud_bar_top.png", TopBar(1024, 100, 84)},
        {"hud_plaque.png", Plaque(180, 48)},
        {"hud_plaque_small.png", Plaque(116, 40)},
        {"hud_tray.png", Tray(104, 404)},
        {"hud_coin.png", Coin(40)},
        {"hud_goal.png", GoalCard(34, 46)},
        {"hud_badge.png", Badge(30)},
        {"hud_button_joker.png", RoundButtonStrip(76, kPurple, joker)},
        {"hud_button_shuffle.png", RoundButtonStrip(76, art::kBlueButton, shuffle)},
        {"hud_button_undo.png", RoundButtonStrip(76, art::kGreenButton, undo)},
        {"hud_button_deal.png", RoundButtonStrip(76, art::kGoldButton, deal)},
        {"hud_button_pause.png", RoundButtonStrip(64, kRed, pause)},
        {"hud_gauge.png", Gauge(64, 10)},
        {"hud_flash.png", Flash(96, 8)},
        {"hud_bowling_box.png", BowlingBox(44)},
        {"hud_pins.png", Pins(96, 72)},
        {"level_score_ribbon.png", Ribbon(600, 150)},
        {"level_finish_medal.png", Medal(128)},
        {"stock_spot.png", StockSpot(84, 110)},
        {"stock_new_pass.png", StockSign(48, shuffle)},
        {"stock_finish.png", StockSign(48, finish)},
    };
    for (const Picture& p : pictures)
    {
        if (!out.Write(kGuiFolder, p.name, p.picture))
        {
            return false;
        }
    }
    return true;
}

} // namespace contentgen
