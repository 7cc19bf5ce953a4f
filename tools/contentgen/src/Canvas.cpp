/*
 * Draws antialiased 2D graphics in software. A shape is a function giving the signed distance in
 * pixels from a point to an edge, negative inside, and a paint is a function giving a colour at a
 * point. Filling samples both at pixel centres, turns the distance into coverage and blends the
 * colour into float pixels stored with premultiplied alpha. Shadows and glows first collect
 * coverage in a mask, blur it and then blend it like a fill, so what is drawn later lands on top.
 * Colours enter and leave with straight alpha, and the last step converts the pixels to 8-bit
 * RGBA.
 */
#include "contentgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace contentgen
{

namespace
{

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

float Length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

} // namespace

// Clamping t lets the gradients hold their end colours outside their range instead of running past
// them.
Color Mix(Color a, Color b, float t)
{
    t = Clamp01(t);
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Moves each channel the given fraction of the way to 1, so 0.6 with amount 0.25 becomes 0.7. The
// amount is not clamped, and alpha is kept.
Color Lighter(Color c, float amount)
{
    return Color{c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}

Color Darker(Color c, float amount)
{
    const float k = 1.0f - amount;
    return Color{c.r * k, c.g * k, c.b * k, c.a};
}

Color WithAlpha(Color c, float alpha)
{
    return Color{c.r, c.g, c.b, alpha};
}

// The three weights add up to 1, so a colour that is already grey keeps its value. Mix clamps the
// amount, and alpha stays the same because both ends carry it.
Color Greyed(Color c, float amount)
{
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return Mix(c, Color{grey, grey, grey, c.a}, amount);
}

// Turns a distance into a ramp one pixel wide, centred on the edge: full at -0.5, half at 0, none
// at 0.5, and 0.3 at a distance of 0.2. Distances must be in pixels, or edges come out too hard or
// too soft.
float Coverage(float distance)
{
    return Clamp01(0.5f - distance);
}

Shape RoundRect(float x0, float y0, float x1, float y1, float radius)
{
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    const float hx = (x1 - x0) * 0.5f;
    const float hy = (y1 - y0) * 0.5f;
    // Limits the radius to half the shorter side, so that the corner arcs cannot overlap and hx -
    // radius stays at or above zero.
    radius = std::min({radius, hx, hy});
    return [=](float x, float y)
    {
        // Measures from an inner rectangle shrunk by the radius, then subtracts the radius again,
        // which rounds the corners. For a square from 0 to 10 with radius 2, the point (12, 5) has
        // qx = 7 - 3 = 4 and qy = -3, so the result is 4 + 0 - 2 = 2 pixels outside.
        const float qx = std::fabs(x - cx) - (hx - radius);
        const float qy = std::fabs(y - cy) - (hy - radius);
        const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
        const float inside = std::min(std::max(qx, qy), 0.0f);
        return outside + inside - radius;
    };
}

Shape Circle(float cx, float cy, float radius)
{
    return [=](float x, float y) { return Length(x - cx, y - cy) - radius; };
}

// Finds the nearest point on the segment and subtracts the half width, which gives round ends.
Shape Segment(float ax, float ay, float bx, float by, float halfWidth)
{
    return [=](float x, float y)
    {
        const float px = x - ax;
        const float py = y - ay;
        const float dx = bx - ax;
        const float dy = by - ay;
        const float len2 = dx * dx + dy * dy;
        // Clamping the projection keeps the nearest point between the two ends. With equal ends t
        // is 0, which avoids a division by zero and leaves a circle round the point.
        const float t = len2 > 0.0f ? Clamp01((px * dx + py * dy) / len2) : 0.0f;
        return Length(px - dx * t, py - dy * t) - halfWidth;
    };
}

// Takes the corners as a flat x, y, x, y list, closed from the last point back to the first. The
// size is the distance to the nearest edge and the sign comes from an even-odd test, so the
// winding direction does not matter.
Shape Polygon(std::vector<float> xy)
{
    return [pts = std::move(xy)](float x, float y)
    {
        const std::size_t n = pts.size() / 2;
        if (n < 3)
        {
            // Fewer than three points enclose no area; a very large distance gives zero coverage,
            // so nothing is drawn.
            return 1e9f;
        }
        float best = 1e30f;
        bool inside = false;
        // j trails i by one point and starts at the last, which brings in the closing edge.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        {
            const float xi = pts[2 * i];
            const float yi = pts[2 * i + 1];
            const float xj = pts[2 * j];
            const float yj = pts[2 * j + 1];
            const float ex = xj - xi;
            const float ey = yj - yi;
            const float wx = x - xi;
            const float wy = y - yi;
            const float len2 = ex * ex + ey * ey;
            const float t = len2 > 0.0f ? Clamp01((wx * ex + wy * ey) / len2) : 0.0f;
            best = std::min(best, Length(wx - ex * t, wy - ey * t));
            // Flips the state for each edge that a ray going right from the point crosses.
            // Comparing with a strict > on both ends counts a corner shared by two edges
            // correctly, and skips horizontal edges, so yj - yi is never zero in the division.
            if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi))
            {
                inside = !inside;
            }
        }
        return inside ? -best : best;
    };
}

