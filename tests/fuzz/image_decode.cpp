// Decodes arbitrary bytes as a picture through the renderer (PNG, JPEG, BMP,
// TGA): either a texture of the decoded size with every pixel uploaded, or
// the default texture and nothing registered; never an overrun or an
// allocation the picture cannot back.
#include "FuzzSupport.h"

#include "presentation/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZOR::ZCRenderer& renderer = fuzzsupport::RecordingRenderer();
    const std::size_t before = renderer.GetTextureCount();
    ZOR::ZS_TEXTURE* texture = renderer.LoadTextureFromMemory(data, size);
    if (texture == nullptr)
    {
        std::abort();
    }
    if (texture == renderer.GetDefaultTexture())
    {
        if (renderer.GetTextureCount() != before)
        {
            std::abort();
        }
        return 0;
    }
    auto* device = static_cast<ZOR::platform::RecordingGraphicsDevice*>(renderer.GetDevice());
    const auto& pixels = device->textures.at(texture->texture).pixels;
    if (texture->width == 0 || texture->height == 0 ||
        pixels.size() != static_cast<std::size_t>(texture->width) * texture->height)
    {
        std::abort();
    }
    renderer.ReleaseTexture(texture);
    device->calls.clear();
    return 0;
}
