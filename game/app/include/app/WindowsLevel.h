#pragma once

// The pause window, the level score pop-up and the finish panel.

#include "presentation/Window.h"

#include <cstdint>
#include <string>

class SG_WINDOW_PAUSE : public ZOR::ZCWindow
{
public:
    void OnGuiClick(std::int32_t widgetId) override;
};

class SG_WINDOW_LEVEL_SCORE : public ZOR::ZCWindow
{
public:
    void OnGuiClick(std::int32_t widgetId) override;
};

class SG_FINISH_PANEL : public ZOR::ZCWindow
{
public:
    void OnGuiClick(std::int32_t widgetId) override;
};
