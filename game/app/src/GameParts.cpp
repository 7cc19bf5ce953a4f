/*
 * Bundles window registration, the window factory and the controller's maker for
 * gcGlobals::InitGame to call.
 */
#include "app/GameParts.h"

#include "app/Game.h"
#include "app/WindowFactory.h"

gcGameParts GameParts()
{
    gcGameParts parts;
    parts.registerWindows = &RegisterGameWindowCreators;
    parts.createWindow = &CreateWindowByType;
    parts.makeController = []() -> std::unique_ptr<gcServicesClient> { return std::make_unique<gcGame>(); };
    return parts;
}
