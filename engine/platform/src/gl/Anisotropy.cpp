#include "gl/Anisotropy.h"

namespace ZOR::platform::gl {

float AnisotropyFor(std::string_view rendererName, float deviceMaximum)
{
    if (deviceMaximum < 1.0f)
        return 1.0f;
    const bool software = rendererName.find("llvmpipe") != std::string_view::npos ||
                          rendererName.find("softpipe") != std::string_view::npos;
    return software ? 1.0f : deviceMaximum;
}

} // namespace ZOR::platform::gl
