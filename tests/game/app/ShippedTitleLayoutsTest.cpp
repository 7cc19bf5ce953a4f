// The main menu's layouts as shipped: listed in the window list, read from the staged resources
// through the window-creator registry and the game's window factory into a real window
// manager, localised by the shipped string table, with their pictures loaded by the renderer
// (on a recording device). A broken layout, a missing picture or a text left as its key fails
// here.

#include "app/Globals.h"
#include "app/WindowFactory.h"
#include "app/WindowMenus.h"
#include "app/WindowPlayers.h"
#include "app/WindowTitle.h"
#include "core/StringTable.h"
#include "core/TextUtf8.h"
#include "game/app/ShippedGameFixture.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiLineBox.h"
#include "presentation/Pages.h"
#include "presentation/Quad.h"
#include "presentation/Renderer.h"
#include "presentation/StandardDialogs.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>

namespace
{

class ShippedTitleLayoutsTest : public shippedtest::ShippedLayoutsFixture
{
protected:
    ShippedTitleLayoutsTest() : ShippedLayoutsFixture("zor_title_layouts_user_") {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShippedLayoutsFixture::SetUp());
        RegisterGameWindowCreators();
        manager =
            std::make_unique<ZOR::ZCWindowManager>(&CreateWindowByType, gcGlobals::Get().GetStringTable());
    }

    void TearDown() override
    {
        manager.reset();
        ShippedLayoutsFixture::TearDown();
    }

    // Each label shows a text of the string table (not its key); each button and picture has
    // its texture.
    static void ExpectLocalisedAndDrawable(const std::string& where, ZOR::ZC_GUI_OBJECT& root)
    {
        Walk(root, [&](ZOR::ZC_GUI_OBJECT& widget) {
            SCOPED_TRACE(where + " widget " + std::to_string(widget.GetId()));
            if (auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(&widget))
            {
                EXPECT_FALSE(label->GetText().empty());
                ExpectLocalised(*label);
            }
            if (auto* button = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(&widget))
            {
                ASSERT_NE(button->GetQuad(), nullptr);
                EXPECT_NE(button->GetQuad()->texture, ZOR::ZCRenderer::Get()->GetDefaultTexture());
            }
            if (auto* image = dynamic_cast<ZOR::ZC_GUI_IMAGE*>(&widget))
            {
                EXPECT_GT(image->GetWidth(), 1.0f);
                EXPECT_NE(image->GetTexture(), ZOR::ZCRenderer::Get()->GetDefaultTexture());
            }
        });
    }

    template <class Window>
    Window* Load(const char* name)
    {
        auto* window =
            dynamic_cast<Window*>(manager->LoadWindow(std::string("data/share/main/windows ") + name + ".xml"));
        EXPECT_NE(window, nullptr) << name;
        if (window != nullptr)
            window->LoadResources();
        return window;
    }

    std::unique_ptr<ZOR::ZCWindowManager> manager;
};

TEST_F(ShippedTitleLayoutsTest, TheWindowListNamesEachLayoutAndEachLoadsAsItsClass)
{
    std::set<std::string> listed;
    ASSERT_NO_FATAL_FAILURE(ReadWindowList(listed));

    const struct
    {
        const char* name;
        const std::type_info& type;
        bool modal;
    } cases[] = {
        {"window_background", typeid(ZOR::ZCWindow_Simple), false},
        {"title", typeid(SG_WINDOW_TITLE), false},
        {"title_top", typeid(SG_WINDOW_TITLE_TOP), false},
        {"title_logo", typeid(ZOR::ZCWindow_Simple), false},
        {"title_exit", typeid(ZOR::ZCWindow_Confirm), true},
        {"player_enter_name", typeid(ZOR::ZCWindow_Editbox), true},
        {"mode_select", typeid(SG_WINDOW_GAME_MODE), false},
        {"mode_select_pack_lock", typeid(ZOR::ZCWindow_Simple), true},
        {"help", typeid(SG_WINDOW_HELP), true},
        {"credits", typeid(SG_WINDOW_CREDITS), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZOR::ZCWindow* window = LoadListed(*manager, listed, c.name, c.type);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->IsModal(), c.modal);
        window->LoadResources();
        ExpectLocalisedAndDrawable(c.name, window->GetTree().GetRoot());
    }
}

