/*
 * Searches the renderer name for known substrings to choose between full anisotropy and none.
 */
#include "gl/Anisotropy.h"

namespace ZOR::platform::gl {

bool RasterisesInSoftware(std::string_view rendererName)
{
    return rendererName.find("llvmpipe") != std::string_view::npos ||
           rendererName.find("softpipe") != std::string_view::npos;
}

float AnisotropyFor(std::string_view rendererName, float deviceMaximum)
{
    // OpenGL rejects an anisotropy below 1, so a smaller maximum becomes 1.
    if (deviceMaximum < 1.0f)
        return 1.0f;
    return RasterisesInSoftware(rendererName) ? 1.0f : deviceMaximum;
}

} // namespace ZOR::platform::gl