// Folding the distance at the edge gives a band centred on it, twice halfWidth wide. To keep the
// whole line inside a shape, inset the shape by halfWidth first.
Shape Outline(Shape shape, float halfWidth)
{
    return [=](float x, float y) { return std::fabs(shape(x, y)) - halfWidth; };
}

// A positive amount shrinks the shape and a negative one grows it, as Glow does with its spread.
Shape Inset(Shape shape, float amount)
{
    return [=](float x, float y) { return shape(x, y) + amount; };
}

Shape Union(Shape a, Shape b)
{
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

// The larger distance wins, so a point must be inside both shapes. Outside near a corner the
// result can be smaller than the true distance.
Shape Intersect(Shape a, Shape b)
{
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// Negating b turns it inside out, so this is the intersection of a with everything outside b.
Shape Subtract(Shape a, Shape b)
{
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Paint Flat(Color c)
{
    return [=](float, float) { return c; };
}

// The two heights must differ, because their difference is the divisor. Above y0 the colour stays
// top and below y1 it stays bottom.
Paint VerticalGradient(float y0, Color top, float y1, Color bottom)
{
    return [=](float, float y) { return Mix(top, bottom, (y - y0) / (y1 - y0)); };
}

// The radius must not be zero. Beyond it the colour stays at outer.
Paint RadialGradient(float cx, float cy, float radius, Color inner, Color outer)
{
    return [=](float x, float y) { return Mix(inner, outer, Length(x - cx, y - cy) / radius); };
}

// Values are stored row by row, starting at no coverage. The sizes must not be negative, because
// they are cast to an unsigned type.
Mask::Mask(int width, int height)
    : width_(width), height_(height),
      values_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f)
{
}

float Mask::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
    {
        return 0.0f;
    }
    return values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

// Adds up overlapping coverage but stops at 1, and ignores positions outside the mask.
void Mask::Add(int x, int y, float value)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
    {
        return;
    }
    float& v =
        values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    v = std::min(1.0f, v + value);
}

void Mask::FillShape(const Shape& shape, float dx, float dy)
{
    for (int y = 0; y < height_; ++y)
    {
        for (int x = 0; x < width_; ++x)
        {
            // Moves the shape by sampling it at the pixel centre minus the offset. With dy = 1.5,
            // row 10 samples the shape at y = 10.5 - 1.5 = 9, so the shape appears 1.5 pixels
            // lower.
            const float c =
                Coverage(shape(static_cast<float>(x) + 0.5f - dx, static_cast<float>(y) + 0.5f - dy));
            if (c > 0.0f)
            {
                Add(x, y, c);
            }
        }
    }
}

// Smooths the mask in place with a sliding sum, so the cost per pixel does not grow with the
// radius. A radius of 4 gives box = 2 and a window of 5 pixels; three rounds spread coverage up to
// 6 pixels each way. A radius of zero or less changes nothing.
void Mask::Blur(int radius)
{
    if (radius <= 0)
    {
        return;
    }
    // Three box blurs of this width approximate a gaussian of sigma ~ radius / 2.
    const int box = std::max(1, radius / 2);
    std::vector<float> line;
    // Blurs each row, or each column, on its own. Doing one direction after the other equals a
    // square box blur at a much lower cost.
    auto pass = [&](bool horizontal)
    {
        const int count = horizontal ? height_ : width_;
        const int length = horizontal ? width_ : height_;
        line.assign(static_cast<std::size_t>(length), 0.0f);
        for (int k = 0; k < count; ++k)
        {
            auto index = [&](int i)
            {
                const int x = horizontal ? i : k;
                const int y = horizontal ? k : i;
                return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x);
            };
            float sum = 0.0f;
            // Fills the window for position 0. Positions beyond the end count as zero while the
            // divisor stays the full window width, so coverage fades towards the mask's borders.
            for (int i = -box; i <= box; ++i)
            {
                if (i >= 0 && i < length)
                {
                    sum += values_[index(i)];
                }
            }
            const float scale = 1.0f / static_cast<float>(2 * box + 1);
            for (int i = 0; i < length; ++i)
            {
                // Results go to a separate line because the sliding sum still has to subtract the
                // unblurred value that leaves the window box steps later.
                line[static_cast<std::size_t>(i)] = sum * scale;
                const int out = i - box;
                const int in = i + box + 1;
                if (out >= 0)
                {
                    sum -= values_[index(out)];
                }
                if (in < length)
                {
                    sum += values_[index(in)];
                }
            }
            for (int i = 0; i < length; ++i)
            {
                values_[index(i)] = line[static_cast<std::size_t>(i)];
            }
        }
    };
    for (int i = 0; i < 3; ++i)
    {
        pass(true);
        pass(false);
    }
}

