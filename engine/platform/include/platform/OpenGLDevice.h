#pragma once

#include "platform/GraphicsDevice.h"

#include <functional>
#include <memory>

namespace ZOR::platform
{

// What the OpenGL device needs of the window that owns its context: showing
// the back buffer and the drawable size in pixels, and, where the window can,
// showing a part of the back buffer while keeping it (drawable pixels from
// the lower left; false when it failed). The context must be current on the
// calling thread while the device lives.
struct GLSurfaceHooks
{
    std::function<void()> swapBuffers;
    std::function<void(int& width, int& height)> drawableSize;
    std::function<bool(int x, int y, int width, int height)> copyToScreen;
};

// The device over the window's OpenGL context (fixed-function pipeline, as
// Mesa offers it with llvmpipe too). Null when no context is current. On a
// software rasteriser whose window can copy parts of the back buffer it keeps
// its back buffer (KeepsBackBuffer): it presents by copying instead of
// swapping, so a frame need fill only what changed; elsewhere it swaps.
std::unique_ptr<GraphicsDevice> CreateOpenGLDevice(GLSurfaceHooks hooks);

} // namespace ZOR::platform
