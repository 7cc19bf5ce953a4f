#include "ArtCommon.h"
#include "Palette.h"
#include "contentgen/Canvas.h"
#include "contentgen/Generator.h"
#include "contentgen/ScreenArt.h"
#include "contentgen/Typeface.h"

#include <algorithm>
#include <cmath>
#include <memory>

// The pictures of the main menu: the cards fanned out on the table behind it, the ribbon
// under the greeting, the board behind the menu buttons, the change-player link and the
// pictures of the game mode screen.
namespace contentgen
{

namespace
{

namespace pal = palette;

// One face-down card: cream border, a red or green back with a fine lattice.
void DrawCardBack(Canvas& c, float cx, float cy, float angle, Color back)
{
    const float w = 96.0f;
    const float h = 136.0f;
    const Shape card = art::TurnedRect(cx, cy, w, h, angle, 9.0f);
    c.Shadow(card, 3.0f, 5.0f, 7, WithAlpha(pal::kShadow, 0.7f));
    c.Fill(card, pal::kCream);
    c.Fill(Outline(Inset(card, 0.5f), 0.6f), pal::kCardEdge);
    const Shape inner = art::TurnedRect(cx, cy, w - 14.0f, h - 14.0f, angle, 5.0f);
    const float cs = std::cos(angle);
    const float sn = std::sin(angle);
    c.Fill(inner, [=](float x, float y) {
        const float u = (x - cx) * cs + (y - cy) * sn;
        const float v = -(x - cx) * sn + (y - cy) * cs;
        const float lattice = std::fabs(std::sin((u + v) * 0.35f)) * std::fabs(std::sin((u - v) * 0.35f));
        return Mix(back, Lighter(back, 0.25f), lattice > 0.5f ? 0.6f : 0.0f);
    });
    c.Fill(Outline(inner, 0.8f), pal::kGold);
}

// One face-up card with its rank in the corners and a big suit in the middle.
void DrawCardFace(Canvas& c, const Typeface& rankFace, const Typeface& suitFace, float cx, float cy, float angle,
                  char32_t rank, char32_t suit, Color ink)
{
    const float w = 96.0f;
    const float h = 136.0f;
    const Shape card = art::TurnedRect(cx, cy, w, h, angle, 9.0f);
    c.Shadow(card, 3.0f, 5.0f, 7, WithAlpha(pal::kShadow, 0.7f));
    c.Fill(card, VerticalGradient(cy - h * 0.5f, pal::kCream, cy + h * 0.5f, pal::kCreamShade));
    c.Fill(Outline(Inset(card, 0.5f), 0.6f), pal::kCardEdge);
    // The glyphs stand upright: the cards are only turned a little, and a picture drawn
    // this small reads better straight than resampled.
    const float cs = std::cos(angle);
    const float sn = std::sin(angle);
    const auto at = [&](float u, float v) { return std::pair{cx + u * cs - v * sn, cy + u * sn + v * cs}; };
    const auto [rx, ry] = at(-w * 0.5f + 15.0f, -h * 0.5f + 18.0f);
    rankFace.DrawGlyphCentered(c, rank, rx, ry, Flat(ink));
    const auto [sx, sy] = at(0.0f, 6.0f);
    suitFace.DrawGlyphCentered(c, suit, sx, sy, Flat(ink));
}

// A fan of cards at both lower corners of the table, leaving the middle free for the menu.
Canvas TableCards(const Typeface& rankFace, const Typeface& suitFace)
{
    Canvas c(1024, 768);
    const Color red = pal::kRed;
    const Color ink = pal::kInk;
    DrawCardBack(c, 52.0f, 650.0f, -0.50f, Hex(0x9E2233));
    DrawCardBack(c, 92.0f, 622.0f, -0.28f, Hex(0x1F5E8A));
    DrawCardFace(c, rankFace, suitFace, 137.0f, 612.0f, -0.06f, U'A', U'\u2660', ink);
    DrawCardFace(c, rankFace, suitFace, 182.0f, 624.0f, 0.16f, U'A', U'\u2665', red);

    DrawCardBack(c, 972.0f, 650.0f, 0.50f, Hex(0x9E2233));
    DrawCardBack(c, 932.0f, 622.0f, 0.28f, Hex(0x1F5E8A));
    DrawCardFace(c, rankFace, suitFace, 887.0f, 624.0f, -0.16f, U'K', U'\u2663', ink);
    DrawCardFace(c, rankFace, suitFace, 842.0f, 612.0f, 0.06f, U'K', U'\u2666', red);

    // A few scattered sparkles above the logo.
    for (int i = 0; i < 14; ++i)
    {
        const float a = static_cast<float>(i) * 2.399963f; // golden angle: an even scatter
        const float r = 70.0f + 26.0f * static_cast<float>(i % 5);
        const float x = 512.0f + std::cos(a) * r * 3.4f;
        const float y = 110.0f + std::sin(a) * r * 0.55f;
        const float size = 1.6f + static_cast<float>(i % 3);
        c.Glow(Circle(x, y, size), 2.0f, 3, WithAlpha(pal::kGoldLight, 0.45f));
        c.Fill(Circle(x, y, size * 0.6f), WithAlpha(pal::kWhite, 0.8f));
    }
    return c;
}

// The ribbon under the greeting: a dark green band with folded, notched ends and gold edges.
Canvas Ribbon(int w, int h)
{
    Canvas c(w, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const Shape leftEnd = Polygon({4.0f, 14.0f, 70.0f, 14.0f, 70.0f, fh - 6.0f, 4.0f, fh - 6.0f, 22.0f, fh * 0.5f + 4.0f});
    const Shape rightEnd = Polygon({fw - 4.0f, 14.0f, fw - 22.0f, fh * 0.5f + 4.0f, fw - 4.0f, fh - 6.0f,
                                    fw - 70.0f, fh - 6.0f, fw - 70.0f, 14.0f});
    const Shape band = RoundRect(40.0f, 6.0f, fw - 40.0f, fh - 14.0f, 6.0f);
    const Color dark = Hex(0x123D29);
    c.Shadow(Union(Union(leftEnd, rightEnd), band), 0.0f, 3.0f, 5, WithAlpha(pal::kShadow, 0.7f));
    c.Fill(leftEnd, VerticalGradient(14.0f, Darker(pal::kFeltDark, 0.2f), fh, dark));
    c.Fill(rightEnd, VerticalGradient(14.0f, Darker(pal::kFeltDark, 0.2f), fh, dark));
    c.Fill(band, VerticalGradient(6.0f, Hex(0x2E8A5E), fh - 14.0f, Hex(0x17573A)));
    c.Fill(Intersect(Inset(band, 2.0f), RoundRect(0.0f, 0.0f, fw, fh * 0.42f, 0.0f)), WithAlpha(pal::kWhite, 0.12f));
    c.Fill(Outline(Inset(band, 3.5f), 0.8f), WithAlpha(pal::kGoldLight, 0.9f));
    c.Fill(Outline(Inset(band, 0.6f), 0.6f), pal::kGoldDark);
    return c;
}

// The board behind the menu buttons: dark felt framed in wood with a gold line.
Canvas MenuPanel(int w, int h)
{
    Canvas c(w, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const Shape frame = RoundRect(8.0f, 6.0f, fw - 8.0f, fh - 10.0f, 26.0f);
    const Shape felt = Inset(frame, 12.0f);
    c.Shadow(frame, 0.0f, 6.0f, 10, WithAlpha(pal::kShadow, 0.9f));
    c.Fill(frame, VerticalGradient(6.0f, Hex(0x8A6038), fh, pal::kBrownDark));
    c.Fill(Outline(Inset(frame, 0.8f), 0.8f), Darker(pal::kBrownDark, 0.3f));
    c.Fill(felt, [=](float x, float y) {
        const float dx = (x - fw * 0.5f) / fw;
        const float dy = (y - fh * 0.45f) / fh;
        const float d = std::sqrt(dx * dx + dy * dy) * 1.6f;
        return WithAlpha(Mix(Hex(0x236F4B), Hex(0x0F3A26), std::fmin(d, 1.0f)), 0.92f);
    });
    c.Fill(Outline(Inset(felt, 5.0f), 0.8f), WithAlpha(pal::kGold, 0.75f));
    // Corner suits in gold.
    for (int i = 0; i < 4; ++i)
    {
        const float x = i % 2 == 0 ? 34.0f : fw - 34.0f;
        const float y = i < 2 ? 32.0f : fh - 36.0f;
        c.Fill(Polygon({x, y - 6.0f, x + 6.0f, y, x, y + 6.0f, x - 6.0f, y}), WithAlpha(pal::kGold, 0.8f));
    }
    return c;
}

// The change-player link: transparent at rest, a soft glow under the cursor.
Canvas LinkStrip()
{
    const int w = 260;
    const int h = 32;
    Canvas strip(w * 5, h);
    for (int frame = 0; frame < 5; ++frame)
    {
        Canvas c(w, h);
        const Shape pill = RoundRect(4.0f, 3.0f, static_cast<float>(w) - 4.0f, static_cast<float>(h) - 3.0f, 13.0f);
        const float alpha = frame == 1 ? 0.30f : frame == 2 ? 0.45f : 0.12f;
        c.Fill(pill, WithAlpha(Hex(0x0B2C1D), alpha));
        if (frame == 1 || frame == 2)
            c.Fill(Outline(Inset(pill, 0.6f), 0.6f), WithAlpha(pal::kGoldLight, 0.8f));
        strip.Draw(c, frame * w, 0);
    }
    return strip;
}

// The game mode pictures: a calm fan for normal, a fiery one for hard, a padlock for the
// closed hard mode.
Canvas ModePicture(const Typeface& rankFace, const Typeface& suitFace, bool hard)
{
    Canvas c(200, 170);
    const Shape medal = Circle(100.0f, 85.0f, 76.0f);
    const Color glow = hard ? Hex(0xE07A20) : Hex(0x8CE0A0);
    c.Glow(medal, 2.0f, 10, WithAlpha(glow, 0.5f));
    c.Fill(medal, RadialGradient(100.0f, 70.0f, 80.0f, hard ? Hex(0xF6C26B) : Hex(0xD8F2DC),
                                 hard ? Hex(0xB8461E) : Hex(0x2E9A55)));
    c.Fill(Outline(Inset(medal, 1.0f), 1.2f), pal::kGoldDark);
    if (hard)
    {
        DrawCardFace(c, rankFace, suitFace, 80.0f, 88.0f, -0.22f, U'Q', U'\u2660', pal::kInk);
        DrawCardFace(c, rankFace, suitFace, 120.0f, 84.0f, 0.2f, U'K', U'\u2665', pal::kRed);
    }
    else
    {
        DrawCardFace(c, rankFace, suitFace, 82.0f, 88.0f, -0.18f, U'7', U'\u2663', pal::kInk);
        DrawCardFace(c, rankFace, suitFace, 118.0f, 86.0f, 0.16f, U'7', U'\u2666', pal::kRed);
    }
    return c;
}

Canvas Padlock()
{
    Canvas c(96, 96);
    const Shape shackle = Outline(RoundRect(28.0f, 10.0f, 68.0f, 62.0f, 20.0f), 6.0f);
    const Shape body = RoundRect(18.0f, 42.0f, 78.0f, 88.0f, 9.0f);
    c.Shadow(Union(shackle, body), 0.0f, 3.0f, 4, WithAlpha(pal::kShadow, 0.6f));
    c.Fill(Subtract(shackle, RoundRect(0.0f, 44.0f, 96.0f, 96.0f, 0.0f)), VerticalGradient(8.0f, Hex(0xE8E8E8), 48.0f, Hex(0x8C8C8C)));
    c.Fill(body, VerticalGradient(42.0f, pal::kGoldLight, 88.0f, pal::kGoldDark));
    c.Fill(Outline(Inset(body, 0.7f), 0.7f), pal::kBrown);
    c.Fill(Union(Circle(48.0f, 60.0f, 6.0f), RoundRect(45.5f, 60.0f, 50.5f, 76.0f, 2.0f)), pal::kBrownDark);
    return c;
}

} // namespace

Canvas TitleCardsPicture()
{
    const std::unique_ptr<Typeface> rankFace = Typeface::Open("DejaVuSans-Bold.ttf", 22);
    const std::unique_ptr<Typeface> suitFace = Typeface::Open("DejaVuSans.ttf", 52);
    if (rankFace == nullptr || suitFace == nullptr)
        return Canvas(1024, 768);
    return TableCards(*rankFace, *suitFace);
}

namespace
{

// The box grown to sides that are powers of two, kept on the picture: the renderer maps a
// picture of such a size onto the screen exactly as it maps the whole one, so no pixel of a
// piece lands apart from where it lay in the whole picture.
std::array<int, 4> PowerOfTwoBox(std::array<int, 4> box, int width, int height)
{
    const auto grow = [](int& at, int& size, int limit) {
        int side = 1;
        while (side < size)
            side *= 2;
        size = std::min(side, limit);
        at = std::clamp(at, 0, limit - size);
    };
    grow(box[0], box[2], width);
    grow(box[1], box[3], height);
    return box;
}

} // namespace

std::vector<PictureCut> TitleCardsCuts(const Canvas& whole)
{
    // The sparkles keep above the middle of the screen, the fans below it, one at each side.
    const int w = whole.Width();
    const int h = whole.Height();
    return {{"title_sparkles.png", PowerOfTwoBox(whole.VisibleBounds(0, 0, w, h / 2), w, h)},
            {"title_cards_left.png", PowerOfTwoBox(whole.VisibleBounds(0, h / 2, w / 2, h), w, h)},
            {"title_cards_right.png", PowerOfTwoBox(whole.VisibleBounds(w / 2, h / 2, w, h), w, h)}};
}

bool WriteTitleArt(const std::string& resourcesDir, std::vector<std::string>& written, std::string& error)
{
    const std::unique_ptr<Typeface> rankFace = Typeface::Open("DejaVuSans-Bold.ttf", 22);
    const std::unique_ptr<Typeface> suitFace = Typeface::Open("DejaVuSans.ttf", 52);
    if (rankFace == nullptr || suitFace == nullptr)
    {
        error = "cannot open the DejaVu fonts for the title pictures";
        return false;
    }
    art::Writer out(resourcesDir, written, error);
    const Canvas cards = TableCards(*rankFace, *suitFace);
    for (const PictureCut& cut : TitleCardsCuts(cards))
    {
        const auto [x, y, width, height] = cut.box;
        if (!out.Write(kTitleFolder, cut.file, cards.Cut(x, y, width, height)))
            return false;
    }
    return out.Write(kTitleFolder, "title_ribbon.png", Ribbon(600, 52)) &&
           out.Write(kTitleFolder, "title_menu_panel.png", MenuPanel(500, 360)) &&
           out.Write(kTitleFolder, "title_link.png", LinkStrip()) &&
           out.Write(kTitleFolder, "mode_normal.png", ModePicture(*rankFace, *suitFace, false)) &&
           out.Write(kTitleFolder, "mode_hard.png", ModePicture(*rankFace, *suitFace, true)) &&
           out.Write(kTitleFolder, "mode_lock.png", Padlock());
}

} // namespace contentgen
