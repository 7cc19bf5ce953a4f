/*
 * Paints backgrounds, letterbox art, the cursor, particles and loading pictures, either pixel by
 * pixel from a formula or by layering shapes. Each public function returns a new canvas and keeps
 * no state between calls; grain comes from a hash of the coordinates, so equal arguments give
 * equal pixels. Animated pictures are horizontal strips in which frame f starts at x = f * size.
 */
#include "Scenery.h"

#include "Palette.h"

#include <cmath>
#include <vector>

namespace contentgen::scenery
{

namespace
{

namespace pal = palette;

constexpr float kPi = 3.14159265f;

// Deterministic value noise in [0, 1) from integer coordinates.
float Hash(int x, int y, std::uint32_t seed)
{
    // The casts to unsigned make the multiplications wrap modulo 2^32, where signed overflow would
    // be undefined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only 24 bits are kept because a float holds them exactly. The largest result is 16777215 /
    // 16777216, so rounding never yields 1.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

// Corners alternate between the outer and inner radius, starting straight up at -90 degrees. With
// 5 points there are 10 corners, 36 degrees apart.
Shape Star(float cx, float cy, float outer, float inner, int points)
{
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i)
    {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
    return Polygon(xy);
}

} // namespace

// ---- backgrounds ------------------------------------------------------------

Canvas Felt(int w, int h, Color light, Color dark, std::uint32_t seed, bool diamonds)
{
    Canvas c(w, h);
    const float cx = static_cast<float>(w) * 0.5f;
    const float cy = static_cast<float>(h) * 0.45f;
    // Measured from the centre, which sits a little above the middle, to the upper corners, plus 5
    // percent. Squaring the distance below keeps the middle light and puts most of the darkening
    // near the edges.
    const float reach = std::sqrt(cx * cx + cy * cy) * 1.05f;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            const float d = std::sqrt((fx - cx) * (fx - cx) + (fy - cy) * (fy - cy)) / reach;
            Color col = Mix(light, dark, d * d * 1.2f);
            // Two layers of noise: up to 0.025 either way for each pixel and up to 0.015 for each
            // 3 by 3 block. The shifted seed keeps the layers from sharing a pattern.
            const float grain =
                (Hash(x, y, seed) - 0.5f) * 0.05f + (Hash(x / 3, y / 3, seed + 7u) - 0.5f) * 0.03f;
            col = grain > 0.0f ? Lighter(col, grain) : Darker(col, -grain);
            if (diamonds)
            {
                // Zero on diagonals where fx + fy is 32 modulo 64; pixel (15, 16) gives 15.5 +
                // 16.5 = 32 and lies on a line. The next value does the same for the other
                // diagonal.
                const float u = std::fabs(std::fmod(fx + fy, 64.0f) - 32.0f);
                // fmod keeps the sign of its first argument, so 4096, a multiple of 64, lifts fx -
                // fy above zero without moving the lattice. This holds for heights up to 4096;
                // beyond that the lines would go missing at the lower left.
                const float v = std::fabs(std::fmod(fx - fy + 4096.0f, 64.0f) - 32.0f);
                const float line = std::min(u, v);
                col = Lighter(col, 0.035f * Coverage(line - 0.8f));
            }
            c.Blend(x, y, col, 1.0f);
        }
    }
    return c;
}

Canvas EarTile()
{
    // Periodic in both directions so that it tiles without seams.
    const int size = 128;
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float fx = static_cast<float>(x) / static_cast<float>(size) * 2.0f * kPi;
            const float fy = static_cast<float>(y) / static_cast<float>(size) * 2.0f * kPi;
            // Two whole waves fit across the tile each way, so opposite edges meet. The
            // multipliers must stay whole numbers for that. The value runs from 0.25 to 0.75.
            const float wave = 0.5f + 0.25f * std::sin(fx * 2.0f) * std::sin(fy * 2.0f);
            Color col = Mix(pal::kFeltDark, Darker(pal::kFelt, 0.2f), wave);
            const float grain = (Hash(x, y, 91u) - 0.5f) * 0.05f;
            col = grain > 0.0f ? Lighter(col, grain) : Darker(col, -grain);
            c.Blend(x, y, col, 1.0f);
        }
    }
    return c;
}

Canvas EarLine()
{
    // The frame along the screen's edge in full screen. The letterbox repeats this picture down
    // the side bars and stretches its last column across the top and bottom bars, so only a
    // picture of one colour looks the same in every bar: a dark wooden rule, as wide as it is
    // tall, against the felt of the tile.
    const int size = 16;
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            c.Blend(x, y, Darker(pal::kBrownDark, 0.1f), 1.0f);
        }
    }
    return c;
}

