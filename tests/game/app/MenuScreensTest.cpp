// The game mode screen (difficulty, score totals, the closed hard mode, tutorial steps), the
// help pages and the credits.

#include "MenuTestSupport.h"

#include "app/WindowMenus.h"
#include "play/Tutorial.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiLabel.h"
#include "presentation/Pages.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using apptest::LoadStrings;
using apptest::Row;
using menutest::MenuFixture;

// The formats are pasted into XML attributes unescaped, so they must not contain quotes, "<" or
// "&". Labels 4 and 5 carry the normal and the hard format.
std::string ModeLayout(const std::string& normalFormat = "Normal: %d", const std::string& hardFormat = "Hard: %d")
{
    return R"(<WINDOW _type="SG_WINDOW_GAME_MODE" _name="mode_select" _typeOpen="SH_MOMENTAL"
        _typeClose="SH_MOMENTAL"><GUI>
        <BUTTON5 ID="1" TEXTURE="strip.png"/><BUTTON5 ID="2" TEXTURE="strip.png"/>
        <BUTTON5 ID="3" TEXTURE="strip.png"/>
        <WLABEL ID="4" FONT="font.xml" FONT_TEXTURE="font.png" TEXT=")" +
           normalFormat + R"("/>
        <WLABEL ID="5" FONT="font.xml" FONT_TEXTURE="font.png" TEXT=")" +
           hardFormat + R"("/></GUI></WINDOW>)";
}

// Tests add the screen with AddMode, create a profile where they need one, then show the screen
// with Open. The label and button helpers read through the mode pointer, so AddMode has to come
// before them.
class GameModeTest : public MenuFixture
{
protected:
    // The plain windows stand in for the places the screen leads to, so a test can tell by name
    // which of them a click opened.
    void SetUp() override
    {
        MenuFixture::SetUp();
        AddPlain("packs");
        AddPlain("title");
        AddPlain("window_background");
        // Its one button lies on the centre of the screen.
        AddPlain("mode_select_pack_lock", R"(<BUTTON5 ID="1" TEXTURE="strip.png"/>)");
    }

    SG_WINDOW_GAME_MODE* AddMode(const std::string& layout = ModeLayout())
    {
        mode = Add<SG_WINDOW_GAME_MODE>(layout);
        return mode;
    }

    // Settling after the request lets the showing take effect before a test reads labels or
    // clicks.
    void Open()
    {
        windows->OpenWindow("mode_select");
        Settle();
    }

    std::wstring LabelText(std::int32_t id) const { return apptest::LabelText(mode->GetTree(), id); }

    // The id must exist in the layout, because the found widget is used without a null check.
    bool IsEnabled(std::int32_t id) const { return mode->GetTree().FindById(id)->IsEnabled(); }

    // A profile whose second normal pack is open when asked.
    gPlayer_Solitaire* Profile(bool hardOpen)
    {
        // Hard mode depends on the second pack being open at the easy difficulty, not on any pack
        // opened at the hard one. Opening "two" here is therefore what unlocks the hard button.
        gPlayer_Solitaire* profile = &apptest::AddProfile(L"Anna", true);
        profile->OpenPack("one", gPlayer_Solitaire::kEasy);
        if (hardOpen)
            profile->OpenPack("two", gPlayer_Solitaire::kEasy);
        return profile;
    }

    // Null until AddMode runs.
    SG_WINDOW_GAME_MODE* mode = nullptr;
};

