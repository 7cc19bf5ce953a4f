#pragma once

// The game mode and help screens.

#include "presentation/Window.h"

#include <cstdint>
#include <string>

class SG_WINDOW_GAME_MODE : public ZOR::ZCWindow
{
public:
    void OnGuiClick(std::int32_t widgetId) override;
};

class SG_WINDOW_HELP : public ZOR::ZCWindow
{
public:
    void OnGuiClick(std::int32_t widgetId) override;
};
