#pragma once

// The program's one top-level window: its placement (windowed and centred, or
// full screen at the desktop resolution with the 1024 by 768 logical screen
// scaled and centred in it), the mapping of window coordinates to logical
// ones from the size the window really has (a window manager may grant
// another size than asked, or change it later), the window's decoration, the system cursor, message boxes and the
// title. Made by ZCApplication::Init and deleted by Shutdown; main thread.

#include "core/Vector.h"

#include <memory>
#include <string>

namespace ZOR {

namespace platform {
class Window;
struct Event;
} // namespace platform

class ZCSystemWindow
{
public:
    // The window's decoration in windowed mode, as the flags give it.
    struct Style
    {
        bool visible = false;
        bool caption = false;
        bool systemMenu = false;
        bool sizingBorder = false;
        bool minimiseBox = false;
        bool maximiseBox = false;

        friend bool operator==(const Style&, const Style&) = default;
    };

    // clientSize: the logical size of the windowed client area.
    explicit ZCSystemWindow(ZS_VECTOR2i clientSize = {1024, 768});
    ~ZCSystemWindow();
    ZCSystemWindow(const ZCSystemWindow&) = delete;
    ZCSystemWindow& operator=(const ZCSystemWindow&) = delete;

    // Opens the window and applies the style and the video mode. Always 1;
    // when no window can be opened (no display) GetHandle stays null.
    int Create(const std::string& title);
    // The platform window, null when none could be opened.
    platform::Window* GetHandle() const { return handle_.get(); }

    void SetVideoMode(int width, int height, bool fullscreen, bool letterbox);
    void ApplyStyle();
    void UpdateLetterbox();
    // Style the flags ask for; Style{} in full screen.
    Style ComputeStyle() const;

    void ShowMessageBox(const std::string& caption, const std::string& text);
    // UTF-8 text.
    void SetTitle(const std::string& text);
    void SetCursorVisible(bool shown);

    // The logical point under a position in window client coordinates, with
    // the window's real size, which the picture is fitted to as well.
    ZS_VECTOR2i ToLogical(int clientX, int clientY) const;
    // True once after the window's size changed (the renderer then fits the
    // picture to it).
    bool TakeSizeChange();

    // The activation, deactivation and close parts of a platform event (the
    // window procedure's share of the pump).
    void HandleEvent(const platform::Event& event);
    // True once after an event that lost or changed what the window shows
    // (uncovered, resized, focus gained or lost): the next frame must be
    // presented even when it looks like the last.
    bool TakeRedrawRequest();

    // Stores the flags and applies them to a windowed window (full screen has
    // no decoration; the flags apply when the window is windowed again).
    void SetStyleFlags(bool caption, bool resizable, bool minimiseBox, bool maximiseBox);
    bool IsFullscreen() const { return fullscreen_; }
    bool IsLetterbox() const { return letterbox_; }
    bool IsCursorShown() const { return cursorShown_; }
    ZS_VECTOR2i GetClientSize() const { return {clientWidth_, clientHeight_}; }
    // The size the window really has, in window coordinates.
    ZS_VECTOR2i GetArea() const { return area_; }
    float GetLetterboxScale() const { return letterboxScale_; }
    ZS_VECTOR2f GetLetterboxOffset() const { return {letterboxOffsetX_, letterboxOffsetY_}; }

private:
    void ReadArea();

    std::unique_ptr<platform::Window> handle_;
    int clientWidth_;
    int clientHeight_;
    bool fullscreen_ = false;
    bool redrawRequested_ = false;
    bool caption_ = true;
    bool resizable_ = false;
    bool minimiseBox_ = true;
    bool maximiseBox_ = false;
    bool cursorShown_ = true;
    float letterboxScale_ = 1.0f;
    float letterboxOffsetX_ = 0.0f;
    float letterboxOffsetY_ = 0.0f;
    bool letterbox_ = false;
    ZS_VECTOR2i area_{0, 0};
    bool sizeChanged_ = false;
};

// The observer of the application's window while there is one.
extern ZCSystemWindow* gSystemWindow;

// Free platform functions.

// The desktop size read when the first window object was made.
ZS_VECTOR2i GetDesktopSize();
// Seconds since 1970.
double GetTimeSeconds();
const char* GetSystemLanguage();
bool OpenWithShell(const std::string& path);
void SleepMs(unsigned milliseconds);
// 0: a desktop platform that runs its own loop and a sound thread.
int GetPlatformKind();
bool IsHostDrivenPlatform();
std::string GetFileDigest(const std::string& path);

} // namespace ZOR