// Each row gives a click, whether hard mode is unlocked, and the difficulty and open windows
// expected afterwards. A closed hard mode keeps the screen and puts the notice over it, and an
// unknown id changes nothing.
TEST_F(GameModeTest, TheChoiceSetsTheDifficultyAndLeadsOnOrBack)
{
    const struct
    {
        const char* label;
        std::int32_t id;
        bool hardOpen;
        int difficulty;
        bool modeOpen;
        bool packsOpen;
        bool lockOpen;
        bool titleOpen;
    } cases[] = {
        {"normal", SG_WINDOW_GAME_MODE::kNormalId, false, gPlayer_Solitaire::kEasy, false, true, false, false},
        {"hard, open", SG_WINDOW_GAME_MODE::kHardId, true, gPlayer_Solitaire::kHard, false, true, false, false},
        {"hard, closed", SG_WINDOW_GAME_MODE::kHardId, false, 7, true, false, true, false},
        {"back", SG_WINDOW_GAME_MODE::kBackId, true, 7, false, false, false, true},
        {"other id", 9, true, 7, true, false, false, false},
    };
    AddMode();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Closing the screen itself may open the packs.
        CloseEverything();
        // A fresh profile for each row keeps the pack "two", opened for the "hard, open" row, from
        // unlocking hard mode in the "hard, closed" row that follows.
        gcGlobals::Get().GetPlayerList()->RemovePlayer(L"Anna");
        gPlayer_Solitaire* profile = Profile(c.hardOpen);
        // 7 serves as a marker: rows that expect 7 show that the click left the difficulty alone.
        profile->SetDifficulty(7);
        Open();
        mode->OnGuiClick(c.id);
        Settle();
        EXPECT_EQ(profile->GetDifficulty(), c.difficulty);
        EXPECT_EQ(IsOpen("mode_select"), c.modeOpen);
        EXPECT_EQ(IsOpen("packs"), c.packsOpen);
        EXPECT_EQ(IsOpen("mode_select_pack_lock"), c.lockOpen);
        EXPECT_EQ(IsOpen("title"), c.titleOpen);
    }
}

TEST_F(GameModeTest, WithoutThePackSelectionTheChoiceKeepsTheScreen)
{
    // This manager has none of the fixture's plain windows, so there is neither a pack selection
    // nor a title to go to.
    ZOR::ZCWindowManager bare(&CreateWindowByType, nullptr);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(ModeLayout().c_str()));
    auto* lonely = dynamic_cast<SG_WINDOW_GAME_MODE*>(bare.AddWindow(CreateWindowByType(document)));
    ASSERT_NE(lonely, nullptr);
    gPlayer_Solitaire* profile = Profile(true);
    bare.OpenWindow("mode_select");
    for (const std::int32_t id : {SG_WINDOW_GAME_MODE::kNormalId, SG_WINDOW_GAME_MODE::kHardId})
    {
        lonely->OnGuiClick(id);
        Tick(bare, 3);
        EXPECT_TRUE(lonely->IsOpen()) << id;
    }
    // The choice is stored even though the screen could not move on. Hard was clicked last, so its
    // value is the one that remains.
    EXPECT_EQ(profile->GetDifficulty(), gPlayer_Solitaire::kHard);
    // Back closes the screen even when there is no title window to return to.
    lonely->OnGuiClick(SG_WINDOW_GAME_MODE::kBackId);
    Tick(bare, 3);
    EXPECT_FALSE(lonely->IsOpen());
}

TEST_F(GameModeTest, AnyClickInTheClosedHardModeNoticeClosesIt)
{
    AddMode();
    Profile(false);
    Open();
    mode->OnGuiClick(SG_WINDOW_GAME_MODE::kHardId);
    Settle();
    ASSERT_TRUE(IsOpen("mode_select_pack_lock"));
    // The click goes through the window manager at a screen position instead of straight to a
    // window's handler, so it also checks that the notice receives it ahead of the screen below.
    ClickAt(*windows, 512, 384);
    Settle();
    EXPECT_FALSE(IsOpen("mode_select_pack_lock"));
    EXPECT_TRUE(IsOpen("mode_select"));
    EXPECT_FALSE(IsOpen("packs"));
}

// With no profile there are no totals, so the label keeps its raw format. The hard button does not
// even open the notice, while the normal button still leads to the packs.
TEST_F(GameModeTest, WithoutAProfileOnlyTheHardButtonDoesNothing)
{
    AddMode();
    Open();
    EXPECT_EQ(LabelText(SG_WINDOW_GAME_MODE::kNormalScoreId), L"Normal: %d");
    mode->OnGuiClick(SG_WINDOW_GAME_MODE::kHardId);
    Settle();
    EXPECT_TRUE(IsOpen("mode_select"));
    EXPECT_FALSE(IsOpen("mode_select_pack_lock"));
    mode->OnGuiClick(SG_WINDOW_GAME_MODE::kNormalId);
    Settle();
    EXPECT_TRUE(IsOpen("packs"));
}

