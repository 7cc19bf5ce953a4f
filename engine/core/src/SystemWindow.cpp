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
    ReadArea();
    UpdateLetterbox();
}

void ZCSystemWindow::ReadArea()
{
    if (handle_) {
        const platform::Extent size = handle_->GetClientSize();
        area_ = {size.width, size.height};
    } else {
        area_ = fullscreen_ ? gDesktopSize : ZS_VECTOR2i{clientWidth_, clientHeight_};
    }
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
    ApplyStyle();
}

void ZCSystemWindow::UpdateLetterbox()
{
    if (!fullscreen_)
        return;
    // The window's real area, which the picture is fitted to: the desktop once
    // the full-screen switch is done, but a window manager may finish it late
    // or not at all.
    const ZS_VECTOR2i area = area_;
    if (area == ZS_VECTOR2i{clientWidth_, clientHeight_} || clientWidth_ <= 0 || clientHeight_ <= 0 || area.x <= 0 ||
        area.y <= 0) {
        letterboxScale_ = 1.0f;
        letterboxOffsetX_ = 0.0f;
        letterboxOffsetY_ = 0.0f;
        return;
    }
    const float width = static_cast<float>(clientWidth_);
    const float height = static_cast<float>(clientHeight_);
    letterboxScale_ = std::min(static_cast<float>(area.x) / width, static_cast<float>(area.y) / height);
    letterboxOffsetX_ = (static_cast<float>(area.x) - width * letterboxScale_) * 0.5f;
    letterboxOffsetY_ = (static_cast<float>(area.y) - height * letterboxScale_) * 0.5f;
}

ZS_VECTOR2i ZCSystemWindow::ToLogical(int clientX, int clientY) const
{
    if (!fullscreen_) {
        // A window that did not get its size (a window manager's choice)
        // shows the logical screen stretched over it.
        if (area_.x <= 0 || area_.y <= 0 || area_ == ZS_VECTOR2i{clientWidth_, clientHeight_})
            return {clientX, clientY};
        return {clientX * clientWidth_ / area_.x, clientY * clientHeight_ / area_.y};
    }
    // Full screen is at the desktop resolution whatever the letterbox flag
    // says, so its window coordinates always need the mapping.
    return {static_cast<int>((static_cast<float>(clientX) - letterboxOffsetX_) / letterboxScale_),
            static_cast<int>((static_cast<float>(clientY) - letterboxOffsetY_) / letterboxScale_)};
}

bool ZCSystemWindow::TakeSizeChange()
{
    const bool changed = sizeChanged_;
    sizeChanged_ = false;
    return changed;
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
    case platform::EventType::SizeChanged:
        // The window's own size is the truth; the event may report what was
        // asked for rather than what was granted.
        ReadArea();
        UpdateLetterbox();
        sizeChanged_ = true;
        redrawRequested_ = true;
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