// Starts fully transparent. Premultiplied storage lets layers be combined, scaled and clipped
// without dividing by alpha.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
              Premul{0.0f, 0.0f, 0.0f, 0.0f})
{
}

// Divides the colour by alpha to get it back in straight form. Pixels with no alpha have no colour
// to recover, so they, like positions outside the canvas, give a default Color.
Color Canvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
    {
        return Color{};
    }
    const Premul& p =
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    if (p.a <= 0.0f)
    {
        return Color{};
    }
    return Color{p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::Blend(int x, int y, Color c, float coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
    {
        return;
    }
    const float a = Clamp01(c.a * coverage);
    if (a <= 0.0f)
    {
        return;
    }
    Premul& p =
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    const float keep = 1.0f - a;
    p.r = c.r * a + p.r * keep;
    p.g = c.g * a + p.g * keep;
    p.b = c.b * a + p.b * keep;
    p.a = a + p.a * keep;
}

// The box is half open and is cut to the canvas. It limits which pixels are visited but does not
// move anything: shape and paint still see canvas coordinates. A tight box saves evaluating the
// shape where it has no coverage.
void Canvas::FillIn(int x0, int y0, int x1, int y1, const Shape& shape, const Paint& paint)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            const float c = Coverage(shape(fx, fy));
            if (c > 0.0f)
            {
                Blend(x, y, paint(fx, fy), c);
            }
        }
    }
}

void Canvas::Fill(const Shape& shape, const Paint& paint)
{
    FillIn(0, 0, width_, height_, shape, paint);
}

void Canvas::Fill(const Shape& shape, Color c)
{
    Fill(shape, Flat(c));
}

