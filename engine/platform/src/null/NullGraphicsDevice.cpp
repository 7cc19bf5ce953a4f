// The graphics device of the display-less platform: it draws nothing and keeps nothing, and
// every call succeeds, so the frame loop, the loading screen and the game run as they do on a
// window, without a picture.

#include "platform/GraphicsDevice.h"
#include "platform/Window.h"

namespace ZOR::platform
{
namespace
{

class NullGraphicsDevice final : public GraphicsDevice
{
public:
    bool Reset(const PresentParameters& params) override
    {
        const Extent size = params.fullscreen && params.fitToDesktop ? GetDesktopSize()
                                                                      : Extent{params.width, params.height};
        m_width = size.width;
        m_height = size.height;
        return true;
    }
    void GetBackBufferSize(int& width, int& height) const override
    {
        width = m_width;
        height = m_height;
    }
    DeviceStatus GetStatus() override { return DeviceStatus::Ready; }

    bool BeginScene() override { return true; }
    bool Clear(std::uint32_t, float) override { return true; }
    void EndScene() override {}
    bool Present() override { return true; }
    bool KeepsBackBuffer() const override { return false; }
    void SetScissor(const PixelRect*) override {}
    bool PresentParts(std::span<const PixelRect>) override { return true; }

    void SetBlending(bool) override {}
    void SetBlendDestination(BlendDestination) override {}
    void SetDepthTest(bool) override {}
    void SetLighting(bool) override {}
    void SetTextureFilter(TextureFilter) override {}
    void SetPointSprites(bool) override {}
    void SetTextureAddress(TextureAddress, TextureAddress) override {}
    void SetAntialiasing(bool) override {}

    void SetWorldMatrix(const Matrix4&) override {}
    void SetViewMatrix(const Matrix4&) override {}
    void SetProjectionMatrix(const Matrix4&) override {}

    // Names are handed out and never reused, as a real device would; no pixels are kept.
    TextureId CreateTexture(std::uint32_t width, std::uint32_t height, const std::uint32_t*) override
    {
        return width > 0 && height > 0 ? m_nextTexture++ : 0;
    }
    bool UploadTexture(TextureId texture, const std::uint32_t* pixels, std::uint32_t, std::uint32_t) override
    {
        return texture != 0 && pixels != nullptr;
    }
    void ReleaseTexture(TextureId) override {}
    void BindTexture(TextureId) override {}

    void DrawIndexed(Primitive, const void*, int, const std::uint16_t*, int) override {}
    void Draw(Primitive, const void*, int) override {}

    bool ReadBackBuffer(std::vector<std::uint32_t>&, int&, int&) override { return false; }

private:
    int m_width = 0;
    int m_height = 0;
    TextureId m_nextTexture = 1;
};

} // namespace

std::unique_ptr<GraphicsDevice> CreateNullGraphicsDevice()
{
    return std::make_unique<NullGraphicsDevice>();
}

} // namespace ZOR::platform
