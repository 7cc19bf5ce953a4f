#pragma once

#include <cstdint>

namespace ZOR::platform {

class Window;

enum class EventType : std::uint8_t
{
    None,
    KeyDown,     // code: virtual-key code; repeat set for auto-repeat
    KeyUp,       // code: virtual-key code
    ButtonDown,  // code: 1 left, 2 right, 4 middle; x, y: cursor
    ButtonUp,    // as ButtonDown
    MouseMove,   // x, y: cursor
    FocusGained, // the window got the keyboard focus
    FocusLost,   // the window lost the keyboard focus (minimising too)
    Exposed,     // part of the window was uncovered or shown again: its content must be drawn
    SizeChanged, // x, y: the client area's new size in window coordinates
    CloseRequest // window closed by the user, SIGINT, SIGTERM or SIGHUP
};

// One input event in the form the engine reads: Windows virtual-key codes for
// keys and the Windows button numbers, cursor positions in window client
// coordinates, and the characters a key-down typed (already joined to it).
struct Event
{
    static constexpr int kMaxText = 6;

    EventType type = EventType::None;
    int code = 0;
    int x = 0;
    int y = 0;
    bool repeat = false;
    bool shiftDown = false;
    // Caps Lock toggled on or held at the time of the event.
    bool capsLock = false;
    int textLength = 0;
    char32_t text[kMaxText] = {};
};

// Takes the next event without blocking: first the synthetic events queued by
// PushSyntheticEvent, then a pending close request from a signal, then the
// window's own events (window may be null). Main thread only.
bool PollEvent(Window* window, Event& out);

// Queues an event that the next PollEvent delivers before any real one. A
// size change, delivered, gives a window of the null backend that size.
void PushSyntheticEvent(const Event& event);
void ClearSyntheticEvents();

// Turns SIGINT, SIGTERM and SIGHUP into a CloseRequest event. Safe to call again.
void InstallCloseSignalHandlers();

} // namespace ZOR::platform
