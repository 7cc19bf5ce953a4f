// PNG output through stb_image_write, compiled here with static linkage so that
// its symbols never meet another copy elsewhere in the program.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "contentgen/Canvas.h"

#include <fstream>

namespace contentgen
{

namespace
{

void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

bool WritePng(const std::string& path, const Canvas& canvas, Color far)
{
    const std::vector<std::uint8_t> rgba = canvas.ToRgba8(far);
    std::vector<unsigned char> encoded;
    // The strongest compression level; the encoder itself is deterministic.
    stbi_write_png_compression_level = 9;
    if (stbi_write_png_to_func(AppendBytes, &encoded, canvas.Width(), canvas.Height(), 4, rgba.data(),
                               canvas.Width() * 4) == 0)
    {
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    return static_cast<bool>(file);
}

} // namespace contentgen
