#pragma once

#include "contentgen/Canvas.h"

#include <string>
#include <vector>

// Drawing pieces shared by the widget art and the screen art writers: the writer that saves their
// pictures, the raised buttons' colours and how a strip's frames shift them, raised rectangles and
// discs, the titled parchment panel, sunken wells and inner shadows, and two small shapes.
namespace contentgen::art
{

// Saves pictures as PNG files under the Resources folder `root`. Every file written adds its path,
// relative to `root`, to `written`; a file that cannot be written sets `error` and answers false.
// Keeps references to `written` and `error`: they must outlive the writer.
class Writer
{
public:
    Writer(const std::string& root, std::vector<std::string>& written, std::string& error);

    bool Write(const char* folder, const std::string& name, const Canvas& canvas);

private:
    std::string root_;
    std::vector<std::string>& written_;
    std::string& error_;
};

// ---- buttons --------------------------------------------------------------------------------

struct ButtonStyle
{
    Color top;
    Color bottom;
    Color edge;
};

inline constexpr ButtonStyle kGoldButton{Hex(0xFFD36B), Hex(0xE3922A), Hex(0x8A5414)};
inline constexpr ButtonStyle kGreenButton{Hex(0x6FD08C), Hex(0x2E9A55), Hex(0x1B5E33)};
inline constexpr ButtonStyle kBlueButton{Hex(0x7FB6EA), Hex(0x3570B8), Hex(0x1E416E)};

// The colours of one frame of a five-frame button strip: 0 normal, 1 hover (lighter), 2 pressed
// (darker), 3 focused (as normal: a ring marks it), 4 disabled (greyed).
ButtonStyle FrameStyle(ButtonStyle style, int frame);

// ---- raised and sunken shapes ---------------------------------------------------------------

// A drop shadow straight below a shape: `dy` pixels down, blurred by `blur`, the palette's shadow
// at `alpha`.
struct Drop
{
    float dy;
    int blur;
    float alpha;
};

// How far a rectangle stands in from the edges of its picture, in pixels: `side` from the left and
// from the right edge, `top` from the upper and `bottom` from the lower one.
struct Insets
{
    float side;
    float top;
    float bottom;
};

// Draws a rounded rectangle raised from the picture: its drop shadow, then its fill graded from
// `upper` along its upper edge to `lower` along its lower edge. Answers the rectangle's shape for
// what is drawn over it.
Shape DrawRaisedRect(Canvas& c, Insets insets, float radius, Drop drop, Color upper, Color lower);

// Draws a disc raised from a square picture: centred, `margin` pixels in from its edges, with its
// drop shadow under the fill. Answers the disc's shape.
Shape DrawRaisedDisc(Canvas& c, float margin, Drop drop, const Paint& fill);

// A parchment panel with a gold edge, `drop` under it, and a green title band `bandWidth` wide
// across its top.
Canvas TitledPanel(int w, int h, float bandWidth, Drop drop);

// Shades `area` along its upper edge as if `surround` (a shape around it) cast a shadow into it.
void InnerShadow(Canvas& c, const Shape& area, const Shape& surround, int blur, Color shade);

// A sunken well in a parchment panel: a darker tint, an inner shadow cast by `surround` along its
// top and a fine edge.
void Well(Canvas& c, const Shape& well, const Shape& surround);

// ---- shapes ---------------------------------------------------------------------------------

// A w x h rectangle centred on (cx, cy), turned by `angle` (radians), with rounded corners.
Shape TurnedRect(float cx, float cy, float w, float h, float angle, float radius);

// A tick about (cx, cy) reaching about `s` each way, its strokes `halfWidth` either side of their lines.
Shape CheckMark(float cx, float cy, float s, float halfWidth);

} // namespace contentgen::art
