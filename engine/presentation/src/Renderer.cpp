/*
 * Draws textured 2D and 3D primitives by collecting them into batches for a graphics device.
 * SetTransform sets the model matrix, AddPrimitive transforms vertices on the CPU and appends
 * them, and Flush hands the batch to the device when state, texture or space forces it. Drawing
 * goes between BeginFrame, which also recovers a lost device and finishes pending textures, and
 * EndFrame, which flushes and presents. m_state, m_texture and m_currentCamera mirror what the
 * device was last told, so that only changes are sent; ResetDevice brings both sides back in step.
 */
#include "presentation/Renderer.h"

#include "FrameRepeatFilter.h"

#include "core/Application.h"
#include "core/SystemWindow.h"
#include "platform/OpenGLDevice.h"
#include "platform/Window.h"

#include <atomic>
#include <cmath>
#include <numbers>

namespace ZOR
{

namespace
{

// The renderer constructed last, reached through ZCRenderer::Get; null when there is none.
std::atomic<ZCRenderer*> sRenderer{nullptr};

constexpr float kQuarterPi = std::numbers::pi_v<float> / 4.0f;
constexpr float kPi = std::numbers::pi_v<float>;

platform::TextureFilter FilterFor(std::uint32_t field)
{
    if (field <= 1)
    {
        return platform::TextureFilter::Point;
    }
    return field == 2 ? platform::TextureFilter::Linear : platform::TextureFilter::Anisotropic;
}

platform::TextureAddress AddressBit(std::uint32_t field, std::uint32_t bit)
{
    return (field & bit) != 0 ? platform::TextureAddress::Repeat : platform::TextureAddress::Clamp;
}

// Blending a source whose alpha is 1 everywhere gives the source itself, so
// triangles that sample a fully opaque texture through opaque vertex colours
// draw the same pixels with blending off, at less cost (a full-screen
// background most of all). Additive blending and anti-aliased edges do change
// the picture and keep it.
bool DrawsTheSameUnblended(std::uint32_t state, const ZS_TEXTURE* texture, const ZS_VERTEX* vertices, int n)
{
    constexpr std::uint32_t kTriangles = 2u << RenderState::kPrimitiveShift;
    // A record without a device texture is drawn as the default texture, so its own opaque flag
    // says nothing about the pixels that will be sampled.
    if ((state & RenderState::kBlend) == 0 || (state & (RenderState::kAdditive | RenderState::kAntialias)) != 0 ||
        (state & RenderState::kPrimitiveMask) != kTriangles || texture == nullptr || !texture->opaque ||
        texture->texture == 0)
    {
        return false;
    }
    for (int i = 0; i < n; ++i)
    {
        // The top byte of a vertex colour is its alpha; a single vertex below 0xFF makes the
        // triangle translucent somewhere.
        if ((vertices[i].colour >> 24) != 0xFFu)
        {
            return false;
        }
    }
    return true;
}

} // namespace

// Places the eye over the middle of the screen, at the distance where a 45 degree field of view
// spans exactly the logical height at z = 0. For a height of 768 that is 384 / tan(22.5 degrees),
// about 927. One unit at z = 0 is then one logical pixel.
void ZCCamera::Build(float width, float height)
{
    eye[0] = width / 2.0f;
    eye[1] = height / 2.0f;
    eye[2] = (height / 2.0f) / std::tan(kPi / 8.0f);
    forward[0] = 0;
    forward[1] = 0;
    forward[2] = 1;
    up[0] = 0;
    up[1] = 1;
    up[2] = 0;
    // right = up x forward, up = forward x right
    right[0] = up[1] * forward[2] - up[2] * forward[1];
    right[1] = up[2] * forward[0] - up[0] * forward[2];
    right[2] = up[0] * forward[1] - up[1] * forward[0];
    up[0] = forward[1] * right[2] - forward[2] * right[1];
    up[1] = forward[2] * right[0] - forward[0] * right[2];
    up[2] = forward[0] * right[1] - forward[1] * right[0];

    // The axes become the columns of the rotation part, and row 3 holds the negated eye position
    // measured along each axis, so the eye itself maps to the origin.
    const float* axes[3] = {right, up, forward};
    m_view = platform::Matrix4{};
    for (int axis = 0; axis < 3; ++axis)
    {
        for (int row = 0; row < 3; ++row)
        {
            m_view.m[row][axis] = axes[axis][row];
        }
        m_view.m[3][axis] = -(eye[0] * axes[axis][0] + eye[1] * axes[axis][1] + eye[2] * axes[axis][2]);
    }
}

// The constructing thread is recorded as the render thread. Both batch buffers get their full size
// here, so AddPrimitive writes into them by position and never grows them.
ZCRenderer::ZCRenderer(DeviceFactory factory)
    : m_factory(std::move(factory)), m_renderThread(std::this_thread::get_id())
{
    m_vertices.resize(kMaxVertices);
    m_indices.resize(kMaxIndices);
    sRenderer.store(this);
}

// Takes a finished device instead of a way to make one. The factory stays empty, so with a null
// device nothing can be created until Init with a window supplies a factory.
ZCRenderer::ZCRenderer(std::unique_ptr<platform::GraphicsDevice> device) : ZCRenderer(DeviceFactory{})
{
    if (device != nullptr)
    {
        m_device = std::make_unique<detail::FrameRepeatFilter>(std::move(device));
    }
}

ZCRenderer::~ZCRenderer()
{
    // Device textures have to go while m_device still exists, so this comes before the members are
    // destroyed.
    ReleaseAllTextures();
    ZCRenderer* self = this;
    // Clears the global pointer only if it still names this renderer; one constructed later stays
    // registered.
    sRenderer.compare_exchange_strong(self, nullptr);
}

ZCRenderer* ZCRenderer::Get() { return sRenderer.load(); }

// Brings up the device in a 1024 by 768 window and makes the default texture once. Returns 1, or
// -1 when the device cannot be made or reset or the default texture cannot be created.
int ZCRenderer::Init(float nearPlane, float farPlane)
{
    m_nearPlane = nearPlane;
    m_farPlane = farPlane;
    // A usable device already in this mode is not reset, which would throw away its batch and
    // states. On the first call m_deviceUsable is still false, which is what gets the device
    // created.
    if (!(m_designWidth == 1024 && m_designHeight == 768 && !m_fullscreen && !m_fitToDesktop) || !m_deviceUsable)
    {
        m_designWidth = 1024;
        m_designHeight = 768;
        m_fullscreen = false;
        m_fitToDesktop = false;
        ResetDevice();
    }
    if (!DeviceReady())
    {
        return -1;
    }
    if (m_defaultTexture == nullptr)
    {
        m_defaultTexture = CreateTexture(kDefaultTextureSize, kDefaultTextureSize);
        if (m_defaultTexture == nullptr)
        {
            return -1;
        }
    }
    // Vertices collected so far belong to the camera in use when they were added, so they are
    // drawn before it changes.
    Flush();
    m_currentCamera = 1;
    m_device->SetProjectionMatrix(m_projection);
    return 1;
}

// Chooses how the device will be made and leaves the making to the plain Init, which reaches the
// factory through ResetDevice and CreateDevice. An existing device or factory is kept. Without a
// window handle no factory is set.
int ZCRenderer::Init(ZCSystemWindow& window, float nearPlane, float farPlane)
{
    platform::Window* handle = window.GetHandle();
    if (m_device == nullptr && !m_factory && handle != nullptr && platform::GetBackend() == platform::Backend::Null)
    {
        // The display-less platform has no OpenGL; its device draws nothing, so the program
        // runs its frames (the loading screen, the game) all the same.
        m_factory = [] { return platform::CreateNullGraphicsDevice(); };
    }
    if (m_device == nullptr && !m_factory && handle != nullptr)
    {
        m_factory = [this, handle]() -> std::unique_ptr<platform::GraphicsDevice> {
            std::unique_ptr<platform::GLContext> context = handle->CreateGLContext(platform::GLContextSettings{});
            if (context == nullptr || !handle->MakeCurrent(context.get()))
            {
                return nullptr;
            }
            handle->SetSwapInterval(1);
            // The context must not be current when it is deleted; the window
            // outlives the renderer.
            m_context = std::shared_ptr<void>(context.release(), [handle](void* raw) {
                handle->MakeCurrent(nullptr);
                delete static_cast<platform::GLContext*>(raw);
            });
            platform::GLSurfaceHooks hooks;
            hooks.swapBuffers = [handle] { handle->SwapBuffers(); };
            hooks.drawableSize = [handle](int& width, int& height) {
                const platform::Extent size = handle->GetDrawableSize();
                width = size.width;
                height = size.height;
            };
            // The hook stays empty when the window cannot copy parts of its back buffer.
            if (handle->CanCopyBackBufferParts())
            {
                hooks.copyToScreen = [handle](int x, int y, int width, int height) {
                    return handle->CopyBackBufferPart(x, y, width, height);
                };
            }
            return platform::CreateOpenGLDevice(std::move(hooks));
        };
    }
    return Init(nearPlane, farPlane);
}

// The result is 1 whether or not the mode changed.
int ZCRenderer::SetScreenMode(ZS_VECTOR2i logicalSize, bool fullscreen, bool letterbox)
{
    SetScreenMode(logicalSize.x, logicalSize.y, fullscreen, letterbox);
    return 1;
}

void ZCRenderer::SetScreenMode(int width, int height, bool fullscreen, bool fitToDesktop)
{
    if (width == m_designWidth && height == m_designHeight && fullscreen == m_fullscreen &&
        fitToDesktop == m_fitToDesktop)
    {
        return;
    }
    // A size of zero or less is ignored and the current mode stays.
    if (width <= 0 || height <= 0)
    {
        return;
    }
    // The new mode is stored first because ResetDevice takes its parameters from these members.
    m_fullscreen = fullscreen;
    m_fitToDesktop = fitToDesktop;
    m_designWidth = width;
    m_designHeight = height;
    ResetDevice();
}

void ZCRenderer::OnWindowSizeChanged()
{
    // A reset reads the drawable's size anew; a frame is never open between
    // the update tick that hears of the change and the next frame.
    if (m_frameClosed)
    {
        ResetDevice();
    }
}

// Makes the device once and keeps it. If the factory gives null, m_device stays empty and the next
// reset tries again.
bool ZCRenderer::CreateDevice()
{
    if (m_device == nullptr && m_factory)
    {
        if (std::unique_ptr<platform::GraphicsDevice> device = m_factory())
        {
            m_device = std::make_unique<detail::FrameRepeatFilter>(std::move(device));
        }
    }
    return m_device != nullptr;
}

platform::GraphicsDevice* ZCRenderer::GetDevice() const
{
    return m_device != nullptr ? &m_device->Device() : nullptr;
}

void ZCRenderer::RedrawNextFrame()
{
    if (m_device != nullptr)
    {
        m_device->ForceNextFrame();
    }
}

std::uint64_t ZCRenderer::GetPresentedFrames() const
{
    return m_device != nullptr ? m_device->GetPresentedFrames() : 0;
}

// Puts the device into the stored mode and gives it a known set of states. Whatever was batched is
// discarded, not drawn. On failure m_deviceUsable stays false, so BeginFrame tries the reset again
// on the next frame.
bool ZCRenderer::ResetDevice()
{
    m_deviceUsable = false;
    if (m_device == nullptr && !CreateDevice())
    {
        return false;
    }
    platform::PresentParameters params;
    params.width = m_designWidth;
    params.height = m_designHeight;
    params.fullscreen = m_fullscreen;
    params.fitToDesktop = m_fitToDesktop;
    if (!m_device->Reset(params))
    {
        return false;
    }
    m_deviceUsable = true;
    m_vertexCount = 0;
    m_indexCount = 0;
    m_batchIndexed = false;
    // These members have to describe exactly what the calls below send. ApplyStates compares
    // against m_state and skips what looks unchanged, so a mismatch would leave the device in the
    // wrong state until that bit next changes.
    m_state = RenderState::kAfterReset;
    m_currentCamera = 1;
    m_texture = nullptr;

    m_device->SetDepthTest(false);
    m_device->SetLighting(false);
    m_device->SetBlending(true);
    m_device->SetBlendDestination(platform::BlendDestination::InverseSourceAlpha);
    m_device->SetTextureFilter(platform::TextureFilter::Point);
    m_device->SetTextureAddress(platform::TextureAddress::Clamp, platform::TextureAddress::Clamp);
    m_device->BindTexture(0);

    // Turning half a circle about y and about z flips y and z: the logical
    // screen grows downwards and z comes towards the viewer.
    m_viewMatrix = math::RotationYawPitchRoll(kPi, 0.0f, kPi);
    m_device->SetViewMatrix(m_viewMatrix);

    // The order matters: the letterbox needs the back buffer's size, and the projection is
    // multiplied by the letterbox.
    m_device->GetBackBufferSize(m_backWidth, m_backHeight);
    UpdateLetterbox();
    SetupProjection();
    // Whoever keeps things of its own on the device hears that it was made again.
    InvokeCallback(gAppCallbacks.OnDeviceReset, this);
    return true;
}

// Rebuilds the projection and both cameras from the logical size, and passes the projection on if
// there is a device.
void ZCRenderer::SetupProjection()
{
    const float w = static_cast<float>(m_designWidth);
    const float h = static_cast<float>(m_designHeight);
    const float aspect = (w + 1.0f) / (h + 1.0f);
    float farPlane = m_farPlane;
    // A far plane of 0 asks for one derived from the height: twice the camera's distance, which
    // puts z = 0 about halfway into the view. At height 768 the eye is about 927 away and the far
    // plane about 1854.
    if (farPlane == 0.0f)
    {
        farPlane = 2.0f * static_cast<float>((m_designHeight + 1) / 2) / std::tan(kPi / 8.0f);
    }
    m_projection = math::Multiply(m_letterbox, math::PerspectiveFovLH(kQuarterPi, aspect, m_nearPlane, farPlane));
    m_cameras[0].Build(w, h);
    m_cameras[1].Build(w, h);
    if (m_device != nullptr)
    {
        m_device->SetProjectionMatrix(m_projection);
    }
}

// Computes the scale that keeps the logical picture's proportions in a full-screen back buffer of
// another shape. In the other modes, or when both sizes agree, the matrix stays as it starts and
// changes nothing.
void ZCRenderer::UpdateLetterbox()
{
    m_letterbox = platform::Matrix4{};
    if (!m_fullscreen || !m_fitToDesktop || m_designWidth <= 0 || m_designHeight <= 0)
    {
        return;
    }
    if (m_backWidth == m_designWidth && m_backHeight == m_designHeight)
    {
        return;
    }
    const float sx = static_cast<float>(m_backWidth) / static_cast<float>(m_designWidth);
    const float sy = static_cast<float>(m_backHeight) / static_cast<float>(m_designHeight);
    // The axis with room to spare is shrunk. For 1024 by 768 on 1920 by 1080, sx is 1.875 and sy
    // 1.40625, so x is scaled by 0.75 and the picture is 1440 pixels wide with bars at the sides.
    if (sy < sx)
    {
        m_letterbox.m[0][0] = sy / sx;
    }
    else if (sx < sy)
    {
        m_letterbox.m[1][1] = sx / sy;
    }
}

// Returns 1 when the frame is open for drawing. 0 means the scene did not begin, and -1 that a
// frame is already open, the device is lost or clearing failed. -110 means a reset was attempted;
// even if it worked, this frame is skipped and the caller tries again next time.
int ZCRenderer::BeginFrame()
{
    if (!m_frameClosed)
    {
        return -1;
    }
    if (!DeviceReady())
    {
        ResetDevice();
        return -110;
    }
    switch (m_device->GetStatus())
    {
    case platform::DeviceStatus::Lost:
        return -1;
    case platform::DeviceStatus::NeedsReset:
        ResetDevice();
        return -110;
    case platform::DeviceStatus::Ready:
        break;
    }
    // Done before the scene begins, so textures made or changed on other threads are ready for
    // this frame's drawing.
    ProcessPendingTextures();
    if (!m_device->BeginScene())
    {
        return 0;
    }
    if (Clear() != 1)
    {
        // A scene left begun would make every later frame fail to begin.
        m_device->EndScene();
        return -1;
    }
    m_frameClosed = false;
    // Anything batched before the frame opened is dropped. State and bound texture carry over from
    // the previous frame.
    m_vertexCount = 0;
    m_indexCount = 0;
    m_batchIndexed = false;
    return 1;
}

int ZCRenderer::Clear()
{
    if (!DeviceReady())
    {
        return -1;
    }
    return m_device->Clear(m_clearColor, 1.0f) ? 1 : -1;
}

// Returns 0 on success, unlike BeginFrame, and -1 when no frame is open.
int ZCRenderer::EndFrame()
{
    if (m_frameClosed)
    {
        return -1;
    }
    // The last batch has to reach the device while the scene is still open.
    if (m_vertexCount > 0)
    {
        Flush();
    }
    m_device->EndScene();
    m_device->Present();
    m_frameClosed = true;
    return 0;
}

// Affects only primitives added afterwards. Batched vertices were already transformed when they
// were added, so a new transform needs no flush and objects with different transforms can share
// one batch.
void ZCRenderer::SetTransform(const ZS_TRANSFORM& transform)
{
    const float origin[3] = {transform.origin.x, transform.origin.y, transform.origin.z};
    const float scale[3] = {transform.scale.x, transform.scale.y, transform.scale.z};
    const float rotation[3] = {transform.rotation.x, transform.rotation.y, transform.rotation.z};
    const float position[3] = {transform.position.x, transform.position.y, transform.position.z};
    m_model = math::ModelMatrix(origin, scale, rotation, position);
}

// Call it with an empty batch, because Flush draws with whatever texture is bound at that moment.
void ZCRenderer::BindBatchTexture(ZS_TEXTURE* texture)
{
    m_texture = texture;
    if (texture == nullptr)
    {
        m_device->BindTexture(0);
        return;
    }
    // A texture made on another thread has no device texture until the next
    // frame begins; it shows as the (transparent) default texture till then.
    platform::TextureId id = texture->texture;
    if (id == 0 && m_defaultTexture != nullptr)
    {
        id = m_defaultTexture->texture;
    }
    m_device->BindTexture(id);
}

// Appends n vertices, and m indices counted from the first of them, to the current batch. Unusable
// input is ignored without a message, and a primitive larger than the buffers is refused whole,
// not split.
void ZCRenderer::AddPrimitive(const ZS_VERTEX* vertices, ZS_TEXTURE* texture, const std::uint32_t* state, int n,
                              const std::uint16_t* indices, int m)
{
    if (state == nullptr || vertices == nullptr || n <= 0 || !DeviceReady())
    {
        return;
    }
    if (indices == nullptr)
    {
        m = 0;
    }
    if (n > kMaxVertices || m < 0 || m > kMaxIndices)
    {
        return;
    }
    // An index of n or more would reach past this primitive's own vertices, into others or beyond
    // the batch.
    for (int i = 0; i < m; ++i)
    {
        if (indices[i] >= n)
        {
            return;
        }
    }

    // Without kTextured the texture argument is ignored, so untextured primitives batch together
    // whatever was passed.
    ZS_TEXTURE* bound = ((*state & RenderState::kTextured) != 0) ? texture : nullptr;
    std::uint32_t drawState = *state;
    if (DrawsTheSameUnblended(drawState, bound, vertices, n))
    {
        drawState &= ~RenderState::kBlend;
    }
    const bool indexed = m > 0;
    const bool stateChanged = ((drawState ^ m_state) & RenderState::kCompared) != 0;
    // A batch holds one state, one texture and either indexed or plain vertices. Flush has to come
    // first, since it draws the old batch with the old m_state and binding. After it the buffers
    // are empty, so the new primitive is sure to fit.
    if (stateChanged || bound != m_texture || m_vertexCount + n > kMaxVertices ||
        m_indexCount + m > kMaxIndices || (m_vertexCount > 0 && indexed != m_batchIndexed))
    {
        Flush();
        BindBatchTexture(bound);
        ApplyStates(drawState);
    }

    const platform::Matrix4& mm = m_model;
    ZS_VERTEX* out = m_vertices.data() + m_vertexCount;
    for (int i = 0; i < n; ++i)
    {
        const ZS_VERTEX& v = vertices[i];
        ZS_VERTEX& o = out[i];
        o = v;
        o.x = v.x * mm.m[0][0] + v.y * mm.m[1][0] + v.z * mm.m[2][0] + mm.m[3][0];
        o.y = v.x * mm.m[0][1] + v.y * mm.m[1][1] + v.z * mm.m[2][1] + mm.m[3][1];
        o.z = v.x * mm.m[0][2] + v.y * mm.m[1][2] + v.z * mm.m[2][2] + mm.m[3][2];
    }
    if (indexed)
    {
        std::uint16_t* idx = m_indices.data() + m_indexCount;
        // Indices are moved on by the vertices already in the batch. With 4 there, a quad's 0 1 2
        // 2 1 3 becomes 4 5 6 6 5 7. The sum is held in 16 bits, so kMaxVertices must not exceed
        // 65536.
        const auto base = static_cast<std::uint16_t>(m_vertexCount);
        for (int i = 0; i < m; ++i)
        {
            idx[i] = static_cast<std::uint16_t>(indices[i] + base);
        }
        m_indexCount += m;
    }
    m_batchIndexed = indexed;
    m_vertexCount += n;
}

// Draws the batch with the states last applied and empties it. An empty batch costs no device
// call, so it can be called freely before any change that would affect collected vertices.
void ZCRenderer::Flush()
{
    if (m_vertexCount == 0 || m_device == nullptr)
    {
        m_vertexCount = 0;
        m_indexCount = 0;
        return;
    }
    const std::uint32_t type = (m_state & RenderState::kPrimitiveMask) >> RenderState::kPrimitiveShift;
    // Types 0 and 3 both draw points; 3 differs by the point sprites ApplyStates turns on. A batch
    // of a higher type is discarded.
    if (type <= 3)
    {
        const platform::Primitive primitive = type == 1   ? platform::Primitive::Lines
                                              : type == 2 ? platform::Primitive::Triangles
                                                          : platform::Primitive::Points;
        const int count = m_indexCount > 0 ? m_indexCount : m_vertexCount;
        // Division drops an incomplete last primitive: 7 vertices make 2 triangles.
        const int primitives = type == 1 ? count / 2 : (type == 2 ? count / 3 : count);
        // Vertices already carry their model transform, so the world matrix slot is free to carry
        // the camera.
        m_device->SetWorldMatrix(m_cameras[m_currentCamera].GetMatrix());
        if (primitives > 0)
        {
            if (m_indexCount > 0)
            {
                m_device->DrawIndexed(primitive, m_vertices.data(), m_vertexCount, m_indices.data(), primitives);
            }
            else
            {
                m_device->Draw(primitive, m_vertices.data(), primitives);
            }
        }
    }
    m_vertexCount = 0;
    m_indexCount = 0;
    m_batchIndexed = false;
}

bool ZCRenderer::ReadBackBuffer(std::vector<std::uint32_t>& pixels, int& width, int& height)
{
    if (!DeviceReady())
    {
        return false;
    }
    // Without this the pixels read would lack the primitives still waiting in the batch.
    Flush();
    return m_device->ReadBackBuffer(pixels, width, height);
}

// Sends the device the differences between state and m_state, and returns false when no compared
// bit differs. The batch should be flushed beforehand, as AddPrimitive does, or its vertices would
// be drawn with the new states.
bool ZCRenderer::ApplyStates(std::uint32_t state)
{
    std::uint32_t current = m_state;
    const std::uint32_t changed = state ^ current;
    if ((changed & RenderState::kCompared) == 0 || m_device == nullptr)
    {
        return false;
    }
    platform::GraphicsDevice& device = *m_device;
    // Newly set kOpaque turns blending off, whatever kBlend says.
    if ((state & RenderState::kOpaque) != 0 && (current & RenderState::kOpaque) == 0)
    {
        device.SetBlending(false);
        current &= ~RenderState::kBlend;
    }
    else if ((changed & RenderState::kBlend) != 0)
    {
        device.SetBlending((state & RenderState::kBlend) != 0);
    }
    if ((changed & RenderState::kAdditive) != 0)
    {
        device.SetBlendDestination((state & RenderState::kAdditive) != 0 ? platform::BlendDestination::One
                                                                          : platform::BlendDestination::InverseSourceAlpha);
    }
    if ((changed & RenderState::kDepthTest) != 0)
    {
        device.SetDepthTest((state & RenderState::kDepthTest) != 0);
    }
    if ((changed & RenderState::kLighting) != 0)
    {
        device.SetLighting((state & RenderState::kLighting) != 0);
    }
    if ((changed & RenderState::kFilterMask) != 0)
    {
        const std::uint32_t filter = (state & RenderState::kFilterMask) >> RenderState::kFilterShift;
        const std::uint32_t oldFilter = (current & RenderState::kFilterMask) >> RenderState::kFilterShift;
        // Fields 0 and 1 both mean Point, so going from one to the other needs no call, while 2 to
        // 1 does.
        if ((filter <= 1 && oldFilter >= 2) || filter == 2 || filter == 3)
        {
            device.SetTextureFilter(FilterFor(filter));
        }
    }
    if ((changed & RenderState::kPrimitiveMask) != 0)
    {
        const std::uint32_t type = (state & RenderState::kPrimitiveMask) >> RenderState::kPrimitiveShift;
        device.SetPointSprites(type == 3);
    }
    if ((changed & RenderState::kSecondCamera) != 0)
    {
        // Flush picks its matrix by m_currentCamera, so waiting vertices go out before the switch.
        Flush();
        m_currentCamera = (state & RenderState::kSecondCamera) != 0 ? 1 : 0;
        device.SetProjectionMatrix(m_projection);
    }
    // Addressing and anti-aliasing are sent without comparing. Bit 1 repeats the first texture
    // coordinate and bit 2 the second, so a field of 3 repeats both.
    const std::uint32_t address = (state & RenderState::kAddressMask) >> RenderState::kAddressShift;
    device.SetTextureAddress(AddressBit(address, 1), AddressBit(address, 2));
    device.SetAntialiasing((state & RenderState::kAntialias) != 0);
    // Stored last because the flush above still needs the old primitive type.
    m_state = state;
    return true;
}

} // namespace ZOR
