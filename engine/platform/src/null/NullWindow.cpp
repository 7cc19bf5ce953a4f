// The window of the null backend: it keeps its size and mode and has no
// events and no GL. Tests drive input through synthetic events instead; a
// synthetic size change resizes it.

#include "PlatformInternal.h"
#include "platform/Events.h"

namespace ZOR::platform::detail {
namespace {

class NullWindow final : public Window
{
public:
    explicit NullWindow(Extent clientSize) : size_(clientSize) {}

    Extent GetClientSize() const override { return size_; }
    Extent GetDrawableSize() const override { return size_; }

    void SetVideoMode(Extent clientSize, WindowMode mode) override
    {
        size_ = mode == WindowMode::FullscreenDesktop ? GetDesktopSize() : clientSize;
    }

    void Resize(Extent clientSize) { size_ = clientSize; }

    void SetStyle(bool, bool) override {}
    void SetTitle(const std::string&) override {}
    void SetCursorVisible(bool) override {}
    void Show() override {}
    bool PollNativeEvent(Event&) override { return false; }
    std::unique_ptr<GLContext> CreateGLContext(const GLContextSettings&) override { return nullptr; }
    bool MakeCurrent(GLContext*) override { return false; }
    void SwapBuffers() override {}
    bool SetSwapInterval(int) override { return false; }
    void* GetGLProcAddress(const char*) override { return nullptr; }

private:
    Extent size_;
};

} // namespace

std::unique_ptr<Window> CreateNullWindow(Extent clientSize)
{
    return std::make_unique<NullWindow>(clientSize);
}

void ResizeNullWindow(Window* window, Extent clientSize)
{
    if (auto* null = dynamic_cast<NullWindow*>(window))
        null->Resize(clientSize);
}

} // namespace ZOR::platform::detail
