// Key states and the message pump. Key and button callbacks fire before the
// window's own handling of the same event, as the game expects.

#include "core/Input.h"
#include "core/Application.h"
#include "core/SystemWindow.h"
#include "platform/Events.h"

namespace ZOR {

ZCInput* gInput = nullptr;

namespace {

void CallKeySlot(const ZS_CALLBACK* slot, int code)
{
    if (slot == nullptr)
        return;
    CallSlot(slot, code != 0 ? CodeParam(code) : slot->arg);
}

} // namespace

bool IsEditKey(int code)
{
    switch (code) {
    case 8: case 13: case 16: case 17: case 20: case 27:
    case 35: case 36: case 37: case 38: case 39: case 40: case 45: case 46:
        return true;
    default:
        return false;
    }
}

ZCInput::ZCInput() = default;

ZCInput::~ZCInput()
{
    if (gInput == this)
        gInput = nullptr;
}

std::uint8_t ZCInput::GetState(int code) const
{
    if (code < 0 || code >= kKeyCount)
        return kUp;
    return states_[static_cast<std::size_t>(code)];
}

void ZCInput::AgeStates()
{
    typed_.fill(0);
    lastKey_ = 0;
    for (int code = 0; code < kKeyCount; ++code) {
        std::uint8_t& state = states_[static_cast<std::size_t>(code)];
        if (state == kReleased)
            state = kUp;
        else if (code == kCapsLock)
            continue;
        else if (state != kUp)
            state = state >= 125 ? std::uint8_t{2} : static_cast<std::uint8_t>(state + 1);
    }
}

void ZCInput::KeyWentDown(int code)
{
    lastKey_ = code;
    if (code < 0 || code >= kKeyCount || code == kCapsLock)
        return;
    std::uint8_t& state = states_[static_cast<std::size_t>(code)];
    // A new press gives 1, each auto-repeat one more; 2 again past 120 (255,
    // a release in this frame, also counts as past 120).
    state = state > 120 ? std::uint8_t{2} : static_cast<std::uint8_t>(state + 1);
}

void ZCInput::HandleKeyDown(const platform::Event& event)
{
    // The Caps Lock entry gives the letter case: set when exactly one of
    // Caps Lock and Shift is in effect.
    states_[kCapsLock] = (event.capsLock != event.shiftDown) ? 1 : 0;
    KeyWentDown(event.code);
    if (!IsEditKey(event.code)) {
        typed_.fill(0);
        const int count = event.textLength < kMaxTyped ? event.textLength : kMaxTyped;
        for (int i = 0; i < count; ++i)
            typed_[static_cast<std::size_t>(i)] = static_cast<wchar_t>(event.text[i]);
    }
    CallKeySlot(gAppCallbacks.OnKeyDown.get(), event.code);
}

void ZCInput::HandleKeyUp(int code)
{
    if (code >= 0 && code < kKeyCount && code != kCapsLock)
        states_[static_cast<std::size_t>(code)] = kReleased;
    CallKeySlot(gAppCallbacks.OnKeyUp.get(), code);
}

void ZCInput::MoveCursor(ZS_VECTOR2i logical)
{
    previousCursor_ = cursor_;
    cursor_ = logical;
}

void ZCInput::HandleButton(const platform::Event& event, const ZCSystemWindow* window)
{
    // A click where the cursor has not been reported moving (the first click
    // after focus, a touch screen) still lands where it happened.
    const ZS_VECTOR2i at = window != nullptr ? window->ToLogical(event.x, event.y) : ZS_VECTOR2i{event.x, event.y};
    if (at != cursor_)
        MoveCursor(at);
    if (event.type == platform::EventType::ButtonDown) {
        KeyWentDown(event.code);
        typed_.fill(0);
        CallKeySlot(gAppCallbacks.OnKeyDown.get(), event.code);
    } else {
        HandleKeyUp(event.code);
    }
}

void ZCInput::HandleMouseMove(ZS_VECTOR2i logical)
{
    MoveCursor(logical);
    if (const ZS_CALLBACK* slot = gAppCallbacks.OnMouseMove.get())
        CallSlot(slot, slot->arg);
}

void ZCInput::PumpMessages(ZCInput& input, ZCSystemWindow& window)
{
    platform::Event event;
    while (platform::PollEvent(window.GetHandle(), event)) {
        switch (event.type) {
        case platform::EventType::KeyDown:
            input.HandleKeyDown(event);
            break;
        case platform::EventType::KeyUp:
            input.HandleKeyUp(event.code);
            break;
        case platform::EventType::ButtonDown:
        case platform::EventType::ButtonUp:
            input.HandleButton(event, &window);
            break;
        case platform::EventType::MouseMove:
            input.HandleMouseMove(window.ToLogical(event.x, event.y));
            break;
        default:
            break;
        }
        window.HandleEvent(event);
    }
}

} // namespace ZOR
