// The SDL window: OpenGL-capable, windowed and centred or covering the
// desktop at its own resolution. SDL video lives on the main thread; only
// MakeCurrent may be called from another thread (a loading thread's context).

#include "PlatformInternal.h"
#include "platform/Events.h"
#include "sdl/SdlEvents.h"
#include "sdl/SdlX11.h"
#include "sdl/X11Errors.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>

namespace ZOR::platform::detail {
namespace {

class SdlGLContext final : public GLContext
{
public:
    explicit SdlGLContext(SDL_GLContext context) : context_(context) {}
    ~SdlGLContext() override
    {
        if (!sdl::DisplayConnectionLost())
            SDL_GL_DeleteContext(context_);
    }
    SdlGLContext(const SdlGLContext&) = delete;
    SdlGLContext& operator=(const SdlGLContext&) = delete;

    SDL_GLContext Get() const { return context_; }

private:
    SDL_GLContext context_;
};

// Takes one reference on SDL's video subsystem (SDL counts them), held while
// a window or a desktop query needs it.
bool InitVideo()
{
    // Our own handlers turn SIGINT, SIGTERM and SIGHUP into close requests.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Losing the focus in full screen must not minimise the window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Only drivers that show something: when the display cannot be reached,
    // SDL would otherwise fall back to an invisible off-screen window and the
    // program would run unseen instead of saying why.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    sdl::InstallX11ErrorHandlers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video could not start: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

class SdlWindow final : public Window
{
public:
    explicit SdlWindow(SDL_Window* window) : window_(window), x11_(std::make_unique<sdl::X11Window>(window))
    {
        events_.SetSystemFilter([this](const SDL_SysWMmsg* message, Event& out) {
            Extent size;
            if (!x11_->SizeChange(message, size))
                return false;
            out.type = EventType::SizeChanged;
            out.x = size.width;
            out.y = size.height;
            return true;
        });
    }
    ~SdlWindow() override
    {
        // Without its display the window is gone already; the process is on its way out.
        if (sdl::DisplayConnectionLost())
            return;
        x11_.reset();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Get() const { return window_; }

    // The sizes the window really has: on X11 SDL reports the size it asked
    // for, which a window manager may not have granted yet, or at all.
    Extent GetClientSize() const override
    {
        Extent size;
        if (!x11_->RealSize(size))
            SDL_GetWindowSize(window_, &size.width, &size.height);
        return size;
    }

    Extent GetDrawableSize() const override
    {
        Extent size;
        // X11 windows draw one pixel per window unit.
        if (!x11_->RealSize(size))
            SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
        return size;
    }

    void SetVideoMode(Extent clientSize, WindowMode mode) override
    {
        if (mode == WindowMode::FullscreenDesktop) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            // Full screen is the window manager's work; without one the
            // window would stay as it was.
            SDL_Rect desktop{};
            if (x11_->Available() && !x11_->WindowManagerRuns() &&
                SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &desktop) == 0)
                x11_->Cover(desktop);
            return;
        }
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, clientSize.width, clientSize.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }

    void SetStyle(bool caption, bool resizable) override
    {
        SDL_SetWindowBordered(window_, caption ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowResizable(window_, resizable ? SDL_TRUE : SDL_FALSE);
    }

    void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }

    void SetCursorVisible(bool shown) override { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

    void Show() override
    {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
    }

    bool PollNativeEvent(Event& out) override
    {
        // A display that failed under the window ends the program as a close request does.
        if (sdl::TakeDisplayFailure()) {
            out = Event{};
            out.type = EventType::CloseRequest;
            return true;
        }
        return events_.Poll(out);
    }

    std::unique_ptr<GLContext> CreateGLContext(const GLContextSettings& settings) override
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, settings.majorVersion);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.minorVersion);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, settings.shareWithCurrent ? 1 : 0);
        SDL_GLContext context = SDL_GL_CreateContext(window_);
        if (context == nullptr) {
            std::fprintf(stderr, "OpenGL context could not be made: %s\n", SDL_GetError());
            return nullptr;
        }
        return std::make_unique<SdlGLContext>(context);
    }

    bool MakeCurrent(GLContext* context) override
    {
        if (sdl::DisplayConnectionLost())
            return false;
        SDL_GLContext native = nullptr;
        if (context != nullptr)
            native = static_cast<SdlGLContext*>(context)->Get();
        return SDL_GL_MakeCurrent(window_, native) == 0;
    }

    void SwapBuffers() override { SDL_GL_SwapWindow(window_); }

    bool CanCopyBackBufferParts() const override { return x11_->CanCopyBackBufferParts(); }

    bool CopyBackBufferPart(int x, int y, int width, int height) override
    {
        return x11_->CopyBackBufferPart(x, y, width, height);
    }

    bool SetSwapInterval(int interval) override { return SDL_GL_SetSwapInterval(interval) == 0; }

    void* GetGLProcAddress(const char* name) override { return SDL_GL_GetProcAddress(name); }

private:
    SDL_Window* window_;
    std::unique_ptr<sdl::X11Window> x11_;
    sdl::SdlEventReader events_;
};

} // namespace

std::unique_ptr<Window> CreateSdlWindow(const std::string& title, Extent clientSize)
{
    if (!InitVideo())
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          clientSize.width, clientSize.height, flags);
    if (window == nullptr) {
        // Some displays offer no depth buffer; the 2D renderer can do without.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  clientSize.width, clientSize.height, flags);
    }
    if (window == nullptr) {
        std::fprintf(stderr, "The window could not be made: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_StartTextInput();
    sdl::WatchX11Display(window);
    return std::make_unique<SdlWindow>(window);
}

Extent GetSdlDesktopSize()
{
    if (!InitVideo())
        return {};
    SDL_DisplayMode mode{};
    Extent size;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
        size = {mode.w, mode.h};
    // Balances InitVideo: the subsystem stays up while a window holds it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return size;
}

bool ShowSdlMessageBox(const std::string& caption, const std::string& text, Window* owner)
{
    auto* sdlOwner = dynamic_cast<SdlWindow*>(owner);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(),
                                    sdlOwner != nullptr ? sdlOwner->Get() : nullptr) == 0;
}

} // namespace ZOR::platform::detail
