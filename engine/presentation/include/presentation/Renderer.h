#pragma once

#include "core/EngineServices.h"
#include "core/Transform.h"
#include "platform/GraphicsDevice.h"
#include "presentation/RenderMath.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace ZOR
{

namespace detail
{
class FrameRepeatFilter;
}

// A texture as every drawable holds it: the device texture and the pixel size
// of the image. Made, registered and deleted only by ZCRenderer. A texture
// made on another thread than the renderer's holds device texture 0 until
// the next frame begins on the renderer's thread, and draws as the default
// texture until then.
struct ZS_TEXTURE
{
    platform::TextureId texture = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Every pixel the device holds is fully opaque (set with the device
    // texture; false for empty textures).
    bool opaque = false;

    // Fills the texture with width x height pixels 0xAARRGGBB, top row first.
    // From another thread the pixels are copied and uploaded at the next
    // frame begin. 1, or -1 when there is no renderer or the texture is not
    // one of its own.
    int Upload(const std::uint32_t* pixels);
};

// The engine's one vertex form (36 bytes): position in logical screen units
// (x right, y down, z towards the viewer), a normal that is carried but not
// lit, a packed 0xAARRGGBB colour multiplied with the texture, and texture
// coordinates.
struct ZS_VERTEX
{
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    std::uint32_t colour = 0;
    float u = 0, v = 0;
};

// Bits of the render state word carried by every mesh. Only bits 0-17 are
// compared; bit 18 is applied with the next change of the others.
namespace RenderState
{
constexpr std::uint32_t kOpaque = 1u << 0;
constexpr std::uint32_t kBlend = 1u << 1;
constexpr std::uint32_t kAdditive = 1u << 2;
constexpr unsigned kFilterShift = 4;
constexpr std::uint32_t kFilterMask = 0xFu << kFilterShift;
constexpr std::uint32_t kDepthTest = 1u << 9;
constexpr std::uint32_t kTextured = 1u << 10;
constexpr std::uint32_t kLighting = 1u << 11;
constexpr unsigned kPrimitiveShift = 12;
constexpr std::uint32_t kPrimitiveMask = 0x7u << kPrimitiveShift;
constexpr unsigned kAddressShift = 15;
constexpr std::uint32_t kAddressMask = 0x3u << kAddressShift;
constexpr std::uint32_t kSecondCamera = 1u << 17;
constexpr std::uint32_t kAntialias = 1u << 18;
constexpr std::uint32_t kCompared = (1u << 18) - 1;
// Triangle list, textured, blended, anisotropic filter, clamped: sprites,
// quads and glyphs.
constexpr std::uint32_t kSprite = 0x2432;
// The word a device reset starts from: blending on, second camera.
constexpr std::uint32_t kAfterReset = 0x20002;
} // namespace RenderState

// The view of the logical screen: eye above its centre at the distance where
// a vertical field of view of pi/4 covers the design height exactly.
class ZCCamera
{
public:
    void Build(float width, float height);
    const platform::Matrix4& GetMatrix() const { return m_view; }

    float eye[3] = {0, 0, 0};
    float forward[3] = {0, 0, 1};
    float up[3] = {0, 1, 0};
    float right[3] = {1, 0, 0};

private:
    platform::Matrix4 m_view{};
};

// The engine's one drawing device. It batches submissions of equal texture
// and state word into one draw, transforms vertices by the model matrix on
// the processor, keeps the cameras and the projection of the logical screen
// (letterboxed on a wider back buffer) and owns every texture it made. A
// frame that would look exactly like the one on screen is neither drawn nor
// presented (the screen keeps it); RedrawNextFrame forces the next one. There
// is one renderer; its constructor publishes it for the drawables (Get).
// Drawing, frames and screen modes belong to the thread that constructed it;
// textures may be made and removed on any thread.
class ZCRenderer : public ZIRendererService
{
public:
    static constexpr int kMaxVertices = 8192;
    static constexpr int kMaxIndices = (kMaxVertices - 2) * 3;
    static constexpr std::uint32_t kDefaultTextureSize = 16;

    using DeviceFactory = std::function<std::unique_ptr<platform::GraphicsDevice>()>;

    // The device is made by the factory when Init first needs it.
    explicit ZCRenderer(DeviceFactory factory = {});
    // Draws through the given device (tests and tools).
    explicit ZCRenderer(std::unique_ptr<platform::GraphicsDevice> device);
    ~ZCRenderer() override;
    ZCRenderer(const ZCRenderer&) = delete;
    ZCRenderer& operator=(const ZCRenderer&) = delete;

    // The renderer published by the last constructor, or null.
    static ZCRenderer* Get();

    // Creates the device, the default texture and the projection: 1, or -1.
    int Init(float nearPlane, float farPlane);
    // The same on the window's OpenGL context (made here, owned by the
    // renderer); -1 when the window has none to give.
    int Init(ZCSystemWindow& window, float nearPlane, float farPlane) override;
    void SetScreenMode(int width, int height, bool fullscreen, bool fitToDesktop);
    // Always 1.
    int SetScreenMode(ZS_VECTOR2i logicalSize, bool fullscreen, bool letterbox) override;
    // Lays the back buffer out again for the window's new size: viewport,
    // letterbox and projection follow the size the device reports.
    void OnWindowSizeChanged() override;
    bool ResetDevice();
    bool CreateDevice();
    void SetupProjection();
    void UpdateLetterbox();

    // 1 frame open, 0 scene not begun, -1 frame already open / device lost /
    // clear failed, -110 device reset.
    int BeginFrame() override;
    // 1 when the back buffer was cleared, -1 otherwise.
    int Clear();
    // 0, or -1 when no frame is open.
    int EndFrame() override;
    // The next frame is drawn and presented even when it equals the one on
    // screen (the window lost its content, or shows it anew).
    void RedrawNextFrame() override;
    // Frames that reached the screen so far.
    std::uint64_t GetPresentedFrames() const override;
    void SetClearColor(std::uint32_t argb) { m_clearColor = argb; }
    std::uint32_t GetClearColor() const { return m_clearColor; }

    // Model matrix for the following submissions from the transform's own
    // fields (the caller resolves parent chains): translate by -origin, scale,
    // rotate about z, y, x, translate by position.
    void SetTransform(const ZS_TRANSFORM& transform);
    void SetModelMatrix(const platform::Matrix4& matrix) { m_model = matrix; }
    const platform::Matrix4& GetModelMatrix() const { return m_model; }

    // Appends n vertices (and m indices into them) to the batch. A null state
    // draws nothing; a submission larger than the batch, or with an index
    // past its own vertices, is refused.
    void AddPrimitive(const ZS_VERTEX* vertices, ZS_TEXTURE* texture, const std::uint32_t* state, int n,
                      const std::uint16_t* indices, int m);
    void Flush();
    // Draws what is pending, then copies the back buffer (0xAARRGGBB, top
    // row first); false when the device keeps no pixels.
    bool ReadBackBuffer(std::vector<std::uint32_t>& pixels, int& width, int& height);
    bool ApplyStates(std::uint32_t state);

    ZS_TEXTURE* CreateTexture(std::uint32_t width, std::uint32_t height);
    ZS_TEXTURE* LoadTexture(const std::string& fileName);
    ZS_TEXTURE* LoadTextureFromMemory(const void* bytes, std::size_t count);
    int ReleaseTexture(ZS_TEXTURE* texture);
    bool RemoveTexture(ZS_TEXTURE* texture);
    int UploadTexture(ZS_TEXTURE& texture, const std::uint32_t* pixels);

    ZS_TEXTURE* GetDefaultTexture() const { return m_defaultTexture; }
    bool IsRegistered(const ZS_TEXTURE* texture) const;
    std::size_t GetTextureCount() const;

    std::uint32_t GetState() const { return m_state; }
    // The texture the batch draws with; null when it draws with none.
    ZS_TEXTURE* GetBatchTexture() const { return m_texture; }
    int GetBatchVertexCount() const { return m_vertexCount; }
    int GetBatchIndexCount() const { return m_indexCount; }
    bool IsFrameOpen() const { return !m_frameClosed; }
    int GetDesignWidth() const { return m_designWidth; }
    int GetDesignHeight() const { return m_designHeight; }
    int GetBackBufferWidth() const { return m_backWidth; }
    int GetBackBufferHeight() const { return m_backHeight; }
    bool IsFullscreen() const { return m_fullscreen; }
    const platform::Matrix4& GetProjection() const { return m_projection; }
    const platform::Matrix4& GetLetterbox() const { return m_letterbox; }
    const platform::Matrix4& GetView() const { return m_viewMatrix; }
    const ZCCamera& GetCamera(int index) const { return m_cameras[index == 0 ? 0 : 1]; }
    const ZCCamera& GetCurrentCamera() const { return m_cameras[m_currentCamera]; }
    // The device the renderer draws through; null before it was made.
    platform::GraphicsDevice* GetDevice() const;
    // How often a frame began by handing freed memory back to the system.
    unsigned GetFreedMemoryReturns() const { return m_freedMemoryReturns; }

private:
    // Pixels uploaded from other threads in one frame, or of textures released
    // since the last return, after which the freed memory goes back to the
    // system when the next frame begins.
    static constexpr std::size_t kReturnFreedAfterBytes = 4u << 20;

    struct PendingTexture
    {
        ZS_TEXTURE* record = nullptr;
        std::vector<std::uint32_t> pixels; // empty: create only
        bool opaque = false;               // of the pixels
    };

    bool OnRenderThread() const { return std::this_thread::get_id() == m_renderThread; }
    bool DeviceReady() const { return m_device != nullptr && m_deviceUsable; }
    ZS_TEXTURE* Register(std::unique_ptr<ZS_TEXTURE> record, std::vector<std::uint32_t> pixels);
    ZS_TEXTURE* FallbackTexture();
    void ProcessPendingTextures();
    void BindBatchTexture(ZS_TEXTURE* texture);
    void DestroyRecord(std::unique_ptr<ZS_TEXTURE> record);
    void ReleaseAllTextures();

    std::uint32_t m_state = 0;
    ZS_TEXTURE* m_texture = nullptr;
    ZS_TEXTURE* m_defaultTexture = nullptr;
    bool m_frameClosed = true;
    std::uint32_t m_clearColor = 0xFF444444u;

    mutable std::mutex m_textureLock; // guards the three containers below
    std::unordered_map<const ZS_TEXTURE*, std::unique_ptr<ZS_TEXTURE>> m_textures;
    std::vector<PendingTexture> m_pending;
    std::vector<std::unique_ptr<ZS_TEXTURE>> m_removed; // removed on another thread
    std::size_t m_releasedBytes = 0; // of device textures released since the last return
    unsigned m_freedMemoryReturns = 0;

    float m_nearPlane = 0.1f;
    float m_farPlane = 0.0f;
    platform::Matrix4 m_model{};
    platform::Matrix4 m_projection{};
    platform::Matrix4 m_letterbox{};
    platform::Matrix4 m_viewMatrix{};
    ZCCamera m_cameras[2];
    int m_currentCamera = 1;

    int m_vertexCount = 0;
    int m_indexCount = 0;
    bool m_batchIndexed = false;
    std::vector<ZS_VERTEX> m_vertices;
    std::vector<std::uint16_t> m_indices;

    DeviceFactory m_factory;
    std::shared_ptr<void> m_context; // the window's GL context, released after the device
    std::unique_ptr<detail::FrameRepeatFilter> m_device; // over the device
    bool m_deviceUsable = false;
    std::thread::id m_renderThread;

    bool m_fullscreen = false;
    bool m_fitToDesktop = false;
    int m_designWidth = 0;
    int m_designHeight = 0;
    int m_backWidth = 0;
    int m_backHeight = 0;
};

} // namespace ZOR
