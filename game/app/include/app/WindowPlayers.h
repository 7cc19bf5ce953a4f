#pragma once

// The players screen.

#include "presentation/Window.h"

#include <cstdint>
#include <string>

class SG_WINDOW_PLAYERS : public ZOR::ZCWindow
{
public:
    void OnGuiClick(std::int32_t widgetId) override;
};
