#include "gl/Extensions.h"

#include <gtest/gtest.h>

namespace ZOR::platform::gl {
namespace {

TEST(GLExtensions, AreFoundByTheirWholeName)
{
    const char* const list = "GL_ARB_texture_rgb10_a2ui GL_ARB_texture_swizzle GL_EXT_texture_filter_anisotropic";
    struct Case
    {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"GL_ARB_texture_swizzle", true},
        {"GL_EXT_texture_filter_anisotropic", true}, // the last one
        {"GL_ARB_texture_rgb10_a2ui", true},         // the first one
        {"GL_ARB_texture_rg", false},                // only the start of a longer name
        {"texture_swizzle", false},                  // only the end of one
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HasExtension(list, c.name), c.found);
    }
    EXPECT_FALSE(HasExtension("", "GL_ARB_texture_rg"));
}

} // namespace
} // namespace ZOR::platform::gl
