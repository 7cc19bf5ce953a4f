#include "sdl/SdlX11.h"

#include "gl/Extensions.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ZOR::platform::sdl {
namespace {

Display* AsDisplay(void* display)
{
    return static_cast<Display*>(display);
}

// The GLX entry points used here, taken through SDL (which loaded the GL
// library) so that the program needs no GLX link of its own.
using CurrentContextFn = void* (*)();
using QueryExtensionsFn = const char* (*)(Display*, int);
using CopySubBufferFn = void (*)(Display*, XID, int, int, int, int);

template <typename Fn>
Fn GlxFunction(const char* name)
{
    return reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
}

// While a copy runs, the errors of the requests it makes are its own failure,
// not the display's (which would close the game): a window resized under the
// copy makes the X server refuse a part outside it. Older errors go on to the
// handler in place.
XErrorHandler gOuterHandler = nullptr;
unsigned long gCopyFrom = 0;
bool gCopyFailed = false;

int OnCopyError(Display* display, XErrorEvent* error)
{
    if (error->serial >= gCopyFrom) {
        gCopyFailed = true;
        return 0;
    }
    return gOuterHandler != nullptr ? gOuterHandler(display, error) : 0;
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

bool X11Window::CanCopyBackBufferParts() const
{
    if (display_ == nullptr)
        return false;
    if (copyParts_ < 0) {
        // Only a context SDL made through GLX (not EGL) draws into a GLX
        // drawable; the copy is an extension of the GL's own.
        const auto currentContext = GlxFunction<CurrentContextFn>("glXGetCurrentContext");
        if (currentContext == nullptr || currentContext() == nullptr)
            return false;
        const auto queryExtensions = GlxFunction<QueryExtensionsFn>("glXQueryExtensionsString");
        XWindowAttributes attributes{};
        if (queryExtensions == nullptr || XGetWindowAttributes(AsDisplay(display_), window_, &attributes) == 0)
            return false;
        const char* extensions = queryExtensions(AsDisplay(display_), XScreenNumberOfScreen(attributes.screen));
        copySubBuffer_ = gl::HasExtension(extensions != nullptr ? extensions : "", "GLX_MESA_copy_sub_buffer")
                             ? reinterpret_cast<void*>(GlxFunction<CopySubBufferFn>("glXCopySubBufferMESA"))
                             : nullptr;
        copyParts_ = copySubBuffer_ != nullptr ? 1 : 0;
    }
    return copyParts_ == 1;
}

bool X11Window::CopyBackBufferPart(int x, int y, int width, int height) const
{
    if (!CanCopyBackBufferParts() || width <= 0 || height <= 0)
        return false;
    Display* display = AsDisplay(display_);
    gCopyFrom = NextRequest(display);
    gCopyFailed = false;
    gOuterHandler = XSetErrorHandler(&OnCopyError);
    // SDL draws into the X window itself as the GLX drawable.
    reinterpret_cast<CopySubBufferFn>(copySubBuffer_)(display, window_, x, y, width, height);
    XSync(display, False);
    XSetErrorHandler(gOuterHandler);
    return !gCopyFailed;
}

} // namespace ZOR::platform::sdl
