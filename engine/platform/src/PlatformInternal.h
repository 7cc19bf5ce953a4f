#pragma once

// Seams between the backend-neutral part of the platform layer and the
// backends in sdl/, posix/ and null/.

#include "platform/Window.h"

#include <memory>
#include <string>

namespace ZOR::platform::detail {

std::unique_ptr<Window> CreateSdlWindow(const std::string& title, Extent clientSize);
std::unique_ptr<Window> CreateNullWindow(Extent clientSize);
// A null window takes the size a synthetic size change gives it, as a real
// one would have been resized before the system reports it. Other windows
// are left alone.
void ResizeNullWindow(Window* window, Extent clientSize);

// {0, 0} when the display cannot be opened.
Extent GetSdlDesktopSize();

// True once for every SIGINT/SIGTERM received since the last call.
bool TakeCloseSignal();

// A modal dialog; false when none could be shown. Main thread only.
bool ShowSdlMessageBox(const std::string& caption, const std::string& text, Window* owner);

} // namespace ZOR::platform::detail
