#pragma once

// The options screen.

#include "presentation/Window.h"

#include <cstdint>
#include <string>

class SG_WINDOW_OPTIONS : public ZOR::ZCWindow
{
public:
    void OnGuiClick(std::int32_t widgetId) override;
};
