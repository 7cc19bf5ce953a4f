// The main menu: where each title button leads with and without a current profile, the name
// question and its validation, the exit question, and the greeting strip.

#include "MenuTestSupport.h"

#include "app/WindowOptions.h"
#include "app/WindowShop.h"
#include "app/WindowTitle.h"
#include "presentation/FontManager.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiLineBox.h"
#include "presentation/StandardDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using apptest::AddProfile;
using apptest::LoadStrings;
using apptest::Row;
using menutest::MenuFixture;

// Drives the main menu by calling the windows' own handlers and then comparing the sorted names of
// the open windows with the expected set. The fixture registers small layouts for the title, its
// top strip, the name question, the exit question and the screens the buttons lead to. A test
// opens the title, clicks a widget id, lets the windows settle and reads the result; the name
// question is answered through Answer. The current profile, the player list and the application's
// running flag are shared state, so tests that loop over cases reset what an earlier round
// changed.
constexpr const char* kTitleLayout = R"(<WINDOW _type="SG_WINDOW_TITLE" _name="title" _typeOpen="SH_MOMENTAL"
    _typeClose="SH_MOMENTAL"/>)";
constexpr const char* kTopLayout = R"(<WINDOW _type="SG_WINDOW_TITLE_TOP" _name="title_top" _typeOpen="SH_MOMENTAL"
    _typeClose="SH_MOMENTAL"><settings text_color="ff102030" text_color_highlight="ffa0b0c0" font_big="big"
    font_med="med" shift_x="3" shift_y="-4"/></WINDOW>)";
constexpr const char* kExitLayout = R"(<WINDOW _type="G_WINDOW_CONFIRM" _name="title_exit" _typeOpen="SH_MOMENTAL"
    _typeClose="SH_MOMENTAL"/>)";
// The ids matter to the tests: line box 2 holds the typed name, button 3 is OK and button 4 is
// cancel. The two settings colours are what the validation test reads back, green for a name that
// can be used and red for one that is refused.
constexpr const char* kNameLayout = R"(<WINDOW _type="G_WINDOW_EDITBOX" _name="player_enter_name"
    _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"><GUI>
    <LINEBOX ID="2" TEXTURE="strip.png" FONT="font.xml" FONT_TEXTURE="font.png"/>
    <BUTTON5 ID="3" TEXTURE="strip.png"/><BUTTON5 ID="4" TEXTURE="strip.png"/></GUI>
    <settings text_color="ff00ff00" text_color_error="ffff0000"/></WINDOW>)";

class TitleScreensTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        title = Add<SG_WINDOW_TITLE>(kTitleLayout);
        top = Add<SG_WINDOW_TITLE_TOP>(kTopLayout);
        AddPlain("title_logo");
        Add(kExitLayout);
        nameBox = Add<ZOR::ZCWindow_Editbox>(kNameLayout);
        for (const char* screen : {"window_background", "mode_select", "trophy", "help", "player_list"})
            AddPlain(screen);
        options = Add<SG_WINDOW_OPTIONS>(R"(<WINDOW _type="SG_WINDOW_OPTIONS" _name="options" _typeOpen="SH_MOMENTAL"
            _typeClose="SH_MOMENTAL"/>)");
        shop = Add<SG_WINDOW_SHOP>(R"(<WINDOW _type="SG_WINDOW_SHOP" _name="shop" _typeOpen="SH_MOMENTAL"
            _typeClose="SH_MOMENTAL"/>)");
    }

    void OpenTitle()
    {
        // Opening the title alone is enough: it brings its logo and top strip along, so tests list
        // all three names without opening them.
        windows->OpenWindow("title");
        Settle();
        ASSERT_TRUE(IsOpen("title"));
    }

    std::vector<std::string> OpenNames() const
    {
        std::vector<std::string> names;
        for (const ZOR::ZCWindow* window : windows->GetOpenWindows())
            names.push_back(window->GetName());
        // Sorted because the manager's order depends on how the windows were opened; the expected
        // lists in the tests must therefore be written in alphabetical order.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Types the name into the question and presses OK or cancel on it.
    void Answer(const std::wstring& name, bool ok)
    {
        // A missing line box must stop here, since the next line goes through the pointer.
        ASSERT_NE(nameBox->GetLineBox(), nullptr);
        nameBox->GetLineBox()->SetText(name);
        nameBox->OnGuiClick(ok ? 3 : 4);
        Settle();
    }

    SG_WINDOW_TITLE* title = nullptr;
    SG_WINDOW_TITLE_TOP* top = nullptr;
    SG_WINDOW_OPTIONS* options = nullptr;
    SG_WINDOW_SHOP* shop = nullptr;
    ZOR::ZCWindow_Editbox* nameBox = nullptr;
};

