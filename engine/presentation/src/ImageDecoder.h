#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZOR::detail
{

// Images larger than this on either side are refused.
constexpr std::uint32_t kMaxImageSide = 16384;
// ... and larger than this in all (a 8192 x 4096 sheet).
constexpr std::uint64_t kMaxImagePixels = 8192ull * 4096ull;

// Decodes a PNG, JPEG, BMP or TGA image into 0xAARRGGBB pixels, top row
// first. False for anything else, damaged or oversized data.
bool DecodeImage(const void* bytes, std::size_t count, std::vector<std::uint32_t>& pixels, std::uint32_t& width,
                 std::uint32_t& height);

} // namespace ZOR::detail