// The paint is sampled at the position on the canvas, not in the mask, so a gradient stays in
// place when the mask is moved.
void Canvas::DrawMask(const Mask& mask, int dx, int dy, const Paint& paint)
{
    for (int y = 0; y < mask.Height(); ++y)
    {
        for (int x = 0; x < mask.Width(); ++x)
        {
            const float m = mask.At(x, y);
            if (m > 0.0f)
            {
                Blend(x + dx, y + dy,
                      paint(static_cast<float>(x + dx) + 0.5f, static_cast<float>(y + dy) + 0.5f), m);
            }
        }
    }
}

void Canvas::DrawMask(const Mask& mask, int dx, int dy, Color c)
{
    DrawMask(mask, dx, dy, Flat(c));
}

// Both canvases hold premultiplied colours, so opacity scales colour and alpha alike. It should
// lie between 0 and 1, since a larger value could make keep negative.
void Canvas::Draw(const Canvas& src, int dx, int dy, float opacity)
{
    for (int y = 0; y < src.height_; ++y)
    {
        for (int x = 0; x < src.width_; ++x)
        {
            const int tx = x + dx;
            const int ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_)
            {
                continue;
            }
            const Premul& s = src.pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(src.width_) +
                                          static_cast<std::size_t>(x)];
            if (s.a <= 0.0f)
            {
                continue;
            }
            Premul& d = pixels_[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width_) +
                                static_cast<std::size_t>(tx)];
            const float keep = 1.0f - s.a * opacity;
            d.r = s.r * opacity + d.r * keep;
            d.g = s.g * opacity + d.g * keep;
            d.b = s.b * opacity + d.b * keep;
            d.a = s.a * opacity + d.a * keep;
        }
    }
}

// The offset is applied while the mask is filled, so the mask itself is drawn at 0, 0. The shadow
// also covers the area under the shape and must therefore be drawn before the shape's own fill.
// The mask is as large as the canvas, so blur past its borders is lost.
void Canvas::Shadow(const Shape& shape, float dx, float dy, int blur, Color c)
{
    Mask mask(width_, height_);
    mask.FillShape(shape, dx, dy);
    mask.Blur(blur);
    DrawMask(mask, 0, 0, c);
}

// Works like Shadow without an offset, but grows the shape by spread before the blur.
void Canvas::Glow(const Shape& shape, float spread, int blur, Color c)
{
    Mask mask(width_, height_);
    mask.FillShape(Inset(shape, -spread));
    mask.Blur(blur);
    DrawMask(mask, 0, 0, c);
}

void Canvas::Clip(const Shape& shape)
{
    for (int y = 0; y < height_; ++y)
    {
        for (int x = 0; x < width_; ++x)
        {
            const float c = Coverage(shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            Premul& p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                static_cast<std::size_t>(x)];
            // Scaling all four channels together lowers the alpha and keeps the straight colour
            // unchanged.
            p.r *= c;
            p.g *= c;
            p.b *= c;
            p.a *= c;
        }
    }
}

// Copies the stored pixels without blending. Parts of the requested area that lie outside this
// canvas stay transparent, so the result has the requested size in any case.
Canvas Canvas::Cut(int x, int y, int width, int height) const
{
    Canvas out(width, height);
    for (int row = 0; row < height; ++row)
    {
        for (int col = 0; col < width; ++col)
        {
            const int sx = x + col;
            const int sy = y + row;
            if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_)
            {
                continue;
            }
            out.pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)] =
                pixels_[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(sx)];
        }
    }
    return out;
}

