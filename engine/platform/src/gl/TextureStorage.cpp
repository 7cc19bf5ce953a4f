/*
 * Tests whether a picture is white apart from its alpha, extracts that alpha as one byte per
 * pixel, and asks OpenGL how many channels a texture holds. The two pixel functions touch only
 * memory; the last needs a current GL context.
 */
#include "gl/TextureStorage.h"

#include <GL/gl.h>

#include <algorithm>

namespace ZOR::platform::gl {

bool OnlyAlphaVaries(const std::uint32_t* pixels, std::size_t count)
{
    // all_of is true for an empty range, so a picture without pixels has to be refused here.
    if (pixels == nullptr || count == 0)
        return false;
    // The mask ignores the top byte: 0x80FFFFFF passes, while 0x80FFFFFE ends the scan with false.
    return std::all_of(pixels, pixels + count, [](std::uint32_t p) { return (p & 0x00FFFFFFu) == 0x00FFFFFFu; });
}

std::vector<std::uint8_t> AlphaOf(const std::uint32_t* pixels, std::size_t count)
{
    std::vector<std::uint8_t> alpha(count);
    for (std::size_t i = 0; i < count; ++i)
        alpha[i] = static_cast<std::uint8_t>(pixels[i] >> 24);
    return alpha;
}

int StoredChannels(unsigned texture)
{
    if (texture == 0 || glIsTexture(texture) == GL_FALSE)
        return 0;
    GLint bound = 0;
    // The size queries work on the bound texture, so the caller's binding is saved here and put
    // back after the loop.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    int channels = 0;
    for (const GLenum size : {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE, GL_TEXTURE_ALPHA_SIZE}) {
        GLint bits = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, size, &bits);
        channels += bits > 0 ? 1 : 0;
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return channels;
}

} // namespace ZOR::platform::gl
