#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZOR::platform::gl {

// True when every pixel (0xAARRGGBB) is white, whatever its alpha: such a
// picture (a glyph page) carries nothing but its alpha, and the device keeps
// that alone, a quarter of the memory, drawing the same pixels.
bool OnlyAlphaVaries(const std::uint32_t* pixels, std::size_t count);

// The alpha bytes of the pixels, in their order.
std::vector<std::uint8_t> AlphaOf(const std::uint32_t* pixels, std::size_t count);

// How many colour channels the current context stores for a texture (1 for
// a picture kept as its alpha, 4 for one with colour); 0 for no texture.
// The binding is left as it was.
int StoredChannels(unsigned texture);

} // namespace ZOR::platform::gl