TEST_F(TitleScreensTest, TheTitleOpensAndClosesItsCompanions)
{
    OpenTitle();
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"title", "title_logo", "title_top"}));
    windows->CloseWindow("title");
    Settle();
    // Only the title was closed by name, so an empty list shows that it took the logo and the
    // strip with it.
    EXPECT_TRUE(OpenNames().empty());
}

TEST_F(TitleScreensTest, EachButtonWithAProfileLeadsToItsScreen)
{
    const struct
    {
        std::int32_t id;
        std::vector<std::string> open;
    } cases[] = {
        {SG_WINDOW_TITLE::kPlayId, {"mode_select"}},
        {SG_WINDOW_TITLE::kOptionsId, {"options"}},
        {SG_WINDOW_TITLE::kTrophiesId, {"trophy"}},
        // Help opens over the title, which stays.
        {SG_WINDOW_TITLE::kHelpId, {"help", "title", "title_logo", "title_top"}},
        {SG_WINDOW_TITLE::kPlayersId, {"player_list"}},
        {SG_WINDOW_TITLE::kShopId, {"shop"}},
        {SG_WINDOW_TITLE::kOfferwallId, {"title", "title_logo", "title_top"}},
        {42, {"title", "title_logo", "title_top"}},
    };
    // The second argument makes the profile the current one, which lets play, options and shop go
    // straight to their screens instead of asking for a name.
    AddProfile(L"Anna", true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Each round starts from no open windows, otherwise the screen opened by the previous
        // button would show up in this round's list.
        CloseEverything();
        OpenTitle();
        title->OnGuiClick(c.id);
        Settle();
        EXPECT_EQ(OpenNames(), c.open);
        // None of these ids may end the program, not even 42, which belongs to no button and must
        // change nothing.
        EXPECT_TRUE(ZOR::ZCApplication::GetInstance().IsRunning());
    }
}

TEST_F(TitleScreensTest, WithoutAProfilePlayOptionsAndShopAskForANameFirst)
{
    const struct
    {
        std::int32_t id;
        std::vector<std::string> open;
    } cases[] = {
        // Play keeps the title behind the question; options and shop have closed it.
        {SG_WINDOW_TITLE::kPlayId, {"player_enter_name", "title", "title_logo", "title_top"}},
        {SG_WINDOW_TITLE::kOptionsId, {"player_enter_name"}},
        {SG_WINDOW_TITLE::kShopId, {"player_enter_name"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        CloseEverything();
        OpenTitle();
        title->OnGuiClick(c.id);
        Settle();
        EXPECT_EQ(OpenNames(), c.open);
    }
}

TEST_F(TitleScreensTest, TheNameQuestionRefusesANameInUse)
{
    // The profile is listed but not made current. Play therefore still asks for a name, while
    // "Anna" already counts as taken.
    AddProfile(L"Anna", false);
    OpenTitle();
    title->OnGuiClick(SG_WINDOW_TITLE::kPlayId);
    Settle();
    ASSERT_TRUE(IsOpen("player_enter_name"));
    const struct
    {
        // The comparison is case-sensitive: "Anna" is refused, but "anna" is accepted beside it.
        const wchar_t* name;
        std::uint32_t colour;
    } cases[] = {{L"Anna", 0xFFFF0000u}, {L"Bea", 0xFF00FF00u}, {L"anna", 0xFF00FF00u}};
    for (const auto& c : cases)
    {
        nameBox->GetLineBox()->SetText(c.name);
        // The text was set from outside the window, so an input event follows to let the window
        // judge the new name before its colour and button are read.
        nameBox->OnMouseUp(1);
        EXPECT_EQ(nameBox->GetTextColor(), c.colour) << c.name;
        auto* ok = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(nameBox->GetTree().FindById(3));
        ASSERT_NE(ok, nullptr);
        // The OK button must be disabled exactly when the error colour shows; "Bea", coming after
        // the refused "Anna", also proves that the button is enabled again.
        EXPECT_EQ(ok->GetState() == ZOR::ZC_GUI_BUTTON5::kDisabled, c.colour == 0xFFFF0000u) << c.name;
    }
}

TEST_F(TitleScreensTest, CancellingTheNameFromPlayLeavesTheTitleOpen)
{
    OpenTitle();
    title->OnGuiClick(SG_WINDOW_TITLE::kPlayId);
    Settle();
    Answer(L"Bea", false);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"title", "title_logo", "title_top"}));
    EXPECT_EQ(gcGlobals::Get().GetCurrentPlayer(), nullptr);
}

