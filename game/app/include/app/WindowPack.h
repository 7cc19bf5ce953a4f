#pragma once

// The pack selection screen.

#include "presentation/Window.h"

#include <cstdint>
#include <string>

class gcWindow_Pack : public ZOR::ZCWindow
{
public:
    // Puts the creator of this class into the window-creator registry under the type name.
    static void Register(const std::string& typeName);

    void OnGuiClick(std::int32_t widgetId) override;
};
