/*
 * Paints the pictures for the game's widgets, title screens and effects and writes them as PNG
 * files. WritePictures is the entry point: it opens the fonts, has the helpers paint whole tables
 * of canvases, then passes them one by one to a single art::Writer, stopping at the first write
 * that fails. Widgets with several states are strips of equal frames side by side, and the place
 * of a frame in its strip is what selects the state. The helpers keep no state between calls, so a
 * picture depends on its arguments alone.
 */
#include "contentgen/Widgets.h"

#include "ArtCommon.h"
#include "Palette.h"
#include "Scenery.h"
#include "contentgen/Canvas.h"
#include "contentgen/Generator.h"
#include "contentgen/Typeface.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace contentgen
{

namespace
{

namespace pal = palette;
using art::ButtonStyle;
using art::kBlueButton;
using art::kGoldButton;
using art::kGreenButton;

// ---- buttons -------------------------------------------------------------

using Icon = std::function<void(Canvas&, float cx, float cy, float size, Color ink)>;

// One frame of a five-frame strip: 0 normal, 1 hover, 2 pressed, 3 focused
// (never shown by the button; a ring marks it), 4 disabled.
void DrawButtonFrame(Canvas& strip, int frame, int frameWidth, int height, ButtonStyle style, bool round,
                     const Icon& icon)
{
    // Each frame gets its own canvas, so a shadow or ring that reaches the border is cut there
    // instead of spilling into the neighbouring frame.
    Canvas c(frameWidth, height);
    const float m = 4.0f;
    const float w = static_cast<float>(frameWidth);
    const float h = static_cast<float>(height);
    // The pressed body sinks by 1.5 pixels and its shadow gets shorter and tighter below, which
    // together make the button look pushed in.
    const float press = frame == 2 ? 1.5f : 0.0f;
    // The rectangular buttons made below all reach the cap of 14: even the lowest, 44 high, would
    // get 44 * 0.32 = 14.08.
    const float radius = round ? h : std::min(h * 0.32f, 14.0f);
    const Shape body = RoundRect(m, m - 1.0f + press, w - m, h - m - 1.0f + press, radius);
    const ButtonStyle s = art::FrameStyle(style, frame);
    c.Shadow(body, 0.0f, frame == 2 ? 1.0f : 2.5f, frame == 2 ? 2 : 4, WithAlpha(pal::kShadow, 0.55f));
    c.Fill(body, VerticalGradient(m, s.top, h - m, s.bottom));
    // Gloss on the upper half.
    c.Fill(Intersect(Inset(body, 2.0f), RoundRect(0.0f, 0.0f, w, h * 0.5f + press, 0.0f)),
           WithAlpha(pal::kWhite, frame == 4 ? 0.12f : 0.28f));
    c.Fill(Outline(Inset(body, 0.75f), 0.75f), s.edge);
    if (frame == 3)
    {
        // A negative inset grows the shape, so the focus ring lies just outside the body, within
        // the margin `m` left around it.
        c.Fill(Outline(Inset(body, -1.5f), 1.0f), WithAlpha(pal::kWhite, 0.9f));
    }
    if (icon)
    {
        const Color ink = frame == 4 ? Hex(0xE8E8E8) : pal::kWhite;
        // The body sits one pixel above the middle of the frame, hence (h - 2) / 2, and the icon
        // sinks with it when pressed. The size is the shorter side without both margins: a 48 x 48
        // button gives its icon 40.
        icon(c, w * 0.5f, (h - 2.0f) * 0.5f + press, std::min(w, h) - 2.0f * m, ink);
    }
    strip.Draw(c, frame * frameWidth, 0);
}

// An empty `icon` tests as false in DrawButtonFrame, so buttons without a symbol simply leave the
// argument out. The strip is five frames wide: a frame width of 128 makes a picture of 640.
Canvas ButtonStrip(int frameWidth, int height, ButtonStyle style, bool round = false, const Icon& icon = {})
{
    Canvas strip(frameWidth * 5, height);
    for (int frame = 0; frame < 5; ++frame)
    {
        DrawButtonFrame(strip, frame, frameWidth, height, style, round, icon);
    }
    return strip;
}

// `dir` mirrors the triangle about cx, so both directions share one outline. With size 48, s is
// 10.56: the tip lies 10.56 pixels ahead of the centre and the back edge about 8.4 behind it.
void ArrowIcon(Canvas& c, float cx, float cy, float size, Color ink, bool right)
{
    const float s = size * 0.22f;
    const float dir = right ? 1.0f : -1.0f;
    const Shape arrow =
        Polygon({cx + dir * s, cy, cx - dir * s * 0.8f, cy - s * 1.1f, cx - dir * s * 0.8f, cy + s * 1.1f});
    c.Shadow(arrow, 0.0f, 1.0f, 2, WithAlpha(pal::kShadow, 0.6f));
    c.Fill(Inset(arrow, -0.5f), ink);
}

void CrossIcon(Canvas& c, float cx, float cy, float size, Color ink)
{
    const float s = size * 0.2f;
    // The strokes are joined into one shape so that the shadow and the fill treat the crossing
    // once; two separate shadows would darken it.
    const Shape cross = Union(Segment(cx - s, cy - s, cx + s, cy + s, size * 0.07f),
                              Segment(cx - s, cy + s, cx + s, cy - s, size * 0.07f));
    c.Shadow(cross, 0.0f, 1.0f, 2, WithAlpha(pal::kShadow, 0.6f));
    c.Fill(cross, ink);
}

// ---- check box and switch -------------------------------------------------

Canvas CheckboxStrip()
{
    const int size = 36;
    Canvas strip(size * 5, size);
    for (int frame = 0; frame < 5; ++frame)
    {
        Canvas c(size, size);
        const float s = static_cast<float>(size);
        // This frame holds the tick alone, without a box, because it is laid over one of the box
        // frames: the test scene draws frame 0 and then frame 3 at the same point.
        if (frame == 3)
        {
            const Shape mark = art::CheckMark(s * 0.5f, s * 0.5f, s * 0.5f, 2.6f);
            c.Shadow(mark, 0.0f, 1.0f, 2, WithAlpha(pal::kShadow, 0.5f));
            c.Fill(mark, Hex(0x2E9A55));
        }
        else
        {
            Color fill = pal::kCream;
            Color edge = pal::kBrown;
            if (frame == 1)
            {
                edge = pal::kGoldDark;
                fill = Hex(0xFFF6DA);
            }
            else if (frame == 2)
            {
                fill = pal::kParchmentShade;
                edge = pal::kGoldDark;
            }
            else if (frame == 4)
            {
                // The disabled box is derived from the normal colours, so a change to the cream
                // and brown above carries over to it.
                fill = Greyed(fill, 0.8f);
                edge = Greyed(edge, 0.8f);
            }
            // The shape that comes back is the box as drawn; the edge and the hover ring are built
            // from it so that they follow its outline.
            const Shape box =
                art::DrawRaisedRect(c, {4.0f, 4.0f, 4.0f}, 6.0f, {1.5f, 3, 0.45f}, Darker(fill, 0.06f), fill);
            c.Fill(Outline(Inset(box, 0.9f), 0.9f), edge);
            if (frame == 1)
            {
                c.Fill(Outline(Inset(box, -1.5f), 1.0f), WithAlpha(pal::kGoldLight, 0.9f));
            }
        }
        strip.Draw(c, frame * size, 0);
    }
    return strip;
}

// Paints the fixed back of the switch with both marks; the knob is a separate picture that hides
// one of them. The grey track spans the full width and the green part is laid over its right side
// with the same top, bottom, right edge and radius. The outline has to come after both, or the
// green would cover its right half.
Canvas SwitchPanel(const Typeface& face)
{
    const int w = 84;
    const int h = 36;
    Canvas c(w, h);
    const Shape track = RoundRect(3.0f, 3.0f, 81.0f, 33.0f, 15.0f);
    c.Shadow(track, 0.0f, 1.0f, 3, WithAlpha(pal::kShadow, 0.4f));
    c.Fill(track, VerticalGradient(3.0f, Hex(0x8FA396), 33.0f, Hex(0xB8C6BC)));
    // The knob rests on the left when on: the mark on the right shows then.
    c.Fill(RoundRect(44.0f, 3.0f, 81.0f, 33.0f, 15.0f),
           VerticalGradient(3.0f, Hex(0x2E9A55), 33.0f, Hex(0x5BC27C)));
    c.Fill(Outline(Inset(track, 0.75f), 0.75f), Hex(0x4F5F55));
    c.Fill(art::CheckMark(62.0f, 18.0f, 14.0f, 2.0f), pal::kWhite);
    // The cross is a glyph of the font, not a drawn shape, so a face without U+2715 leaves this
    // side blank and reports no error.
    face.DrawGlyphCentered(c, U'\u2715', 22.0f, 18.0f, Flat(Hex(0xF4F4F4)));
    return c;
}

Canvas RoundKnob(int size, Color top, Color bottom)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    // The circle is raised by one pixel and kept 3 short of half the size, which leaves room for
    // the shadow underneath. For size 34 it has centre y 16 and radius 14, so it covers y 2 to 30,
    // the same span as the gradient below (2 to s - 4).
    const Shape knob = Circle(s * 0.5f, s * 0.5f - 1.0f, s * 0.5f - 3.0f);
    c.Shadow(knob, 0.0f, 1.5f, 3, WithAlpha(pal::kShadow, 0.6f));
    c.Fill(knob, VerticalGradient(2.0f, top, s - 4.0f, bottom));
    c.Fill(Outline(Inset(knob, 0.7f), 0.7f), Darker(bottom, 0.35f));
    c.Fill(Circle(s * 0.42f, s * 0.36f, s * 0.16f), WithAlpha(pal::kWhite, 0.45f));
    return c;
}

// ---- bars and boxes -------------------------------------------------------

// Two halves side by side: the empty groove on the left, the full bar on the
// right, the same shape in both.
Canvas TwoHalfBar(int halfWidth, int height, Color fillTop, Color fillBottom)
{
    Canvas c(halfWidth * 2, height);
    const float w = static_cast<float>(halfWidth);
    const float h = static_cast<float>(height);
    // Half the height of the bar once its one-pixel margins are off, so the ends are full half
    // circles: a height of 24 leaves a bar 22 high with radius 11.
    const float r = h * 0.5f - 1.0f;
    for (int half = 0; half < 2; ++half)
    {
        // Both halves come from the same formula, shifted by one half width, so the full bar
        // matches the groove exactly when a part of it is drawn over the groove.
        const float x0 = w * static_cast<float>(half);
        const Shape bar = RoundRect(x0 + 1.0f, 1.0f, x0 + w - 1.0f, h - 1.0f, r);
        if (half == 0)
        {
            c.Fill(bar, VerticalGradient(1.0f, Hex(0x2B3A31), h - 1.0f, Hex(0x4A5E51)));
            c.Fill(Outline(Inset(bar, 0.6f), 0.6f), Hex(0x1A241E));
        }
        else
        {
            c.Fill(bar, VerticalGradient(1.0f, fillTop, h - 1.0f, fillBottom));
            // The gloss is cut to the shrunken bar, which keeps it off the rim and inside the
            // round ends.
            c.Fill(Intersect(Inset(bar, 2.0f), RoundRect(x0, 0.0f, x0 + w, h * 0.45f, 0.0f)),
                   WithAlpha(pal::kWhite, 0.35f));
            c.Fill(Outline(Inset(bar, 0.6f), 0.6f), Darker(fillBottom, 0.4f));
        }
    }
    return c;
}

Canvas TextField(int w, int h)
{
    Canvas c(w, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const Shape field = RoundRect(2.0f, 2.0f, fw - 2.0f, fh - 2.0f, 8.0f);
    c.Fill(field, pal::kCream);
    // The rectangle reaches 20 pixels past the canvas on each side, so its own edges stay out of
    // the picture.
    art::InnerShadow(c, field, RoundRect(-20.0f, -20.0f, fw + 20.0f, fh + 20.0f, 0.0f), 4,
                     Hex(0x5A4328, 0.35f));
    // The border is drawn after the inner shadow, which would otherwise darken it.
    c.Fill(Outline(Inset(field, 0.75f), 0.75f), pal::kBrown);
    return c;
}

Canvas PanelPicture(int w, int h, bool withTitleBand)
{
    Canvas c(w, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const float m = 10.0f;
    // The panel sits 2 pixels above the middle, with 8 clear pixels above it and 12 below, because
    // the shadow falls downwards.
    const Shape panel = RoundRect(m, m - 2.0f, fw - m, fh - m - 2.0f, 16.0f);
    c.Shadow(panel, 0.0f, 4.0f, 10, WithAlpha(pal::kShadow, 0.6f));
    c.Fill(panel, VerticalGradient(m, pal::kParchment, fh - m, pal::kParchmentShade));
    // The three lines are nested from the rim inwards, at insets of 2, 4.5 and 9 pixels. Content
    // laid over the panel should stay inside the last one.
    c.Fill(Outline(Inset(panel, 2.0f), 2.0f), pal::kGoldDark);
    c.Fill(Outline(Inset(panel, 4.5f), 0.6f), WithAlpha(pal::kGold, 0.9f));
    c.Fill(Outline(Inset(panel, 9.0f), 0.5f), WithAlpha(pal::kBrown, 0.35f));
    if (withTitleBand)
    {
        // The band takes the middle 60 percent of the width and y 4 to 44, so it overlaps the
        // panel's top edge at y 8. It is painted last to cover the border lines there. On a
        // picture 440 wide it runs from x 88 to 352.
        const Shape band = RoundRect(fw * 0.2f, m - 6.0f, fw * 0.8f, m + 34.0f, 12.0f);
        c.Shadow(band, 0.0f, 2.0f, 4, WithAlpha(pal::kShadow, 0.5f));
        c.Fill(band, VerticalGradient(m - 6.0f, kGreenButton.top, m + 34.0f, kGreenButton.bottom));
        c.Fill(Outline(Inset(band, 0.9f), 0.9f), kGreenButton.edge);
    }
    return c;
}

// Cuts a picture into the nine pieces of a frame: corners `corner` pixels
// square, the rest split between edges and centre.
bool WriteNinePieces(art::Writer& out, const std::string& prefix, const Canvas& picture, int corner)
{
    const int w = picture.Width();
    const int h = picture.Height();
    // Neighbouring entries bound one column or row. A 64-pixel picture with corner 24 is cut at 0,
    // 24, 40 and 64, giving pieces 24, 16 and 24 wide. `corner` must stay below half of both
    // sides, or the middle piece has no size left.
    const int xs[4] = {0, corner, w - corner, w};
    const int ys[4] = {0, corner, h - corner, h};
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
        {
            const int pw = xs[col + 1] - xs[col];
            const int ph = ys[row + 1] - ys[row];
            Canvas piece(pw, ph);
            // Drawing at a negative offset moves the wanted part to the piece's origin; what falls
            // outside the piece is dropped.
            piece.Draw(picture, -xs[col], -ys[row]);
            // Names count from 1, row first and then column: panel9_1_3.png is the top right
            // corner.
            const std::string name =
                prefix + std::to_string(row + 1) + "_" + std::to_string(col + 1) + ".png";
            if (!out.Write(kGuiFolder, name, piece))
            {
                return false;
            }
        }
    }
    return true;
}

// A frame whose middle rows and columns repeat cleanly: flat colours along
// the repeated directions.
Canvas NinePatchSource(Color fill, Color edge, Color line, int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    // The rounding has to end inside the corner pieces. The left edge at 6 plus the radius 14
    // reaches x 20, short of the cut at 24 used below; a larger radius would need a larger corner,
    // or the curve would be repeated along the edges.
    const Shape panel = RoundRect(6.0f, 5.0f, s - 6.0f, s - 7.0f, 14.0f);
    c.Shadow(panel, 0.0f, 2.0f, 6, WithAlpha(pal::kShadow, 0.55f));
    c.Fill(panel, fill);
    c.Fill(Outline(Inset(panel, 1.5f), 1.5f), edge);
    c.Fill(Outline(Inset(panel, 5.0f), 0.6f), line);
    return c;
}

} // namespace

// Returns false as soon as something fails. Pictures written before that stay on disk, so a failed
// run can leave an incomplete set.
bool WritePictures(const std::string& resourcesDir, std::vector<std::string>& written, std::string& error)
{
    using namespace scenery;
    art::Writer out(resourcesDir, written, error);
    // All three faces are opened before anything is painted or written, so a missing font stops
    // the run without leaving a partial set. `symbols` serves the switch; the other two go to the
    // logo.
    const auto symbols = Typeface::Open("DejaVuSans-Bold.ttf", 16);
    const auto title = Typeface::Open("DejaVuSerif-Bold.ttf", 84);
    const auto caption = Typeface::Open("DejaVuSans.ttf", 26);
    if (!symbols || !title || !caption)
    {
        error = "cannot open the DejaVu fonts for the widget art";
        return false;
    }

    // An Icon has no parameter for a direction, so these two wrappers fix it for the shared
    // ArrowIcon.
    const Icon left = [](Canvas& c, float x, float y, float s, Color ink)
    { ArrowIcon(c, x, y, s, ink, false); };
    const Icon right = [](Canvas& c, float x, float y, float s, Color ink)
    { ArrowIcon(c, x, y, s, ink, true); };
    struct Strip
    {
        const char* name;
        Canvas picture;
    };
    // Every strip is painted while this table is built, ahead of the first write. To add a widget
    // picture, add a row here; the loop below needs no change.
    const Strip strips[] = {
        {"button_small.png", ButtonStrip(128, 44, kGoldButton)},
        {"button_medium.png", ButtonStrip(192, 56, kGoldButton)},
        {"button_large.png", ButtonStrip(256, 68, kGoldButton)},
        {"button_medium_green.png", ButtonStrip(192, 56, kGreenButton)},
        {"button_medium_blue.png", ButtonStrip(192, 56, kBlueButton)},
        {"button_round.png", ButtonStrip(64, 64, kGoldButton, true)},
        {"button_close.png", ButtonStrip(48, 48, kGoldButton, true, CrossIcon)},
        {"button_prev.png", ButtonStrip(56, 56, kGreenButton, true, left)},
        {"button_next.png", ButtonStrip(56, 56, kGreenButton, true, right)},
        {"checkbox.png", CheckboxStrip()},
        {"switch_panel.png", SwitchPanel(*symbols)},
        {"switch_knob.png", RoundKnob(34, pal::kWhite, Hex(0xD8D2C4))},
        {"progress_bar.png", TwoHalfBar(256, 24, Hex(0x8CE0A0), Hex(0x2E9A55))},
        {"progress_bonus.png", TwoHalfBar(256, 24, pal::kGoldLight, Hex(0xE07A20))},
        {"slider_bar.png", TwoHalfBar(240, 16, Hex(0x7FB6EA), Hex(0x3570B8))},
        {"slider_runner.png", RoundKnob(30, pal::kGoldLight, pal::kGoldDark)},
        {"linebox.png", TextField(320, 44)},
        {"listbox_panel.png", PanelPicture(380, 300, false)},
        {"dialog_small.png", PanelPicture(440, 300, true)},
        {"dialog_medium.png", PanelPicture(580, 420, true)},
        {"dialog_large.png", PanelPicture(740, 560, true)},
        {"cursor.png", CursorPicture()},
    };
    for (const Strip& s : strips)
    {
        if (!out.Write(kGuiFolder, s.name, s.picture))
        {
            return false;
        }
    }

    // List box rows: the plain row and the selected one.
    {
        Canvas row(340, 28);
        row.Fill(RoundRect(2.0f, 1.0f, 338.0f, 27.0f, 6.0f), Hex(0xFFFFFF, 0.35f));
        Canvas selected(340, 28);
        // The same rectangle as the plain row, so a highlight drawn in place of or over a row
        // covers exactly its area.
        selected.Fill(RoundRect(2.0f, 1.0f, 338.0f, 27.0f, 6.0f),
                      VerticalGradient(1.0f, Hex(0xFFE08A), 27.0f, Hex(0xF2BE45)));
        selected.Fill(Outline(Inset(RoundRect(2.0f, 1.0f, 338.0f, 27.0f, 6.0f), 0.6f), 0.6f), pal::kGoldDark);
        if (!out.Write(kGuiFolder, "listbox_row.png", row) ||
            !out.Write(kGuiFolder, "listbox_select.png", selected))
        {
            return false;
        }
    }

    // Page dots: the current page's dot, then the others.
    {
        // Two cells of 20 x 20 with a dot in the middle of each, at x 10 and x 30. Changing the
        // width means moving the second dot as well.
        Canvas dots(40, 20);
        dots.Shadow(Circle(10.0f, 10.0f, 6.5f), 0.0f, 1.0f, 2, WithAlpha(pal::kShadow, 0.5f));
        dots.Fill(Circle(10.0f, 10.0f, 6.5f),
                  RadialGradient(8.0f, 8.0f, 9.0f, pal::kGoldLight, pal::kGoldDark));
        dots.Fill(Circle(30.0f, 10.0f, 5.0f), Hex(0xFFFFFF, 0.45f));
        dots.Fill(Outline(Circle(30.0f, 10.0f, 4.5f), 0.6f), Hex(0x000000, 0.25f));
        if (!out.Write(kGuiFolder, "page_dots.png", dots))
        {
            return false;
        }
    }

    // Nine-piece frames: a light parchment and a dark see-through one.
    if (!WriteNinePieces(out, "panel9_", NinePatchSource(pal::kParchment, pal::kGoldDark, pal::kGold, 64),
                         24) ||
        !WriteNinePieces(out, "panel9_dark_",
                         NinePatchSource(Hex(0x10301F, 0.85f), Hex(0x0A1F14), pal::kGold, 64), 24))
    {
        return false;
    }

    {
        Canvas black(8, 8);
        // The rectangle reaches one pixel past the canvas on every side, so its softened edges
        // fall outside and all 64 pixels are solid black.
        black.Fill(RoundRect(-1.0f, -1.0f, 9.0f, 9.0f, 0.0f), Hex(0x000000));
        if (!out.Write(kGuiFolder, "window_black.png", black))
        {
            return false;
        }
    }

    // Like Strip, but with a folder for each row, since these pictures are split between the title
    // and the effects folder.
    struct Picture
    {
        const char* folder;
        const char* name;
        Canvas picture;
    };
    const Picture pictures[] = {
        {kTitleFolder, "background_title.png", Felt(1024, 768, pal::kFeltLight, pal::kFeltDark, 1u, false)},
        {kTitleFolder, "background_game.png", Felt(1024, 768, Hex(0x2A845A), Hex(0x0E3B26), 2u, true)},
        {kTitleFolder, "background_menu.png", Felt(1024, 768, Hex(0x2C7A7E), Hex(0x0F3336), 3u, false)},
        {kTitleFolder, "loading_background.png", Felt(1024, 768, pal::kFelt, pal::kFeltDark, 4u, false)},
        {kTitleFolder, "logo.png", Logo(*title, *caption)},
        {kTitleFolder, "loading_spinner.png", Spinner(64, 8)},
        {kTitleFolder, "ear_tile.png", EarTile()},
        {kTitleFolder, "ear_line.png", EarLine()},
        {kFxFolder, "particle_glow.png", GlowSprite(32)},
        {kFxFolder, "particle_star.png", StarSprite(32)},
        {kFxFolder, "particle_sparkle.png", SparkleStrip(32, 4)},
    };
    // The order of the table is the order of writing, and rows after a failed one are not written.
    for (const Picture& p : pictures)
    {
        if (!out.Write(p.folder, p.name, p.picture))
        {
            return false;
        }
    }
    return true;
}

} // namespace contentgen