TEST_F(GameModeTest, TheScoreLabelsShowTheTotalsAtEveryShowing)
{
    AddMode();
    gPlayer_Solitaire* profile = Profile(true);
    // The results 7 and 5 sum to the 12 shown below. IsLevelOpen hands back the level's record for
    // writing, so the pack must already be open at that difficulty. The hard total stays 0 because
    // the profile has opened packs at the easy difficulty only.
    profile->IsLevelOpen("one", 0, gPlayer_Solitaire::kEasy)->SetProgress({7, 5});
    Open();
    EXPECT_EQ(LabelText(SG_WINDOW_GAME_MODE::kNormalScoreId), L"Normal: 12");
    EXPECT_EQ(LabelText(SG_WINDOW_GAME_MODE::kHardScoreId), L"Hard: 0");

    mode->OnGuiClick(SG_WINDOW_GAME_MODE::kNormalId);
    Settle();
    // The hard results change while the screen is closed, so the second showing can display 40
    // only if it computes the totals again.
    profile->OpenPack("one", gPlayer_Solitaire::kHard);
    profile->IsLevelOpen("one", 0, gPlayer_Solitaire::kHard)->SetProgress({40});
    Open();
    EXPECT_EQ(LabelText(SG_WINDOW_GAME_MODE::kNormalScoreId), L"Normal: 12");
    EXPECT_EQ(LabelText(SG_WINDOW_GAME_MODE::kHardScoreId), L"Hard: 40");
}

// Only one number, here 3, is available to a format. The first %d or %s takes it as plain decimal,
// so "%08d" gives "3" without padding, and "%%" becomes one percent sign. A second conversion, an
// unsupported one such as "%x" and a lone trailing percent sign stay as text.
TEST_F(GameModeTest, ScoreFormatsFromDamagedDataReadNoMissingArgument)
{
    const struct
    {
        const char* format;
        const wchar_t* shown;
    } cases[] = {
        {"%s and %s", L"3 and %s"}, {"%d%% done", L"3% done"}, {"%08d", L"3"},
        {"no number", L"no number"}, {"end %", L"end %"},   {"%x then %d", L"%x then 3"},
    };
    gPlayer_Solitaire* profile = Profile(false);
    profile->IsLevelOpen("one", 0, gPlayer_Solitaire::kEasy)->SetProgress({3});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        CloseEverything();
        // Every case adds another screen with the same name, so it is shown and read through its
        // own pointer and not looked up by name.
        auto* screen = Add<SG_WINDOW_GAME_MODE>(ModeLayout(c.format));
        screen->Show(true);
        auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(screen->GetTree().FindById(4));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), c.shown);
    }
}

TEST_F(GameModeTest, ATutorialStepDisablesTheWidgetsItNamesUntilItCompletes)
{
    AddMode();
    pugi::xml_document document;
    // Items have the form window.id. Only "mode_select.2" fits this screen: the next two name
    // other windows, so buttons 3 and 1 must stay enabled, "x" is not a number and 99 is not in
    // the layout.
    ASSERT_TRUE(document.load_string(R"(<step open="any" compleat="any"><disable_gui>
        <item value="mode_select.2"/><item value="mode_select_pack_lock.3"/><item value="title.1"/>
        <item value="mode_select.x"/><item value="mode_select.99"/></disable_gui></step>)"));
    // The step is built by hand and its events are fired straight into the hub, so no tutorial has
    // to be running.
    ZOR::ZCTutorialStep step(0, document.document_element(), nullptr);
    ZOR::gEventHub& hub = *gcGlobals::Get().GetEventHub();

    hub.FireStep(ZOR::EVENT_TUTORIAL_STEP_BEGIN, &step);
    EXPECT_FALSE(IsEnabled(2));
    EXPECT_TRUE(IsEnabled(1));
    EXPECT_TRUE(IsEnabled(3));
    // A step that ends without completing leaves its widgets disabled.
    hub.FireStep(ZOR::EVENT_TUTORIAL_STEP_END, &step);
    EXPECT_FALSE(IsEnabled(2));
    hub.FireStep(ZOR::EVENT_TUTORIAL_STEP_COMPLETE, &step);
    EXPECT_TRUE(IsEnabled(2));
}

// There is no expectation at the end: the test passes if firing the event does not reach the
// destroyed screen.
TEST_F(GameModeTest, TheScreenLeavesTheHubWhenItGoes)
{
    ZOR::gEventHub& hub = *gcGlobals::Get().GetEventHub();
    {
        // The inner block ends the screen's life before the event is fired.
        SG_WINDOW_GAME_MODE screen;
    }
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<step><disable_gui><item value="mode_select.2"/></disable_gui></step>)"));
    ZOR::ZCTutorialStep step(0, document.document_element(), nullptr);
    hub.FireStep(ZOR::EVENT_TUTORIAL_STEP_BEGIN, &step);
}

