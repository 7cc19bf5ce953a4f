// The game's window types: the registered creators and the default creator, in the library
// as the executable links it.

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

#include "core/Application.h"
#include "presentation/StandardDialogs.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <typeinfo>

namespace {

// Builds a one-element layout from the given attributes. The momentary open and close types are
// added here so that callers pass only what their case is about.
pugi::xml_document Layout(const std::string& attributes)
{
    pugi::xml_document document;
    const std::string text = "<window " + attributes + " _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"/>";
    // EXPECT is used because ASSERT needs a function that returns void. Attributes that don't
    // parse are reported as a failure, and the document is still returned.
    EXPECT_TRUE(document.load_string(text.c_str()));
    return document;
}

// The table is compared with GetDefaultWindowTypes by index, so a new default type needs a row at
// the same position as in that list.
TEST(WindowFactoryTest, EveryDefaultTypeMakesItsClassLoadedFromTheLayout)
{
    const struct {
        const char* type;
        const std::type_info& made;
    } cases[] = {
        {"SG_WINDOW_TITLE_TOP", typeid(SG_WINDOW_TITLE_TOP)},
        {"SG_WINDOW_TITLE", typeid(SG_WINDOW_TITLE)},
        {"SG_WINDOW_OPTIONS", typeid(SG_WINDOW_OPTIONS)},
        {"SG_WINDOW_HELP", typeid(SG_WINDOW_HELP)},
        {"SG_WINDOW_PLAYERS", typeid(SG_WINDOW_PLAYERS)},
        {"G_WINDOW_EDITBOX", typeid(ZOR::ZCWindow_Editbox)},
        {"SG_WINDOW_LEVEL", typeid(SG_WINDOW_LEVEL)},
        {"G_WINDOW_SIMPLE", typeid(ZOR::ZCWindow_Simple)},
        {"SG_WINDOW_CONFIRM_EX", typeid(SG_WINDOW_CONFIRM_EX)},
        {"SG_WINDOW_GAME_MODE", typeid(SG_WINDOW_GAME_MODE)},
        {"SG_WINDOW_PAUSE", typeid(SG_WINDOW_PAUSE)},
        {"SG_WINDOW_CREDITS", typeid(SG_WINDOW_CREDITS)},
        {"SG_FINISH_PANEL", typeid(SG_FINISH_PANEL)},
        {"SG_WINDOW_LEVEL_SCORE", typeid(SG_WINDOW_LEVEL_SCORE)},
        {"SG_WINDOW_SHOP", typeid(SG_WINDOW_SHOP)},
        {"gcWindow_TrophyGet", typeid(gcWindow_TrophyGet)},
    };
    // Stops the test on a difference in length, since the loop below indexes the list by the
    // table's size.
    ASSERT_EQ(GetDefaultWindowTypes().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].type);
        EXPECT_EQ(GetDefaultWindowTypes()[i], cases[i].type);
        const auto layout = Layout(std::string("_type=\"") + cases[i].type + "\" _name=\"screen\"");
        const auto window = CreateWindowByType(layout);
        ASSERT_NE(window, nullptr);
        // typeid of the dereferenced window gives its dynamic type, so a base class or a further
        // derived class in its place would fail the row.
        EXPECT_EQ(typeid(*window), cases[i].made);
        EXPECT_EQ(window->GetName(), "screen");
        // The name and the show type come from the layout, which shows that the window was loaded
        // and not just constructed.
        EXPECT_EQ(window->GetShowType(), ZOR::SH_MOMENTAL);
    }
}

// Type names must match exactly, including case and a trailing space, and both attributes have to
// be present. A refusal is a null result.
TEST(WindowFactoryTest, DefaultCreatorRefusesIncompleteAndUnknownLayouts)
{
    const char* const refused[] = {
        "_type=\"G_WINDOW_SIMPLE\"",               // no "_name"
        "_name=\"screen\"",                         // no "_type"
        "_type=\"g_window_simple\" _name=\"screen\"", // the names are case-sensitive
        "_type=\"G_WINDOW_SIMPLE \" _name=\"screen\"",
        "_type=\"\" _name=\"screen\"",
        "_type=\"SG_WINDOW_UNKNOWN\" _name=\"screen\"",
        // Registered types are the registry's, not the default creator's.
        "_type=\"G_WINDOW_CONFIRM\" _name=\"screen\"",
    };
    for (const char* attributes : refused) {
        SCOPED_TRACE(attributes);
        EXPECT_EQ(CreateWindowByType(Layout(attributes)), nullptr);
    }
    // A document without a root element is refused in the same way.
    pugi::xml_document empty;
    EXPECT_EQ(CreateWindowByType(empty), nullptr);
}

