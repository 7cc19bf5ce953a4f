#pragma once

#include "platform/GraphicsDevice.h"

#include <functional>
#include <memory>

namespace ZOR::platform
{

// What the OpenGL device needs of the window that owns its context: showing
// the back buffer and the drawable size in pixels. The context must be
// current on the calling thread while the device lives.
struct GLSurfaceHooks
{
    std::function<void()> swapBuffers;
    std::function<void(int& width, int& height)> drawableSize;
};

// The device over the window's OpenGL context (fixed-function pipeline, as
// Mesa offers it with llvmpipe too). Null when no context is current.
std::unique_ptr<GraphicsDevice> CreateOpenGLDevice(GLSurfaceHooks hooks);

} // namespace ZOR::platform