Canvas CursorPicture()
{
    // The tip is the top-left pixel: the arrow's point sits at (0, 0).
    Canvas c(32, 32);
    const Shape arrow =
        Polygon({0.0f, 0.0f, 0.0f, 22.0f, 5.5f, 17.0f, 9.5f, 26.0f, 13.0f, 24.5f, 9.2f, 15.8f, 16.5f, 15.8f});
    // Painted from back to front: shadow, ink, then the white body, whose larger inset leaves the
    // ink showing as an outline.
    c.Shadow(arrow, 1.5f, 2.0f, 3, WithAlpha(pal::kShadow, 0.6f));
    c.Fill(Inset(arrow, -1.2f), pal::kInk);
    c.Fill(Inset(arrow, 0.6f), VerticalGradient(0.0f, pal::kWhite, 26.0f, Hex(0xE6E0D0)));
    return c;
}

// ---- particles --------------------------------------------------------------

Canvas GlowSprite(int size)
{
    Canvas c(size, size);
    const float h = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - h;
            const float dy = static_cast<float>(y) + 0.5f - h;
            const float d = std::sqrt(dx * dx + dy * dy) / h;
            // The clamp must come before the squaring. In a corner d is about 1.4, and squaring
            // -0.4 would leave a faint glow of 0.16 there instead of nothing.
            const float a = std::max(0.0f, 1.0f - d);
            c.Blend(x, y, pal::kWhite, a * a);
        }
    }
    return c;
}

Canvas StarSprite(int size)
{
    Canvas c(size, size);
    const float h = static_cast<float>(size) * 0.5f;
    c.Glow(Star(h, h, h * 0.8f, h * 0.36f, 5), 1.0f, 4, WithAlpha(pal::kWhite, 0.5f));
    c.Fill(Star(h, h, h * 0.8f, h * 0.36f, 5), pal::kWhite);
    return c;
}

Canvas SparkleStrip(int size, int frames)
{
    Canvas strip(size * frames, size);
    for (int f = 0; f < frames; ++f)
    {
        Canvas c(size, size);
        const float h = static_cast<float>(size) * 0.5f;
        // The half-frame offset makes the pulse symmetrical and never empty: with 4 frames the
        // scale is about 0.66, 0.96, 0.96, 0.66.
        const float k =
            0.45f + 0.55f * std::sin(kPi * (static_cast<float>(f) + 0.5f) / static_cast<float>(frames));
        c.Fill(Star(h, h, h * 0.95f * k, h * 0.12f, 4), pal::kWhite);
        c.Glow(Circle(h, h, h * 0.18f * k), 1.0f, 3, WithAlpha(pal::kWhite, 0.8f));
        strip.Draw(c, f * size, 0);
    }
    return strip;
}

// ---- loading screen ---------------------------------------------------------

Canvas Logo(const Typeface& title, const Typeface& small)
{
    Canvas c(520, 160);
    const std::u32string word = U"Solitaire";
    // The text gets a canvas of its own because its alpha is read back to build the shadow, which
    // has to go down before the text does.
    Canvas text(520, 160);
    title.DrawTextCentered(text, word, 260.0f, 68.0f,
                           VerticalGradient(40.0f, pal::kGoldLight, 96.0f, pal::kGoldDark));
    // Shadow from the text's own alpha.
    Mask shadow(520, 160);
    for (int y = 0; y < 160; ++y)
    {
        for (int x = 0; x < 520; ++x)
        {
            shadow.Add(x, y + 4, text.At(x, y).a);
        }
    }
    shadow.Blur(6);
    c.DrawMask(shadow, 0, 0, WithAlpha(pal::kShadow, 0.8f));
    c.Draw(text, 0, 0);
    small.DrawTextCentered(c, U"\u2660  \u2665  \u2663  \u2666", 260.0f, 128.0f, Flat(pal::kCream));
    return c;
}

Canvas Spinner(int size, int frames)
{
    Canvas strip(size * frames, size);
    const float h = static_cast<float>(size) * 0.5f;
    for (int f = 0; f < frames; ++f)
    {
        Canvas c(size, size);
        for (int i = 0; i < frames; ++i)
        {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(frames);
            const float x = h + std::cos(a) * h * 0.66f;
            const float y = h + std::sin(a) * h * 0.66f;
            // Steps since the bright head passed dot i; adding `frames` keeps the remainder from
            // going negative. With 8 frames and f = 0, dot 0 has age 0 and is brightest, dot 7 has
            // age 1 and dot 1 has age 7. Going from the last frame to the first is one more such
            // step, so the strip loops evenly.
            const int age = (f - i + frames) % frames;
            const float alpha = 1.0f - static_cast<float>(age) / static_cast<float>(frames);
            c.Fill(Circle(x, y, h * 0.14f), WithAlpha(pal::kGoldLight, 0.25f + 0.75f * alpha));
        }
        strip.Draw(c, f * size, 0);
    }
    return strip;
}

} // namespace contentgen::scenery