TEST_F(GameModeTest, ShowingTheScreenStartsTheTutorialOnlyForAProfileThatHasNotPassedIt)
{
    AddMode();
    ZOR::ZCTutorial* tutorial = gcGlobals::Get().GetTutorial();
    ASSERT_NE(tutorial, nullptr);
    pugi::xml_document steps;
    ASSERT_TRUE(steps.load_string(R"(<tutorial><step open="a" compleat="b"/><step open="c" compleat="d"/></tutorial>)"));
    ASSERT_TRUE(tutorial->Load(steps.document_element(), nullptr));
    // Index -1 means that no step is running and 0 that the first one has begun. The passed
    // profile goes first, while the tutorial has not yet been started.
    for (const bool passed : {true, false})
    {
        SCOPED_TRACE(passed);
        gcGlobals::Get().GetPlayerList()->RemovePlayer(L"Anna");
        gPlayer_Solitaire* profile = Profile(false);
        profile->SetTutorialPassed(passed);
        tutorial->SetPlayer(profile);
        Open();
        EXPECT_EQ(tutorial->GetCurrentIndex(), passed ? -1 : 0);
        // The tutorial was given a pointer to the profile, so it is detached before the next round
        // removes that profile from the list.
        tutorial->SetPlayer(nullptr);
        CloseEverything();
    }
}

// --- help ---

constexpr const char* kHelpLayout = R"(<WINDOW _type="SG_WINDOW_HELP" _name="help" _typeOpen="SH_MOMENTAL"
    _typeClose="SH_MOMENTAL"><GUI>
    <BUTTON5 ID="2" TEXTURE="strip.png"/><BUTTON5 ID="3" TEXTURE="strip.png"/>
    <BUTTON5 ID="4" TEXTURE="strip.png"/></GUI>
    <gPages cols="1" rows="1" turn_type="MOMENTAL" turn_offset="1024 768" pos_x="10" pos_y="-20">%PAGES%</gPages>
    </WINDOW>)";

// Page i gets a label whose text is the string key "help_i", so two pages carry help_0 and help_1.
// The 7 in the replacement is the length of the "%PAGES%" mark.
std::string HelpLayout(int pages)
{
    std::string items;
    for (int i = 0; i < pages; ++i)
        items += R"(<page size="600 400"><GUI><WLABEL ID="1" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="help_)" +
                 std::to_string(i) + R"("/></GUI></page>)";
    std::string layout = kHelpLayout;
    layout.replace(layout.find("%PAGES%"), 7, items);
    return layout;
}

// Each test assigns help itself, since the layouts differ, and must do so before calling Shown.
class HelpTest : public MenuFixture
{
protected:
    bool Shown(std::int32_t id) const { return help->GetTree().FindById(id)->IsVisible(); }

    SG_WINDOW_HELP* help = nullptr;
};

// The previous button hides on the first page and the next button on the last, so with two pages
// exactly one of them is visible at a time.
TEST_F(HelpTest, TheButtonsTurnTwoPagesAndShowOnlyTheWayOn)
{
    help = Add<SG_WINDOW_HELP>(HelpLayout(2));
    ASSERT_NE(help->GetPages(), nullptr);
    windows->OpenWindow("help");
    Settle();
    EXPECT_FALSE(Shown(SG_WINDOW_HELP::kPrevId));
    EXPECT_TRUE(Shown(SG_WINDOW_HELP::kNextId));

    help->OnGuiClick(SG_WINDOW_HELP::kNextId);
    Settle();
    EXPECT_EQ(help->GetPages()->GetCurrentPage(), 1);
    EXPECT_TRUE(Shown(SG_WINDOW_HELP::kPrevId));
    EXPECT_FALSE(Shown(SG_WINDOW_HELP::kNextId));

    help->OnGuiClick(SG_WINDOW_HELP::kPrevId);
    Settle();
    EXPECT_EQ(help->GetPages()->GetCurrentPage(), 0);
    EXPECT_FALSE(Shown(SG_WINDOW_HELP::kPrevId));
    EXPECT_TRUE(Shown(SG_WINDOW_HELP::kNextId));

    help->OnGuiClick(SG_WINDOW_HELP::kCloseId);
    Settle();
    EXPECT_FALSE(IsOpen("help"));
}

