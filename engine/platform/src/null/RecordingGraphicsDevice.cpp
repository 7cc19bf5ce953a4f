/*
 * Draws nothing and instead turns graphics commands into entries of calls, in the order they
 * arrive. Record() appends an entry with the common fields, and the calling method then fills in
 * extras such as rectangles, matrices or geometry through calls.back(). Beside this log the device
 * keeps current state: the back buffer size, the last matrices and the pixels of live textures.
 * Result members such as resetResult decide whether a command succeeds, so failures can be staged,
 * and failed commands are logged too.
 */
#include "platform/RecordingGraphicsDevice.h"

#include <algorithm>
#include <cstring>

namespace ZOR::platform
{

namespace
{

// Copies the caller's vertices, since the log outlives the memory they were passed in. A negative
// count is treated as 0, and a null pointer gives count default vertices rather than an empty
// list.
std::vector<RecordingGraphicsDevice::Vertex> CopyVertices(const void* vertices, int count)
{
    std::vector<RecordingGraphicsDevice::Vertex> out(static_cast<std::size_t>(std::max(count, 0)));
    // The copy below is bytewise, so the struct must have exactly the stride of the incoming data;
    // a change to either one stops the build here.
    static_assert(sizeof(RecordingGraphicsDevice::Vertex) == VertexLayout::kStride);
    if (!out.empty() && vertices != nullptr)
    {
        std::memcpy(out.data(), vertices, out.size() * VertexLayout::kStride);
    }
    return out;
}

} // namespace

// Appends one entry. What flag, value and value2 mean depends on the kind: flag is a command's
// result for Clear but the switch setting for SetBlending. Callers that add more must do so
// through calls.back() before anything else is recorded.
void RecordingGraphicsDevice::Record(CallKind kind, bool flag, std::uint32_t value, std::uint32_t value2)
{
    Call call;
    call.kind = kind;
    call.flag = flag;
    call.value = value;
    call.value2 = value2;
    calls.push_back(std::move(call));
}

bool RecordingGraphicsDevice::Reset(const PresentParameters& params)
{
    Record(CallKind::Reset, resetResult);
    // The parameters are stored before the result is tested, so a refused reset still shows what
    // was asked for. The back buffer size then stays as it was.
    calls.back().present = params;
    if (!resetResult)
    {
        return false;
    }
    // Both flags are needed for the desktop size. With desktopWidth 1920 and a requested width of
    // 800, a fullscreen reset without fitToDesktop still gives 800.
    if (params.fullscreen && params.fitToDesktop)
    {
        m_backWidth = desktopWidth;
        m_backHeight = desktopHeight;
    }
    else
    {
        m_backWidth = params.width;
        m_backHeight = params.height;
    }
    return true;
}

void RecordingGraphicsDevice::GetBackBufferSize(int& width, int& height) const
{
    width = m_backWidth;
    height = m_backHeight;
}

bool RecordingGraphicsDevice::BeginScene()
{
    Record(CallKind::BeginScene, beginSceneResult);
    return beginSceneResult;
}

bool RecordingGraphicsDevice::Clear(std::uint32_t argb, float)
{
    Record(CallKind::Clear, clearResult, argb);
    return clearResult;
}

void RecordingGraphicsDevice::EndScene() { Record(CallKind::EndScene); }

bool RecordingGraphicsDevice::Present()
{
    Record(CallKind::Present, presentResult);
    return presentResult;
}

void RecordingGraphicsDevice::SetScissor(const PixelRect* rect)
{
    // The flag tells a set rectangle from a null one, which leaves rects empty.
    Record(CallKind::SetScissor, rect != nullptr);
    if (rect != nullptr)
    {
        calls.back().rects.push_back(*rect);
    }
}

bool RecordingGraphicsDevice::PresentParts(std::span<const PixelRect> parts)
{
    // Shares presentResult with Present(), so both ways of presenting fail together.
    Record(CallKind::PresentParts, presentResult);
    calls.back().rects.assign(parts.begin(), parts.end());
    return presentResult;
}

void RecordingGraphicsDevice::SetBlending(bool on) { Record(CallKind::SetBlending, on); }

void RecordingGraphicsDevice::SetBlendDestination(BlendDestination destination)
{
    Record(CallKind::SetBlendDestination, false, static_cast<std::uint32_t>(destination));
}

void RecordingGraphicsDevice::SetDepthTest(bool on) { Record(CallKind::SetDepthTest, on); }

void RecordingGraphicsDevice::SetLighting(bool on) { Record(CallKind::SetLighting, on); }

void RecordingGraphicsDevice::SetTextureFilter(TextureFilter filter)
{
    Record(CallKind::SetTextureFilter, false, static_cast<std::uint32_t>(filter));
}

void RecordingGraphicsDevice::SetPointSprites(bool on) { Record(CallKind::SetPointSprites, on); }

void RecordingGraphicsDevice::SetTextureAddress(TextureAddress u, TextureAddress v)
{
    Record(CallKind::SetTextureAddress, false, static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(v));
}

void RecordingGraphicsDevice::SetAntialiasing(bool on) { Record(CallKind::SetAntialiasing, on); }

void RecordingGraphicsDevice::SetWorldMatrix(const Matrix4& matrix)
{
    Record(CallKind::SetWorldMatrix);
    calls.back().matrix = matrix;
    // The log entry keeps the matrix of this call, while world holds the latest one and can be
    // read without searching the log.
    world = matrix;
}

void RecordingGraphicsDevice::SetViewMatrix(const Matrix4& matrix)
{
    Record(CallKind::SetViewMatrix);
    calls.back().matrix = matrix;
    view = matrix;
}

void RecordingGraphicsDevice::SetProjectionMatrix(const Matrix4& matrix)
{
    Record(CallKind::SetProjectionMatrix);
    calls.back().matrix = matrix;
    projection = matrix;
}

// Returns 0 when createTextureResult is off or a side is 0, and then stores nothing. The call is
// recorded last because its flag and value depend on the id.
TextureId RecordingGraphicsDevice::CreateTexture(std::uint32_t width, std::uint32_t height,
                                                 const std::uint32_t* pixels)
{
    TextureId id = 0;
    if (createTextureResult && width > 0 && height > 0)
    {
        // The counter only grows, so the id of a released texture is not handed out again and a
        // stale id cannot reach a newer texture.
        id = m_nextTexture++;
        Texture& texture = textures[id];
        texture.width = width;
        texture.height = height;
        // One factor is widened before multiplying; in 32 bits, 65536 by 65536 would wrap to 0.
        const std::size_t count = static_cast<std::size_t>(width) * height;
        if (pixels != nullptr)
        {
            texture.pixels.assign(pixels, pixels + count);
        }
        else
        {
            // Without pixels the texture starts as zeros, so its pixel list has width times height
            // entries either way.
            texture.pixels.assign(count, 0u);
        }
    }
    // value2 tells whether the texture was made with pixels of its own.
    Record(CallKind::CreateTexture, id != 0, id, pixels != nullptr ? 1u : 0u);
    return id;
}

bool RecordingGraphicsDevice::UploadTexture(TextureId texture, const std::uint32_t* pixels, std::uint32_t width,
                                            std::uint32_t height)
{
    auto found = textures.find(texture);
    // An upload must replace the whole picture: a 64 by 64 texture refuses 64 by 32 pixels. On
    // refusal the old pixels stay, and the entry still names the requested texture.
    const bool ok = found != textures.end() && pixels != nullptr && found->second.width == width &&
                    found->second.height == height;
    if (ok)
    {
        found->second.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    }
    Record(CallKind::UploadTexture, ok, texture);
    return ok;
}

void RecordingGraphicsDevice::ReleaseTexture(TextureId texture)
{
    // An unknown id erases nothing, but the release is logged all the same, so a double release
    // shows up as two entries.
    textures.erase(texture);
    Record(CallKind::ReleaseTexture, false, texture);
}

void RecordingGraphicsDevice::BindTexture(TextureId texture) { Record(CallKind::BindTexture, false, texture); }

void RecordingGraphicsDevice::DrawIndexed(Primitive type, const void* vertices, int vertexCount,
                                          const std::uint16_t* indices, int primitiveCount)
{
    Record(CallKind::DrawIndexed);
    // The reference stays good only while nothing else is recorded, because another entry may move
    // the stored ones.
    Call& call = calls.back();
    call.primitive = type;
    call.primitiveCount = primitiveCount;
    // Copying geometry is optional; without it the entry still has the primitive type and count.
    if (keepGeometry)
    {
        call.vertices = CopyVertices(vertices, vertexCount);
        // The index count follows from the primitives, not from vertexCount: 2 primitives of 3
        // vertices each read 6 indices. A negative count reads none.
        const std::size_t indexCount =
            static_cast<std::size_t>(std::max(primitiveCount, 0) * VerticesPer(type));
        if (indices != nullptr)
        {
            call.indices.assign(indices, indices + indexCount);
        }
    }
}

void RecordingGraphicsDevice::Draw(Primitive type, const void* vertices, int primitiveCount)
{
    Record(CallKind::Draw);
    Call& call = calls.back();
    call.primitive = type;
    call.primitiveCount = primitiveCount;
    if (keepGeometry)
    {
        // There is no separate vertex count here, so it is worked out from the primitives;
        // CopyVertices() turns a negative product into an empty list.
        call.vertices = CopyVertices(vertices, primitiveCount * VerticesPer(type));
    }
}

// Gives the matching entries in call order. The pointers lead into calls itself, so they must not
// be used after the log is cleared or the device destroyed.
std::vector<const RecordingGraphicsDevice::Call*> RecordingGraphicsDevice::CallsOf(CallKind kind) const
{
    std::vector<const Call*> out;
    for (const Call& call : calls)
    {
        if (call.kind == kind)
        {
            out.push_back(&call);
        }
    }
    return out;
}

std::size_t RecordingGraphicsDevice::CountOf(CallKind kind) const
{
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [kind](const Call& call) { return call.kind == kind; }));
}