TEST_F(ShippedTitleLayoutsTest, EachScreenHasTheWidgetsItsCodeUses)
{
    const struct
    {
        const char* name;
        std::vector<std::int32_t> buttons;
        std::vector<std::int32_t> labels;
    } cases[] = {
        {"title", {1, 2, 3, 4, 5, 6, 7}, {}},
        {"title_top", {SG_WINDOW_TITLE_TOP::kExitId}, {}},
        {"title_exit", {3, 4, 5}, {2}},
        {"player_enter_name", {3, 4}, {5}},
        {"mode_select", {1, 2, 3}, {4, 5}},
        {"mode_select_pack_lock", {1}, {}},
        {"help", {2, 3, 4}, {}},
        {"credits", {SG_WINDOW_CREDITS::kCloseId}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZOR::ZCWindow* window = Load<ZOR::ZCWindow>(c.name);
        ASSERT_NE(window, nullptr);
        for (const std::int32_t id : c.buttons)
            EXPECT_NE(dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(window->GetTree().FindById(id)), nullptr) << id;
        for (const std::int32_t id : c.labels)
            EXPECT_NE(dynamic_cast<ZOR::ZC_GUI_WLABEL*>(window->GetTree().FindById(id)), nullptr) << id;
    }
    auto* name = Load<ZOR::ZCWindow_Editbox>("player_enter_name");
    ASSERT_NE(name, nullptr);
    ZOR::ZC_GUI_LINEBOX* box = name->GetLineBox();
    ASSERT_NE(box, nullptr);
    // The title asks for a name with the layout's limit: the same as the players screen's.
    EXPECT_TRUE(box->SetText(std::wstring(SG_WINDOW_PLAYERS::kMaxNameLength, L'a')));
    EXPECT_FALSE(box->SetText(std::wstring(SG_WINDOW_PLAYERS::kMaxNameLength + 1, L'a')));
    EXPECT_EQ(box->GetAlignment(), ZOR::HS_MID) << "the name is centred, as the layout says";
    auto* top = Load<SG_WINDOW_TITLE_TOP>("title_top");
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->GetTree().FindById(SG_WINDOW_TITLE_TOP::kAnchorId), nullptr);
}

TEST_F(ShippedTitleLayoutsTest, TheScoreFormatsTakeTheTotal)
{
    auto* mode = Load<SG_WINDOW_GAME_MODE>("mode_select");
    ASSERT_NE(mode, nullptr);
    for (const std::int32_t id : {SG_WINDOW_GAME_MODE::kNormalScoreId, SG_WINDOW_GAME_MODE::kHardScoreId})
    {
        auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(mode->GetTree().FindById(id));
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->GetText().find(L"%d"), std::wstring::npos) << id;
    }
}

TEST_F(ShippedTitleLayoutsTest, TheHelpHasLocalisedPagesThatExplainTheRules)
{
    auto* help = Load<SG_WINDOW_HELP>("help");
    ASSERT_NE(help, nullptr);
    ZOR::ZCPages* pages = help->GetPages();
    ASSERT_NE(pages, nullptr);
    EXPECT_GE(pages->GetPageCount(), 2);
    std::wstring all;
    for (const auto& item : pages->GetItems())
    {
        ASSERT_NE(item->GetTree(), nullptr);
        ExpectLocalisedAndDrawable("help page", item->GetTree()->GetRoot());
        Walk(item->GetTree()->GetRoot(), [&](ZOR::ZC_GUI_OBJECT& widget) {
            if (auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(&widget))
                all += label->GetText() + L"\n";
        });
    }
    for (const wchar_t* word : {L"open card", L"same rank", L"stock", L"reserve slot", L"Joker", L"Shuffle", L"Undo",
                                L"multiplier", L"special card"})
        EXPECT_NE(all.find(word), std::wstring::npos) << ZOR::WideToUtf8(word);
}

TEST_F(ShippedTitleLayoutsTest, TheGreetingFormatsTakeTheName)
{
    const ZOR::ZCStringTable& strings = *gcGlobals::Get().GetStringTable();
    EXPECT_NE(std::string(strings.Find("label_hello_player_with_name")).find("%s"), std::string::npos);
    EXPECT_EQ(std::string(strings.Find("label_hello_player")).find('%'), std::string::npos);
    EXPECT_NE(std::string(strings.Find("label_change_player")), "label_change_player");
}

} // namespace
