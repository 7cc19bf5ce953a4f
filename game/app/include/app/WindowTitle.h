#pragma once

// The title screens.

#include "presentation/Window.h"

#include <cstdint>
#include <string>

class SG_WINDOW_TITLE_TOP : public ZOR::ZCWindow
{
public:
    void OnGuiClick(std::int32_t widgetId) override;
};

class SG_WINDOW_TITLE : public ZOR::ZCWindow
{
public:
    void OnGuiClick(std::int32_t widgetId) override;
};
