#pragma once

// The game's windows by layout type. A layout's root names its type in "_type": the window
// manager first asks the window-creator registry, which RegisterGameWindowCreators fills, and
// then the game's default creator CreateWindowByType, which tries its type names in a fixed
// order (exact, case-sensitive comparisons). Both are plain functions without state.

#include "presentation/Window.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Puts the game's creators into the window-creator registry. Called explicitly (a static
// library would drop a static initialiser nobody refers to); calling it again only replaces
// the same entries.
void RegisterGameWindowCreators();
// The type names RegisterGameWindowCreators registers.
const std::vector<std::string>& GetRegisteredGameWindowTypes();

// The window for a layout whose root has both "_type" and "_name" and whose type is one of
// the default creator's, made and loaded from the root; else null.
std::unique_ptr<ZOR::ZCWindow> CreateWindowByType(const pugi::xml_document& layout);
// The default creator's type names in the order they are tried.
const std::vector<std::string>& GetDefaultWindowTypes();

// The credits screen: the button with id 1 closes it.
class SG_WINDOW_CREDITS : public ZOR::ZCWindow
{
public:
    static constexpr std::int32_t kCloseId = 1;

    void OnGuiClick(std::int32_t widgetId) override;
};
