// The window of the null backend: it keeps its size and mode and has no
// events and no GL. Tests drive input through synthetic events instead; a
// synthetic size change resizes it.

#include "PlatformInternal.h"
#include "platform/Events.h"

namespace ZOR::platform::detail {
namespace {

// One stored size answers both the client and the drawable query, so the two can never differ
// here. Every GL request reports failure or does nothing, which means callers must cope without a
// context.
class NullWindow final : public Window
{
public:
    explicit NullWindow(Extent clientSize) : size_(clientSize) {}

    Extent GetClientSize() const override { return size_; }
    Extent GetDrawableSize() const override { return size_; }

    void SetVideoMode(Extent clientSize, WindowMode mode) override
    {
        // In FullscreenDesktop mode the requested size is ignored: asking for 800 by 600 still
        // gives the desktop's size. Any other mode takes the request as it is.
        size_ = mode == WindowMode::FullscreenDesktop ? GetDesktopSize() : clientSize;
    }

    // Changes the size alone and raises no event; ResizeNullWindow() is the way in from outside
    // this file.
    void Resize(Extent clientSize) { size_ = clientSize; }

    void SetStyle(bool caption, bool resizable) override { decoration_ = {caption, resizable}; }
    WindowDecoration GetDecoration() const { return decoration_; }
    void SetTitle(const std::string&) override {}
    void SetCursorVisible(bool) override {}
    void Show() override {}
    bool PollNativeEvent(Event&) override { return false; }
    std::unique_ptr<GLContext> CreateGLContext(const GLContextSettings&) override { return nullptr; }
    bool MakeCurrent(GLContext*) override { return false; }
    void SwapBuffers() override {}
    bool CanCopyBackBufferParts() const override { return false; }
    bool CopyBackBufferPart(int, int, int, int) override { return false; }
    bool SetSwapInterval(int) override { return false; }
    void* GetGLProcAddress(const char*) override { return nullptr; }

private:
    Extent size_;
    WindowDecoration decoration_;
};

} // namespace

std::unique_ptr<Window> CreateNullWindow(Extent clientSize)
{
    return std::make_unique<NullWindow>(clientSize);
}

// A null pointer or a window of another class fails the cast, and the call then does nothing.
void ResizeNullWindow(Window* window, Extent clientSize)
{
    if (auto* null = dynamic_cast<NullWindow*>(window))
        null->Resize(clientSize);
}

} // namespace ZOR::platform::detail

namespace ZOR::platform {

WindowDecoration GetNullWindowDecoration(const Window& window)
{
    // The cast is done on the address because a failed pointer cast gives null, where a reference
    // cast would throw. Other windows get a default decoration.
    const auto* null = dynamic_cast<const detail::NullWindow*>(&window);
    return null != nullptr ? null->GetDecoration() : WindowDecoration{};
}

} // namespace ZOR::platform
