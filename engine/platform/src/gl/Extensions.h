#pragma once

#include <string_view>

namespace ZOR::platform::gl {

// True when a space-separated extension list (GL_EXTENSIONS, or GLX's)
// names `name` exactly: GL_ARB_texture_rg is not GL_ARB_texture_rgb10_a2ui.
bool HasExtension(std::string_view list, std::string_view name);

} // namespace ZOR::platform::gl
