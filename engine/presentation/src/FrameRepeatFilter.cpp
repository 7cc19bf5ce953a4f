#include "FrameRepeatFilter.h"

#include <algorithm>
#include <cstring>

namespace ZOR::detail
{

using platform::Primitive;

namespace
{

// Entries of a draw list; each is followed by its words.
enum class Op : std::uint32_t
{
    Clear,       // colour, depth
    States,      // the full state words
    DrawIndexed, // primitive, vertex count, primitive count, first index; vertices
    Draw,        // primitive, primitive count; vertices
};

constexpr std::size_t kVertexWords = platform::VertexLayout::kStride / sizeof(std::uint32_t);
static_assert(platform::VertexLayout::kStride % sizeof(std::uint32_t) == 0);
constexpr std::size_t kMatrixWords = 16;

int VerticesPer(Primitive type)
{
    return type == Primitive::Points ? 1 : (type == Primitive::Lines ? 2 : 3);
}

std::uint32_t FloatBits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float BitsFloat(std::uint32_t bits)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

platform::Matrix4 ReadMatrix(const std::uint32_t* words)
{
    platform::Matrix4 matrix;
    std::memcpy(&matrix.m[0][0], words, sizeof matrix.m);
    return matrix;
}

} // namespace

void FrameRepeatFilter::Frame::Clear()
{
    words.clear();
    indices.clear();
}

std::size_t FrameRepeatFilter::Offset(State state)
{
    const auto index = static_cast<std::size_t>(state);
    if (state <= State::Address)
    {
        return index;
    }
    if (state <= State::Texture)
    {
        return index + 1; // after the two words of the addressing
    }
    return 10 + (index - static_cast<std::size_t>(State::World)) * kMatrixWords;
}

std::size_t FrameRepeatFilter::Size(State state)
{
    return state == State::Address ? 2 : (state >= State::World ? kMatrixWords : 1);
}

FrameRepeatFilter::FrameRepeatFilter(std::unique_ptr<platform::GraphicsDevice> device) : m_device(std::move(device))
{
    static_assert(kStateWords == 10 + 3 * kMatrixWords);
}

void FrameRepeatFilter::Set(State state, const std::uint32_t* words)
{
    std::copy(words, words + Size(state), m_states.begin() + static_cast<std::ptrdiff_t>(Offset(state)));
    m_set[static_cast<std::size_t>(state)] = true;
    if (!Holding())
    {
        Send(state, m_states);
    }
}

void FrameRepeatFilter::Send(State state, const States& from)
{
    const std::uint32_t* w = from.data() + Offset(state);
    platform::GraphicsDevice& d = *m_device;
    switch (state)
    {
    case State::Blending:
        d.SetBlending(w[0] != 0);
        break;
    case State::BlendDestination:
        d.SetBlendDestination(static_cast<platform::BlendDestination>(w[0]));
        break;
    case State::DepthTest:
        d.SetDepthTest(w[0] != 0);
        break;
    case State::Lighting:
        d.SetLighting(w[0] != 0);
        break;
    case State::Filter:
        d.SetTextureFilter(static_cast<platform::TextureFilter>(w[0]));
        break;
    case State::PointSprites:
        d.SetPointSprites(w[0] != 0);
        break;
    case State::Address:
        d.SetTextureAddress(static_cast<platform::TextureAddress>(w[0]), static_cast<platform::TextureAddress>(w[1]));
        break;
    case State::Antialiasing:
        d.SetAntialiasing(w[0] != 0);
        break;
    case State::Texture:
        d.BindTexture(w[0]);
        break;
    case State::World:
        d.SetWorldMatrix(ReadMatrix(w));
        break;
    case State::View:
        d.SetViewMatrix(ReadMatrix(w));
        break;
    case State::Projection:
        d.SetProjectionMatrix(ReadMatrix(w));
        break;
    case State::Count:
        return;
    }
    const auto offset = static_cast<std::ptrdiff_t>(Offset(state));
    std::copy(w, w + Size(state), m_deviceStates.begin() + offset);
    m_deviceKnows[static_cast<std::size_t>(state)] = true;
}

void FrameRepeatFilter::Sync(const States& to)
{
    for (std::size_t i = 0; i < kStateCount; ++i)
    {
        const auto state = static_cast<State>(i);
        // A state nobody set since the reset keeps what the device chose.
        if (!m_set[i])
        {
            continue;
        }
        const auto offset = static_cast<std::ptrdiff_t>(Offset(state));
        const auto size = static_cast<std::ptrdiff_t>(Size(state));
        if (!m_deviceKnows[i] || !std::equal(to.begin() + offset, to.begin() + offset + size,
                                             m_deviceStates.begin() + offset))
        {
            Send(state, to);
        }
    }
}

void FrameRepeatFilter::WriteWords(const void* data, std::size_t bytes)
{
    const std::size_t at = m_frame.words.size();
    m_frame.words.resize(at + bytes / sizeof(std::uint32_t));
    std::memcpy(m_frame.words.data() + at, data, bytes);
}

bool FrameRepeatFilter::WriteDraw(std::uint32_t op)
{
    if (!m_inFrame)
    {
        Sync(m_states);
        return true;
    }
    if (!m_statesWritten || m_written != m_states)
    {
        m_frame.words.push_back(static_cast<std::uint32_t>(Op::States));
        m_frame.words.insert(m_frame.words.end(), m_states.begin(), m_states.end());
        m_written = m_states;
        m_statesWritten = true;
    }
    m_frame.words.push_back(op);
    if (m_through)
    {
        Sync(m_states);
    }
    return m_through;
}

void FrameRepeatFilter::GoThrough()
{
    if (!Holding())
    {
        return;
    }
    m_through = true;
    if (!Play())
    {
        m_forced = true;
    }
    Sync(m_states);
}

bool FrameRepeatFilter::Play()
{
    const std::vector<std::uint32_t>& w = m_frame.words;
    platform::GraphicsDevice& d = *m_device;
    States target{};
    std::size_t i = 0;
    while (i < w.size())
    {
        switch (static_cast<Op>(w[i++]))
        {
        case Op::Clear:
            if (!d.Clear(w[i], BitsFloat(w[i + 1])))
            {
                return false;
            }
            i += 2;
            break;
        case Op::States:
            std::copy(w.begin() + static_cast<std::ptrdiff_t>(i),
                      w.begin() + static_cast<std::ptrdiff_t>(i + kStateWords), target.begin());
            Sync(target);
            i += kStateWords;
            break;
        case Op::DrawIndexed:
        {
            const auto type = static_cast<Primitive>(w[i]);
            const auto vertexCount = static_cast<int>(w[i + 1]);
            const auto primitiveCount = static_cast<int>(w[i + 2]);
            const std::uint16_t* indices = m_frame.indices.data() + w[i + 3];
            i += 4;
            d.DrawIndexed(type, &w[i], vertexCount, indices, primitiveCount);
            i += static_cast<std::size_t>(vertexCount) * kVertexWords;
            break;
        }
        case Op::Draw:
        {
            const auto type = static_cast<Primitive>(w[i]);
            const auto primitiveCount = static_cast<int>(w[i + 1]);
            i += 2;
            d.Draw(type, &w[i], primitiveCount);
            i += static_cast<std::size_t>(primitiveCount * VerticesPer(type)) * kVertexWords;
            break;
        }
        }
    }
    return true;
}

bool FrameRepeatFilter::Reset(const platform::PresentParameters& params)
{
    // The device starts again from states of its own choosing.
    m_inFrame = false;
    m_through = false;
    m_forced = true;
    m_shown.Clear();
    m_states = {};
    m_set = {};
    m_deviceKnows = {};
    return m_device->Reset(params);
}

bool FrameRepeatFilter::BeginScene()
{
    if (!m_device->BeginScene())
    {
        return false;
    }
    m_inFrame = true;
    m_through = m_forced;
    m_forced = false;
    m_statesWritten = false;
    m_frame.Clear();
    return true;
}

bool FrameRepeatFilter::Clear(std::uint32_t argb, float depth)
{
    if (m_inFrame)
    {
        m_frame.words.push_back(static_cast<std::uint32_t>(Op::Clear));
        m_frame.words.push_back(argb);
        m_frame.words.push_back(FloatBits(depth));
    }
    if (Holding())
    {
        return true;
    }
    const bool cleared = m_device->Clear(argb, depth);
    if (!cleared)
    {
        m_forced = true;
    }
    return cleared;
}

void FrameRepeatFilter::EndScene()
{
    // A held frame ends its scene at Present, after it was played or not.
    if (!Holding())
    {
        m_device->EndScene();
    }
}

bool FrameRepeatFilter::Present()
{
    if (Holding())
    {
        m_inFrame = false;
        if (m_frame == m_shown)
        {
            m_device->EndScene();
            return true;
        }
        const bool played = Play();
        m_device->EndScene();
        if (!played)
        {
            m_forced = true;
            m_shown.Clear();
            return false;
        }
    }
    m_inFrame = false;
    const bool presented = m_device->Present();
    if (presented)
    {
        ++m_presented;
        std::swap(m_frame, m_shown);
    }
    else
    {
        m_forced = true;
    }
    m_frame.Clear();
    return presented;
}

void FrameRepeatFilter::SetWord(State state, std::uint32_t word)
{
    Set(state, &word);
}

void FrameRepeatFilter::SetMatrix(State state, const platform::Matrix4& matrix)
{
    std::uint32_t words[kMatrixWords];
    std::memcpy(words, &matrix.m[0][0], sizeof words);
    Set(state, words);
}

void FrameRepeatFilter::SetBlending(bool on) { SetWord(State::Blending, on ? 1u : 0u); }

void FrameRepeatFilter::SetBlendDestination(platform::BlendDestination destination)
{
    SetWord(State::BlendDestination, static_cast<std::uint32_t>(destination));
}

void FrameRepeatFilter::SetDepthTest(bool on) { SetWord(State::DepthTest, on ? 1u : 0u); }

void FrameRepeatFilter::SetLighting(bool on) { SetWord(State::Lighting, on ? 1u : 0u); }

void FrameRepeatFilter::SetTextureFilter(platform::TextureFilter filter)
{
    SetWord(State::Filter, static_cast<std::uint32_t>(filter));
}

void FrameRepeatFilter::SetPointSprites(bool on) { SetWord(State::PointSprites, on ? 1u : 0u); }

void FrameRepeatFilter::SetTextureAddress(platform::TextureAddress u, platform::TextureAddress v)
{
    const std::uint32_t words[2] = {static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(v)};
    Set(State::Address, words);
}

void FrameRepeatFilter::SetAntialiasing(bool on) { SetWord(State::Antialiasing, on ? 1u : 0u); }

void FrameRepeatFilter::SetWorldMatrix(const platform::Matrix4& matrix) { SetMatrix(State::World, matrix); }

void FrameRepeatFilter::SetViewMatrix(const platform::Matrix4& matrix) { SetMatrix(State::View, matrix); }

void FrameRepeatFilter::SetProjectionMatrix(const platform::Matrix4& matrix) { SetMatrix(State::Projection, matrix); }

void FrameRepeatFilter::BindTexture(platform::TextureId texture) { SetWord(State::Texture, texture); }

platform::TextureId FrameRepeatFilter::CreateTexture(std::uint32_t width, std::uint32_t height,
                                                     const std::uint32_t* pixels)
{
    // A new texture shows nowhere until a later draw binds it.
    return m_device->CreateTexture(width, height, pixels);
}

bool FrameRepeatFilter::UploadTexture(platform::TextureId texture, const std::uint32_t* pixels, std::uint32_t width,
                                      std::uint32_t height)
{
    // The frame's earlier draws must see the old pixels, and a next frame
    // with the same draws would show the new ones.
    GoThrough();
    m_forced = true;
    return m_device->UploadTexture(texture, pixels, width, height);
}

void FrameRepeatFilter::ReleaseTexture(platform::TextureId texture)
{
    // The same for a texture whose name a new one may take; and the device
    // may bind nothing in its place.
    GoThrough();
    m_forced = true;
    m_device->ReleaseTexture(texture);
    const auto index = static_cast<std::size_t>(State::Texture);
    if (m_deviceStates[Offset(State::Texture)] == texture)
    {
        m_deviceKnows[index] = false;
    }
}

void FrameRepeatFilter::DrawIndexed(Primitive type, const void* vertices, int vertexCount,
                                    const std::uint16_t* indices, int primitiveCount)
{
    if (vertices == nullptr || indices == nullptr || vertexCount <= 0 || primitiveCount <= 0)
    {
        return;
    }
    const bool now = WriteDraw(static_cast<std::uint32_t>(Op::DrawIndexed));
    if (m_inFrame)
    {
        m_frame.words.push_back(static_cast<std::uint32_t>(type));
        m_frame.words.push_back(static_cast<std::uint32_t>(vertexCount));
        m_frame.words.push_back(static_cast<std::uint32_t>(primitiveCount));
        m_frame.words.push_back(static_cast<std::uint32_t>(m_frame.indices.size()));
        WriteWords(vertices, static_cast<std::size_t>(vertexCount) * platform::VertexLayout::kStride);
        m_frame.indices.insert(m_frame.indices.end(), indices,
                               indices + static_cast<std::size_t>(primitiveCount * VerticesPer(type)));
    }
    if (now)
    {
        m_device->DrawIndexed(type, vertices, vertexCount, indices, primitiveCount);
    }
}

void FrameRepeatFilter::Draw(Primitive type, const void* vertices, int primitiveCount)
{
    if (vertices == nullptr || primitiveCount <= 0)
    {
        return;
    }
    const bool now = WriteDraw(static_cast<std::uint32_t>(Op::Draw));
    if (m_inFrame)
    {
        m_frame.words.push_back(static_cast<std::uint32_t>(type));
        m_frame.words.push_back(static_cast<std::uint32_t>(primitiveCount));
        WriteWords(vertices,
                   static_cast<std::size_t>(primitiveCount * VerticesPer(type)) * platform::VertexLayout::kStride);
    }
    if (now)
    {
        m_device->Draw(type, vertices, primitiveCount);
    }
}

bool FrameRepeatFilter::ReadBackBuffer(std::vector<std::uint32_t>& pixels, int& width, int& height)
{
    // What is read must have been drawn.
    GoThrough();
    return m_device->ReadBackBuffer(pixels, width, height);
}

} // namespace ZOR::detail
