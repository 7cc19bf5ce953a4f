// The main menu's layouts as shipped: listed in the window list, read from the staged resources
// through the window-creator registry and the game's window factory into a real window
// manager, localised by the shipped string table, with their pictures loaded by the renderer
// (on a recording device). A broken layout, a missing picture or a text left as its key fails
// here.

#include "engine/presentation/RendererTestSupport.h"
#include "app/Globals.h"
#include "app/WindowFactory.h"
#include "app/WindowMenus.h"
#include "app/WindowTitle.h"
#include "core/ResourceRepository.h"
#include "core/StringTable.h"
#include "core/TextUtf8.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiLineBox.h"
#include "presentation/Pages.h"
#include "presentation/Presentation.h"
#include "presentation/Quad.h"
#include "presentation/Renderer.h"
#include "presentation/StandardDialogs.h"
#include "presentation/TextureLoaders.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

namespace
{

namespace fs = std::filesystem;

class ShippedTitleLayoutsTest : public ZOR::testing::RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        user = fs::temp_directory_path() /
                  ("zor_title_layouts_user_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(user);
        gcGlobals::Get().SetUserFolder(user.string());
        repository = std::make_unique<ZOR::ZCResourceRepository>(std::string(ZOR_RESOURCES_DIR) + "/");
        repository->SetLoaders(&loaders);
        for (const char* folder : {"", "data", "data/share/main/other", "data/share/image/gui", "data/share/image/title"})
            ASSERT_EQ(repository->AddGroup(folder), 1) << folder;
        ZOR::SetPresentationRepository(repository.get());
        gcGlobals& g = gcGlobals::Get();
        ASSERT_TRUE(g.InitGame(gcGlobals::kSettingsFile, *repository));
        ASSERT_TRUE(g.LoadResourceList(gcGlobals::kResourceListFile));
        pugi::xml_document* strings = repository->AcquireXml("strings.xml");
        ASSERT_NE(strings, nullptr);
        g.GetStringTable()->Load(*strings);
        repository->Release("strings.xml");
        RegisterGameWindowCreators();
        manager = std::make_unique<ZOR::ZCWindowManager>(&CreateWindowByType, g.GetStringTable());
    }

    void TearDown() override
    {
        manager.reset();
        gcGlobals::Get().ShutdownGame();
        gcGlobals::Get().RemoveExtraFolders();
        ZOR::SetPresentationRepository(nullptr);
        repository.reset();
        gcGlobals::Get().SetUserFolder({});
        std::error_code error;
        fs::remove_all(user, error);
    }

    static void Walk(ZOR::ZC_GUI_OBJECT& widget, const std::function<void(ZOR::ZC_GUI_OBJECT&)>& visit)
    {
        visit(widget);
        for (ZOR::ZC_GUI_OBJECT* child : widget.GetChildren())
            Walk(*child, visit);
    }

    // Each label shows a text of the string table (not its key); each button and picture has
    // its texture.
    static void ExpectLocalisedAndDrawable(const std::string& where, ZOR::ZC_GUI_OBJECT& root)
    {
        const ZOR::ZCStringTable& strings = *gcGlobals::Get().GetStringTable();
        Walk(root, [&](ZOR::ZC_GUI_OBJECT& widget) {
            SCOPED_TRACE(where + " widget " + std::to_string(widget.GetId()));
            if (auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(&widget))
            {
                const std::string text = ZOR::WideToUtf8(label->GetText());
                EXPECT_FALSE(text.empty());
                EXPECT_EQ(text.find('_'), std::string::npos) << "a key left unlocalised: " << text;
                EXPECT_EQ(std::string(strings.Find(text.c_str())), text);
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

    fs::path user;
    ZOR::ZCTextureResourceLoaders loaders;
    std::unique_ptr<ZOR::ZCResourceRepository> repository;
    std::unique_ptr<ZOR::ZCWindowManager> manager;
};

TEST_F(ShippedTitleLayoutsTest, TheWindowListNamesEachLayoutAndEachLoadsAsItsClass)
{
    pugi::xml_document* scenes = repository->AcquireXml(gcGlobals::Get().GetConfig().GetString("scenes"));
    ASSERT_NE(scenes, nullptr);
    std::set<std::string> listed;
    for (const pugi::xml_node& entry : scenes->document_element().children("window"))
        listed.insert(entry.attribute("file").value());
    repository->ReleaseObject(scenes);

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
        const std::string resource = std::string("data/share/main/windows ") + c.name + ".xml";
        EXPECT_EQ(listed.count(resource), 1u);
        ZOR::ZCWindow* window = manager->LoadWindow(resource);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(typeid(*window), c.type);
        EXPECT_EQ(window->GetName(), c.name);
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
    EXPECT_NE(name->GetLineBox(), nullptr);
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
