/*
 * Stands in front of a graphics device and records each frame's clears, states and draws, so that
 * Present can skip a frame equal to the one on screen or redraw just the parts that differ.
 * m_states is what the caller asked for and m_deviceStates what the device was last given; Sync
 * closes the gap before a draw. While Holding is true, calls are recorded and the device waits.
 * GoThrough ends that in mid-frame, and m_forced makes the next frame go straight to the device
 * from its beginning.
 */
#include "FrameRepeatFilter.h"

#include <algorithm>
#include <cstring>

namespace ZOR::detail
{

using platform::Primitive;

FrameRepeatFilter::FrameRepeatFilter(std::unique_ptr<platform::GraphicsDevice> device) : m_device(std::move(device))
{
}

// Held states reach the device when a recorded draw is played, so a value replaced before any draw
// uses it costs no device call.
void FrameRepeatFilter::Set(State state, const std::uint32_t* words)
{
    std::copy(words, words + StateSize(state), m_states.begin() + static_cast<std::ptrdiff_t>(StateOffset(state)));
    m_set[static_cast<std::size_t>(state)] = true;
    if (!Holding())
    {
        Send(state, m_states);
    }
}

// Passes one state on and notes it as known to the device. An entry of m_deviceStates counts only
// while its m_deviceKnows flag is set, so the two change together.
void FrameRepeatFilter::Send(State state, const States& from)
{
    const std::uint32_t* w = from.data() + StateOffset(state);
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
        d.SetWorldMatrix(StateMatrix(from.data(), state));
        break;
    case State::View:
        d.SetViewMatrix(StateMatrix(from.data(), state));
        break;
    case State::Projection:
        d.SetProjectionMatrix(StateMatrix(from.data(), state));
        break;
    case State::Count:
        // Count is no state, so it leaves before the bookkeeping below.
        return;
    }
    const auto offset = static_cast<std::ptrdiff_t>(StateOffset(state));
    std::copy(w, w + StateSize(state), m_deviceStates.begin() + offset);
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
        const auto offset = static_cast<std::ptrdiff_t>(StateOffset(state));
        const auto size = static_cast<std::ptrdiff_t>(StateSize(state));
        // Compares words, not values: a matrix with -0.0 in place of 0.0 is sent again, which
        // costs a call and changes nothing.
        if (!m_deviceKnows[i] || !std::equal(to.begin() + offset, to.begin() + offset + size,
                                             m_deviceStates.begin() + offset))
        {
            Send(state, to);
        }
    }
}

// Brings the states up to date for the draw that follows and answers whether that draw must also
// go to the device now. It has to run before the draw is recorded, so that the states stand ahead
// of it in the list.
bool FrameRepeatFilter::WriteStates()
{
    if (!m_inFrame)
    {
        Sync(m_states);
        return true;
    }
    // Draws with unchanged states share the block written last. The flag is needed because
    // BeginScene empties the list: the first draw must write its states even when they equal those
    // of the last frame.
    if (!m_statesWritten || m_written != m_states)
    {
        m_frame.AddStates(m_states);
        m_written = m_states;
        m_statesWritten = true;
    }
    if (m_through)
    {
        Sync(m_states);
    }
    return m_through;
}

// Stops holding for the rest of the frame and catches the device up with what was recorded. The
// list is kept and still grows, so Present can compare the next frame with it.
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
    // Playing leaves the device with the states of the last recorded draw; the caller may have set
    // others since.
    Sync(m_states);
}

// Sends the recorded frame to the device, whole or without the draws that miss the part. The draw
// count must follow the list order, as DrawTouches looks bounds up by it, and m_damage must have
// been filled from this same m_frame.
bool FrameRepeatFilter::Play(const platform::PixelRect* part)
{
    platform::GraphicsDevice& d = *m_device;
    States target{};
    std::size_t index = 0;
    const auto clear = [&d](std::uint32_t argb, float depth) { return d.Clear(argb, depth); };
    const auto draw = [&](const ListedDraw& listed) {
        // A draw outside the part changes nothing in it.
        if (part != nullptr && !m_damage.DrawTouches(index++, *part))
        {
            return true;
        }
        if (listed.states != nullptr)
        {
            // A recorded block holds all states, so draws left out before this one need no
            // catching up: Sync sends whatever differs.
            std::copy(listed.states, listed.states + kDeviceStateWords, target.begin());
            Sync(target);
        }
        if (listed.indices != nullptr)
        {
            d.DrawIndexed(listed.type, listed.vertices, listed.vertexCount, listed.indices, listed.primitiveCount);
        }
        else
        {
            d.Draw(listed.type, listed.vertices, listed.primitiveCount);
        }
        return true;
    };
    return ForEachEntry(m_frame, clear, draw);
}

