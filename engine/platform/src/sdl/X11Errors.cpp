#include "sdl/X11Errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace ZOR::platform::sdl {
namespace {

std::atomic<bool> gFailed{false};
std::atomic<bool> gConnectionLost{false};
std::atomic<int> gReported{0};

// Only the first error is worth telling: once the window is gone every later request on it
// fails the same way, until the program has closed.
int OnProtocolError(Display* display, XErrorEvent* error)
{
    if (gReported.fetch_add(1) == 0) {
        char text[256] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "X error: %s (request %d.%d, resource 0x%lx); the game closes.\n", text,
                     error->request_code, error->minor_code, error->resourceid);
    }
    gFailed.store(true);
    return 0;
}

int OnConnectionLost(Display*)
{
    if (gReported.fetch_add(1) == 0)
        std::fprintf(stderr, "The connection to the display was lost; the game closes.\n");
    gConnectionLost.store(true);
    gFailed.store(true);
    return 0;
}

// Called after OnConnectionLost in place of Xlib's exit(1). Returning marks the display as
// failed: every later call on it returns at once.
void OnConnectionLostExit(Display*, void*) {}

} // namespace

void InstallX11ErrorHandlers()
{
    XSetErrorHandler(&OnProtocolError);
    XSetIOErrorHandler(&OnConnectionLost);
}

void WatchX11Display(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return;
    XSetIOErrorExitHandler(info.info.x11.display, &OnConnectionLostExit, nullptr);
}

bool TakeDisplayFailure()
{
    return gFailed.exchange(false);
}

bool DisplayConnectionLost()
{
    return gConnectionLost.load();
}

} // namespace ZOR::platform::sdl
