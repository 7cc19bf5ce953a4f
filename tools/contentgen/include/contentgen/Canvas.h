#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <array>
#include <vector>

namespace contentgen
{

// A colour with straight (not premultiplied) alpha, every channel 0..1.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// 0xRRGGBB with an alpha of its own.
constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f)
{
    return Color{static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f, static_cast<float>(rgb & 0xFFu) / 255.0f,
                 alpha};
}

Color Mix(Color a, Color b, float t);
Color Lighter(Color c, float amount); // towards white
Color Darker(Color c, float amount);  // towards black
Color WithAlpha(Color c, float alpha);
Color Greyed(Color c, float amount); // towards its own grey

// A shape as a signed distance in pixels: negative inside, positive outside.
// Pixel (i, j) is sampled at its centre (i + 0.5, j + 0.5), so a distance field
// gives antialiased edges one pixel wide.
using Shape = std::function<float(float x, float y)>;
// The colour of a filled shape at a point: flat colours, gradients, patterns.
using Paint = std::function<Color(float x, float y)>;

Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
Shape Circle(float cx, float cy, float radius);
Shape Segment(float ax, float ay, float bx, float by, float halfWidth);
Shape Polygon(std::vector<float> xy);        // x0, y0, x1, y1, ... in order
Shape Outline(Shape shape, float halfWidth); // a band along the edge
Shape Inset(Shape shape, float amount);      // grows (negative) or shrinks
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);

Paint Flat(Color c);
Paint VerticalGradient(float y0, Color top, float y1, Color bottom);
Paint RadialGradient(float cx, float cy, float radius, Color inner, Color outer);

// Coverage of one pixel for a distance at its centre.
float Coverage(float distance);

// A float alpha mask: shadows and glows are shapes drawn into a mask, blurred,
// then painted.
class Mask
{
public:
    Mask(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    float At(int x, int y) const;
    void Add(int x, int y, float value);
    void FillShape(const Shape& shape, float dx = 0.0f, float dy = 0.0f);
    // Three box passes each way, close to a gaussian of the given radius.
    void Blur(int radius);

private:
    int width_;
    int height_;
    std::vector<float> values_;
};

// An RGBA picture kept premultiplied in floats; drawing is source-over.
class Canvas
{
public:
    Canvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    Color At(int x, int y) const; // straight alpha
    void Blend(int x, int y, Color c, float coverage);
    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Color c);
    // Fills only inside [x0, x1) x [y0, y1): saves time on big pictures.
    void FillIn(int x0, int y0, int x1, int y1, const Shape& shape, const Paint& paint);
    void DrawMask(const Mask& mask, int dx, int dy, const Paint& paint);
    void DrawMask(const Mask& mask, int dx, int dy, Color c);
    // Draws another canvas over this one at (dx, dy).
    void Draw(const Canvas& src, int dx, int dy, float opacity = 1.0f);
    // A soft shadow of the shape, offset and blurred, under what is drawn next.
    void Shadow(const Shape& shape, float dx, float dy, int blur, Color c);
    // A glow: the shape grown by `spread`, blurred, painted.
    void Glow(const Shape& shape, float spread, int blur, Color c);
    // Multiplies every alpha by the coverage of the shape (clips to it).
    void Clip(const Shape& shape);

    // A copy of the rectangle at (x, y), width by height; parts outside this canvas are
    // transparent.
    Canvas Cut(int x, int y, int width, int height) const;
    // The smallest rectangle of [x0, x1) x [y0, y1) that holds every pixel the 8-bit picture
    // shows (alpha above zero), as x, y, width, height; all zero when it shows none there.
    std::array<int, 4> VisibleBounds(int x0, int y0, int x1, int y1) const;

    // 8-bit straight RGBA. Fully transparent pixels take the colour of their
    // nearest visible neighbours so that filtered edges do not darken; those
    // too far from any take the colour of `far` (its alpha is not used).
    std::vector<std::uint8_t> ToRgba8(Color far = {}) const;
    // The picture as its PNG holds it: every pixel through ToRgba8 and back, so that what is
    // cut from it matches what a reader of the written file sees, to the bit.
    Canvas AsWritten() const;

private:
    struct Premul
    {
        float r, g, b, a;
    };
    int width_;
    int height_;
    std::vector<Premul> pixels_;
};

// Writes a canvas as PNG (transparent pixels far from visible ones in the
// colour `far`, as ToRgba8); false on failure.
bool WritePng(const std::string& path, const Canvas& canvas, Color far = {});

} // namespace contentgen
