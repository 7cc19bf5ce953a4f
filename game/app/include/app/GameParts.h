#pragma once

// The game's own parts for its services (gcGlobals::InitGame): the game's window kinds and its
// controller. Kept apart from the services, which the windows and the controller use.

#include "app/Globals.h"

gcGameParts GameParts();
