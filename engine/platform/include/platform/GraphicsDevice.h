#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ZOR::platform
{

// A 4 x 4 matrix in row-major order for row vectors: a point p is transformed
// as p * M, so the translation sits in the last row (m[3][0..2]).
struct Matrix4
{
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

// The one vertex layout every draw hands to the device: 36 bytes of position
// (3 floats), normal (3 floats), colour (packed 0xAARRGGBB) and texture
// coordinates (2 floats), tightly packed in this order.
struct VertexLayout
{
    static constexpr std::size_t kStride = 36;
    static constexpr std::size_t kPosition = 0;
    static constexpr std::size_t kNormal = 12;
    static constexpr std::size_t kColour = 24;
    static constexpr std::size_t kTexCoord = 28;
};

// Device texture name; 0 is "no texture".
using TextureId = std::uint32_t;

enum class Primitive : std::uint8_t
{
    Points,
    Lines,
    Triangles,
};

// The vertices (or indices) one primitive of the type takes.
constexpr int VerticesPer(Primitive type)
{
    return type == Primitive::Points ? 1 : (type == Primitive::Lines ? 2 : 3);
}

enum class BlendDestination : std::uint8_t
{
    InverseSourceAlpha,
    One,
};

enum class TextureFilter : std::uint8_t
{
    Point,
    Linear,
    Anisotropic, // linear where the device has no anisotropic filtering
};

enum class TextureAddress : std::uint8_t
{
    Clamp,
    Repeat,
};

// What the device answers at the start of a frame.
enum class DeviceStatus : std::uint8_t
{
    Ready,
    Lost,       // cannot draw now; try again next frame
    NeedsReset, // can be brought back by Reset
};

// A rectangle of back-buffer pixels: x to the right and y down from the top
// left pixel.
struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// How the back buffer is to be laid out by Reset.
struct PresentParameters
{
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
    bool fitToDesktop = false;
};

// The drawing device under the renderer: fixed-function states, textures,
// draws from vertex arrays in VertexLayout form, and presentation. Every call
// belongs to the thread that owns the device (the main thread); the renderer
// queues work from other threads itself.
class GraphicsDevice
{
public:
    virtual ~GraphicsDevice() = default;

    // (Re)lays out the back buffer; false leaves the device unusable until a
    // later Reset succeeds.
    virtual bool Reset(const PresentParameters& params) = 0;
    // Back-buffer size in pixels as it is after the last Reset.
    virtual void GetBackBufferSize(int& width, int& height) const = 0;
    virtual DeviceStatus GetStatus() = 0;

    virtual bool BeginScene() = 0;
    virtual bool Clear(std::uint32_t argb, float depth) = 0;
    virtual void EndScene() = 0;
    virtual bool Present() = 0;

    // True when the back buffer keeps its pixels from one frame to the next
    // (presenting shows them and leaves them as they were), so that a frame
    // may clear and draw only the parts that changed and present those
    // (PresentParts). It holds for the device's whole life; after a Reset
    // the back buffer's pixels are unknown until a frame fills it.
    virtual bool KeepsBackBuffer() const = 0;
    // Limits the following clears and draws to the rectangle; null lifts the
    // limit, as a Reset does.
    virtual void SetScissor(const PixelRect* rect) = 0;
    // Shows these parts of the back buffer; the rest of the screen keeps what
    // it showed. A device that does not keep its back buffer presents the
    // whole of it instead.
    virtual bool PresentParts(std::span<const PixelRect> parts) = 0;

    virtual void SetBlending(bool on) = 0;
    virtual void SetBlendDestination(BlendDestination destination) = 0;
    virtual void SetDepthTest(bool on) = 0;
    virtual void SetLighting(bool on) = 0;
    virtual void SetTextureFilter(TextureFilter filter) = 0;
    virtual void SetPointSprites(bool on) = 0;
    virtual void SetTextureAddress(TextureAddress u, TextureAddress v) = 0;
    virtual void SetAntialiasing(bool on) = 0;

    virtual void SetWorldMatrix(const Matrix4& matrix) = 0;
    virtual void SetViewMatrix(const Matrix4& matrix) = 0;
    // Projection in the left-handed convention with depth 0 (near) to 1 (far).
    virtual void SetProjectionMatrix(const Matrix4& matrix) = 0;

    // A 32-bit texture of width x height pixels 0xAARRGGBB, top row first,
    // or all zero when pixels is null; 0 on failure.
    virtual TextureId CreateTexture(std::uint32_t width, std::uint32_t height, const std::uint32_t* pixels) = 0;
    // Fills the whole texture with width x height pixels 0xAARRGGBB, top row first.
    virtual bool UploadTexture(TextureId texture, const std::uint32_t* pixels, std::uint32_t width,
                               std::uint32_t height) = 0;
    virtual void ReleaseTexture(TextureId texture) = 0;
    // 0 draws without a texture.
    virtual void BindTexture(TextureId texture) = 0;

    // Draws primitiveCount primitives through the indices into vertices.
    virtual void DrawIndexed(Primitive type, const void* vertices, int vertexCount,
                             const std::uint16_t* indices, int primitiveCount) = 0;
    // Draws primitiveCount primitives from vertex 0 on.
    virtual void Draw(Primitive type, const void* vertices, int primitiveCount) = 0;

    // The back buffer as drawn so far, 0xAARRGGBB, top row first; false when
    // the device keeps no pixels.
    virtual bool ReadBackBuffer(std::vector<std::uint32_t>& pixels, int& width, int& height) = 0;
};

// The device of the display-less (null) platform: draws nothing, keeps nothing, and every
// call succeeds.
std::unique_ptr<GraphicsDevice> CreateNullGraphicsDevice();

} // namespace ZOR::platform
