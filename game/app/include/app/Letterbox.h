#pragma once

// The full-screen letterbox rule: which bars a desktop leaves around the 1024 by 768 design
// screen when it is scaled to fit, and where the two side images ("ear_tile", "ear_line") are
// drawn to fill them. All positions are logical: anything outside the design screen falls into
// the bars. Pure computations, so the game's services and their tests share them.

#include "core/Vector.h"

#include <vector>

struct gcLetterbox
{
    bool sides = false;     // bars left and right
    bool topBottom = false; // bars above and below
};

// The bar flags for a desktop. When its aspect ratio (height / width) equals the design's the
// previous flags stay; otherwise exactly one flag is set.
gcLetterbox ComputeLetterbox(ZOR::ZS_VECTOR2i desktop, ZOR::ZS_VECTOR2i design, gcLetterbox previous);

// One draw of a side image: its upper-left corner and size in logical units.
struct gcEarDraw
{
    bool tile = false; // "ear_tile" (else "ear_line")
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The draws that fill the bars (none for a non-positive desktop or without a bar flag);
// lineTexture: the pixel size of the "ear_line" texture.
std::vector<gcEarDraw> ComputeEarDraws(ZOR::ZS_VECTOR2i desktop, gcLetterbox bars, ZOR::ZS_VECTOR2i lineTexture);
