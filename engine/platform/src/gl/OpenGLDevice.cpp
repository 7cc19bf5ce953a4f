#include "platform/OpenGLDevice.h"

#include "GLCheck.h"
#include "gl/Anisotropy.h"
#include "gl/Extensions.h"
#include "gl/TextureStorage.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ZOR::platform
{

namespace gl
{

void CheckError(const char* file, int line, const char* expression)
{
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
    {
        std::fprintf(stderr, "%s:%d: OpenGL error 0x%04x in %s\n", file, line, error, expression);
    }
}

} // namespace gl

namespace
{

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

// Sampler settings live in each texture object in this OpenGL version, so the
// device keeps the wanted ones and brings a texture up to date when it draws.
struct SamplerState
{
    TextureFilter filter = TextureFilter::Point;
    TextureAddress u = TextureAddress::Clamp;
    TextureAddress v = TextureAddress::Clamp;

    bool operator==(const SamplerState&) const = default;
};

GLenum ToGL(Primitive type)
{
    switch (type)
    {
    case Primitive::Points:
        return GL_POINTS;
    case Primitive::Lines:
        return GL_LINES;
    case Primitive::Triangles:
        return GL_TRIANGLES;
    }
    return GL_TRIANGLES;
}

GLint ToGL(TextureAddress address)
{
    return address == TextureAddress::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

class OpenGLDevice final : public GraphicsDevice
{
public:
    explicit OpenGLDevice(GLSurfaceHooks hooks) : m_hooks(std::move(hooks))
    {
        const char* named = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string_view renderer = named != nullptr ? named : "";
        const char* extensionList = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        const std::string_view extensions = extensionList != nullptr ? extensionList : "";
        if (gl::HasExtension(extensions, "GL_EXT_texture_filter_anisotropic"))
        {
            float deviceMaximum = 1.0f;
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &deviceMaximum);
            m_anisotropy = gl::AnisotropyFor(renderer, deviceMaximum);
            m_hasAnisotropy = true;
        }
        // A hardware device fills a whole frame at little cost and swaps in step
        // with the display; a software one spends most of a busy frame filling
        // pixels that did not change, so there the back buffer is kept and only
        // the changed parts are drawn and copied to the window.
        m_keepsBackBuffer = m_hooks.copyToScreen && gl::RasterisesInSoftware(renderer);
        SetDefaults();
    }

    ~OpenGLDevice() override
    {
        for (auto& [id, sampler] : m_textures)
        {
            const GLuint name = id;
            glDeleteTextures(1, &name);
        }
    }

    bool Reset(const PresentParameters&) override
    {
        int width = 0;
        int height = 0;
        if (m_hooks.drawableSize)
        {
            m_hooks.drawableSize(width, height);
        }
        if (width <= 0 || height <= 0)
        {
            return false;
        }
        if (m_keepsBackBuffer && m_hooks.swapBuffers && (width != m_width || height != m_height))
        {
            // The GL takes up a drawable's new size at a swap: a device that
            // only copies would go on drawing into a back buffer of the old size.
            m_hooks.swapBuffers();
        }
        m_width = width;
        m_height = height;
        m_backBufferShown = false;
        glCheck(glViewport(0, 0, width, height));
        glDisable(GL_SCISSOR_TEST);
        SetDefaults();
        return true;
    }

    void GetBackBufferSize(int& width, int& height) const override
    {
        width = m_width;
        height = m_height;
    }

    // An OpenGL context is never lost while its window lives.
    DeviceStatus GetStatus() override { return DeviceStatus::Ready; }

    bool BeginScene() override { return true; }

    bool Clear(std::uint32_t argb, float depth) override
    {
        glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>((argb >> 24) & 0xFF) / 255.0f);
        glClearDepth(static_cast<double>(depth));
        glCheck(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
        return true;
    }

    void EndScene() override { glFlush(); }

    bool Present() override
    {
        if (m_keepsBackBuffer)
        {
            const PixelRect whole{0, 0, m_width, m_height};
            if (DrawableKeepsItsSize() && CopyToScreen(whole))
            {
                m_backBufferShown = true;
                return true;
            }
            // A swap leaves the back buffer undefined: no part alone may be
            // shown until a whole frame was copied again.
            m_backBufferShown = false;
        }
        if (m_hooks.swapBuffers)
        {
            m_hooks.swapBuffers();
        }
        return true;
    }

    bool KeepsBackBuffer() const override { return m_keepsBackBuffer; }

    void SetScissor(const PixelRect* rect) override
    {
        if (rect == nullptr)
        {
            glCheck(glDisable(GL_SCISSOR_TEST));
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        // OpenGL counts rows from the bottom.
        glCheck(glScissor(rect->x, m_height - rect->y - rect->height, std::max(rect->width, 0),
                          std::max(rect->height, 0)));
    }

    bool PresentParts(std::span<const PixelRect> parts) override
    {
        if (!m_keepsBackBuffer)
        {
            return Present();
        }
        // What the back buffer holds outside the parts must be what the
        // screen shows: a whole frame copied since the last reset, at the
        // size the back buffer still has.
        if (!m_backBufferShown || !DrawableKeepsItsSize())
        {
            m_backBufferShown = false;
            return false;
        }
        for (const PixelRect& part : parts)
        {
            if (!CopyToScreen(part))
            {
                m_backBufferShown = false;
                return false;
            }
        }
        return true;
    }

    void SetBlending(bool on) override { Enable(GL_BLEND, on); }

    void SetBlendDestination(BlendDestination destination) override
    {
        glCheck(glBlendFunc(GL_SRC_ALPHA, destination == BlendDestination::One ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA));
    }

    void SetDepthTest(bool on) override { Enable(GL_DEPTH_TEST, on); }

    void SetLighting(bool on) override
    {
        Enable(GL_LIGHTING, on);
        glDisable(GL_NORMALIZE);
    }

    void SetTextureFilter(TextureFilter filter) override { m_sampler.filter = filter; }

    void SetPointSprites(bool on) override
    {
        Enable(GL_POINT_SPRITE, on);
        glCheck(glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, on ? GL_TRUE : GL_FALSE));
    }

    void SetTextureAddress(TextureAddress u, TextureAddress v) override
    {
        m_sampler.u = u;
        m_sampler.v = v;
    }

    void SetAntialiasing(bool on) override
    {
        Enable(GL_MULTISAMPLE, on);
        Enable(GL_LINE_SMOOTH, on);
    }

    void SetWorldMatrix(const Matrix4& matrix) override
    {
        m_world = matrix;
        LoadModelView();
    }

    void SetViewMatrix(const Matrix4& matrix) override
    {
        m_view = matrix;
        LoadModelView();
    }

    void SetProjectionMatrix(const Matrix4& matrix) override
    {
        // The matrices come in the row-vector form, which OpenGL's column-major
        // storage reads as the same transform. Depth is brought from 0..1 to
        // OpenGL's -1..1 by z' = 2z - w.
        Matrix4 fixed = matrix;
        for (auto& row : fixed.m)
        {
            row[2] = 2.0f * row[2] - row[3];
        }
        glMatrixMode(GL_PROJECTION);
        glCheck(glLoadMatrixf(&fixed.m[0][0]));
        glMatrixMode(GL_MODELVIEW);
    }

    TextureId CreateTexture(std::uint32_t width, std::uint32_t height, const std::uint32_t* pixels) override
    {
        if (width == 0 || height == 0 || width > 16384 || height > 16384)
        {
            return 0;
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        if (name == 0)
        {
            return 0;
        }
        // The pixels go in with the texture's storage: one copy into the
        // driver. OpenGL leaves a texture made without pixels undefined, so
        // an empty one is made from zeros.
        std::vector<std::uint32_t> zeros;
        if (pixels == nullptr)
        {
            zeros.assign(static_cast<std::size_t>(width) * height, 0u);
            pixels = zeros.data();
        }
        glBindTexture(GL_TEXTURE_2D, name);
        const bool alphaOnly = Specify(width, height, pixels);
        const bool ok = glGetError() == GL_NO_ERROR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        SamplerState sampler;
        ApplySampler(sampler);
        glBindTexture(GL_TEXTURE_2D, m_bound);
        if (!ok)
        {
            glDeleteTextures(1, &name);
            return 0;
        }
        m_textures[name] = Texture{sampler, width, height, alphaOnly};
        return name;
    }

    bool UploadTexture(TextureId texture, const std::uint32_t* pixels, std::uint32_t width,
                       std::uint32_t height) override
    {
        auto found = m_textures.find(texture);
        if (found == m_textures.end() || pixels == nullptr || found->second.width != width ||
            found->second.height != height)
        {
            return false;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        const std::size_t count = static_cast<std::size_t>(width) * height;
        if (found->second.alphaOnly && gl::OnlyAlphaVaries(pixels, count))
        {
            const std::vector<std::uint8_t> alpha = gl::AlphaOf(pixels, count);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glCheck(glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width),
                                    static_cast<GLsizei>(height), GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data()));
        }
        else if (found->second.alphaOnly)
        {
            // Colour comes in: the texture takes four channels from now on.
            found->second.alphaOnly = Specify(width, height, pixels, false);
        }
        else
        {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // 0xAARRGGBB words lie in memory as blue, green, red, alpha.
            glCheck(glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width),
                                    static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_BYTE, pixels));
        }
        glBindTexture(GL_TEXTURE_2D, m_bound);
        return true;
    }

    void ReleaseTexture(TextureId texture) override
    {
        if (m_textures.erase(texture) == 0)
        {
            return;
        }
        const GLuint name = texture;
        glDeleteTextures(1, &name);
        if (m_bound == texture)
        {
            m_bound = 0;
        }
    }

    void BindTexture(TextureId texture) override
    {
        m_bound = m_textures.count(texture) != 0 ? texture : 0;
        glCheck(glBindTexture(GL_TEXTURE_2D, m_bound));
    }

    void DrawIndexed(Primitive type, const void* vertices, int vertexCount, const std::uint16_t* indices,
                     int primitiveCount) override
    {
        if (vertices == nullptr || indices == nullptr || vertexCount <= 0 || primitiveCount <= 0)
        {
            return;
        }
        PrepareDraw(vertices, vertexCount);
        glCheck(glDrawElements(ToGL(type), primitiveCount * VerticesPer(type), GL_UNSIGNED_SHORT, indices));
    }

    void Draw(Primitive type, const void* vertices, int primitiveCount) override
    {
        if (vertices == nullptr || primitiveCount <= 0)
        {
            return;
        }
        const int count = primitiveCount * VerticesPer(type);
        PrepareDraw(vertices, count);
        glCheck(glDrawArrays(ToGL(type), 0, count));
    }

    bool ReadBackBuffer(std::vector<std::uint32_t>& pixels, int& width, int& height) override
    {
        if (m_width <= 0 || m_height <= 0)
        {
            return false;
        }
        width = m_width;
        height = m_height;
        const auto w = static_cast<std::size_t>(width);
        const auto h = static_cast<std::size_t>(height);
        std::vector<std::uint32_t> rows(w * h);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
        if (glGetError() != GL_NO_ERROR)
        {
            return false;
        }
        // OpenGL reads the bottom row first.
        pixels.resize(w * h);
        for (std::size_t y = 0; y < h; ++y)
        {
            std::memcpy(&pixels[y * w], &rows[(h - 1 - y) * w], w * sizeof(std::uint32_t));
        }
        return true;
    }

private:
    struct Texture
    {
        SamplerState sampler;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        bool alphaOnly = false; // an alpha texture: its pixels are all white
    };

    // Gives the bound texture its storage and pixels: an alpha texture when
    // every pixel is white (a glyph page: a quarter of the memory), four
    // channels otherwise. The texture stage only ever modulates, which takes
    // an alpha texture's colour as white: both draw the same pixels. True
    // for an alpha texture.
    static bool Specify(std::uint32_t width, std::uint32_t height, const std::uint32_t* pixels,
                        bool mayTakeAlpha = true)
    {
        const std::size_t count = static_cast<std::size_t>(width) * height;
        const auto w = static_cast<GLsizei>(width);
        const auto h = static_cast<GLsizei>(height);
        if (mayTakeAlpha && gl::OnlyAlphaVaries(pixels, count))
        {
            const std::vector<std::uint8_t> alpha = gl::AlphaOf(pixels, count);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, w, h, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
            return true;
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // 0xAARRGGBB words lie in memory as blue, green, red, alpha.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
        return false;
    }

    static void Enable(GLenum capability, bool on)
    {
        if (on)
        {
            glEnable(capability);
        }
        else
        {
            glDisable(capability);
        }
    }

    bool DrawableKeepsItsSize() const
    {
        int width = 0;
        int height = 0;
        if (m_hooks.drawableSize)
        {
            m_hooks.drawableSize(width, height);
        }
        return width == m_width && height == m_height;
    }

    // Copies a part of the back buffer to the window, clipped to the back buffer.
    bool CopyToScreen(const PixelRect& part) const
    {
        const int left = std::max(part.x, 0);
        const int top = std::max(part.y, 0);
        const int right = std::min(part.x + part.width, m_width);
        const int bottom = std::min(part.y + part.height, m_height);
        if (right <= left || bottom <= top)
        {
            return true;
        }
        return m_hooks.copyToScreen(left, m_height - bottom, right - left, bottom - top);
    }

    void SetDefaults()
    {
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glPointSize(1.0f);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glShadeModel(GL_SMOOTH);
    }

    void LoadModelView()
    {
        Matrix4 product;
        for (int r = 0; r < 4; ++r)
        {
            for (int c = 0; c < 4; ++c)
            {
                float sum = 0;
                for (int k = 0; k < 4; ++k)
                {
                    sum += m_world.m[r][k] * m_view.m[k][c];
                }
                product.m[r][c] = sum;
            }
        }
        glMatrixMode(GL_MODELVIEW);
        glCheck(glLoadMatrixf(&product.m[0][0]));
    }

    void ApplySampler(const SamplerState& sampler)
    {
        GLint filter = GL_NEAREST;
        float anisotropy = 1.0f;
        if (sampler.filter == TextureFilter::Linear)
        {
            filter = GL_LINEAR;
        }
        else if (sampler.filter == TextureFilter::Anisotropic)
        {
            filter = GL_LINEAR;
            anisotropy = m_anisotropy;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        if (m_hasAnisotropy)
        {
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ToGL(sampler.u));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, ToGL(sampler.v));
    }

    void PrepareDraw(const void* vertices, int vertexCount)
    {
        if (m_bound != 0)
        {
            Texture& texture = m_textures[m_bound];
            if (!(texture.sampler == m_sampler))
            {
                ApplySampler(m_sampler);
                texture.sampler = m_sampler;
            }
            glEnable(GL_TEXTURE_2D);
        }
        else
        {
            glDisable(GL_TEXTURE_2D);
        }

        // Colours are packed 0xAARRGGBB; the fixed pipeline wants bytes red,
        // green, blue, alpha.
        const auto* base = static_cast<const unsigned char*>(vertices);
        m_colours.resize(static_cast<std::size_t>(vertexCount));
        for (int i = 0; i < vertexCount; ++i)
        {
            std::uint32_t argb = 0;
            std::memcpy(&argb, base + static_cast<std::size_t>(i) * VertexLayout::kStride + VertexLayout::kColour,
                        sizeof argb);
            m_colours[static_cast<std::size_t>(i)] =
                ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16) | (argb & 0xFF000000u);
        }
        const auto stride = static_cast<GLsizei>(VertexLayout::kStride);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FLOAT, stride, base + VertexLayout::kPosition);
        glNormalPointer(GL_FLOAT, stride, base + VertexLayout::kNormal);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_colours.data());
        glTexCoordPointer(2, GL_FLOAT, stride, base + VertexLayout::kTexCoord);
    }

    GLSurfaceHooks m_hooks;
    int m_width = 0;
    int m_height = 0;
    bool m_keepsBackBuffer = false;
    bool m_backBufferShown = false; // the screen shows the whole back buffer as it is
    bool m_hasAnisotropy = false;
    float m_anisotropy = 1.0f; // what the anisotropic filter uses
    SamplerState m_sampler;
    TextureId m_bound = 0;
    Matrix4 m_world{};
    Matrix4 m_view{};
    std::unordered_map<TextureId, Texture> m_textures;
    std::vector<std::uint32_t> m_colours;
};

} // namespace

std::unique_ptr<GraphicsDevice> CreateOpenGLDevice(GLSurfaceHooks hooks)
{
    if (glGetString(GL_VERSION) == nullptr)
    {
        return nullptr;
    }
    return std::make_unique<OpenGLDevice>(std::move(hooks));
}

} // namespace ZOR::platform
