#include "ImageDecoder.h"

#include <climits>
#include <cstring>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace ZOR::detail
{

namespace
{

// The PNG decoder grows its buffer to a chunk's declared length before it
// reads the chunk, so a damaged length could ask for gigabytes. Every chunk
// must lie within the bytes at hand.
bool PngChunksFit(const unsigned char* bytes, std::size_t count)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (count < 8 || std::memcmp(bytes, kSignature, 8) != 0)
    {
        return true; // not a PNG
    }
    std::size_t offset = 8;
    while (offset + 12 <= count)
    {
        const std::size_t length = (std::size_t{bytes[offset]} << 24) | (std::size_t{bytes[offset + 1]} << 16) |
                                   (std::size_t{bytes[offset + 2]} << 8) | std::size_t{bytes[offset + 3]};
        if (length > count - offset - 12)
        {
            return false;
        }
        if (std::memcmp(bytes + offset + 4, "IEND", 4) == 0)
        {
            return true;
        }
        offset += 12 + length;
    }
    return false; // no end chunk
}

} // namespace

bool DecodeImage(const void* bytes, std::size_t count, std::vector<std::uint32_t>& pixels, std::uint32_t& width,
                 std::uint32_t& height)
{
    if (bytes == nullptr || count == 0 || count > static_cast<std::size_t>(INT_MAX))
    {
        return false;
    }
    if (!PngChunksFit(static_cast<const unsigned char*>(bytes), count))
    {
        return false;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    // Refuse sizes the program could never use before anything is allocated
    // for them: a few damaged header bytes must not ask for gigabytes.
    if (stbi_info_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(count), &w, &h, &channels) == 0 ||
        w <= 0 || h <= 0 || static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > kMaxImagePixels)
    {
        return false;
    }
    unsigned char* rgba = stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(count), &w, &h,
                                                &channels, 4);
    if (rgba == nullptr)
    {
        return false;
    }
    if (w <= 0 || h <= 0 || static_cast<std::uint32_t>(w) > kMaxImageSide ||
        static_cast<std::uint32_t>(h) > kMaxImageSide)
    {
        stbi_image_free(rgba);
        return false;
    }
    width = static_cast<std::uint32_t>(w);
    height = static_cast<std::uint32_t>(h);
    const std::size_t n = static_cast<std::size_t>(width) * height;
    pixels.resize(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const unsigned char* p = rgba + i * 4;
        pixels[i] = (static_cast<std::uint32_t>(p[3]) << 24) | (static_cast<std::uint32_t>(p[0]) << 16) |
                    (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
    }
    stbi_image_free(rgba);
    return true;
}

} // namespace ZOR::detail
