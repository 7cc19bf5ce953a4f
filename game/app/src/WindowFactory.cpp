/*
 * Turns window type names into window objects in two ways: creators registered with the window
 * system, and a fixed table searched when a layout is given directly. On the table path the
 * layout's root names the type, the matching row makes the object, and the object loads itself
 * from that same root. Both sets of names can also be listed.
 */
#include "app/WindowFactory.h"

#include "app/WindowExtra.h"
#include "app/WindowLevel.h"
#include "app/WindowMenus.h"
#include "app/WindowOptions.h"
#include "app/WindowPack.h"
#include "app/WindowPlayers.h"
#include "app/WindowShop.h"
#include "app/WindowTitle.h"
#include "app/WindowTrophy.h"
#include "app/WindowsLevel.h"
#include "presentation/StandardDialogs.h"
#include "presentation/WindowManager.h"

#include <array>
#include <cstring>

namespace {

using WindowMaker = std::unique_ptr<ZOR::ZCWindow> (*)();

// Gives each window class a maker with the same plain function type, so that one table can hold
// them all. A class listed there must be default-constructible.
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

// Tried in this order.
constexpr std::array kDefaultTypes{
    DefaultType{"SG_WINDOW_TITLE_TOP", &Make<SG_WINDOW_TITLE_TOP>},
    DefaultType{"SG_WINDOW_TITLE", &Make<SG_WINDOW_TITLE>},
    DefaultType{"SG_WINDOW_OPTIONS", &Make<SG_WINDOW_OPTIONS>},
    DefaultType{"SG_WINDOW_HELP", &Make<SG_WINDOW_HELP>},
    DefaultType{"SG_WINDOW_PLAYERS", &Make<SG_WINDOW_PLAYERS>},
    DefaultType{"G_WINDOW_EDITBOX", &Make<ZOR::ZCWindow_Editbox>},
    DefaultType{"SG_WINDOW_LEVEL", &Make<SG_WINDOW_LEVEL>},
    DefaultType{"G_WINDOW_SIMPLE", &Make<ZOR::ZCWindow_Simple>},
    DefaultType{"SG_WINDOW_CONFIRM_EX", &Make<SG_WINDOW_CONFIRM_EX>},
    DefaultType{"SG_WINDOW_GAME_MODE", &Make<SG_WINDOW_GAME_MODE>},
    DefaultType{"SG_WINDOW_PAUSE", &Make<SG_WINDOW_PAUSE>},
    DefaultType{"SG_WINDOW_CREDITS", &Make<SG_WINDOW_CREDITS>},
    DefaultType{"SG_FINISH_PANEL", &Make<SG_FINISH_PANEL>},
    DefaultType{"SG_WINDOW_LEVEL_SCORE", &Make<SG_WINDOW_LEVEL_SCORE>},
    DefaultType{"SG_WINDOW_SHOP", &Make<SG_WINDOW_SHOP>},
    DefaultType{"gcWindow_TrophyGet", &Make<gcWindow_TrophyGet>},
};

} // namespace

void RegisterGameWindowCreators()
{
    gcWindow_Pack::Register("SG_WINDOW_PACK");
    gcWindow_Offerwall::Register("GG_WINDOW_OFFERWALL");
    gcWindow_Trophy::Register("SG_WINDOW_TROPHY");
    gcWindow_TrophyGet::Register("SG_WINDOW_TROPHY_GET");
    ZOR::ZCWindow_Confirm::Register("G_WINDOW_CONFIRM");
}

// This list is written by hand and has to change together with the registrations in
// RegisterGameWindowCreators.
const std::vector<std::string>& GetRegisteredGameWindowTypes()
{
    static const std::vector<std::string> names{"SG_WINDOW_PACK", "GG_WINDOW_OFFERWALL", "SG_WINDOW_TROPHY",
                                                 "SG_WINDOW_TROPHY_GET", "G_WINDOW_CONFIRM"};
    return names;
}

// Returns null when the root lacks "_type" or "_name", or when no row matches. Otherwise the
// caller owns the loaded window.
std::unique_ptr<ZOR::ZCWindow> CreateWindowByType(const pugi::xml_document& layout)
{
    const pugi::xml_node root = layout.document_element();
    const pugi::xml_attribute type = root.attribute("_type");
    if (!type || !root.attribute("_name"))
        return nullptr;
    for (const DefaultType& row : kDefaultTypes) {
        // The whole name must match, case included, so "SG_WINDOW_TITLE_TOP" is not taken by the
        // "SG_WINDOW_TITLE" row.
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
    // Built from the table on the first call and then kept, so a new row appears here without
    // further work and the returned reference stays valid.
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
