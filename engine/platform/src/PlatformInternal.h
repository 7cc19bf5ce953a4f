#pragma once

// Seams between the backend-neutral part of the platform layer and the
// backends in sdl/, posix/ and null/.

#include "platform/Window.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace ZOR::platform::detail {

std::unique_ptr<Window> CreateSdlWindow(const std::string& title, Extent clientSize);
std::unique_ptr<Window> CreateNullWindow(Extent clientSize);
// A null window takes the size a synthetic size change gives it, as a real
// one would have been resized before the system reports it. Other windows
// are left alone.
void ResizeNullWindow(Window* window, Extent clientSize);

// {0, 0} when the display cannot be opened.
Extent GetSdlDesktopSize();

// True once for every SIGINT/SIGTERM/SIGHUP received since the last call.
bool TakeCloseSignal();
// True once any close signal has been received (it stays true).
bool CloseSignalSeen();

// While it lives, a close signal ends the dialog the calling thread is waiting for (the
// process that shows it), so the thread gets back and the close request is taken.
class CloseSignalWatch
{
public:
    CloseSignalWatch();
    ~CloseSignalWatch();
    CloseSignalWatch(const CloseSignalWatch&) = delete;
    CloseSignalWatch& operator=(const CloseSignalWatch&) = delete;

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// A modal dialog; false when none could be shown. Main thread only.
bool ShowSdlMessageBox(const std::string& caption, const std::string& text, Window* owner);

} // namespace ZOR::platform::detail
