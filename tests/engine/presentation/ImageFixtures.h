/*
 * Encodes test pictures in memory with stb_image_write, whose functions are static here so that
 * several test sources can include this header without clashing at link time.
 */
#pragma once

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace ZOR::testing
{

enum class ImageFormat
{
    Png,
    Bmp,
    Tga,
    Jpeg,
};

// Encodes w x h pixels given as 0xAARRGGBB into an image file's bytes.
inline std::vector<unsigned char> EncodeImage(ImageFormat format, int w, int h,
                                              const std::vector<std::uint32_t>& argb)
{
    std::vector<unsigned char> rgba;
    // The writers expect the bytes in the order red, green, blue, alpha, so 0xFF336699 becomes 33
    // 66 99 FF. There must be w * h pixels, since the writers read that many.
    for (std::uint32_t p : argb)
    {
        rgba.push_back(static_cast<unsigned char>(p >> 16));
        rgba.push_back(static_cast<unsigned char>(p >> 8));
        rgba.push_back(static_cast<unsigned char>(p));
        rgba.push_back(static_cast<unsigned char>(p >> 24));
    }
    std::vector<unsigned char> out;
    // The writers may deliver a file in several pieces, so each is appended. The lambda captures
    // nothing, as a C callback requires, and reaches the vector through the context pointer.
    auto sink = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<unsigned char>*>(context);
        const auto* begin = static_cast<const unsigned char*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    switch (format)
    {
    case ImageFormat::Png:
        stbi_write_png_to_func(sink, &out, w, h, 4, rgba.data(), w * 4);
        break;
    case ImageFormat::Bmp:
        stbi_write_bmp_to_func(sink, &out, w, h, 4, rgba.data());
        break;
    case ImageFormat::Tga:
        stbi_write_tga_to_func(sink, &out, w, h, 4, rgba.data());
        break;
    case ImageFormat::Jpeg:
        // JPEG is lossy and has no alpha, so even at quality 95 decoded pixels may differ from the
        // input.
        stbi_write_jpg_to_func(sink, &out, w, h, 4, rgba.data(), 95);
        break;
    }
    return out;
}

} // namespace ZOR::testing
