#pragma once

// The extended confirm window and the offerwall window.

#include "presentation/Window.h"

#include <cstdint>
#include <string>

class SG_WINDOW_CONFIRM_EX : public ZOR::ZCWindow
{
public:
    void OnGuiClick(std::int32_t widgetId) override;
};

class gcWindow_Offerwall : public ZOR::ZCWindow
{
public:
    // Puts the creator of this class into the window-creator registry under the type name.
    static void Register(const std::string& typeName);

    void OnGuiClick(std::int32_t widgetId) override;
};