// Parts need a device that keeps its back buffer, because the pixels outside them are not drawn
// again and must still hold the last picture. The scene is ended on every path, even after a
// failed play.
bool FrameRepeatFilter::PlayAndPresent()
{
    int width = 0;
    int height = 0;
    m_device->GetBackBufferSize(width, height);
    if (!m_device->KeepsBackBuffer() || !m_damage.Find(m_shown, m_frame, width, height))
    {
        const bool played = Play();
        m_device->EndScene();
        return played && m_device->Present();
    }
    const std::vector<platform::PixelRect>& parts = m_damage.Parts();
    bool played = true;
    for (const platform::PixelRect& part : parts)
    {
        m_device->SetScissor(&part);
        played = Play(&part);
        if (!played)
        {
            break;
        }
    }
    // Also reached after a failed part, so that the scissor does not cut into the next frame.
    m_device->SetScissor(nullptr);
    m_device->EndScene();
    // Lists that differ only in how their draws are cut up show the same picture.
    return played && (parts.empty() || m_device->PresentParts(parts));
}

// Forgets what was known of the device, whether or not its own Reset succeeds. Callers have to set
// their states again afterwards.
bool FrameRepeatFilter::Reset(const platform::PresentParameters& params)
{
    // The device starts again from states of its own choosing.
    m_inFrame = false;
    m_through = false;
    m_forced = true;
    m_shown.Clear();
    m_states = {};
    // Cleared together with m_states: otherwise Sync would send the zeroed values, matrices
    // included, as if someone had asked for them.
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
    // The force lasts for one frame and is used up here. When the device refuses to begin, it
    // stays set for the next attempt.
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
        m_frame.AddClear(argb, depth);
    }
    // A held clear answers true before the device has seen it; a failure comes out later, when the
    // list is played.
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
    bool presented = false;
    if (Holding())
    {
        m_inFrame = false;
        // The picture is already on screen. The device's scene was begun, though, so it still has
        // to be ended, and the frame is not counted as presented.
        if (m_frame == m_shown)
        {
            m_device->EndScene();
            return true;
        }
        presented = PlayAndPresent();
    }
    else
    {
        m_inFrame = false;
        presented = m_device->Present();
    }
    if (presented)
    {
        ++m_presented;
        // The shown list is now the one just presented; the older one is emptied below and takes
        // the next recording.
        std::swap(m_frame, m_shown);
    }
    else
    {
        // Nothing is known of what the screen shows.
        m_forced = true;
        m_shown.Clear();
    }
    m_frame.Clear();
    return presented;
}

void FrameRepeatFilter::SetWord(State state, std::uint32_t word)
{
    Set(state, &word);
}

// Floats are kept as their bits, so that all states can be stored and compared as plain words.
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

// Both directions form one state, in the order in which Send reads them back.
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
    // The lists name a texture by its id and know nothing of its pixels, so comparing them could
    // not notice the change. Outside a frame GoThrough does nothing, but the next frame is still
    // forced.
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
    // If a new texture gets the same id, the states would look unchanged and the bind would be
    // left out; marking it unknown makes the next Sync send it.
    if (m_deviceStates[StateOffset(State::Texture)] == texture)
    {
        m_deviceKnows[index] = false;
    }
}

void FrameRepeatFilter::DrawIndexed(Primitive type, const void* vertices, int vertexCount,
                                    const std::uint16_t* indices, int primitiveCount)
{
    // Dropped before recording as well, so that the list and the device see the same draws.
    if (vertices == nullptr || indices == nullptr || vertexCount <= 0 || primitiveCount <= 0)
    {
        return;
    }
    const bool now = WriteStates();
    if (m_inFrame)
    {
        // Recorded even when it is also drawn at once: Present needs the full list to compare the
        // next frame with.
        m_frame.AddDrawIndexed(type, vertices, vertexCount, indices, primitiveCount);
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
    // As in DrawIndexed, the states go first, both into the list and to the device.
    const bool now = WriteStates();
    if (m_inFrame)
    {
        m_frame.AddDraw(type, vertices, primitiveCount);
    }
    if (now)
    {
        m_device->Draw(type, vertices, primitiveCount);
    }
}

// The scissor is not among the recorded states, so equal lists could still show different
// pictures. This frame goes to the device directly from here on, and so does the next.
void FrameRepeatFilter::SetScissor(const platform::PixelRect* rect)
{
    GoThrough();
    m_forced = true;
    m_device->SetScissor(rect);
}

// Reading leaves the picture as it is, so unlike an upload it does not force the next frame.
bool FrameRepeatFilter::ReadBackBuffer(std::vector<std::uint32_t>& pixels, int& width, int& height)
{
    // What is read must have been drawn.
    GoThrough();
    return m_device->ReadBackBuffer(pixels, width, height);
}

} // namespace ZOR::detail
