// The pictures of the options and players screens: their panels, the list rows of the players
// screen, and the card-face and card-back choices, each a five-frame check-box strip (box,
// hovered, pressed, check mark drawn over a box frame, disabled) with the cards cut from the
// card sheets written before.

#include "ArtCommon.h"
#include "Palette.h"
#include "contentgen/CardSheet.h"
#include "contentgen/Canvas.h"
#include "contentgen/Generator.h"
#include "contentgen/ScreenArt.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace contentgen
{

namespace
{

namespace pal = palette;
using L = CardSheetLayout;

constexpr Color kGreenTop = Hex(0x6FD08C);
constexpr Color kGreenBottom = Hex(0x2E9A55);
constexpr Color kGreenEdge = Hex(0x1B5E33);

// One cell of the card sheet shrunk by `scale`: every target pixel averages the source pixels
// it covers (4 x 4 samples, premultiplied), so thin lines stay smooth.
Canvas ShrinkCell(const Canvas& sheet, int frame, float scale)
{
    const int sx = (frame % L::kColumns) * L::kCellWidth;
    const int sy = (frame / L::kColumns) * L::kCellHeight;
    const int w = static_cast<int>(std::ceil(static_cast<float>(L::kCellWidth) * scale));
    const int h = static_cast<int>(std::ceil(static_cast<float>(L::kCellHeight) * scale));
    Canvas out(w, h);
    constexpr int kSamples = 4;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            float r = 0.0f;
            float g = 0.0f;
            float b = 0.0f;
            float a = 0.0f;
            for (int j = 0; j < kSamples; ++j)
            {
                for (int i = 0; i < kSamples; ++i)
                {
                    const float fx = (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / kSamples) / scale;
                    const float fy = (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / kSamples) / scale;
                    const int px = std::clamp(static_cast<int>(fx), 0, L::kCellWidth - 1);
                    const int py = std::clamp(static_cast<int>(fy), 0, L::kCellHeight - 1);
                    const Color c = sheet.At(sx + px, sy + py);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            if (a <= 0.0f)
                continue;
            out.Blend(x, y, Color{r / a, g / a, b / a, a / (kSamples * kSamples)}, 1.0f);
        }
    }
    return out;
}

// Greys a picture (the disabled frame).
Canvas Greyed(const Canvas& source)
{
    Canvas out(source.Width(), source.Height());
    for (int y = 0; y < source.Height(); ++y)
    {
        for (int x = 0; x < source.Width(); ++x)
        {
            const Color c = source.At(x, y);
            if (c.a > 0.0f)
                out.Blend(x, y, WithAlpha(contentgen::Greyed(c, 0.8f), c.a * 0.7f), 1.0f);
        }
    }
    return out;
}

// The five frames of a choice around its cards: a soft plate, brighter and ringed when hovered,
// darker and the cards a pixel lower when pressed; the check frame holds only the gold ring and
// a green badge with a tick, drawn over the box frame by the widget.
Canvas ChoiceStrip(int frameWidth, int frameHeight, const Canvas& cards)
{
    const float w = static_cast<float>(frameWidth);
    const float h = static_cast<float>(frameHeight);
    const Shape plate = RoundRect(2.5f, 2.5f, w - 2.5f, h - 2.5f, 9.0f);
    const int cx = (frameWidth - cards.Width()) / 2;
    const int cy = (frameHeight - cards.Height()) / 2;
    Canvas strip(frameWidth * 5, frameHeight);
    for (int frame = 0; frame < 5; ++frame)
    {
        Canvas c(frameWidth, frameHeight);
        if (frame == 3)
        {
            c.Glow(Outline(plate, 1.2f), 1.0f, 3, WithAlpha(pal::kGoldLight, 0.9f));
            c.Fill(Outline(Inset(plate, 0.5f), 2.2f), pal::kGold);
            const float r = std::min(w, h) * 0.13f + 4.0f;
            const float bx = w - r - 1.0f;
            const float by = r + 1.0f;
            c.Shadow(Circle(bx, by, r), 0.0f, 1.0f, 2, WithAlpha(pal::kShadow, 0.6f));
            c.Fill(Circle(bx, by, r), VerticalGradient(by - r, kGreenTop, by + r, kGreenBottom));
            c.Fill(Outline(Circle(bx, by, r - 0.6f), 0.6f), kGreenEdge);
            const float s = r * 0.9f;
            c.Fill(Union(Segment(bx - s * 0.5f, by, bx - s * 0.12f, by + s * 0.4f, r * 0.14f),
                         Segment(bx - s * 0.12f, by + s * 0.4f, bx + s * 0.55f, by - s * 0.42f, r * 0.14f)),
                   pal::kWhite);
        }
        else
        {
            Color fill = Hex(0xFFFFFF, 0.22f);
            Color edge = Hex(0x6E4C2C, 0.35f);
            if (frame == 1)
            {
                fill = Hex(0xFFF6DA, 0.55f);
                edge = WithAlpha(pal::kGoldDark, 0.9f);
            }
            else if (frame == 2)
            {
                fill = Hex(0xE6D8B8, 0.6f);
                edge = WithAlpha(pal::kGoldDark, 0.9f);
            }
            c.Fill(plate, fill);
            c.Fill(Outline(Inset(plate, 0.6f), 0.6f), edge);
            const int press = frame == 2 ? 1 : 0;
            c.Draw(frame == 4 ? Greyed(cards) : cards, cx, cy + press);
        }
        strip.Draw(c, frame * frameWidth, 0);
    }
    return strip;
}

// Three cards of the sheet side by side, overlapping, each a little lower than the last.
Canvas FacesPreview(const Canvas& sheet)
{
    const float scale = 0.86f;
    const int frames[] = {0, 13 + 12, 26 + 11};
    const Canvas first = ShrinkCell(sheet, frames[0], scale);
    const int step = 34;
    Canvas out(first.Width() + step * 2, first.Height() + 6);
    for (int i = 0; i < 3; ++i)
        out.Draw(ShrinkCell(sheet, frames[i], scale), i * step, (2 - i) * 3);
    return out;
}

// A sunken area of a panel, its edges given from the panel's centre (the centre of the window
// laid out over it).
struct WellRect
{
    float x0;
    float y0;
    float x1;
    float y1;
};

// The titled panel of the options and players screens with its sunken areas.
Canvas PanelWithWells(int w, int h, float bandWidth, std::initializer_list<WellRect> wells)
{
    Canvas c = art::TitledPanel(w, h, bandWidth, {5.0f, 12, 0.65f});
    const float ox = static_cast<float>(w) * 0.5f;
    const float oy = static_cast<float>(h) * 0.5f;
    for (const WellRect& r : wells)
    {
        const float x0 = ox + r.x0;
        const float y0 = oy + r.y0;
        const float x1 = ox + r.x1;
        const float y1 = oy + r.y1;
        art::Well(c, RoundRect(x0, y0, x1, y1, 14.0f),
                  RoundRect(x0 - 30.0f, y0 - 30.0f, x1 + 30.0f, y1 + 30.0f, 0.0f));
    }
    return c;
}

// Panel coordinates of the options layout: the window's centre is the picture's centre.
Canvas OptionsPanel()
{
    return PanelWithWells(940, 720, 360.0f,
                          {{-430.0f, -262.0f, -20.0f, 220.0f},
                           {10.0f, -262.0f, 440.0f, -40.0f},
                           {10.0f, -28.0f, 440.0f, 220.0f}});
}

Canvas PlayersPanel()
{
    return PanelWithWells(700, 600, 300.0f, {{112.0f, -126.0f, 318.0f, 146.0f}});
}

// The list's own panel: the rows are drawn over it from its top edge.
Canvas ListPanel(int w, int h)
{
    Canvas c(w, h);
    const Shape field = RoundRect(0.5f, 0.5f, static_cast<float>(w) - 0.5f, static_cast<float>(h) - 0.5f, 10.0f);
    c.Fill(field, VerticalGradient(0.0f, Hex(0xFFFDF6), static_cast<float>(h), pal::kCreamShade));
    c.Fill(Outline(Inset(field, 0.75f), 0.75f), pal::kBrown);
    return c;
}

Canvas Row(int w, int h, bool selected)
{
    Canvas c(w, h);
    if (selected)
    {
        const Shape row =
            art::DrawRaisedRect(c, {4.0f, 2.0f, 2.0f}, 8.0f, {1.0f, 2, 0.4f}, pal::kGoldLight, pal::kGold);
        c.Fill(Outline(Inset(row, 0.6f), 0.6f), pal::kGoldDark);
    }
    else
    {
        c.Fill(Segment(14.0f, static_cast<float>(h) - 1.0f, static_cast<float>(w) - 14.0f,
                       static_cast<float>(h) - 1.0f, 0.5f),
               Hex(0x8A6A3A, 0.35f));
    }
    return c;
}

} // namespace

bool WriteOptionsArt(const std::string& resourcesDir, const Canvas& classicSheet, const Canvas& fourColorSheet,
                     std::vector<std::string>& written, std::string& error)
{
    art::Writer out(resourcesDir, written, error);
    auto write = [&](const std::string& name, const Canvas& canvas)
    { return out.Write(kGuiFolder, name, canvas); };

    if (!write("options_faces_0.png", ChoiceStrip(180, 124, FacesPreview(classicSheet))) ||
        !write("options_faces_1.png", ChoiceStrip(180, 124, FacesPreview(fourColorSheet))))
        return false;
    for (int back = 0; back < L::kBackCount; ++back)
    {
        const Canvas card = ShrinkCell(classicSheet, L::kFirstBack + back, 0.54f);
        if (!write("options_back_" + std::to_string(back) + ".png", ChoiceStrip(54, 72, card)))
            return false;
    }
    return write("options_panel.png", OptionsPanel()) && write("players_panel.png", PlayersPanel()) &&
           write("players_list_panel.png", ListPanel(370, 272)) && write("players_row.png", Row(360, 34, false)) &&
           write("players_row_select.png", Row(360, 34, true));
}

} // namespace contentgen
