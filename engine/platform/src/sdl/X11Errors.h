#pragma once

// Xlib ends the process with exit(1) on any protocol error and when the connection to the
// display is lost (the window destroyed or its client killed from outside, the X server gone).
// That would skip the game's exit, its save included, and run the static destructors under the
// feet of the other threads. Instead, such an error becomes one close request, and the program
// ends in order; calls on a lost display do nothing meanwhile.

#include <SDL.h>

namespace ZOR::platform::sdl {

// Installs the process-wide handlers. Called before SDL starts its video, which keeps them
// under its own and puts them back when it stops, so they also cover SDL's closing of the
// display.
void InstallX11ErrorHandlers();
// Lets the program go on past a lost connection to the window's display, when it is an X11 one.
void WatchX11Display(SDL_Window* window);

// True once after the display failed (a protocol error or a lost connection).
bool TakeDisplayFailure();
// True for good once the connection to the display is lost. SDL then must not destroy its
// window or GL context: it would wait for the display's answer for ever.
bool DisplayConnectionLost();

} // namespace ZOR::platform::sdl
