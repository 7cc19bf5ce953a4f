#pragma once

// Turns SDL's events into the engine's: Windows virtual-key codes, the
// Windows button numbers, and key-downs that already carry the characters
// SDL reports in a separate text-input event after them.

#include "platform/Events.h"

#include <SDL.h>

#include <functional>

namespace ZOR::platform::sdl {

// 0 for keys the engine has no code for.
int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode);
// 1 left, 2 right, 4 middle; 0 for the others.
int ButtonFromSdl(Uint8 button);

// Reads SDL's event queue (SDL's events subsystem must be initialised).
class SdlEventReader
{
public:
    // Takes SDL events until one means something to the engine; false when the
    // queue is empty.
    bool Poll(Event& out);

    // Turns SDL's system events (the window system's own messages) into
    // engine events: the filter fills the event and answers true for one that
    // means something. Without a filter they are dropped.
    using SystemFilter = std::function<bool(const SDL_SysWMmsg* message, Event& out)>;
    void SetSystemFilter(SystemFilter filter) { systemFilter_ = std::move(filter); }

private:
    bool Translate(const SDL_Event& event, Event& out);
    void JoinTypedText(Event& out);

    // SDL follows the close of its last window with a quit event; both mean
    // the same close request.
    bool lastWasWindowClose_ = false;
    SystemFilter systemFilter_;
};

} // namespace ZOR::platform::sdl