TEST_F(TitleScreensTest, CancellingTheNameFromOptionsOrShopBringsTheTitleBack)
{
    // These two buttons close the title before the question appears, unlike play, so cancelling
    // has to open it again rather than just uncover it.
    for (const std::int32_t id : {SG_WINDOW_TITLE::kOptionsId, SG_WINDOW_TITLE::kShopId})
    {
        SCOPED_TRACE(id);
        CloseEverything();
        OpenTitle();
        title->OnGuiClick(id);
        Settle();
        ASSERT_FALSE(IsOpen("title"));
        Answer(L"Bea", false);
        // The background is in this list but not in the one for play: it comes with the title
        // being opened again, and there the title was never closed.
        EXPECT_EQ(OpenNames(), (std::vector<std::string>{"title", "title_logo", "title_top", "window_background"}));
        EXPECT_EQ(gcGlobals::Get().GetPlayerList()->GetPlayerCount(), 0);
    }
}

TEST_F(TitleScreensTest, ANewNameBecomesTheCurrentSavedProfileAndLeadsOn)
{
    const struct
    {
        std::int32_t id;
        std::vector<std::string> open;
    } cases[] = {
        {SG_WINDOW_TITLE::kPlayId, {"mode_select"}},
        {SG_WINDOW_TITLE::kOptionsId, {"options"}},
        {SG_WINDOW_TITLE::kShopId, {"shop"}},
    };
    int made = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        CloseEverything();
        // The round before left its new profile current; without this reset the button would lead
        // straight to its screen and no name would be asked.
        gcGlobals::Get().SetCurrentPlayer(nullptr);
        OpenTitle();
        title->OnGuiClick(c.id);
        Settle();
        // Each round needs a fresh name, because one already in the list is refused. The counter
        // gives Bea1, Bea2 and Bea3, which is why the list holds 3 profiles at the end.
        const std::wstring name = L"Bea" + std::to_wstring(++made);
        Answer(name, true);
        EXPECT_EQ(OpenNames(), c.open);
        const gPlayer_Solitaire* current = gcGlobals::Get().GetCurrentPlayer();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->GetName(), name);
        EXPECT_TRUE(std::filesystem::exists(user / "Maker" / "Menu" / "players.save"));
    }
    EXPECT_EQ(gcGlobals::Get().GetPlayerList()->GetPlayerCount(), 3);
}

TEST_F(TitleScreensTest, ClosingTheOptionsOrTheShopReturnsToTheTitleOnce)
{
    AddProfile(L"Anna", true);
    for (const std::int32_t id : {SG_WINDOW_TITLE::kOptionsId, SG_WINDOW_TITLE::kShopId})
    {
        SCOPED_TRACE(id);
        CloseEverything();
        OpenTitle();
        title->OnGuiClick(id);
        Settle();
        // The window name belonging to the button, used both to check what opened and to close it
        // again.
        const std::string screen = id == SG_WINDOW_TITLE::kOptionsId ? "options" : "shop";
        ASSERT_EQ(OpenNames(), std::vector<std::string>{screen});
        windows->CloseWindow(screen);
        Settle();
        EXPECT_EQ(OpenNames(), (std::vector<std::string>{"title", "title_logo", "title_top", "window_background"}));
        // The callback was used up: the next closing, from elsewhere, does not bring the title.
        CloseEverything();
        windows->OpenWindow(screen);
        Settle();
        windows->CloseWindow(screen);
        Settle();
        EXPECT_TRUE(OpenNames().empty());
    }
}

