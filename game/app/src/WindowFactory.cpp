#include "app/WindowFactory.h"

#include "presentation/StandardDialogs.h"
#include "presentation/WindowManager.h"

#include <array>
#include <cstring>

namespace {

using WindowMaker = std::unique_ptr<ZOR::ZCWindow> (*)();

template <class Window>
std::unique_ptr<ZOR::ZCWindow> Make()
{
    return std::make_unique<Window>();
}

struct DefaultType
{
    const char* name;
    WindowMaker make;
};

// Tried in this order. The game's screens add their rows where their type names stand in
// the order of the window types.
constexpr std::array kDefaultTypes{
    DefaultType{"G_WINDOW_EDITBOX", &Make<ZOR::ZCWindow_Editbox>},
    DefaultType{"G_WINDOW_SIMPLE", &Make<ZOR::ZCWindow_Simple>},
    DefaultType{"SG_WINDOW_CREDITS", &Make<SG_WINDOW_CREDITS>},
};

} // namespace

void RegisterGameWindowCreators()
{
    ZOR::ZCWindow_Confirm::Register("G_WINDOW_CONFIRM");
}

const std::vector<std::string>& GetRegisteredGameWindowTypes()
{
    static const std::vector<std::string> names{"G_WINDOW_CONFIRM"};
    return names;
}

std::unique_ptr<ZOR::ZCWindow> CreateWindowByType(const pugi::xml_document& layout)
{
    const pugi::xml_node root = layout.document_element();
    const pugi::xml_attribute type = root.attribute("_type");
    if (!type || !root.attribute("_name"))
        return nullptr;
    for (const DefaultType& row : kDefaultTypes) {
        if (std::strcmp(row.name, type.value()) != 0)
            continue;
        std::unique_ptr<ZOR::ZCWindow> window = row.make();
        window->Load(root);
        return window;
    }
    return nullptr;
}

const std::vector<std::string>& GetDefaultWindowTypes()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const DefaultType& row : kDefaultTypes)
            list.emplace_back(row.name);
        return list;
    }();
    return names;
}

void SG_WINDOW_CREDITS::OnGuiClick(std::int32_t widgetId)
{
    if (widgetId == kCloseId && GetManager() != nullptr)
        GetManager()->CloseWindow(GetName());
}
