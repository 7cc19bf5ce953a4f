#pragma once

// What SDL does not do for a window on X11. SDL keeps the size it asked for as
// the window's size even when no window manager grants it (without one, a
// full-screen request leaves the window as it was), so the real size is read
// from the X server; without a window manager full screen is done by placing
// the window over the desktop; and the X server's own reports of the window's
// size become size changes. Inert for a window that is not on X11.

#include "platform/Window.h"

#include <SDL.h>

namespace ZOR::platform::sdl {

class X11Window
{
public:
    explicit X11Window(SDL_Window* window);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    bool Available() const { return display_ != nullptr; }
    // The window's size on the X server; false when it cannot be read.
    bool RealSize(Extent& size) const;
    // Whether a window manager runs on the window's screen.
    bool WindowManagerRuns() const;
    // Places the window over the given desktop area, above the others.
    void Cover(const SDL_Rect& area) const;
    // The window's new size when the system event reports a change of it.
    bool SizeChange(const SDL_SysWMmsg* message, Extent& size);
    // Whether the GLX context current on the calling thread can copy a part
    // of its back buffer into the window, and the copy (lower-left origin).
    bool CanCopyBackBufferParts() const;
    bool CopyBackBufferPart(int x, int y, int width, int height) const;

private:
    void* display_ = nullptr;  // the X display (Display*) SDL opened
    unsigned long window_ = 0; // the X window
    Extent last_{};
    mutable int copyParts_ = -1; // -1 not asked yet, else whether the GL copies parts
    mutable void* copySubBuffer_ = nullptr;
};

} // namespace ZOR::platform::sdl
