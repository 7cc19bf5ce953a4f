#pragma once

#include "platform/GraphicsDevice.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ZOR::platform
{

// A graphics device that draws nothing and keeps every call it receives, for
// tests and measurements of the code above the device. Draw calls keep a copy
// of their vertices and indices. Results of the frame and texture calls can
// be scripted through the public fields.
class RecordingGraphicsDevice final : public GraphicsDevice
{
public:
    enum class CallKind : std::uint8_t
    {
        Reset,
        BeginScene,
        Clear,
        EndScene,
        Present,
        SetBlending,
        SetBlendDestination,
        SetDepthTest,
        SetLighting,
        SetTextureFilter,
        SetPointSprites,
        SetTextureAddress,
        SetAntialiasing,
        SetWorldMatrix,
        SetViewMatrix,
        SetProjectionMatrix,
        CreateTexture,
        UploadTexture,
        ReleaseTexture,
        BindTexture,
        DrawIndexed,
        Draw,
        SetScissor,
        PresentParts,
    };

    struct Vertex
    {
        float x, y, z, nx, ny, nz;
        std::uint32_t colour;
        float u, v;
    };

    struct Call
    {
        CallKind kind{};
        bool flag = false;          // on/off states
        std::uint32_t value = 0;    // colour, texture id, enum value
        std::uint32_t value2 = 0;   // second enum value (address v), texture height
        Primitive primitive{};      // draws
        int primitiveCount = 0;     // draws
        Matrix4 matrix{};           // matrices
        PresentParameters present{}; // Reset
        std::vector<Vertex> vertices;       // draws
        std::vector<std::uint16_t> indices; // DrawIndexed
        std::vector<PixelRect> rects;       // SetScissor (none: lifted), PresentParts
    };

    std::vector<Call> calls;

    // Scripted answers.
    DeviceStatus status = DeviceStatus::Ready;
    bool resetResult = true;
    bool beginSceneResult = true;
    bool clearResult = true;
    bool presentResult = true;
    bool createTextureResult = true;
    // Back-buffer size used by Reset for a full screen fitted to the desktop.
    int desktopWidth = 1920;
    int desktopHeight = 1080;
    // When false, draws are recorded without their vertices and indices.
    bool keepGeometry = true;
    // What KeepsBackBuffer answers.
    bool keepsBackBuffer = false;

    // Pixel contents of every live texture (0xAARRGGBB, top row first).
    struct Texture
    {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::vector<std::uint32_t> pixels;
    };
    std::map<TextureId, Texture> textures;

    bool Reset(const PresentParameters& params) override;
    void GetBackBufferSize(int& width, int& height) const override;
    DeviceStatus GetStatus() override { return status; }

    bool BeginScene() override;
    bool Clear(std::uint32_t argb, float depth) override;
    void EndScene() override;
    bool Present() override;
    bool KeepsBackBuffer() const override { return keepsBackBuffer; }
    void SetScissor(const PixelRect* rect) override;
    bool PresentParts(std::span<const PixelRect> parts) override;

    void SetBlending(bool on) override;
    void SetBlendDestination(BlendDestination destination) override;
    void SetDepthTest(bool on) override;
    void SetLighting(bool on) override;
    void SetTextureFilter(TextureFilter filter) override;
    void SetPointSprites(bool on) override;
    void SetTextureAddress(TextureAddress u, TextureAddress v) override;
    void SetAntialiasing(bool on) override;

    void SetWorldMatrix(const Matrix4& matrix) override;
    void SetViewMatrix(const Matrix4& matrix) override;
    void SetProjectionMatrix(const Matrix4& matrix) override;

    TextureId CreateTexture(std::uint32_t width, std::uint32_t height, const std::uint32_t* pixels) override;
    bool UploadTexture(TextureId texture, const std::uint32_t* pixels, std::uint32_t width,
                       std::uint32_t height) override;
    void ReleaseTexture(TextureId texture) override;
    void BindTexture(TextureId texture) override;

    void DrawIndexed(Primitive type, const void* vertices, int vertexCount, const std::uint16_t* indices,
                     int primitiveCount) override;
    void Draw(Primitive type, const void* vertices, int primitiveCount) override;

    bool ReadBackBuffer(std::vector<std::uint32_t>&, int&, int&) override { return false; }

    // The calls of one kind, in order.
    std::vector<const Call*> CallsOf(CallKind kind) const;
    std::size_t CountOf(CallKind kind) const;
    // The matrices last set, identity before any.
    Matrix4 world{}, view{}, projection{};

private:
    void Record(CallKind kind, bool flag = false, std::uint32_t value = 0, std::uint32_t value2 = 0);

    int m_backWidth = 0;
    int m_backHeight = 0;
    TextureId m_nextTexture = 1;
};

std::string ToString(RecordingGraphicsDevice::CallKind kind);

} // namespace ZOR::platform
