// Backend selection, the synthetic event queue and the message box policy:
// the parts of the platform layer that are the same for every backend.

#include "PlatformInternal.h"
#include "platform/Events.h"
#include "platform/System.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

namespace ZOR::platform {
namespace {

Backend BackendFromEnvironment()
{
    const char* value = std::getenv("ZOR_PLATFORM");
    return (value != nullptr && std::strcmp(value, "null") == 0) ? Backend::Null : Backend::Sdl;
}

std::atomic<Backend>& SelectedBackend()
{
    static std::atomic<Backend> backend{BackendFromEnvironment()};
    return backend;
}

Extent gNullDesktop{1024, 768};
std::deque<Event> gSynthetic;
std::atomic<MessageBoxMode> gMessageBoxMode{MessageBoxMode::Auto};

bool DialogsAllowed()
{
    if (gMessageBoxMode.load() != MessageBoxMode::Auto)
        return false;
    const char* env = std::getenv("ZOR_MESSAGEBOX");
    if (env != nullptr && std::strcmp(env, "stderr") == 0)
        return false;
    // A dialog needs the display and SDL video, which belong to the main
    // thread: from any other thread the text goes to standard error only.
    // Once asked to close by a signal the program opens no more dialogs: it
    // is on its way out, and nobody may be there to press OK.
    return GetBackend() == Backend::Sdl && IsMainThread() && HasDisplay() && !detail::CloseSignalSeen();
}

} // namespace

Backend GetBackend()
{
    return SelectedBackend().load();
}

void SelectBackend(Backend backend)
{
    SelectedBackend().store(backend);
}

std::unique_ptr<Window> CreateWindow(const std::string& title, Extent clientSize)
{
    if (GetBackend() == Backend::Null)
        return detail::CreateNullWindow(clientSize);
    return detail::CreateSdlWindow(title, clientSize);
}

Extent GetDesktopSize()
{
    if (GetBackend() == Backend::Null)
        return gNullDesktop;
    return detail::GetSdlDesktopSize();
}

void SetNullDesktopSize(Extent size)
{
    gNullDesktop = size;
}

bool PollEvent(Window* window, Event& out)
{
    if (!gSynthetic.empty()) {
        out = gSynthetic.front();
        gSynthetic.pop_front();
        if (out.type == EventType::SizeChanged)
            detail::ResizeNullWindow(window, {out.x, out.y});
        return true;
    }
    if (detail::TakeCloseSignal()) {
        out = Event{};
        out.type = EventType::CloseRequest;
        return true;
    }
    return window != nullptr && window->PollNativeEvent(out);
}

void PushSyntheticEvent(const Event& event)
{
    gSynthetic.push_back(event);
}

void ClearSyntheticEvents()
{
    gSynthetic.clear();
}

void SetMessageBoxMode(MessageBoxMode mode)
{
    gMessageBoxMode.store(mode);
}

void ShowMessageBox(const std::string& caption, const std::string& text, Window* owner)
{
    // One write per message keeps lines of several threads apart.
    std::string line = caption + ": " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    if (DialogsAllowed()) {
        const detail::CloseSignalWatch watch;
        detail::ShowSdlMessageBox(caption, text, owner);
    }
}

} // namespace ZOR::platform