// The area passed in is half open, while the result is x, y, width and height: visible pixels in
// columns 3 to 7 give x = 3 and width = 5.
std::array<int, 4> Canvas::VisibleBounds(int x0, int y0, int x1, int y1) const
{
    // Starts with an inverted box, so that the first visible pixel sets all four sides. If none is
    // found, right stays below left, given x0 <= x1, and the result is all zeros.
    int left = x1;
    int top = y1;
    int right = x0 - 1;
    int bottom = y0 - 1;
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
    {
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x)
        {
            // The same test as the 8-bit conversion's: below it the pixel is written transparent.
            if (pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)].a >
                0.5f / 255.0f)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < left)
    {
        return {0, 0, 0, 0};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

// Sends the pixels through the 8-bit conversion and back, which gives them the same rounding as
// the exported bytes.
Canvas Canvas::AsWritten() const
{
    const std::vector<std::uint8_t> rgba = ToRgba8();
    Canvas canvas(width_, height_);
    for (int y = 0; y < height_; ++y)
    {
        for (int x = 0; x < width_; ++x)
        {
            const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                                   static_cast<std::size_t>(x)) * 4u;
            const Color c{static_cast<float>(p[0]) / 255.0f, static_cast<float>(p[1]) / 255.0f,
                          static_cast<float>(p[2]) / 255.0f, static_cast<float>(p[3]) / 255.0f};
            // The new canvas is empty, so blending at full coverage just stores the colour. Pixels
            // with alpha 0 are skipped, which drops the colours that the conversion spread into
            // them.
            canvas.Blend(x, y, c, 1.0f);
        }
    }
    return canvas;
}

// Returns straight-alpha bytes, row by row. Transparent pixels too far from a visible one keep the
// colour of far with alpha 0.
std::vector<std::uint8_t> Canvas::ToRgba8(Color far) const
{
    const std::size_t count = pixels_.size();
    std::vector<Color> straight(count, Color{far.r, far.g, far.b, 0.0f});
    std::vector<bool> known(count, false);
    for (std::size_t i = 0; i < count; ++i)
    {
        const Premul& p = pixels_[i];
        // An alpha below this rounds to the byte 0. Leaving such pixels out also avoids taking a
        // colour from a division by a tiny alpha.
        if (p.a > 0.5f / 255.0f)
        {
            straight[i] = Color{p.r / p.a, p.g / p.a, p.b / p.a, p.a};
            known[i] = true;
        }
    }
    // Spread the colours of visible pixels a few steps into the transparent
    // ones, so that bilinear filtering at an edge mixes in the right colour.
    const auto w = static_cast<std::size_t>(width_);
    for (int step = 0; step < 4; ++step)
    {
        // Each step reads the old state and writes to copies, so colour moves exactly one pixel
        // per step. Written in place, it would run along in scan order and reach further right and
        // down than left and up.
        std::vector<bool> next = known;
        std::vector<Color> colours = straight;
        for (int y = 0; y < height_; ++y)
        {
            for (int x = 0; x < width_; ++x)
            {
                const std::size_t i = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
                if (known[i])
                {
                    continue;
                }
                float r = 0, g = 0, b = 0;
                int n = 0;
                const int nx[4] = {x - 1, x + 1, x, x};
                const int ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k)
                {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= width_ || ny[k] >= height_)
                    {
                        continue;
                    }
                    const std::size_t j =
                        static_cast<std::size_t>(ny[k]) * w + static_cast<std::size_t>(nx[k]);
                    if (known[j])
                    {
                        r += straight[j].r;
                        g += straight[j].g;
                        b += straight[j].b;
                        ++n;
                    }
                }
                if (n > 0)
                {
                    const float inv = 1.0f / static_cast<float>(n);
                    // Takes the average of the known neighbours to the left, right, above and
                    // below.
                    colours[i] = Color{r * inv, g * inv, b * inv, 0.0f};
                    next[i] = true;
                }
            }
        }
        known.swap(next);
        straight.swap(colours);
    }
    std::vector<std::uint8_t> out(count * 4);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (std::size_t i = 0; i < count; ++i)
    {
        // Uses the same threshold as above, so that a pixel has a non-zero alpha byte exactly when
        // its own colour was kept.
        const float a = pixels_[i].a > 0.5f / 255.0f ? pixels_[i].a : 0.0f;
        out[4 * i + 0] = byte(straight[i].r);
        out[4 * i + 1] = byte(straight[i].g);
        out[4 * i + 2] = byte(straight[i].b);
        out[4 * i + 3] = byte(a);
    }
    return out;
}

} // namespace contentgen
