#pragma once

// The trophy screen and the notice of a trophy opened during play.

#include "presentation/Window.h"

#include <cstdint>
#include <string>

class gcWindow_Trophy : public ZOR::ZCWindow
{
public:
    // Puts the creator of this class into the window-creator registry under the type name.
    static void Register(const std::string& typeName);

    void OnGuiClick(std::int32_t widgetId) override;
};

class gcWindow_TrophyGet : public ZOR::ZCWindow
{
public:
    // Puts the creator of this class into the window-creator registry under the type name.
    static void Register(const std::string& typeName);

    void OnGuiClick(std::int32_t widgetId) override;
};