TEST_F(TitleScreensTest, AProfileThatCannotBeMadeLeavesTheMenuAsItWas)
{
    // Without a game controller no profile can be made.
    game.reset();
    OpenTitle();
    title->OnGuiClick(SG_WINDOW_TITLE::kPlayId);
    Settle();
    Answer(L"Bea", true);
    // OK still closes the question although no profile came of it, and play does not lead on to
    // the mode selection.
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"title", "title_logo", "title_top"}));
    EXPECT_EQ(gcGlobals::Get().GetPlayerList()->GetPlayerCount(), 0);
}

TEST_F(TitleScreensTest, MissingScreensKeepTheTitleOpen)
{
    // This manager knows no window but the title added below, so whatever screen a button asks for
    // cannot be found.
    ZOR::ZCWindowManager bare(&CreateWindowByType, nullptr);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(kTitleLayout));
    auto* lonely = dynamic_cast<SG_WINDOW_TITLE*>(bare.AddWindow(CreateWindowByType(document)));
    ASSERT_NE(lonely, nullptr);
    // With a current profile the buttons try to reach their screens directly instead of stopping
    // at the name question.
    AddProfile(L"Anna", true);
    for (std::int32_t id = 1; id <= 8; ++id)
    {
        SCOPED_TRACE(id);
        bare.OpenWindow("title");
        lonely->OnGuiClick(id);
        // A few ticks give a wrongly started close the time to finish before the title is checked.
        Tick(bare, 3);
        EXPECT_TRUE(bare.FindOpenWindow("title") != nullptr && lonely->IsOpen());
    }
}

TEST_F(TitleScreensTest, OnlyYesInTheExitQuestionEndsTheProgram)
{
    // The exit buttons of the title and of its top strip must lead to the same question, so the
    // yes and no answers are tried from both.
    const struct
    {
        bool fromTop;
        std::int32_t answer;
        bool running;
    } cases[] = {
        {false, ZOR::ZCWindow_Confirm::kYesId, false}, {false, ZOR::ZCWindow_Confirm::kNoId, true},
        {false, ZOR::ZCWindow_Confirm::kCloseId, true}, {true, ZOR::ZCWindow_Confirm::kYesId, false},
        {true, ZOR::ZCWindow_Confirm::kNoId, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.fromTop) + " " + std::to_string(c.answer));
        // The application object is shared by all rounds, and a yes in an earlier round left it
        // stopped.
        ZOR::ZCApplication::GetInstance().SetRunning(true);
        CloseEverything();
        OpenTitle();
        if (c.fromTop)
            top->OnGuiClick(SG_WINDOW_TITLE_TOP::kExitId);
        else
            title->OnGuiClick(SG_WINDOW_TITLE::kExitId);
        Settle();
        auto* question = dynamic_cast<ZOR::ZCWindow_Confirm*>(windows->FindOpenWindow("title_exit"));
        ASSERT_NE(question, nullptr);
        question->OnGuiClick(c.answer);
        Settle();
        EXPECT_EQ(ZOR::ZCApplication::GetInstance().IsRunning(), c.running);
        EXPECT_FALSE(IsOpen("title_exit"));
        // The title stays open whatever the answer; even yes only clears the running flag.
        EXPECT_TRUE(IsOpen("title"));
    }
}

TEST_F(TitleScreensTest, TheHelpFromTheTitleDoesNotReopenTheOptions)
{
    // The options screen leaves a callback on the help window that brings the options back.
    ZOR::ZCWindow* help = windows->FindWindow("help");
    ASSERT_NE(help, nullptr);
    // Plants the callback by hand. If the title left it in place when opening the help, closing
    // the help would open the options over the title.
    help->SetCallback(ZOR::ZCWindow::kHidden, windows,
                      [](void* manager) { static_cast<ZOR::ZCWindowManager*>(manager)->OpenWindow("options"); });
    AddProfile(L"Anna", true);
    OpenTitle();
    title->OnGuiClick(SG_WINDOW_TITLE::kHelpId);
    Settle();
    windows->CloseWindow("help");
    Settle();
    EXPECT_FALSE(IsOpen("options"));
    EXPECT_TRUE(IsOpen("title"));
}