TEST_F(HelpTest, WithThreePagesBothButtonsShowInTheMiddle)
{
    help = Add<SG_WINDOW_HELP>(HelpLayout(3));
    windows->OpenWindow("help");
    Settle();
    // The rows build on each other: every click starts from the page the row before it reached.
    // The third row clicks next on the last page, index 2, and stays there, so the pages do not
    // wrap round.
    const struct
    {
        std::int32_t click;
        std::int32_t page;
        bool prev;
        bool next;
    } steps[] = {
        {SG_WINDOW_HELP::kNextId, 1, true, true},  {SG_WINDOW_HELP::kNextId, 2, true, false},
        {SG_WINDOW_HELP::kNextId, 2, true, false}, {SG_WINDOW_HELP::kPrevId, 1, true, true},
        {SG_WINDOW_HELP::kPrevId, 0, false, true},
    };
    for (const auto& s : steps)
    {
        help->OnGuiClick(s.click);
        Settle();
        EXPECT_EQ(help->GetPages()->GetCurrentPage(), s.page);
        EXPECT_EQ(Shown(SG_WINDOW_HELP::kPrevId), s.prev) << s.page;
        EXPECT_EQ(Shown(SG_WINDOW_HELP::kNextId), s.next) << s.page;
    }
}

// The window is never opened here, so the page texts must be localised and the pages placed
// without a showing.
TEST_F(HelpTest, ThePagesAreLocalisedPlacedAndMovedWithTheWindow)
{
    LoadStrings(Row("help_0", "First page") + Row("help_1", "Second page"));
    help = Add<SG_WINDOW_HELP>(HelpLayout(2));
    ZOR::ZCPages* pages = help->GetPages();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->GetItems().size(), 2u);
    const auto text = [&](std::size_t i) {
        return dynamic_cast<ZOR::ZC_GUI_WLABEL*>(pages->GetItems()[i]->GetTree()->FindById(1))->GetText();
    };
    EXPECT_EQ(text(0), L"First page");
    EXPECT_EQ(text(1), L"Second page");
    // Having the window's transform as parent is what makes the pages move with the window. The
    // position checked next is the layout's pos_x and pos_y, relative to that parent.
    EXPECT_EQ(pages->GetTransform().parent, &help->GetWindowTransform());
    EXPECT_FLOAT_EQ(pages->GetTransform().position.x, 10.0f);
    EXPECT_FLOAT_EQ(pages->GetTransform().position.y, -20.0f);
}

TEST_F(HelpTest, ALayoutWithoutPagesStillClosesAndTurnsItsButtons)
{
    help = Add<SG_WINDOW_HELP>(R"(<WINDOW _type="SG_WINDOW_HELP" _name="help" _typeOpen="SH_MOMENTAL"
        _typeClose="SH_MOMENTAL"><GUI><BUTTON5 ID="2" TEXTURE="strip.png"/><BUTTON5 ID="3" TEXTURE="strip.png"/>
        </GUI></WINDOW>)");
    // Without a gPages element the pointer stays null, so both turn clicks below must cope with
    // having no pages before the close click is tried.
    EXPECT_EQ(help->GetPages(), nullptr);
    windows->OpenWindow("help");
    Settle();
    help->OnGuiClick(SG_WINDOW_HELP::kNextId);
    help->OnGuiClick(SG_WINDOW_HELP::kPrevId);
    help->OnGuiClick(SG_WINDOW_HELP::kCloseId);
    Settle();
    EXPECT_FALSE(IsOpen("help"));
}

} // namespace
