#pragma once

// The input state: a state byte per Windows virtual-key code (codes 1, 2 and
// 4 are the left, right and middle mouse buttons), the characters the last
// key typed, the last key and the cursor in logical coordinates. Made by
// ZCApplication::Init; main thread only. PumpMessages turns the platform's
// events into these states and the game's input callbacks.

#include "core/Vector.h"

#include <array>
#include <cstdint>

namespace ZOR {

class ZCSystemWindow;

namespace platform {
struct Event;
}

// True for the keys a text field handles itself (back space, enter, shift,
// control, caps lock, escape, end, home, the arrows, insert, delete).
bool IsEditKey(int code);

class ZCInput
{
public:
    static constexpr int kKeyCount = 256;
    static constexpr int kCapsLock = 20;
    static constexpr int kMaxTyped = 6;
    // States: 0 up, 1 went down this frame, 2..125 held, 255 went up.
    static constexpr std::uint8_t kUp = 0;
    static constexpr std::uint8_t kPressed = 1;
    static constexpr std::uint8_t kReleased = 255;

    ZCInput();
    ~ZCInput();
    ZCInput(const ZCInput&) = delete;
    ZCInput& operator=(const ZCInput&) = delete;

    // Once per update tick, before the pump.
    void AgeStates();

    bool IsPressed(int code) const { return GetState(code) == kPressed; }
    bool IsReleased(int code) const { return GetState(code) == kReleased; }
    std::uint8_t GetState(int code) const;

    // The first typed character, 0 when none.
    wchar_t GetTypedChar() const { return typed_[0]; }
    const std::array<wchar_t, kMaxTyped>& GetTypedChars() const { return typed_; }
    int GetLastKey() const { return lastKey_; }
    ZS_VECTOR2i GetCursor() const { return cursor_; }
    ZS_VECTOR2i GetPreviousCursor() const { return previousCursor_; }

    // The parts of the pump, for one event each; they fire the callbacks.
    void HandleKeyDown(const platform::Event& event);
    void HandleKeyUp(int code);
    void HandleButton(const platform::Event& event, const ZCSystemWindow* window);
    void HandleMouseMove(ZS_VECTOR2i logical);

    // Takes every waiting event without blocking, updates the states and
    // calls the input callbacks, then hands the event to the window.
    static void PumpMessages(ZCInput& input, ZCSystemWindow& window);

private:
    void KeyWentDown(int code);
    void MoveCursor(ZS_VECTOR2i logical);

    std::array<std::uint8_t, kKeyCount> states_{};
    std::array<wchar_t, kMaxTyped> typed_{};
    int lastKey_ = 0;
    ZS_VECTOR2i cursor_{0, 0};
    ZS_VECTOR2i previousCursor_{0, 0};
};

// The observer of the application's input state while there is one.
extern ZCInput* gInput;

} // namespace ZOR