TEST_F(TitleScreensTest, TheGreetingNamesTheCurrentProfile)
{
    LoadStrings(Row("label_hello_player", "Hello!") + Row("label_hello_player_with_name", "Hello, %s!"));
    // The strip is refreshed by hand after each change of texts or profile, so that it builds its
    // greeting anew.
    top->Refresh();
    EXPECT_EQ(top->GetGreeting(), L"Hello!");
    EXPECT_TRUE(top->GetPlayerName().empty());

    AddProfile(L"Anna", true);
    top->Refresh();
    EXPECT_EQ(top->GetGreeting(), L"Hello, Anna!");
    EXPECT_EQ(top->GetPlayerName(), L"Anna");

    // Going back to no profile must bring back the plain greeting and not keep the last name.
    gcGlobals::Get().SetCurrentPlayer(nullptr);
    top->Refresh();
    EXPECT_EQ(top->GetGreeting(), L"Hello!");
}

TEST_F(TitleScreensTest, TheGreetingLightsUpWhileTheCursorIsOnTheLineBelowIt)
{
    // Both fonts 10 pixels high, 8 per letter: "change" is 48 wide. The anchor sits at the
    // screen's centre, so the line below spans x 488..536 and y 392..402, edges outside.
    LoadStrings(Row("label_change_player", "change"));
    pugi::xml_document fonts;
    ASSERT_TRUE(fonts.load_string(R"(<fonts><font name="big" texture="font.png" xml="font.xml"/>
        <font name="med" texture="font.png" xml="font.xml"/></fonts>)"));
    gcGlobals::Get().GetFontManager()->Load(fonts.document_element());
    // A strip of its own is needed here: the one from SetUp was made before the fonts were loaded,
    // and its layout moves the text by a shift, which would upset the coordinates.
    auto* strip = Add<SG_WINDOW_TITLE_TOP>(R"(<WINDOW _type="SG_WINDOW_TITLE_TOP" _name="greeting"
        _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"><GUI><IMAGE ID="1" TEXTURE="strip.png"/></GUI>
        <settings text_color="ff102030" text_color_highlight="ffa0b0c0" font_big="big" font_med="med"/></WINDOW>)");
    windows->OpenWindow("greeting");
    Settle();
    // The text is centred on x 512, so 512 - 24 = 488 and 512 + 24 = 536. The cases sit on both
    // sides of each edge: 488 and 536 are dark while 489 and 535 light up, and likewise 392 and
    // 402 are dark while 393 and 401 light up.
    const struct
    {
        int x;
        int y;
        bool lit;
    } cases[] = {
        {512, 397, true},  {489, 397, true},  {488, 397, false}, {535, 401, true},  {536, 397, false},
        {512, 393, true},  {512, 392, false}, {512, 402, false}, {512, 384, false}, {100, 100, false},
    };
    for (const auto& c : cases)
    {
        input.MoveTo(c.x, c.y);
        strip->OnMouseMove();
        EXPECT_EQ(strip->GetCurrentColor().ToARGB(), c.lit ? 0xFFA0B0C0u : 0xFF102030u) << c.x << "," << c.y;
    }
    input.MoveTo(512, 397);
    strip->OnMouseMove();
    // The cursor is still on the line here, so only the deactivation can have put the normal
    // colour back.
    strip->OnDeactivate();
    EXPECT_EQ(strip->GetCurrentColor().ToARGB(), 0xFF102030u);
}

TEST_F(TitleScreensTest, WithoutItsFontsTheGreetingStripNeverLightsUp)
{
    windows->OpenWindow("title_top");
    Settle();
    // The same point lights up the strip of the previous test, which has its fonts.
    input.MoveTo(512, 397);
    top->OnMouseMove();
    EXPECT_EQ(top->GetCurrentColor().ToARGB(), 0xFF102030u);
    // Drawing must also get through without fonts; the call itself is the check.
    top->Draw();
}

} // namespace
