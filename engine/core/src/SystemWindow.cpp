// The window object over the platform window. Full screen always covers the
// desktop at its own resolution here (there is no display mode change), so
// the logical screen is scaled and centred in it and window coordinates are
// mapped back to logical ones.

#include "core/SystemWindow.h"
#include "core/Application.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/System.h"
#include "platform/Window.h"

#include <algorithm>

namespace ZOR {

ZCSystemWindow* gSystemWindow = nullptr;

namespace {

ZS_VECTOR2i gDesktopSize{0, 0};

} // namespace

ZCSystemWindow::ZCSystemWindow(ZS_VECTOR2i clientSize) : clientWidth_(clientSize.x), clientHeight_(clientSize.y)
{
    const platform::Extent desktop = platform::GetDesktopSize();
    gDesktopSize = {desktop.width, desktop.height};
}

ZCSystemWindow::~ZCSystemWindow() = default;

int ZCSystemWindow::Create(const std::string& title)
{
    platform::InstallCloseSignalHandlers();
    handle_ = platform::CreateWindow(title, {clientWidth_, clientHeight_});
    if (!handle_) {
        platform::ShowMessageBox("Error", "The window could not be opened.");
        return 1;
    }
    ApplyStyle();
    SetVideoMode(clientWidth_, clientHeight_, fullscreen_, letterbox_);
    handle_->Show();
    return 1;
}

void ZCSystemWindow::SetVideoMode(int width, int height, bool fullscreen, bool letterbox)
{
    clientWidth_ = width;
    clientHeight_ = height;
    fullscreen_ = fullscreen;
    letterbox_ = letterbox;
    if (handle_) {
        if (fullscreen) {
            handle_->SetVideoMode({width, height}, platform::WindowMode::FullscreenDesktop);
        } else {
            ApplyStyle();
            handle_->SetVideoMode({width, height}, platform::WindowMode::Windowed);
        }
    }
    UpdateLetterbox();
}

ZCSystemWindow::Style ZCSystemWindow::ComputeStyle() const
{
    if (fullscreen_)
        return {};
    if (!caption_)
        return {.visible = true, .systemMenu = true, .minimiseBox = true, .maximiseBox = true};
    Style style{.visible = true,
                .caption = true,
                .systemMenu = true,
                .sizingBorder = true,
                .minimiseBox = true,
                .maximiseBox = true};
    style.minimiseBox = minimiseBox_;
    style.maximiseBox = maximiseBox_;
    style.sizingBorder = resizable_;
    return style;
}

void ZCSystemWindow::ApplyStyle()
{
    if (fullscreen_ || !handle_)
        return;
    const Style style = ComputeStyle();
    // The platform window knows a title bar and a sizing border; the boxes
    // are the window manager's business.
    handle_->SetStyle(style.caption, style.sizingBorder);
}

void ZCSystemWindow::SetStyleFlags(bool caption, bool resizable, bool minimiseBox, bool maximiseBox)
{
    caption_ = caption;
    resizable_ = resizable;
    minimiseBox_ = minimiseBox;
    maximiseBox_ = maximiseBox;
}

void ZCSystemWindow::UpdateLetterbox()
{
    if (!fullscreen_)
        return;
    const ZS_VECTOR2i desktop = gDesktopSize;
    if (desktop == ZS_VECTOR2i{clientWidth_, clientHeight_} || clientWidth_ <= 0 || clientHeight_ <= 0) {
        letterboxScale_ = 1.0f;
        letterboxOffsetX_ = 0.0f;
        letterboxOffsetY_ = 0.0f;
        return;
    }
    const float width = static_cast<float>(clientWidth_);
    const float height = static_cast<float>(clientHeight_);
    letterboxScale_ =
        std::min(static_cast<float>(desktop.x) / width, static_cast<float>(desktop.y) / height);
    letterboxOffsetX_ = (static_cast<float>(desktop.x) - width * letterboxScale_) * 0.5f;
    letterboxOffsetY_ = (static_cast<float>(desktop.y) - height * letterboxScale_) * 0.5f;
}

ZS_VECTOR2i ZCSystemWindow::ToLogical(int clientX, int clientY) const
{
    // Full screen is at the desktop resolution whatever the letterbox flag
    // says, so its window coordinates always need the mapping.
    if (!fullscreen_)
        return {clientX, clientY};
    return {static_cast<int>((static_cast<float>(clientX) - letterboxOffsetX_) / letterboxScale_),
            static_cast<int>((static_cast<float>(clientY) - letterboxOffsetY_) / letterboxScale_)};
}

void ZCSystemWindow::ShowMessageBox(const std::string& caption, const std::string& text)
{
    platform::ShowMessageBox(caption, text, handle_.get());
}

void ZCSystemWindow::SetTitle(const std::string& text)
{
    if (handle_)
        handle_->SetTitle(text);
}

void ZCSystemWindow::SetCursorVisible(bool shown)
{
    cursorShown_ = shown;
    if (handle_)
        handle_->SetCursorVisible(shown);
}

void ZCSystemWindow::HandleEvent(const platform::Event& event)
{
    switch (event.type) {
    case platform::EventType::FocusGained:
        redrawRequested_ = true;
        if (const ZS_CALLBACK* slot = gAppCallbacks.OnActivate.get())
            CallSlot(slot, slot->arg);
        break;
    case platform::EventType::FocusLost:
        redrawRequested_ = true;
        if (const ZS_CALLBACK* slot = gAppCallbacks.OnDeactivate.get())
            CallSlot(slot, slot->arg);
        break;
    case platform::EventType::Exposed:
        redrawRequested_ = true;
        break;
    case platform::EventType::CloseRequest:
        // The window stays; the program ends when the frame loop stops.
        if (const ZS_CALLBACK* slot = gAppCallbacks.OnClose.get())
            CallSlot(slot, slot->arg);
        break;
    default:
        break;
    }
}

bool ZCSystemWindow::TakeRedrawRequest()
{
    const bool requested = redrawRequested_;
    redrawRequested_ = false;
    return requested;
}

ZS_VECTOR2i GetDesktopSize()
{
    return gDesktopSize;
}

double GetTimeSeconds()
{
    return static_cast<double>(platform::GetSecondsSince1970());
}

const char* GetSystemLanguage()
{
    return "no locale";
}

bool OpenWithShell(const std::string& path)
{
    return platform::OpenWithShell(path);
}

void SleepMs(unsigned milliseconds)
{
    platform::SleepMs(milliseconds);
}

int GetPlatformKind()
{
    return 0;
}

bool IsHostDrivenPlatform()
{
    return false;
}

std::string GetFileDigest(const std::string&)
{
    return {};
}

} // namespace ZOR
