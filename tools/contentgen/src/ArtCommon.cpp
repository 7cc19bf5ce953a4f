/*
 * Saves finished canvases as PNG files and draws the shaded building blocks that pictures are
 * composed from. Shadows go down before the fills they belong to, and the raised helpers hand back
 * the shape they used so that later layers can be inset from it. Well builds on InnerShadow, while
 * TitledPanel returns a canvas of its own. Writer holds the only lasting state: the root folder
 * and references to the caller's list and error text.
 */
#include "ArtCommon.h"

#include "Palette.h"

#include <cmath>

namespace contentgen
{

namespace art
{

namespace pal = palette;

Writer::Writer(const std::string& root, std::vector<std::string>& written, std::string& error)
    : root_(root), written_(written), error_(error)
{
}

bool Writer::Write(const char* folder, const std::string& name, const Canvas& canvas)
{
    // The list gains this path only after the PNG is written, so a failed picture is never listed.
    const std::string relative = std::string(folder) + "/" + name;
    if (!WritePng(root_ + "/" + relative, canvas))
    {
        error_ = "cannot write " + root_ + "/" + relative;
        return false;
    }
    written_.push_back(relative);
    return true;
}

// Works on its own copy of the style. Only the disabled frame changes the edge colour, and a
// number outside 0 to 4 passes through like frame 0.
ButtonStyle FrameStyle(ButtonStyle style, int frame)
{
    if (frame == 1)
    {
        style.top = Lighter(style.top, 0.25f);
        style.bottom = Lighter(style.bottom, 0.18f);
    }
    else if (frame == 2)
    {
        style.top = Darker(style.top, 0.10f);
        style.bottom = Darker(style.bottom, 0.12f);
    }
    else if (frame == 4)
    {
        style.top = Greyed(style.top, 0.85f);
        style.bottom = Greyed(style.bottom, 0.85f);
        style.edge = Greyed(style.edge, 0.85f);
    }
    return style;
}

Shape DrawRaisedRect(Canvas& c, Insets insets, float radius, Drop drop, Color upper, Color lower)
{
    const float w = static_cast<float>(c.Width());
    const float h = static_cast<float>(c.Height());
    // With insets 3, 2 and 4, a 34 x 46 canvas gives a rectangle from (3, 2) to (31, 42).
    const float y1 = h - insets.bottom;
    const Shape rect = RoundRect(insets.side, insets.top, w - insets.side, y1, radius);
    c.Shadow(rect, 0.0f, drop.dy, drop.blur, WithAlpha(pal::kShadow, drop.alpha));
    c.Fill(rect, VerticalGradient(insets.top, upper, y1, lower));
    return rect;
}

Shape DrawRaisedDisc(Canvas& c, float margin, Drop drop, const Paint& fill)
{
    // The width alone sets centre and radius, so the canvas must be square: 40 pixels with a
    // margin of 3 give a radius of 17.
    const float s = static_cast<float>(c.Width());
    const Shape disc = Circle(s * 0.5f, s * 0.5f, s * 0.5f - margin);
    c.Shadow(disc, 0.0f, drop.dy, drop.blur, WithAlpha(pal::kShadow, drop.alpha));
    c.Fill(disc, fill);
    return disc;
}

Canvas TitledPanel(int w, int h, float bandWidth, Drop drop)
{
    Canvas c(w, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const float m = 12.0f;
    // The panel starts at y = 34 while the band spans 8 to 64, so the band straddles the panel's
    // upper edge and has to be drawn after it.
    const float top = m + 22.0f;
    const Shape panel = RoundRect(m, top, fw - m, fh - m - 2.0f, 20.0f);
    c.Shadow(panel, 0.0f, drop.dy, drop.blur, WithAlpha(pal::kShadow, drop.alpha));
    c.Fill(panel, VerticalGradient(top, pal::kParchment, fh - m, pal::kParchmentShade));
    c.Fill(Outline(Inset(panel, 2.5f), 2.5f), pal::kGoldDark);
    c.Fill(Outline(Inset(panel, 6.0f), 0.7f), WithAlpha(pal::kGold, 0.9f));
    c.Fill(Outline(Inset(panel, 11.0f), 0.5f), WithAlpha(pal::kBrown, 0.3f));
    const float half = bandWidth * 0.5f;
    const Shape band = RoundRect(fw * 0.5f - half, m - 4.0f, fw * 0.5f + half, m + 52.0f, 18.0f);
    c.Shadow(band, 0.0f, 3.0f, 5, WithAlpha(pal::kShadow, 0.55f));
    c.Fill(band, VerticalGradient(m - 4.0f, kGreenButton.top, m + 52.0f, kGreenButton.bottom));
    c.Fill(Intersect(Inset(band, 2.0f), RoundRect(0.0f, 0.0f, fw, m + 22.0f, 0.0f)),
           WithAlpha(pal::kWhite, 0.22f));
    c.Fill(Outline(Inset(band, 1.0f), 1.0f), kGreenButton.edge);
    return c;
}

void InnerShadow(Canvas& c, const Shape& area, const Shape& surround, int blur, Color shade)
{
    Mask mask(c.Width(), c.Height());
    mask.FillShape(Subtract(surround, area), 0.0f, 2.0f);
    mask.Blur(blur);
    // The shade gets a canvas of its own because the clip to `area` would otherwise cut away
    // everything already drawn on `c`.
    Canvas shading(c.Width(), c.Height());
    shading.DrawMask(mask, 0, 0, shade);
    shading.Clip(area);
    c.Draw(shading, 0, 0);
}

void Well(Canvas& c, const Shape& well, const Shape& surround)
{
    c.Fill(well, Hex(0xB08A52, 0.16f));
    InnerShadow(c, well, surround, 4, Hex(0x5A4328, 0.32f));
    c.Fill(Outline(Inset(well, 0.6f), 0.6f), Hex(0x8A6A3A, 0.55f));
}

Shape TurnedRect(float cx, float cy, float w, float h, float angle, float radius)
{
    const Shape rect = RoundRect(-w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f, radius);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return [rect, cx, cy, c, s](float x, float y)
    {
        // Turns the sampled point back by `angle` instead of turning the rectangle. At a quarter
        // turn, a point 10 below the centre is looked up at (10, 0), so a wide bar stands upright.
        const float dx = x - cx;
        const float dy = y - cy;
        return rect(dx * c + dy * s, -dx * s + dy * c);
    };
}

Shape CheckMark(float cx, float cy, float s, float halfWidth)
{
    // Both strokes share the corner at (cx - 0.12s, cy + 0.45s); moving it in one segment alone
    // would break the tick apart.
    return Union(Segment(cx - s * 0.55f, cy, cx - s * 0.12f, cy + s * 0.45f, halfWidth),
                 Segment(cx - s * 0.12f, cy + s * 0.45f, cx + s * 0.6f, cy - s * 0.5f, halfWidth));
}

} // namespace art

} // namespace contentgen
