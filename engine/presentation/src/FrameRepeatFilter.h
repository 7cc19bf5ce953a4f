#pragma once

#include "DrawList.h"
#include "FrameDamage.h"
#include "platform/GraphicsDevice.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace ZOR::detail
{

// Sits between the renderer and its device and keeps a frame that would
// look exactly like the one on screen from being drawn and presented again.
//
// Between BeginScene and Present the frame is written as a draw list instead
// of reaching the device: its clears, and each draw with its vertices and
// indices after the device states it is drawn with (blending, filters,
// addressing, matrices, the bound texture: written again only when they
// changed since the draw before). At Present the list is compared with the
// one of the last presented frame: equal, the frame is dropped and the
// screen keeps what it shows; different, the list is played to the device
// and presented. Since each list holds the states its draws need, two frames
// drawing the same compare equal whatever states the device was left in.
// The filter keeps the states the device really has apart from the ones the
// renderer set, and brings the device up to date before each draw it plays.
// Where the device keeps its back buffer between frames, a frame that differs
// is drawn and presented only in the parts where it can differ (FrameDamage),
// each with the draws that may touch it; elsewhere, and whenever the damage
// cannot be bounded, the whole frame.
//
// What changes the picture outside the list forces the next frame through,
// whole: a reset, a texture filled or removed, a failed present, and whoever calls
// ForceNextFrame (the window lost or changed its content). A forced frame
// goes to the device call by call, so the device's answers (a failed clear)
// come at once. A texture filled or removed inside a held frame, or a read
// of the back buffer, first plays what the frame holds so far, so that the
// earlier draws see what they saw without the filter. Calls outside a frame
// reach the device at once.
//
// It owns the device it wraps; the thread that owns the device calls it.
class FrameRepeatFilter final : public platform::GraphicsDevice
{
public:
    explicit FrameRepeatFilter(std::unique_ptr<platform::GraphicsDevice> device);

    platform::GraphicsDevice& Device() const { return *m_device; }
    // The next frame is drawn and presented even when it equals the last.
    void ForceNextFrame() { m_forced = true; }
    std::uint64_t GetPresentedFrames() const { return m_presented; }

    bool Reset(const platform::PresentParameters& params) override;
    void GetBackBufferSize(int& width, int& height) const override { m_device->GetBackBufferSize(width, height); }
    platform::DeviceStatus GetStatus() override { return m_device->GetStatus(); }

    bool BeginScene() override;
    bool Clear(std::uint32_t argb, float depth) override;
    void EndScene() override;
    bool Present() override;
    // The filter presents whole frames to its caller (and parts to its device).
    bool KeepsBackBuffer() const override { return false; }
    // A caller's scissor is outside the draw list: the frame and the next go
    // through whole.
    void SetScissor(const platform::PixelRect* rect) override;
    bool PresentParts(std::span<const platform::PixelRect>) override { return Present(); }

    void SetBlending(bool on) override;
    void SetBlendDestination(platform::BlendDestination destination) override;
    void SetDepthTest(bool on) override;
    void SetLighting(bool on) override;
    void SetTextureFilter(platform::TextureFilter filter) override;
    void SetPointSprites(bool on) override;
    void SetTextureAddress(platform::TextureAddress u, platform::TextureAddress v) override;
    void SetAntialiasing(bool on) override;

    void SetWorldMatrix(const platform::Matrix4& matrix) override;
    void SetViewMatrix(const platform::Matrix4& matrix) override;
    void SetProjectionMatrix(const platform::Matrix4& matrix) override;

    platform::TextureId CreateTexture(std::uint32_t width, std::uint32_t height,
                                      const std::uint32_t* pixels) override;
    bool UploadTexture(platform::TextureId texture, const std::uint32_t* pixels, std::uint32_t width,
                       std::uint32_t height) override;
    void ReleaseTexture(platform::TextureId texture) override;
    void BindTexture(platform::TextureId texture) override;

    void DrawIndexed(platform::Primitive type, const void* vertices, int vertexCount, const std::uint16_t* indices,
                     int primitiveCount) override;
    void Draw(platform::Primitive type, const void* vertices, int primitiveCount) override;

    bool ReadBackBuffer(std::vector<std::uint32_t>& pixels, int& width, int& height) override;

private:
    using State = DeviceState;
    using States = DeviceStates;
    static constexpr std::size_t kStateCount = kDeviceStateCount;

    // A state the renderer sets: kept, and sent on when calls reach the device now.
    void Set(State state, const std::uint32_t* words);
    void SetWord(State state, std::uint32_t word);
    void SetMatrix(State state, const platform::Matrix4& matrix);
    // Brings one state, or all, of the device to the given ones.
    void Send(State state, const States& from);
    void Sync(const States& to);
    // Writes the states a draw needs to the list; true when the call is to
    // reach the device now as well.
    bool WriteStates();
    bool Holding() const { return m_inFrame && !m_through; }
    // Plays what the frame holds so far and lets the rest through.
    void GoThrough();
    // Plays the frame's list to the device, inside the part (with the draws
    // that may touch it) or whole; false when its clear failed.
    bool Play(const platform::PixelRect* part = nullptr);
    // Shows the held frame that differs from the one on screen: only its
    // damage where the device keeps its back buffer, else all of it.
    bool PlayAndPresent();

    std::unique_ptr<platform::GraphicsDevice> m_device;
    DrawList m_frame; // the frame being drawn
    DrawList m_shown; // the last presented frame
    FrameDamage m_damage;
    States m_states{};         // as the renderer set them
    States m_written{};        // as the frame's list last wrote them
    bool m_statesWritten = false;
    std::array<bool, kStateCount> m_set{};         // set by the renderer since the last reset
    States m_deviceStates{};                       // as the device has them
    std::array<bool, kStateCount> m_deviceKnows{}; // m_deviceStates holds it
    bool m_inFrame = false;
    bool m_through = false; // this frame's calls reach the device at once
    bool m_forced = true;   // nothing is on screen yet
    std::uint64_t m_presented = 0;
};

} // namespace ZOR::detail
