#pragma once

// The presentation services the application creates in Init and owns until
// Shutdown, seen through the few operations the application itself calls on
// them. The presentation library installs factories for the real renderer
// and sound system before Init; without a factory the application makes a
// null service that does nothing, so the core runs alone (tests install
// fakes).

#include "core/Vector.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace ZOR {

class ZCSystemWindow;

class ZIRendererService
{
public:
    virtual ~ZIRendererService() = default;
    // 1 on success, -1 on failure. nearPlane and farPlane in logical units.
    virtual int Init(ZCSystemWindow& window, float nearPlane, float farPlane) = 0;
    virtual int SetScreenMode(ZS_VECTOR2i logicalSize, bool fullscreen, bool letterbox) = 0;
    // 1 when a frame is open and may be drawn; anything else skips the frame.
    virtual int BeginFrame() = 0;
    // Ends the open frame and presents it, unless it would look exactly like
    // the frame on screen.
    virtual int EndFrame() = 0;
    // The window's size changed: the picture is fitted to its new size.
    virtual void OnWindowSizeChanged() {}
    // The next frame is presented even when it would look like the last: the
    // window lost its content or was changed.
    virtual void RedrawNextFrame() = 0;
    // Frames that reached the screen so far.
    virtual std::uint64_t GetPresentedFrames() const = 0;
};

class ZISoundService
{
public:
    virtual ~ZISoundService() = default;
    // 1 when a sound device is open.
    virtual int Open() = 0;
    virtual void Close() = 0;
    // One refill pass over the streaming sounds; runs on the sound thread.
    virtual void UpdateStreams() = 0;
};

using ZRendererFactory = std::function<std::unique_ptr<ZIRendererService>()>;
using ZSoundFactory = std::function<std::unique_ptr<ZISoundService>()>;

// An empty function restores the null service.
void InstallRendererFactory(ZRendererFactory factory);
void InstallSoundFactory(ZSoundFactory factory);

// What ZCApplication::Init uses: the installed factory's service, or the
// null one (whose BeginFrame answers 1 and whose Open answers 1).
std::unique_ptr<ZIRendererService> CreateRendererService();
std::unique_ptr<ZISoundService> CreateSoundService();

} // namespace ZOR