// Each type is made twice: straight from the registry by name, and from a layout with the default
// creator as the fallback. Here only the number of types is compared with the list, not their
// order.
TEST(WindowFactoryTest, RegisteredTypesAreMadeByTheRegistry)
{
    // The creators have to be registered before the lookups below can find them.
    RegisterGameWindowCreators();
    const struct {
        const char* type;
        const std::type_info& made;
    } cases[] = {
        {"SG_WINDOW_PACK", typeid(gcWindow_Pack)},
        {"GG_WINDOW_OFFERWALL", typeid(gcWindow_Offerwall)},
        {"SG_WINDOW_TROPHY", typeid(gcWindow_Trophy)},
        {"SG_WINDOW_TROPHY_GET", typeid(gcWindow_TrophyGet)},
        {"G_WINDOW_CONFIRM", typeid(ZOR::ZCWindow_Confirm)},
    };
    ASSERT_EQ(GetRegisteredGameWindowTypes().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto made = ZOR::CreateRegisteredWindow(c.type);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(typeid(*made), c.made);
        // Through the manager's path: the registry first, loaded from the layout.
        const auto loaded =
            ZOR::CreateWindowFromXml(Layout(std::string("_type=\"") + c.type + "\" _name=\"ask\""), &CreateWindowByType);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(typeid(*loaded), c.made);
        EXPECT_EQ(loaded->GetName(), "ask");
    }
    EXPECT_EQ(ZOR::CreateRegisteredWindow("SG_WINDOW_UNKNOWN"), nullptr);
    // A name known neither to the registry nor to the default creator ends in null.
    EXPECT_EQ(ZOR::CreateWindowFromXml(Layout("_type=\"SG_WINDOW_UNKNOWN\" _name=\"x\""), &CreateWindowByType),
              nullptr);
    // Default types still reach the default creator.
    const auto simple = ZOR::CreateWindowFromXml(Layout("_type=\"G_WINDOW_SIMPLE\" _name=\"s\""), &CreateWindowByType);
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(typeid(*simple), typeid(ZOR::ZCWindow_Simple));
}

TEST(WindowFactoryTest, CreditsCloseOnlyOnTheirCloseButton)
{
    ZOR::ZCWindowManager manager(&CreateWindowByType, nullptr);
    ZOR::ZCWindow* credits = manager.AddWindow(CreateWindowByType(Layout("_type=\"SG_WINDOW_CREDITS\" _name=\"credits\"")));
    ASSERT_NE(credits, nullptr);
    manager.OpenWindow("credits", true);
    // Each update now advances by 0.125, so eight updates add up to 1 and sixteen add up to 2.
    ZOR::gFrameTime = 0.125f;
    for (int i = 0; i < 8; ++i)
        manager.Update();
    ASSERT_NE(manager.FindOpenWindow("credits"), nullptr);

    // Id 2 is not the close button. The window gets the same sixteen updates as after the real
    // close below, so a slow close would not go unnoticed.
    credits->OnGuiClick(2);
    for (int i = 0; i < 16; ++i)
        manager.Update();
    EXPECT_NE(manager.FindOpenWindow("credits"), nullptr);

    credits->OnGuiClick(SG_WINDOW_CREDITS::kCloseId);
    for (int i = 0; i < 16; ++i)
        manager.Update();
    EXPECT_EQ(manager.FindOpenWindow("credits"), nullptr);

    // A window of no manager ignores the click.
    SG_WINDOW_CREDITS alone;
    // Passes if the call returns, since there is no manager to close the window through.
    alone.OnGuiClick(SG_WINDOW_CREDITS::kCloseId);
}

} // namespace
