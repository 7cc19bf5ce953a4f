#pragma once

// The level selection screen.

#include "presentation/Window.h"

#include <cstdint>
#include <string>

class SG_WINDOW_LEVEL : public ZOR::ZCWindow
{
public:
    void OnGuiClick(std::int32_t widgetId) override;
};