std::string ToString(RecordingGraphicsDevice::CallKind kind)
{
    using K = RecordingGraphicsDevice::CallKind;
    switch (kind)
    {
    case K::Reset: return "Reset";
    case K::BeginScene: return "BeginScene";
    case K::Clear: return "Clear";
    case K::EndScene: return "EndScene";
    case K::Present: return "Present";
    case K::SetBlending: return "SetBlending";
    case K::SetBlendDestination: return "SetBlendDestination";
    case K::SetDepthTest: return "SetDepthTest";
    case K::SetLighting: return "SetLighting";
    case K::SetTextureFilter: return "SetTextureFilter";
    case K::SetPointSprites: return "SetPointSprites";
    case K::SetTextureAddress: return "SetTextureAddress";
    case K::SetAntialiasing: return "SetAntialiasing";
    case K::SetWorldMatrix: return "SetWorldMatrix";
    case K::SetViewMatrix: return "SetViewMatrix";
    case K::SetProjectionMatrix: return "SetProjectionMatrix";
    case K::CreateTexture: return "CreateTexture";
    case K::UploadTexture: return "UploadTexture";
    case K::ReleaseTexture: return "ReleaseTexture";
    case K::BindTexture: return "BindTexture";
    case K::DrawIndexed: return "DrawIndexed";
    case K::Draw: return "Draw";
    case K::SetScissor: return "SetScissor";
    case K::PresentParts: return "PresentParts";
    }
    // Reached only by a value that matches no case. With no default label in the switch, compilers
    // can warn when a new kind is left out.
    return "?";
}

} // namespace ZOR::platform
