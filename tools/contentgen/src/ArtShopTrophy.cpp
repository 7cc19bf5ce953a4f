// The pictures of the shop and trophy screens: the two panels, the frames of a shop item and of
// a trophy, the pictures of the shop's articles (joker, shuffle, undo, reserve slot), the coin,
// the money plate and the "all bought" badge, the trophy notice's panel and glow, and one medal
// per trophy with the locked medal shown for trophies not yet opened.

#include "ArtCommon.h"
#include "Palette.h"
#include "contentgen/Canvas.h"
#include "contentgen/Generator.h"
#include "contentgen/ScreenArt.h"
#include "contentgen/Typeface.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace contentgen
{

namespace
{

namespace pal = palette;

// The same three greens as the check badge of the options pictures, which keeps its own copies;
// change both to keep the badges alike.
constexpr Color kGreenTop = Hex(0x6FD08C);
constexpr Color kGreenBottom = Hex(0x2E9A55);
constexpr Color kGreenEdge = Hex(0x1B5E33);
constexpr Color kBlue = Hex(0x3570B8);
constexpr Color kBlueLight = Hex(0x7FB6EA);

// ---- panels and frames ------------------------------------------------------

// The shadow under the shop, trophy and notice panels.
constexpr art::Drop kPanelDrop{6.0f, 14, 0.7f};

// A cream card with a tan edge, raised from the panel: the ground of a shop item and of a trophy.
Canvas ItemCard(int w, int h, art::Insets insets, float shadowAlpha)
{
    // The insets leave the margin in which the card's shadow falls, so a larger drop needs larger
    // insets. The shape that comes back from the raised rectangle is reused for the edge, which
    // keeps the two in line.
    Canvas c(w, h);
    const Shape card =
        art::DrawRaisedRect(c, insets, 16.0f, {3.0f, 6, shadowAlpha}, Hex(0xFFFDF7), pal::kCreamShade);
    c.Fill(Outline(Inset(card, 1.0f), 1.0f), Hex(0xC9A45C));
    return c;
}

// A shop item's card, with a round well on the left for the article's picture.
Canvas ShopItemFrame(int w, int h)
{
    Canvas c = ItemCard(w, h, {6.0f, 5.0f, 8.0f}, 0.45f);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // The well keeps its place from the left edge and follows the height. On a 400 x 190 card it
    // is centred at (70, 83) and ends at x 130, four pixels before the price strip begins at 134.
    // The outer shape handed over with it reaches 40 pixels past the canvas, so it encloses the
    // whole circle.
    art::Well(c, Circle(70.0f, fh * 0.5f - 12.0f, 60.0f),
              RoundRect(-40.0f, -40.0f, fw + 40.0f, fh + 40.0f, 0.0f));
    // The price strip along the bottom.
    c.Fill(RoundRect(134.0f, fh - 58.0f, fw - 16.0f, fh - 20.0f, 12.0f), Hex(0xE9D9B4, 0.7f));
    return c;
}

// A trophy's card, with a light ring where the medal sits.
Canvas TrophyItemFrame(int w, int h)
{
    Canvas c = ItemCard(w, h, {5.0f, 4.0f, 7.0f}, 0.4f);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // The colour stays the same from centre to rim and only its alpha falls, from 0.9 to 0 at the
    // circle's own radius of 58, so the light fades out without a visible edge.
    c.Fill(Circle(fw * 0.5f, 62.0f, 58.0f), RadialGradient(fw * 0.5f, 62.0f, 58.0f, Hex(0xFFF3C8, 0.9f),
                                                            Hex(0xFFF3C8, 0.0f)));
    c.Fill(Segment(30.0f, fh - 30.0f, fw - 30.0f, fh - 30.0f, 0.5f), Hex(0x8A6A3A, 0.25f));
    return c;
}

// The notice's panel: a smaller parchment panel with a gold sunburst behind the medal.
Canvas NoticePanel(int w, int h)
{
    Canvas c = art::TitledPanel(w, h, 340.0f, kPanelDrop);
    const float cx = static_cast<float>(w) * 0.5f;
    const float cy = 160.0f;
    for (int ray = 0; ray < 16; ++ray)
    {
        // Sixteen rays start 0.393 radians apart and each is 0.14 wide, which leaves gaps of about
        // 0.25 between them. With a radius of 150 around y 160 they reach from 10 to 310. They are
        // laid over the finished panel, so their low alpha is what keeps it visible.
        const float a0 = static_cast<float>(ray) * 6.2831853f / 16.0f;
        const float a1 = a0 + 0.14f;
        const float r = 150.0f;
        c.Fill(Polygon({cx, cy, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
                        cy + r * std::sin(a1)}),
               Hex(0xF2BE45, 0.18f));
    }
    // The negative inset grows the rectangle by 30 pixels on each side, which moves its top from y
    // 34 to 4, above the tip of the highest ray.
    c.Clip(Inset(RoundRect(12.0f, 34.0f, static_cast<float>(w) - 12.0f, static_cast<float>(h) - 14.0f, 20.0f), -30.0f));
    return c;
}

Canvas Glow(int size, Color colour)
{
    Canvas c(size, size);
    const float r = static_cast<float>(size) * 0.5f;
    // The gradient ends at the circle's radius with alpha 0, so the picture has no rim at its
    // borders. Both stops use the given colour and the fade does not shift its hue.
    c.Fill(Circle(r, r, r), RadialGradient(r, r, r, WithAlpha(colour, 0.85f), WithAlpha(colour, 0.0f)));
    return c;
}

// A dark rounded plate the money is written on.
Canvas MoneyPlate(int w, int h)
{
    Canvas c(w, h);
    // The radius follows the height to round the ends: a plate 48 high gets 21, about half of the
    // 41 pixels between its top and bottom edges. The extra pixel left free below makes room for
    // the shadow.
    const Shape plate = RoundRect(3.0f, 3.0f, static_cast<float>(w) - 3.0f, static_cast<float>(h) - 4.0f,
                                  static_cast<float>(h) * 0.5f - 3.0f);
    c.Shadow(plate, 0.0f, 2.0f, 3, WithAlpha(pal::kShadow, 0.5f));
    c.Fill(plate, VerticalGradient(3.0f, Hex(0x5A3D22), static_cast<float>(h), Hex(0x3A2614)));
    c.Fill(Outline(Inset(plate, 1.0f), 1.0f), pal::kGoldDark);
    return c;
}

// ---- small pictures ---------------------------------------------------------

Canvas Coin(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    // Measurements follow from the size, so the small and the large coin share this code: 30 gives
    // a radius of 13 and 80 gives 38.
    const float r = s * 0.5f - 2.0f;
    const Shape coin =
        art::DrawRaisedDisc(c, 2.0f, {1.0f, 2, 0.5f},
                            RadialGradient(s * 0.4f, s * 0.35f, r * 1.3f, pal::kGoldLight, pal::kGoldDark));
    // The inner ring's width grows with the coin but never falls below 0.6, so it does not vanish
    // on small ones. At size 30 it is 0.65 and at 80 it is 1.9; the floor takes over below a
    // radius of 12.
    c.Fill(Outline(Inset(coin, r * 0.18f), std::max(0.6f, r * 0.05f)), WithAlpha(pal::kGoldDark, 0.8f));
    c.Fill(Outline(Inset(coin, 0.6f), 0.6f), Hex(0x8A5A10));
    // A four-pointed sparkle: the tips lie 0.2 of the size from the centre, and the points between
    // them sit close in.
    c.Fill(Polygon({s * 0.5f, s * 0.3f, s * 0.56f, s * 0.45f, s * 0.7f, s * 0.5f, s * 0.56f, s * 0.55f, s * 0.5f,
                    s * 0.7f, s * 0.44f, s * 0.55f, s * 0.3f, s * 0.5f, s * 0.44f, s * 0.45f}),
           WithAlpha(pal::kWhite, 0.75f));
    return c;
}

// The green badge of an article bought to its last level.
Canvas DoneBadge(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    const Shape badge =
        art::DrawRaisedDisc(c, 3.0f, {2.0f, 3, 0.55f}, VerticalGradient(0.0f, kGreenTop, s, kGreenBottom));
    c.Fill(Outline(Inset(badge, 1.0f), 1.0f), kGreenEdge);
    // The tick is placed and sized from the badge's size, so the badges of 52 and 84 pixels have
    // the same proportions.
    c.Fill(art::CheckMark(s * 0.5f, s * 0.5f, s * 0.5f, s * 0.06f), pal::kWhite);
    return c;
}

// A small upright card: cream face with a coloured border.
void SmallCard(Canvas& c, float cx, float cy, float angle, Color border)
{
    // A card is 62 x 88, so its corners are at most 53.8 pixels from its centre. In a 120 pixel
    // picture a card centred at 60 therefore fits at any angle with about 6 pixels to spare; one
    // moved off the centre has less room on that side.
    const Shape card = art::TurnedRect(cx, cy, 62.0f, 88.0f, angle, 7.0f);
    c.Shadow(card, 2.0f, 3.0f, 4, WithAlpha(pal::kShadow, 0.6f));
    c.Fill(card, pal::kCream);
    c.Fill(Outline(Inset(card, 3.5f), 1.2f), border);
    c.Fill(Outline(Inset(card, 0.5f), 0.6f), pal::kCardEdge);
}

Canvas JokerPicture(const Typeface& symbols)
{
    Canvas c(120, 120);
    SmallCard(c, 60.0f, 60.0f, -0.12f, pal::kRed);
    c.Glow(Circle(60.0f, 60.0f, 16.0f), 2.0f, 5, WithAlpha(pal::kGold, 0.35f));
    // The gradient runs from 20 pixels above the glyph's centre to 20 below. A glyph moved to
    // another height needs its stops moved too.
    symbols.DrawGlyphCentered(c, U'\u2605', 60.0f, 60.0f,
                              VerticalGradient(40.0f, pal::kGoldLight, 80.0f, Hex(0xE07A20)));
    return c;
}

Canvas ShufflePicture(const Typeface& symbols)
{
    Canvas c(120, 120);
    SmallCard(c, 46.0f, 62.0f, -0.30f, kBlue);
    SmallCard(c, 74.0f, 58.0f, 0.26f, pal::kRed);
    // The disc comes after both cards so that it covers the place where they overlap and gives the
    // white arrow an even ground.
    const Shape disc = Circle(60.0f, 66.0f, 22.0f);
    c.Shadow(disc, 0.0f, 2.0f, 3, WithAlpha(pal::kShadow, 0.5f));
    c.Fill(disc, VerticalGradient(44.0f, kBlueLight, 88.0f, kBlue));
    symbols.DrawGlyphCentered(c, U'\u21BB', 60.0f, 66.0f, Flat(pal::kWhite));
    return c;
}

Canvas UndoPicture(const Typeface& symbols)
{
    Canvas c(120, 120);
    SmallCard(c, 58.0f, 56.0f, 0.10f, kGreenBottom);
    // The disc sits down and to the right of the card's centre, which leaves the card's upper left
    // part in view.
    const Shape disc = Circle(70.0f, 74.0f, 24.0f);
    c.Shadow(disc, 0.0f, 2.0f, 3, WithAlpha(pal::kShadow, 0.5f));
    c.Fill(disc, VerticalGradient(50.0f, pal::kGoldLight, 98.0f, Hex(0xE3922A)));
    c.Fill(Outline(Inset(disc, 0.8f), 0.8f), Hex(0x8A5414));
    symbols.DrawGlyphCentered(c, U'\u21B6', 70.0f, 74.0f, Flat(pal::kWhite));
    return c;
}

Canvas SlotPicture()
{
    Canvas c(120, 120);
    // Has the outline of an upright SmallCard, 62 x 88 centred at (60, 60), so the empty place
    // matches the cards of the other article pictures.
    const Shape slot = RoundRect(29.0f, 16.0f, 91.0f, 104.0f, 8.0f);
    c.Fill(slot, Hex(0x1E6B47, 0.55f));
    // A dashed edge: the place a card may go.
    for (int i = 0; i < 12; ++i)
    {
        // The edge is 300 pixels long, so the dashes start every 25 pixels and are 12 long. With
        // these numbers none crosses a corner: the third covers 50 to 62 and ends right at the top
        // right one. Each dash is one straight segment, so another count or length may make one
        // cut across a corner.
        const float t = static_cast<float>(i) / 12.0f;
        const float len = 0.04f;
        // Turns a share of the way round the edge into a point, going clockwise from the top left
        // corner and taking off the length of each side passed. For u = 0.25 the distance is 75:
        // less the top's 62 that leaves 13, which is the point (91, 29). The last side has no
        // limit, so u must not exceed 1; the largest used here is about 0.96.
        auto at = [](float u, float& x, float& y) {
            const float perimeter = 2.0f * (62.0f + 88.0f);
            float d = u * perimeter;
            if (d < 62.0f) { x = 29.0f + d; y = 16.0f; return; }
            d -= 62.0f;
            if (d < 88.0f) { x = 91.0f; y = 16.0f + d; return; }
            d -= 88.0f;
            if (d < 62.0f) { x = 91.0f - d; y = 104.0f; return; }
            d -= 62.0f;
            x = 29.0f;
            y = 104.0f - d;
        };
        float x0 = 0.0f;
        float y0 = 0.0f;
        float x1 = 0.0f;
        float y1 = 0.0f;
        at(t, x0, y0);
        at(t + len, x1, y1);
        c.Fill(Segment(x0, y0, x1, y1, 1.6f), pal::kGoldLight);
    }
    // The bars are joined before they are shadowed and outlined, so no line shows where they
    // cross.
    const Shape plus = Union(RoundRect(52.0f, 44.0f, 68.0f, 76.0f, 3.0f), RoundRect(44.0f, 52.0f, 76.0f, 68.0f, 3.0f));
    c.Shadow(plus, 0.0f, 2.0f, 3, WithAlpha(pal::kShadow, 0.5f));
    c.Fill(plus, VerticalGradient(44.0f, kGreenTop, 76.0f, kGreenBottom));
    c.Fill(Outline(Inset(plus, 0.6f), 0.6f), kGreenEdge);
    return c;
}

// ---- medals -----------------------------------------------------------------

struct Medal
{
    const char* file;
    char32_t symbol;
    Color disc;
    // Sets both the metal of the ring and the number of stars.
    int tier; // 1 bronze, 2 silver, 3 gold
};

Color Metal(int tier)
{
    switch (tier)
    {
    case 1:
        return Hex(0xCD8A4A);
    case 2:
        return Hex(0xC9D1DA);
    // Gold covers tier 3 and also any number outside the range.
    default:
        return pal::kGold;
    }
}

// A medal on two ribbon tails: a metal ring, a coloured disc and the symbol, with one to
// three small stars for the tier.
Canvas MedalPicture(const Medal& medal, const Typeface& symbols)
{
    const int size = 128;
    Canvas c(size, size);
    const float cx = 64.0f;
    const float cy = 56.0f;
    const Color metal = Metal(medal.tier);
    const Color ribbon = Darker(medal.disc, 0.1f);
    // `side` mirrors one tail to make the other. They are drawn before the ring because it has to
    // cover their upper corners, which lie within its radius of 46: the outer one is about 44
    // pixels from the centre.
    for (const float side : {-1.0f, 1.0f})
    {
        const Shape tail = Polygon({cx + side * 10.0f, cy + 20.0f, cx + side * 36.0f, cy + 26.0f, cx + side * 40.0f,
                                    cy + 68.0f, cx + side * 30.0f, cy + 60.0f, cx + side * 20.0f, cy + 68.0f});
        c.Shadow(tail, 0.0f, 2.0f, 3, WithAlpha(pal::kShadow, 0.45f));
        c.Fill(tail, VerticalGradient(cy + 20.0f, Lighter(ribbon, 0.15f), cy + 68.0f, Darker(ribbon, 0.25f)));
    }
    const Shape ring = Circle(cx, cy, 46.0f);
    c.Shadow(ring, 0.0f, 3.0f, 5, WithAlpha(pal::kShadow, 0.6f));
    // The highlight is set up and to the left of the centre, and the disc's gradient does the
    // same, so both seem lit from one side. The disc's radius of 35 leaves 11 pixels of metal
    // showing.
    c.Fill(ring, RadialGradient(cx - 14.0f, cy - 16.0f, 70.0f, Lighter(metal, 0.55f), Darker(metal, 0.35f)));
    c.Fill(Outline(Inset(ring, 0.8f), 0.8f), Darker(metal, 0.5f));
    const Shape disc = Circle(cx, cy, 35.0f);
    c.Fill(disc, RadialGradient(cx - 8.0f, cy - 10.0f, 48.0f, Lighter(medal.disc, 0.35f), Darker(medal.disc, 0.2f)));
    c.Fill(Outline(disc, 1.0f), Darker(metal, 0.45f));
    // The symbol is drawn twice, first dark and shifted by (1, 2) as a shadow, then light on top.
    // Both calls must pick the same glyph, so both fall back to the star when the font lacks the
    // symbol.
    symbols.DrawGlyphCentered(c, symbols.HasChar(medal.symbol) ? medal.symbol : U'\u2605', cx + 1.0f, cy + 2.0f,
                              Flat(WithAlpha(pal::kShadow, 0.6f)));
    symbols.DrawGlyphCentered(c, symbols.HasChar(medal.symbol) ? medal.symbol : U'\u2605', cx, cy,
                              VerticalGradient(cy - 20.0f, pal::kWhite, cy + 20.0f, Lighter(metal, 0.4f)));
    // Gloss over the upper half of the ring.
    c.Fill(Intersect(Inset(ring, 3.0f), Circle(cx - 10.0f, cy - 30.0f, 40.0f)), WithAlpha(pal::kWhite, 0.16f));
    for (int i = 0; i < medal.tier; ++i)
    {
        // Centres the row of stars under the medal, 16 pixels apart: tier 1 gives an offset of 0,
        // tier 2 gives -8 and 8, tier 3 gives -16, 0 and 16. At 56 below the centre their tips
        // begin at y 105, just under the ring, which ends at 102.
        const float sx = cx + (static_cast<float>(i) - static_cast<float>(medal.tier - 1) * 0.5f) * 16.0f;
        const float sy = cy + 56.0f;
        std::vector<float> star;
        for (int k = 0; k < 10; ++k)
        {
            // Ten points a tenth of a turn apart, starting straight up because y grows downwards.
            // Radii of 7 and 3 take turns, which makes five tips with notches between them.
            const float a = -1.5707963f + static_cast<float>(k) * 0.6283185f;
            const float r = k % 2 == 0 ? 7.0f : 3.0f;
            star.push_back(sx + r * std::cos(a));
            star.push_back(sy + r * std::sin(a));
        }
        const Shape shape = Polygon(star);
        c.Shadow(shape, 0.0f, 1.0f, 1, WithAlpha(pal::kShadow, 0.6f));
        c.Fill(shape, pal::kGoldLight);
        c.Fill(Outline(shape, 0.4f), pal::kGoldDark);
    }
    return c;
}

// The medal of a trophy not yet opened: a grey disc behind a padlock.
Canvas LockedMedal()
{
    const int size = 128;
    Canvas c(size, size);
    // The centre and the radii of 46 and 35 are those of MedalPicture, so the disc stays in place
    // when this picture gives way to the earned medal.
    const float cx = 64.0f;
    const float cy = 56.0f;
    const Shape ring = Circle(cx, cy, 46.0f);
    c.Fill(ring, RadialGradient(cx - 10.0f, cy - 12.0f, 64.0f, Hex(0xD9D4CA), Hex(0x8E887E)));
    c.Fill(Outline(Inset(ring, 0.8f), 0.8f), Hex(0x6A655C));
    c.Fill(Circle(cx, cy, 35.0f), Hex(0xB7B1A6));
    c.Fill(Outline(Circle(cx, cy, 35.0f), 0.8f), Hex(0x7A746A));
    // Only the upper part of the ring is kept, down to y cy - 4, and straight legs carry it on.
    // They span 8.5 to 15.5 on each side, which is the ring's radius of 12 plus and minus 3.5, so
    // the widths meet. The legs begin 3 pixels above the cut and end 2 pixels inside the body,
    // which is filled later and hides their ends.
    const Shape shackle = Intersect(Outline(Circle(cx, cy - 6.0f, 12.0f), 3.5f),
                                    RoundRect(cx - 20.0f, cy - 26.0f, cx + 20.0f, cy - 4.0f, 0.0f));
    const Shape legs = Union(RoundRect(cx - 15.5f, cy - 7.0f, cx - 8.5f, cy + 2.0f, 1.0f),
                             RoundRect(cx + 8.5f, cy - 7.0f, cx + 15.5f, cy + 2.0f, 1.0f));
    const Shape body = RoundRect(cx - 18.0f, cy, cx + 18.0f, cy + 26.0f, 4.0f);
    const Shape lock = Union(Union(shackle, legs), body);
    c.Shadow(lock, 0.0f, 2.0f, 2, WithAlpha(pal::kShadow, 0.5f));
    c.Fill(Union(shackle, legs), Hex(0x5F5A52));
    c.Fill(body, VerticalGradient(cy, Hex(0x8A847A), cy + 26.0f, Hex(0x4E4A43)));
    c.Fill(Circle(cx, cy + 11.0f, 3.5f), Hex(0x2B2925));
    c.Fill(RoundRect(cx - 1.5f, cy + 12.0f, cx + 1.5f, cy + 20.0f, 1.0f), Hex(0x2B2925));
    return c;
}

} // namespace

bool WriteShopTrophyArt(const std::string& resourcesDir, std::vector<std::string>& written, std::string& error)
{
    art::Writer out(resourcesDir, written, error);
    auto write = [&](const std::string& name, const Canvas& canvas)
    { return out.Write(kGuiFolder, name, canvas); };
    const std::unique_ptr<Typeface> symbols = Typeface::Open("DejaVuSans-Bold.ttf", 44);
    const std::unique_ptr<Typeface> medalSymbols = Typeface::Open("DejaVuSans-Bold.ttf", 40);
    // Both fonts are checked before anything is drawn, so a missing font leaves no picture of this
    // set written. `error` is filled in here because the writer has not been used yet.
    if (!symbols || !medalSymbols)
    {
        error = "cannot open the DejaVu fonts for the shop and trophy art";
        return false;
    }

    // The canvases are drawn while this array is built, so all of them exist in memory before the
    // first is written. The shop and trophy panels are made with the same arguments and come out
    // alike; change both calls to keep them so.
    const struct
    {
        const char* name;
        Canvas picture;
    } pictures[] = {
        {"shop_panel.png", art::TitledPanel(900, 650, 340.0f, kPanelDrop)},
        {"shop_item_frame.png", ShopItemFrame(400, 190)},
        {"shop_money_plate.png", MoneyPlate(190, 48)},
        {"shop_coin.png", Coin(30)},
        {"shop_coin_large.png", Coin(80)},
        {"shop_done.png", DoneBadge(52)},
        {"shop_done_large.png", DoneBadge(84)},
        {"shop_joker.png", JokerPicture(*symbols)},
        {"shop_shuffle.png", ShufflePicture(*symbols)},
        {"shop_undo.png", UndoPicture(*symbols)},
        {"shop_slot.png", SlotPicture()},
        {"trophy_panel.png", art::TitledPanel(900, 650, 340.0f, kPanelDrop)},
        {"trophy_item_frame.png", TrophyItemFrame(270, 222)},
        {"trophy_notice_panel.png", NoticePanel(560, 430)},
        {"trophy_glow.png", Glow(200, pal::kGoldLight)},
        {"trophy_locked.png", LockedMedal()},
    };
    for (const auto& p : pictures)
    {
        if (!write(p.name, p.picture))
            return false;
    }

    constexpr Color kRedDisc = Hex(0xC62839);
    constexpr Color kBlueDisc = Hex(0x3570B8);
    constexpr Color kTealDisc = Hex(0x2A8C8C);
    constexpr Color kPurpleDisc = Hex(0x7A4BB0);
    constexpr Color kOrangeDisc = Hex(0xE07A20);
    constexpr Color kGreenDisc = Hex(0x2E9A55);
    constexpr Color kFeltDisc = Hex(0x1E6B47);
    constexpr Color kHardDisc = Hex(0x6A1B2A);
    // Medals of one series share a symbol and a disc colour and differ only in tier, which matches
    // the number in the file name. Trophies without a series have tier 3. The pictures are drawn
    // one by one in the loop below, unlike those above.
    const Medal medals[] = {
        {"trophy_reshuffle_01.png", U'\u21BB', kBlueDisc, 1},
        {"trophy_reshuffle_02.png", U'\u21BB', kBlueDisc, 2},
        {"trophy_reshuffle_03.png", U'\u21BB', kBlueDisc, 3},
        {"trophy_joker_01.png", U'\u2605', kRedDisc, 1},
        {"trophy_joker_02.png", U'\u2605', kRedDisc, 2},
        {"trophy_joker_03.png", U'\u2605', kRedDisc, 3},
        {"trophy_slots.png", U'\u271A', kTealDisc, 3},
        {"trophy_mulligan.png", U'\u21B6', kPurpleDisc, 3},
        {"trophy_scores_max_01.png", U'\u26A1', kOrangeDisc, 1},
        {"trophy_scores_max_02.png", U'\u26A1', kOrangeDisc, 2},
        {"trophy_scores_max_03.png", U'\u26A1', kOrangeDisc, 3},
        {"trophy_scores_01.png", U'\u2666', kGreenDisc, 1},
        {"trophy_scores_02.png", U'\u2666', kGreenDisc, 2},
        {"trophy_scores_03.png", U'\u2666', kGreenDisc, 3},
        {"trophy_levels_all_normalmode.png", U'\u2714', kFeltDisc, 3},
        {"trophy_levels_all_hardmode.png", U'\u2714', kHardDisc, 3},
        {"trophy_packs_normalmode_01.png", U'\u2663', kFeltDisc, 1},
        {"trophy_packs_normalmode_02.png", U'\u2663', kFeltDisc, 2},
        {"trophy_packs_normalmode_03.png", U'\u2663', kFeltDisc, 3},
        {"trophy_packs_hardmode_01.png", U'\u2663', kHardDisc, 1},
        {"trophy_packs_hardmode_02.png", U'\u2663', kHardDisc, 2},
        {"trophy_packs_hardmode_03.png", U'\u2663', kHardDisc, 3},
        {"trophy_packs_max_normalmode_01.png", U'\u265B', kFeltDisc, 1},
        {"trophy_packs_max_normalmode_02.png", U'\u265B', kFeltDisc, 2},
        {"trophy_packs_max_normalmode_03.png", U'\u265B', kFeltDisc, 3},
        {"trophy_packs_max_hardmode_01.png", U'\u265B', kHardDisc, 1},
        {"trophy_packs_max_hardmode_02.png", U'\u265B', kHardDisc, 2},
        {"trophy_packs_max_hardmode_03.png", U'\u265B', kHardDisc, 3},
    };
    for (const Medal& medal : medals)
    {
        if (!write(medal.file, MedalPicture(medal, *medalSymbols)))
            return false;
    }
    return true;
}

} // namespace contentgen
