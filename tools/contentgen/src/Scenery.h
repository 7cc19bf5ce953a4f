#pragma once

#include "contentgen/Canvas.h"
#include "contentgen/Typeface.h"

#include <cstdint>

// The larger pictures around the widgets: table backgrounds, letterbox
// sides, the cursor, particle sprites and the loading screen's pictures.
namespace contentgen::scenery
{

// A baize backdrop: a light centre darkening to the edges, fine grain from a
// seeded hash and, when asked, a faint diamond lattice.
Canvas Felt(int w, int h, Color light, Color dark, std::uint32_t seed, bool diamonds);
// Periodic in both directions, so it tiles without seams.
Canvas EarTile();
// Uniform down its length, so it repeats vertically.
Canvas EarLine();
// The arrow's point is the top-left pixel.
Canvas CursorPicture();
Canvas GlowSprite(int size);
Canvas StarSprite(int size);
Canvas SparkleStrip(int size, int frames);
Canvas Logo(const Typeface& title, const Typeface& small);
Canvas Spinner(int size, int frames);

} // namespace contentgen::scenery
