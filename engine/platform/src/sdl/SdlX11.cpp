#include "sdl/SdlX11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ZOR::platform::sdl {
namespace {

Display* AsDisplay(void* display)
{
    return static_cast<Display*>(display);
}

} // namespace

X11Window::X11Window(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return;
    display_ = info.info.x11.display;
    window_ = info.info.x11.window;
    RealSize(last_);
    // The X server's reports come to us as SDL system events.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

X11Window::~X11Window()
{
    if (display_ != nullptr)
        SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

bool X11Window::RealSize(Extent& size) const
{
    if (display_ == nullptr)
        return false;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(AsDisplay(display_), window_, &attributes) == 0)
        return false;
    size = {attributes.width, attributes.height};
    return true;
}

bool X11Window::WindowManagerRuns() const
{
    if (display_ == nullptr)
        return false;
    // A window manager that follows the desktop conventions names its check
    // window on the root window.
    Display* display = AsDisplay(display_);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int result = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &remaining, &data);
    const bool named = result == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr)
        XFree(data);
    return named;
}

void X11Window::Cover(const SDL_Rect& area) const
{
    if (display_ == nullptr || area.w <= 0 || area.h <= 0)
        return;
    Display* display = AsDisplay(display_);
    XMoveResizeWindow(display, window_, area.x, area.y, static_cast<unsigned>(area.w), static_cast<unsigned>(area.h));
    XRaiseWindow(display, window_);
    XSync(display, False);
}

bool X11Window::SizeChange(const SDL_SysWMmsg* message, Extent& size)
{
    if (display_ == nullptr || message == nullptr || message->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& event = message->msg.x11.event;
    if (event.type != ConfigureNotify || event.xconfigure.window != window_)
        return false;
    const Extent now{event.xconfigure.width, event.xconfigure.height};
    // Moves and restacking are reported alike; only a new size counts.
    if (now == last_)
        return false;
    last_ = now;
    size = now;
    return true;
}

} // namespace ZOR::platform::sdl
