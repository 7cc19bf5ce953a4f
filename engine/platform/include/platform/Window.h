#pragma once

#include <memory>
#include <string>

namespace ZOR::platform {

struct Event;

// A width and a height, in the units the operation names (window coordinates,
// drawable pixels or logical points).
struct Extent
{
    int width = 0;
    int height = 0;

    friend bool operator==(Extent, Extent) = default;
};

// An OpenGL context made on a window. Destroying it deletes the context; it
// must not be current on any thread by then.
class GLContext
{
public:
    virtual ~GLContext() = default;
};

struct GLContextSettings
{
    int majorVersion = 2;
    int minorVersion = 1;
    // Share textures and buffers with the context current on the calling
    // thread (a loading thread's context shares with the main one).
    bool shareWithCurrent = false;
};

enum class WindowMode
{
    Windowed,          // client area of the given size, centred on the desktop
    FullscreenDesktop, // covers the whole desktop at its own resolution
};

// The one top-level window of the program, created OpenGL-capable. Made and
// used on the main thread only (MakeCurrent excepted). The caller owns it;
// destroying it closes the window.
class Window
{
public:
    virtual ~Window() = default;

    // Client area in window coordinates: mouse positions are given in these.
    virtual Extent GetClientSize() const = 0;
    // Size of the GL drawable in pixels; differs from the client size on
    // high-density displays.
    virtual Extent GetDrawableSize() const = 0;

    virtual void SetVideoMode(Extent clientSize, WindowMode mode) = 0;
    // Window decoration in windowed mode: a title bar, a resizable border.
    virtual void SetStyle(bool caption, bool resizable) = 0;
    // UTF-8 text.
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetCursorVisible(bool shown) = 0;
    virtual void Show() = 0;

    // Takes the next waiting event of this window without blocking; false when
    // none is waiting. Use platform::PollEvent, which also delivers synthetic
    // events and close requests from signals.
    virtual bool PollNativeEvent(Event& out) = 0;

    // OpenGL. CreateGLContext answers null when no context can be made (the
    // null backend never makes one); a new context is current on the calling
    // thread. MakeCurrent(null) releases the calling thread's context.
    virtual std::unique_ptr<GLContext> CreateGLContext(const GLContextSettings& settings) = 0;
    virtual bool MakeCurrent(GLContext* context) = 0;
    virtual void SwapBuffers() = 0;
    // Whether CopyBackBufferPart works for the context current on the calling
    // thread.
    virtual bool CanCopyBackBufferParts() const = 0;
    // Shows a part of the current context's back buffer in the window (drawable
    // pixels counted from the lower left, as OpenGL counts them) and leaves the
    // back buffer as it was, unlike SwapBuffers; false when it cannot.
    virtual bool CopyBackBufferPart(int x, int y, int width, int height) = 0;
    // 1 waits for the vertical retrace, 0 does not; false when not supported.
    virtual bool SetSwapInterval(int interval) = 0;
    virtual void* GetGLProcAddress(const char* name) = 0;
};

enum class Backend
{
    Sdl,  // a real window on the display
    Null, // no display: windows exist only as state, for tests and headless runs
};

// The backend CreateWindow uses: Sdl unless the environment variable
// ZOR_PLATFORM is "null" or a test selected Null.
Backend GetBackend();
void SelectBackend(Backend backend);

// Creates the program's window with the given title (UTF-8) and client size,
// centred and not yet shown. Null when the display cannot be opened.
std::unique_ptr<Window> CreateWindow(const std::string& title, Extent clientSize);

// The size of the primary display. The null backend answers the size set by
// SetNullDesktopSize (1024 by 768 unless set).
Extent GetDesktopSize();
void SetNullDesktopSize(Extent size);

// The decoration a window of the null backend was last given by SetStyle (a
// new window has a title bar and no sizing border); for other windows the
// same default.
struct WindowDecoration
{
    bool caption = true;
    bool resizable = false;

    friend bool operator==(WindowDecoration, WindowDecoration) = default;
};
WindowDecoration GetNullWindowDecoration(const Window& window);

} // namespace ZOR::platform
