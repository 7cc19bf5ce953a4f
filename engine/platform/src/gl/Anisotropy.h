#pragma once

#include <string_view>

namespace ZOR::platform::gl {

// Mesa's software rasterisers, which name themselves in GL_RENDERER: every
// pixel they fill costs processor time.
bool RasterisesInSoftware(std::string_view rendererName);

// The anisotropy the anisotropic filter asks of the device: its maximum
// where it filters in hardware, 1 (plain linear filtering) on Mesa's
// software rasterisers, which name themselves in GL_RENDERER. There every
// extra sample costs processor time, and the screen-aligned pictures drawn
// 1:1 that the filter is set for only come out blurred by it.
float AnisotropyFor(std::string_view rendererName, float deviceMaximum);

} // namespace ZOR::platform::gl
