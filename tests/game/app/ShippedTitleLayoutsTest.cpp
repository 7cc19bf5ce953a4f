// The main menu's layouts as shipped: listed in the window list, read from the staged resources
// through the window-creator registry and the game's window factory into a real window
// manager, localised by the shipped string table, with their pictures loaded by the renderer
// (on a recording device). A broken layout, a missing picture or a text left as its key fails
// here.

#include "app/Globals.h"
#include "app/LoadingScreen.h"
#include "app/PlayerSolitaire.h"
#include "core/Input.h"
#include "core/Player.h"
#include "presentation/Font.h"
#include "presentation/FontManager.h"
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
    void ExpectTreeDrawable(const std::string& where, ZOR::ZC_GUI_OBJECT& root)
    {
        Walk(root, [&](ZOR::ZC_GUI_OBJECT& widget) {
            SCOPED_TRACE(where + " widget " + std::to_string(widget.GetId()));
            ExpectLocalisedAndDrawable(widget);
            if (auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(&widget)) {
                EXPECT_FALSE(label->GetText().empty());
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
        ExpectTreeDrawable(c.name, window->GetTree().GetRoot());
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
        ExpectTreeDrawable("help page", item->GetTree()->GetRoot());
        Walk(item->GetTree()->GetRoot(), [&](ZOR::ZC_GUI_OBJECT& widget) {
            if (auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(&widget))
                all += label->GetText() + L"\n";
        });
    }
    // What the game's own texts and trophies name: how a pack opens, what a strike is, the goal
    // cards, the multiplier and the bonus bar.
    for (const wchar_t* word : {L"open card", L"same rank", L"stock", L"reserve slot", L"Joker", L"Shuffle", L"Undo",
                                L"multiplier", L"goal card", L"bonus bar", L"target", L"pack opens", L"strike",
                                L"New pass", L"End level"})
        EXPECT_NE(all.find(word), std::wstring::npos) << ZOR::WideToUtf8(word);
}

// The loading screen as shipped shows the generated spinner turning while the game loads.
TEST_F(ShippedTitleLayoutsTest, TheLoadingScreenTurnsItsSpinnerWhileTheGameLoads)
{
    pugi::xml_document* layout = repository->AcquireXml(gcLoadingScreen::kLayoutFile);
    ASSERT_NE(layout, nullptr);
    gcLoadingScreen screen([](void*) { return 1; }, layout->document_element());
    repository->ReleaseObject(layout);
    screen.LoadPictures();
    ZOR::ZS_TEXTURE* spinner = repository->AcquireTexture("loading_spinner.png");
    ASSERT_NE(spinner, nullptr);
    const auto spinnerTexels = [&] {
        device->calls.clear();
        renderer->RedrawNextFrame(); // reaches the device even when like the last
        EXPECT_EQ(renderer->BeginFrame(), 1);
        screen.Draw();
        renderer->EndFrame();
        std::set<float> lefts;
        std::uint32_t bound = 0;
        for (const auto& call : device->calls)
        {
            if (call.kind == ZOR::testing::CallKind::BindTexture)
                bound = call.value;
            else if (call.kind == ZOR::testing::CallKind::DrawIndexed && bound == spinner->texture)
                for (const auto& vertex : call.vertices)
                    lefts.insert(vertex.u);
        }
        return lefts;
    };
    std::set<std::set<float>> frames;
    screen.Start(); // the load (here one that has nothing to do) and the animation
    gcLoadingScreen::ArmFirstUpdateSkip();
    screen.Update(0.1f);
    for (int i = 0; i < 12; ++i)
    {
        const std::set<float> drawn = spinnerTexels();
        EXPECT_FALSE(drawn.empty()) << "the spinner is not drawn";
        frames.insert(drawn);
        screen.Update(0.1f);
    }
    EXPECT_GT(frames.size(), 2u) << "the spinner does not turn";
    repository->ReleaseTexture(spinner);
    screen.ReleasePictures();
}

// A name as long as the name box takes (15 characters), all of the widest letter the greeting's
// font has, stays on the banner's band: the band lies between the ribbon's tails, 40 pixels in
// from each end of the picture, and the text keeps 6 more inside the band's gold line.
TEST_F(ShippedTitleLayoutsTest, AGreetingOfFifteenOfTheWidestLettersStaysOnTheBannerAboveTheChangePlayerLine)
{
    pugi::xml_document* fontList = repository->AcquireXml("data/share/font fonts.xml");
    ASSERT_NE(fontList, nullptr);
    ASSERT_TRUE(gcGlobals::Get().GetFontManager()->Load(fontList->child("fonts")));
    repository->ReleaseObject(fontList);
    pugi::xml_document* layout = repository->AcquireXml("data/share/main/windows title_top.xml");
    ASSERT_NE(layout, nullptr);
    const std::string bigFont = layout->document_element().child("settings").attribute("font_big").value();
    repository->ReleaseObject(layout);
    const ZOR::ZCFont* font = gcGlobals::Get().GetFontManager()->Find(bigFont);
    ASSERT_NE(font, nullptr) << bigFont;

    // The letters of the fonts: Latin, its accented forms and Cyrillic.
    const auto isLetter = [](std::uint32_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7) ||
               (c >= 0x400 && c <= 0x45F) || c == 0x490 || c == 0x491;
    };
    wchar_t widest = L'W';
    for (std::uint32_t c = 0x20; c < 0x500; ++c)
        if (const ZOR::ZS_GLYPH* glyph = font->FindGlyph(c); glyph != nullptr && isLetter(c) &&
                                                              glyph->xadvance > font->FindGlyph(widest)->xadvance)
            widest = static_cast<wchar_t>(c);

    auto owned = std::make_unique<gPlayer_Solitaire>();
    gPlayer_Solitaire* profile = owned.get();
    profile->SetName(std::wstring(15, widest));
    ASSERT_TRUE(gcGlobals::Get().GetPlayerList()->AddPlayer(std::move(owned)));
    gcGlobals::Get().SetCurrentPlayer(profile);
    auto* top = Load<SG_WINDOW_TITLE_TOP>("title_top");
    ASSERT_NE(top, nullptr);
    top->Refresh();
    ASSERT_NE(top->GetGreeting().find(std::wstring(15, widest)), std::wstring::npos);
    auto* banner = dynamic_cast<ZOR::ZC_GUI_IMAGE*>(top->GetTree().FindById(SG_WINDOW_TITLE_TOP::kAnchorId));
    ASSERT_NE(banner, nullptr);
    EXPECT_LE(static_cast<float>(font->MeasureLine(top->GetGreeting())), banner->GetWidth() - 2.0f * 46.0f)
        << "widest letter " << static_cast<std::uint32_t>(widest);

    // The greeting lights up while the cursor is on the change-player line below the banner,
    // from the top of its text to the bottom, and not over the banner.
    auto* title = Load<SG_WINDOW_TITLE>("title");
    ASSERT_NE(title, nullptr);
    auto* link = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(title->GetTree().FindById(16));
    ASSERT_NE(link, nullptr);
    // Where the line lies once the title has moved in: its place in the layout, from the
    // screen's centre (the banner's window stands there already).
    const ZOR::ZS_VECTOR3f at = link->GetTransform().position;
    const ZOR::ZS_VECTOR3f centre = top->GetWindowTransform().GetWorld().position;
    const int half = static_cast<int>(link->GetFont().GetLineHeight() / 2);
    const int x = static_cast<int>(centre.x + at.x);
    const int y = static_cast<int>(centre.y + at.y);
    ZOR::ZCInput input;
    ZOR::ZCInput* const previous = ZOR::gInput;
    ZOR::gInput = &input;
    for (const auto& [dy, lit] : {std::pair{0, true}, std::pair{2 - half, true}, std::pair{half - 2, true},
                                  std::pair{-half - 8, false}, std::pair{half + 8, false}})
    {
        input.HandleMouseMove({x, y + dy});
        top->OnMouseMove();
        EXPECT_EQ(top->GetCurrentColor().ToARGB(), lit ? top->GetHighlightColor().ToARGB() : top->GetTextColor().ToARGB())
            << "cursor " << dy << " from the line's middle";
    }
    ZOR::gInput = previous;
    gcGlobals::Get().SetCurrentPlayer(nullptr);
}

TEST_F(ShippedTitleLayoutsTest, TheGreetingFormatsTakeTheName)
{
    const ZOR::ZCStringTable& strings = *gcGlobals::Get().GetStringTable();
    EXPECT_NE(std::string(strings.Find("label_hello_player_with_name")).find("%s"), std::string::npos);
    EXPECT_EQ(std::string(strings.Find("label_hello_player")).find('%'), std::string::npos);
    EXPECT_NE(std::string(strings.Find("label_change_player")), "label_change_player");
}

} // namespace
