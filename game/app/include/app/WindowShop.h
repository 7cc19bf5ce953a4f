#pragma once

// The shop screen.

#include "presentation/Window.h"

#include <cstdint>
#include <string>

class SG_WINDOW_SHOP : public ZOR::ZCWindow
{
public:
    void OnGuiClick(std::int32_t widgetId) override;
};
