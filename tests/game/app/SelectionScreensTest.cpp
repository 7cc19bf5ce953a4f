// The pack and level screens over a small catalogue (three packs) and one profile, loaded
// through the game's window factory into the services' window manager, and driven by the
// mouse as the player drives them.

#include "AppTestSupport.h"
#include "engine/presentation/BotTestSupport.h"
#include "engine/presentation/gui/GuiTestSupport.h"

#include "app/Globals.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "app/SelectionScreens.h"
#include "app/WindowLevel.h"
#include "app/WindowPack.h"

#include "core/EventHub.h"
#include "core/Player.h"
#include "play/ScoreLine.h"
#include "play/Tutorial.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiPageNumber.h"
#include "presentation/Presentation.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using apptest::LabelText;
using apptest::WriteFile;

// The label starts with an empty TEXT, so whatever a test later reads from it was written by the
// screen under test.
std::string Label(int id)
{
    return "<WLABEL ID='" + std::to_string(id) + "' FONT='f.xml' FONT_TEXTURE='f.png' TEXT=''/>";
}

// A pack of `levels` levels with the level pages' layout: 2 x 2 cells of 100 x 80.
std::string PackDescription(const std::string& name, int target, int levels, bool showNumber)
{
    // The width 200.9 is fractional on purpose: the pack items are expected to report 200, while
    // 150 stays as it is. The target becomes the number after the slash in a pack's score text,
    // such as "30/50" for 50.
    std::string text = "<description><pack name='" + name + "' score_2_win='" + std::to_string(target) +
                       "' background='bg_" + name + ".png' size='200.9 150' show_lvl_number='" +
                       (showNumber ? "1" : "0") + "'><GUI><BUTTON5 ID='1' TEXTURE='pack.png'/>" + Label(3) +
                       "</GUI><levels cols='2' rows='2' interval_x='10' interval_y='10' turn_type='SLIDE_HORIZONTAL' pos='0 0'>";
    // Level files count from 1, as the files written by Start do, while the screens and the
    // recorded starts count from 0: l1.xml is level 0. Widget 1 is the level's button, label 2
    // shows its number and label 3 its score line.
    for (int i = 1; i <= levels; ++i)
        text += "<level file='l" + std::to_string(i) + ".xml' spaces='/' size='100 80'><GUI>"
                "<BUTTON5 ID='1' TEXTURE='level.png'/>" + Label(2) + Label(3) + "</GUI></level>";
    return text + "</levels></pack></description>";
}

// Builds a window description around the body. The SH_MOMENTAL open and close types let tests wait
// only two to four updates for a window to change state; a slower effect would need longer waits
// throughout.
std::string Window(const std::string& type, const std::string& name, const std::string& body = {})
{
    return "<WINDOW _type='" + type + "' _name='" + name +
           "' _typeOpen='SH_MOMENTAL' _typeClose='SH_MOMENTAL'>" + body + "</WINDOW>";
}

// One call of the level starter that Start installs in place of a real game start. The defaulted
// comparison lets a test check the whole list of calls at once, including their order. The level
// counts from 0, and the pack name is stored just as the level screen passed it.
struct StartCall
{
    int level;
    std::string pack;
    bool operator==(const StartCall&) const = default;
};

// Start has to run first: it fills the profile and window pointers that the other helpers use.
// After it a test usually adds progress with Record, opens a window or calls OpenLevels, clicks,
// and runs Frames so that openings and closings take effect before it looks at OpenNames.
class SelectionScreensTest : public apptest::ServicesFixture
{
protected:
    // Writes the packs, layouts and editions, and starts the services with the edition.
    void Start(const std::string& edition = "pairs", int packs = 3)
    {
        // The three editions differ in one flag each: "pairs" has none, "chains" sets chain and
        // "bowls" sets bowling. The edition argument must be one of these keys.
        WriteFile(Other() / "editions.plist",
                  apptest::PlistXml("<key>pairs</key><dict><key>company</key><string>Maker</string>"
                                    "<key>product</key><string>Cards</string></dict>"
                                    "<key>chains</key><dict><key>company</key><string>Maker</string>"
                                    "<key>product</key><string>Cards</string><key>chain</key><true/></dict>"
                                    "<key>bowls</key><dict><key>company</key><string>Maker</string>"
                                    "<key>product</key><string>Cards</string><key>bowling</key><true/></dict>"));
        WriteFile(Other() / "game.plist", apptest::Settings(edition));
        // The order here fixes the catalogue indices used in all the tests: meadow is 0, harbour 1
        // and dunes 2. The packs argument may not exceed these three entries.
        const std::pair<const char*, int> targets[] = {{"meadow", 50}, {"harbour", 20}, {"dunes", 10}};
        for (int i = 0; i < packs; ++i)
        {
            const fs::path folder = resources / ("Pack0" + std::to_string(i + 1));
            // Each level gets two special cards, and the tests that format an expected score line
            // pass the same count of 2.
            for (int level = 1; level <= 4; ++level)
                WriteFile(folder / ("l" + std::to_string(level) + ".xml"),
                          "<level><card id='1' isSpecial='true'/><card id='2' isSpecial='true'/></level>");
            // Only harbour (index 1) is written with show_lvl_number off, so one catalogue covers
            // both ways of numbering locked levels.
            WriteFile(folder / "Description.xml", PackDescription(targets[i].first, targets[i].second, 4, i != 1));
        }
        // Two columns and one row make two packs a page, so three packs need two pages. The list's
        // gui='9' names the PAGE_NUMBER widget below it, which links the page indicator to the
        // list.
        WriteFile(resources / "packs.xml",
                  Window("SG_WINDOW_PACK", "packs",
                         "<gPages cols='2' rows='1' interval_x='20' turn_type='SLIDE_HORIZONTAL' gui='9' "
                         "pos_x='512' pos_y='384'/><GUI><BUTTON5 ID='1' TEXTURE='back.png'/>" +
                             Label(2) + Label(3) + Label(4) +
                             "<PAGE_NUMBER ID='9' FILE='dots.png'><BUTTONS><PREV ID='11' TEXTURE='b.png'/>"
                             "<NEXT ID='12' TEXTURE='b.png'/></BUTTONS></PAGE_NUMBER></GUI>"));
        WriteFile(resources / "levels.xml",
                  Window("SG_WINDOW_LEVEL", "levels",
                         "<gPagesScore file='score_rows.xml'/><GUI><BUTTON5 ID='1' TEXTURE='back.png'/>" +
                             Label(2) + Label(4) + "</GUI>"));
        // One score row per level, with three labels: the level's number, its balls or sums, and
        // its total. The level screen's gPagesScore element refers to this file by name.
        std::string rows = "<rows cols='1' rows='4' pos='800 300'>";
        for (int level = 1; level <= 4; ++level)
            rows += "<row level='" + std::to_string(level) + "' spaces='/' size='200 30'><GUI>" + Label(1) +
                    Label(2) + Label(3) + "</GUI></row>";
        WriteFile(resources / "score_rows.xml", rows + "</rows>");
        // The window takes its name from the constant under which the level screen looks for it.
        // Button 3 is the "yes" and button 4 the "no".
        WriteFile(resources / "confirm.xml",
                  Window("G_WINDOW_CONFIRM", SG_WINDOW_LEVEL::kConfirmFromBegin,
                         "<GUI><BUTTON5 ID='3' TEXTURE='b.png'/><BUTTON5 ID='4' TEXTURE='b.png'/></GUI>"));
        std::string list = "<windows><w file='packs.xml'/><w file='levels.xml'/><w file='confirm.xml'/>";
        for (const char* name : {"window_black_screen", "window_background", "pack_lock", "title"})
        {
            WriteFile(resources / (std::string(name) + ".xml"), Window("G_WINDOW_SIMPLE", name));
            list += std::string("<w file='") + name + ".xml'/>";
        }
        WriteFile(resources / "list.xml", list + "</windows>");

        // All the files have to be on disk by now, since the services, the catalogue and the
        // window list are read from them in the lines that follow.
        ASSERT_TRUE(Init());
        ZOR::SetPresentationRepository(repository.get());
        gcGlobals& globals = gcGlobals::Get();
        ASSERT_EQ(globals.GetPackCatalogue()->Load(), packs);
        globals.GetPlayerList()->AddPlayer(std::make_unique<gPlayer_Solitaire>());
        // The player list has taken the unique_ptr, so the profile pointer is only borrowed.
        // Adding the player is expected to make it the list's current one; the globals are then
        // given the same object separately.
        profile = dynamic_cast<gPlayer_Solitaire*>(globals.GetPlayerList()->GetCurrentPlayer());
        ASSERT_NE(profile, nullptr);
        globals.SetCurrentPlayer(profile);
        // A passed tutorial is the usual state, because the locked pack's pop-up and the dragging
        // of pages depend on it. Tests about the tutorial set it back to false after Start.
        profile->SetTutorialPassed(true);
        ASSERT_TRUE(Windows().LoadWindows("list.xml"));
        packsWindow = dynamic_cast<gcWindow_Pack*>(Windows().FindWindow("packs"));
        levelsWindow = dynamic_cast<SG_WINDOW_LEVEL*>(Windows().FindWindow("levels"));
        ASSERT_NE(packsWindow, nullptr);
        ASSERT_NE(levelsWindow, nullptr);
        // The starter is a context pointer with a plain function, so the lambda captures nothing
        // and gets the fixture back from self. It notes the call and reports success, and no level
        // is really started.
        levelsWindow->SetLevelStarter({this, [](void* self, int level, const std::string& pack) {
                                           static_cast<SelectionScreensTest*>(self)->starts.push_back({level, pack});
                                           return true;
                                       }});
    }

    void TearDown() override
    {
        // The presentation code was given a raw pointer to this fixture's repository. It is
        // cleared before the base class tears the services down, so it does not outlive the test.
        ZOR::SetPresentationRepository(nullptr);
        apptest::ServicesFixture::TearDown();
    }

    static ZOR::ZCWindowManager& Windows() { return *gcGlobals::Get().GetWindowManager(); }
    static gPackCatalogue& Catalogue() { return *gcGlobals::Get().GetPackCatalogue(); }

    // A record of the pack with `levels` open levels, the given results in the first ones.
    gPackProgress& Record(const std::string& pack, int levels, const std::vector<std::vector<int>>& results = {},
                          int selector = gPlayer_Solitaire::kCurrent)
    {
        // With kCurrent the record belongs to the difficulty the profile has at this moment, so
        // tests of the hard mode call SetDifficulty before Record. Opening the pack first is what
        // makes the lookup on the next line find a record to dereference.
        profile->OpenPack(pack, selector);
        gPackProgress& record = *profile->FindPackProgress(pack, selector);
        // Only adds levels up to the wanted count and never removes any, so calling Record again
        // for the same pack keeps what is there.
        while (record.GetLevelCount() < levels)
            record.AppendOpenLevel();
        // Result i goes to level i, so there may not be more results than open levels.
        // Record("meadow", 3, {{10, 5}, {15}}) gives level 0 the balls 10 and 5, level 1 the ball
        // 15, and leaves level 2 open without results.
        for (std::size_t i = 0; i < results.size(); ++i)
            record.GetLevelInfo(static_cast<int>(i))->SetProgress(results[i]);
        return record;
    }

    // Each update counts as 1/60 second through the fixed frame time, so 120 frames are two
    // seconds of animation whatever the speed of the machine.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Windows().Update();
    }

    // The names are sorted so that the order of opening does not matter; expected lists must
    // therefore be written in alphabetical order.
    std::vector<std::string> OpenNames() const
    {
        std::vector<std::string> names;
        for (const ZOR::ZCWindow* window : Windows().GetOpenWindows())
            names.push_back(window->GetName());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A left click inside the cell of an item of a paged list, away from its centre (where
    // its widgets are).
    void ClickItem(ZOR::ZCPagesItem& item)
    {
        // The root's position is the centre of the cell, so a third of the size stays inside its
        // half. A 200 x 150 pack is clicked 66 right of and 50 below the centre, within 100 and
        // 75; a 100 x 80 level at 33 and 26, within 50 and 40. The item's page must be the one in
        // view.
        const ZOR::ZS_VECTOR3f at = item.GetTree()->GetRoot().GetTransform().GetWorld().position;
        ClickAt(static_cast<int>(at.x) + item.Message(ZOR::kMsgWidth) / 3,
                static_cast<int>(at.y) + item.Message(ZOR::kMsgHeight) / 3);
    }

    // The input state is changed before the window manager is told of each event, so handlers that
    // read the mouse find it up to date. Press and release fall into separate input frames. The
    // windows are not updated here, so a window change caused by the click shows only after
    // Frames.
    void ClickAt(int x, int y)
    {
        input.MoveTo(x, y);
        Windows().OnMouseMove();
        input.Button(1, true);
        Windows().OnMouseDown(1);
        input.NextFrame();
        input.Button(1, false);
        Windows().OnMouseUp(1);
        input.NextFrame();
    }

    // The index is the pack's place in the catalogue, whichever page it stands on. A wrong index
    // or item type throws and fails the test instead of reading a bad pointer.
    gcPagesItem_Pack& PackItem(int index) const
    {
        return dynamic_cast<gcPagesItem_Pack&>(*packsWindow->GetPages()->GetItems().at(static_cast<std::size_t>(index)));
    }

    // Valid only after the level screen was opened on a pack, since it has no level pages before
    // that.
    gLevel_Item& LevelItem(int index) const
    {
        return dynamic_cast<gLevel_Item&>(*levelsWindow->GetLevelPages()->GetItems().at(static_cast<std::size_t>(index)));
    }

    // Opens the level screen on the pack, as the pack screen does once the black covers it.
    void OpenLevels(int packIndex)
    {
        // The pack is chosen before the window opens, because the level screen builds its pages
        // for the pack that is current at that time.
        Catalogue().SetCurrentPackByIndex(packIndex);
        Windows().OpenWindow("levels");
        Frames(2);
    }

    bottest::FixedFrameTime frameTime{1.0f / 60.0f};
    ZOR::testing::InputScope input;
    // These three pointers are set by Start and owned elsewhere: the profile by the player list,
    // the windows by the window manager.
    gPlayer_Solitaire* profile = nullptr;
    gcWindow_Pack* packsWindow = nullptr;
    SG_WINDOW_LEVEL* levelsWindow = nullptr;
    std::vector<StartCall> starts;
};

TEST_F(SelectionScreensTest, PackItemsShowTheirScoreAndOpenOnlyWithARecord)
{
    Start();
    // The balls of both levels add up: 10 + 5 + 15 = 30, shown against the target as "30/50". The
    // third level is open without results and adds nothing.
    Record("meadow", 3, {{10, 5}, {15}});
    // This record exists for the hard difficulty only, so at the normal one dunes must still be
    // locked and show "0/10".
    Record("dunes", 1, {}, gPlayer_Solitaire::kHard);
    Windows().OpenWindow("packs");
    ASSERT_EQ(packsWindow->GetPages()->GetItems().size(), 3u);
    const struct
    {
        const wchar_t* text;
        bool open;
    } expected[] = {{L"30/50", true}, {L"0/20", false}, {L"0/10", false}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(PackItem(i).GetScoreText(), expected[i].text);
        EXPECT_EQ(LabelText(PackItem(i).GetPack(), gcPagesItem_Pack::kScoreLabelId), expected[i].text);
        EXPECT_EQ(PackItem(i).IsOpen(), expected[i].open);
        EXPECT_EQ(PackItem(i).GetPack().FindById(1)->IsEnabled(), expected[i].open);
        // The cell is the pack's "size", truncated.
        EXPECT_EQ(PackItem(i).Message(ZOR::kMsgWidth), 200);
        EXPECT_EQ(PackItem(i).Message(ZOR::kMsgHeight), 150);
        // The same rectangle takes the clicks.
        EXPECT_EQ(PackItem(i).GetWidth(), 200);
        EXPECT_EQ(PackItem(i).GetHeight(), 150);
    }
    EXPECT_TRUE(packsWindow->GetTree().FindById(gcWindow_Pack::kNormalLabelId)->IsVisible());
    EXPECT_FALSE(packsWindow->GetTree().FindById(gcWindow_Pack::kHardLabelId)->IsVisible());
    // Two packs a page: the indicator shows two pages.
    EXPECT_EQ(packsWindow->GetPages()->GetPageCount(), 2);
    EXPECT_TRUE(packsWindow->GetTree().FindById(9)->IsVisible());
}

TEST_F(SelectionScreensTest, SwitchingTheDifficultyChangesOpenPacksAndLabelsAtTheNextShow)
{
    Start();
    Record("meadow", 1);
    Record("dunes", 1, {{4}}, gPlayer_Solitaire::kHard);
    Windows().OpenWindow("packs");
    EXPECT_TRUE(PackItem(0).IsOpen());
    EXPECT_FALSE(PackItem(2).IsOpen());
    // The window is closed and given two frames to hide, so that the OpenWindow after the change
    // of difficulty is a new show, which is when the items read the profile again.
    Windows().CloseWindow("packs");
    Frames(2);

    profile->SetDifficulty(gPlayer_Solitaire::kHard);
    Windows().OpenWindow("packs");
    EXPECT_FALSE(PackItem(0).IsOpen());
    EXPECT_TRUE(PackItem(2).IsOpen());
    EXPECT_EQ(PackItem(2).GetScoreText(), L"4/10");
    EXPECT_FALSE(packsWindow->GetTree().FindById(gcWindow_Pack::kNormalLabelId)->IsVisible());
    EXPECT_TRUE(packsWindow->GetTree().FindById(gcWindow_Pack::kHardLabelId)->IsVisible());
}

// In the chain edition only the label of a locked pack is blank; the item still works out its
// score text, "0/50" for meadow. The open harbour shows its 7 of 20 as usual.
TEST_F(SelectionScreensTest, LockedPacksShowNoScoreInTheChainEdition)
{
    Start("chains");
    Record("harbour", 1, {{7}});
    Windows().OpenWindow("packs");
    EXPECT_EQ(LabelText(PackItem(0).GetPack(), 3), L"");
    EXPECT_EQ(PackItem(0).GetScoreText(), L"0/50");
    EXPECT_EQ(LabelText(PackItem(1).GetPack(), 3), L"7/20");
}

TEST_F(SelectionScreensTest, ChoosingAnOpenPackFadesThroughBlackToItsLevels)
{
    Start();
    Record("harbour", 2);
    // The background is opened too, so that the final list proves the fade closes it along with
    // the pack screen and the black cover.
    Windows().OpenWindow("window_background");
    Windows().OpenWindow("packs");
    Frames(2);
    ClickItem(PackItem(1));
    // The pack becomes current with the click itself, before any update, so it is already known
    // when the level screen opens behind the black.
    EXPECT_EQ(Catalogue().GetCurrentPackName(), "harbour");
    Frames(3);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"levels"}));
    EXPECT_EQ(&levelsWindow->GetLevelPages()->GetPack(), Catalogue().GetPack(1));
    EXPECT_EQ(LabelText(levelsWindow->GetTree(), SG_WINDOW_LEVEL::kTitleLabelId), L"harbour");
    ASSERT_NE(levelsWindow->GetPackBackground(), nullptr);
    EXPECT_EQ(levelsWindow->GetPackBackground()->GetTextureName(), "bg_harbour.png");
}

// The cases of one behaviour that differ in one switch.
class SelectionScreensSwitchTest : public SelectionScreensTest, public testing::WithParamInterface<bool>
{
};

// Runs every TEST_P of this fixture twice, with false and with true.
INSTANTIATE_TEST_SUITE_P(OnAndOff, SelectionScreensSwitchTest, testing::Bool());

TEST_P(SelectionScreensSwitchTest, ALockedPackOpensThePopUpOnlyAfterTheTutorial)
{
    const bool passed = GetParam();
    Start();
    // Replaces the passed state set by Start, and does so before the window opens, so that the
    // screen is shown in the state under test.
    profile->SetTutorialPassed(passed);
    Windows().OpenWindow("packs");
    Frames(2);
    // Harbour has no record, so it is locked. The click makes it the current pack in both cases;
    // only the pop-up depends on the tutorial.
    ClickItem(PackItem(1));
    Frames(2);
    EXPECT_EQ(Catalogue().GetCurrentPackName(), "harbour");
    EXPECT_EQ(OpenNames(), passed ? (std::vector<std::string>{"pack_lock", "packs"})
                                  : (std::vector<std::string>{"packs"}));
    // Page dragging follows the tutorial too.
    EXPECT_EQ(packsWindow->GetPages()->IsInputEnabled(), passed);
}

TEST_F(SelectionScreensTest, APackTakesClicksInsideItsCellOnly)
{
    Start();
    Windows().OpenWindow("packs");
    Frames(2);
    gcPagesItem_Pack& locked = PackItem(1);
    const ZOR::ZS_VECTOR3f at = locked.GetTree()->GetRoot().GetTransform().GetWorld().position;
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    // Just outside the 200 x 150 cell, right and below: nothing.
    ClickAt(x + 103, y);
    ClickAt(x, y + 78);
    Frames(2);
    EXPECT_EQ(Catalogue().GetCurrentPackName(), "");
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"packs"}));
    // Its corner, far from its (disabled) widgets: the pack is chosen.
    ClickAt(x + 98, y + 73);
    Frames(2);
    EXPECT_EQ(Catalogue().GetCurrentPackName(), "harbour");
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"pack_lock", "packs"}));
}

TEST_F(SelectionScreensTest, TheBackButtonClosesThePacksAndOpensTheTitleOnceHidden)
{
    Start();
    Windows().OpenWindow("packs");
    Frames(2);
    // The button's handler is called directly. It only marks the window as leaving and closes it;
    // the title follows once the window is hidden, hence the frames before the next check.
    packsWindow->OnGuiClick(gcWindow_Pack::kBackId);
    EXPECT_TRUE(packsWindow->IsLeaving());
    Frames(3);
    // The game controller's title screen: its background and the title.
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"title", "window_background"}));
    // Another click clears the flag, so a later hide does not go to the title.
    packsWindow->OnGuiClick(7);
    EXPECT_FALSE(packsWindow->IsLeaving());
}

TEST_F(SelectionScreensTest, BackButtonsReturnTheTutorialToItsCheckpointFirst)
{
    Start();
    profile->SetTutorialPassed(false);
    Record("meadow", 1);
    ZOR::ZCTutorial& tutorial = *gcGlobals::Get().GetTutorial();
    pugi::xml_document steps;
    // The steps have indices 0 to 3 and only index 1 is a checkpoint, so going back from step 3
    // must land on 1.
    ASSERT_TRUE(steps.load_string("<tutorial><step open='a'/><step open='b' checkpoint='1'/><step open='c'/>"
                                  "<step open='d'/></tutorial>"));
    ASSERT_TRUE(tutorial.Load(steps.first_child(), nullptr));
    tutorial.SetPlayer(profile);
    const std::pair<ZOR::ZCWindow*, std::int32_t> backs[] = {{packsWindow, gcWindow_Pack::kBackId},
                                                             {levelsWindow, SG_WINDOW_LEVEL::kBackId}};
    for (const auto& [window, id] : backs)
    {
        SCOPED_TRACE(window->GetName());
        // Each round starts from step 3 again, because the previous window's back button has moved
        // the tutorial to the checkpoint. Neither window is opened here; the handlers act on the
        // tutorial even so.
        tutorial.StartStep(3);
        ASSERT_EQ(tutorial.GetCurrentIndex(), 3);
        window->OnGuiClick(id);
        EXPECT_EQ(tutorial.GetCurrentIndex(), 1);
    }
}

TEST_F(SelectionScreensTest, PageButtonsTurnThePackPages)
{
    Start();
    Windows().OpenWindow("packs");
    Frames(2);
    auto* indicator = dynamic_cast<ZOR::ZCGUI_PageNumber*>(packsWindow->GetTree().FindById(9));
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(packsWindow->GetPages()->IsSlideEnabled());
    ASSERT_TRUE(packsWindow->GetPages()->NextPage());
    // Two seconds of updates let the turn of the page finish, so that the third pack stands at its
    // final place when it is clicked.
    Frames(120);
    EXPECT_EQ(packsWindow->GetPages()->GetCurrentPage(), 1);
    // The indicator follows the pages it is linked to.
    EXPECT_EQ(indicator->GetCurrentPage(), 1);
    // Only the third pack stands on the second page: it is the one the click reaches now.
    Record("dunes", 1);
    // The record was added while the window was open, so the items have to be refreshed to take it
    // up.
    packsWindow->Refresh();
    ClickItem(PackItem(2));
    EXPECT_EQ(Catalogue().GetCurrentPackName(), "dunes");
}

TEST_F(SelectionScreensTest, TutorialStepsRestrictThisWindowsWidgetsUntilTheyComplete)
{
    Start();
    Windows().OpenWindow("packs");
    // Starts from the second page so that the check for page 0 below proves that a beginning step
    // turns the list back to the first.
    packsWindow->GetPages()->GetSlideEffect().JumpTo(1);
    pugi::xml_document document;
    // Only packs.4 and packs#2 name widgets of this window. The others have no plain number,
    // another window's name, or a name that merely begins with "packs". Were levels.1, packsy.1 or
    // packs.1x accepted, widget 1 would be disabled, which the check on it would show.
    ASSERT_TRUE(document.load_string(
        "<step open='open.packs'><disable_gui><v value='packs.4'/><v value='packs.x'/><v value='levels.1'/>"
        "<v value='packsy.1'/><v value='packs.1x'/></disable_gui><hide_gui><v value='packs#2'/></hide_gui></step>"));
    ZOR::ZCTutorialStep step(0, document.first_child(), nullptr);
    ZOR::gEventHub& hub = *gcGlobals::Get().GetEventHub();
    ZOR::ZCGuiTree& tree = packsWindow->GetTree();
    // The events are fired straight into the hub with a step built by hand, so the window's
    // reaction is seen without a running tutorial.
    hub.FireStep(ZOR::EVENT_TUTORIAL_STEP_BEGIN, &step);
    EXPECT_FALSE(tree.FindById(4)->IsEnabled());
    EXPECT_TRUE(tree.FindById(1)->IsEnabled());
    EXPECT_FALSE(tree.FindById(2)->IsVisible());
    EXPECT_EQ(packsWindow->GetPages()->GetCurrentPage(), 0);
    // A step that ends without completion leaves them.
    hub.FireStep(ZOR::EVENT_TUTORIAL_STEP_END, &step);
    EXPECT_FALSE(tree.FindById(4)->IsEnabled());
    hub.FireStep(ZOR::EVENT_TUTORIAL_STEP_COMPLETE, &step);
    EXPECT_TRUE(tree.FindById(4)->IsEnabled());
    EXPECT_TRUE(tree.FindById(2)->IsVisible());

    // The step restricts the widgets once more and the input is switched off by hand, to show that
    // the end of the whole tutorial lifts both without a completed step.
    hub.FireStep(ZOR::EVENT_TUTORIAL_STEP_BEGIN, &step);
    packsWindow->GetPages()->SetInputEnabled(false);
    hub.Notify(ZOR::EVENT_TUTORIAL_COMPLETE);
    EXPECT_TRUE(tree.FindById(4)->IsEnabled());
    EXPECT_TRUE(packsWindow->GetPages()->IsInputEnabled());
}

TEST(SelectionWidgetRefTest, NamesOnlyThisWindowAndAPlainId)
{
    const struct
    {
        // Both "." and "#" separate the window's name from the id. The name must match whole, so
        // "packs_x" and "pack" fail, and the id must be digits only and fit an int, so "4a", "-4"
        // and 99999999999 are refused. On a refusal the id keeps the 0 it had before the call.
        const char* text;
        bool named;
        int id;
    } cases[] = {{"packs.4", true, 4},    {"packs#12", true, 12}, {"packs.", false, 0}, {"packs", false, 0},
                 {"packs_x.4", false, 0}, {"levels.4", false, 0}, {"packs.4a", false, 0},
                 {"packs.-4", false, 0},  {"packs.99999999999", false, 0}, {"pack.4", false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        int id = 0;
        EXPECT_EQ(selection::ParseWidgetRef(c.text, "packs", id), c.named);
        EXPECT_EQ(id, c.id);
    }
}

TEST_F(SelectionScreensTest, FreeAndPlayForFreeEditionsAskForMenuAds)
{
    const struct
    {
        // Either key makes the edition a free one, but its value counts: a key that is present and
        // false is the same as none.
        const char* keys;
        bool free;
    } cases[] = {{"", false},
                 {"<key>free</key><true/>", true},
                 {"<key>f2p</key><true/>", true},
                 {"<key>free</key><false/><key>f2p</key><false/>", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keys);
        WriteFile(Other() / "editions.plist",
                  apptest::PlistXml(std::string("<key>e</key><dict><key>company</key><string>M</string>"
                                                "<key>product</key><string>P</string>") + c.keys + "</dict>"));
        WriteFile(Other() / "game.plist", apptest::Settings("e"));
        ASSERT_TRUE(Init());
        EXPECT_EQ(gcGlobals::Get().IsFreeEdition(), c.free);
        // The game is shut down in each round so that the next Init reads the newly written
        // edition.
        gcGlobals::Get().ShutdownGame();
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(SelectionScreensTest, NormalLevelsArePlayableWithAnEntryAndShowTheirScoreLines)
{
    Start();
    Record("meadow", 3, {{1, 1}, {2}});
    OpenLevels(0);
    ASSERT_NE(levelsWindow->GetLevelPages(), nullptr);
    ASSERT_EQ(levelsWindow->GetLevelPages()->GetItems().size(), 4u);
    // Three entries make levels 0 to 2 playable, including level 2, which has no results yet.
    // Level 3 has no entry: its button is disabled and its score label stays blank, though its
    // number shows.
    const bool playable[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(LevelItem(i).IsPlayable(), playable[i]);
        EXPECT_EQ(LevelItem(i).GetTree()->FindById(1)->IsEnabled(), playable[i]);
        EXPECT_EQ(LabelText(*LevelItem(i).GetTree(), 2), std::to_wstring(i + 1));
    }
    EXPECT_EQ(LabelText(*LevelItem(0).GetTree(), 3), FormatScoreLine({1, 1}, 2, L"/", false));
    EXPECT_EQ(LabelText(*LevelItem(2).GetTree(), 3), FormatScoreLine({}, 2, L"/", false));
    EXPECT_EQ(LabelText(*LevelItem(3).GetTree(), 3), L"");
    // The total is the sum of all balls in the pack: 1 + 1 + 2 = 4.
    EXPECT_EQ(LabelText(levelsWindow->GetTree(), SG_WINDOW_LEVEL::kTotalLabelId), L"4");

    // The pack without "show_lvl_number" hides the numbers of locked levels only.
    Windows().CloseWindow("levels");
    Frames(2);
    Record("harbour", 1);
    OpenLevels(1);
    EXPECT_EQ(LabelText(*LevelItem(0).GetTree(), 2), L"1");
    EXPECT_EQ(LabelText(*LevelItem(1).GetTree(), 2), L"");
}

TEST_F(SelectionScreensTest, ClickingALevelStartsItOnlyWhenItsEntryExists)
{
    Start();
    Record("meadow", 2);
    OpenLevels(0);
    for (int i = 0; i < 4; ++i)
        ClickItem(LevelItem(i));
    // Four clicks give two starts, as the record has entries for levels 0 and 1 only.
    EXPECT_EQ(starts, (std::vector<StartCall>{{0, ""}, {1, ""}}));
}

TEST_F(SelectionScreensTest, WithoutARecordEveryLevelLooksPlayableButNoneStarts)
{
    Start();
    // Dunes has no record at all. Its items then look playable, but a click still needs an entry
    // to start a level.
    OpenLevels(2);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(LevelItem(i).IsPlayable());
        ClickItem(LevelItem(i));
    }
    EXPECT_TRUE(starts.empty());
}

TEST_F(SelectionScreensTest, HardLevelsOpenOnlyTheFirstAndTheOneAfterTheLastWon)
{
    Start();
    profile->SetDifficulty(gPlayer_Solitaire::kHard);
    // The value is the index of the last level won. With 2, only level 0 and level 3 (2 + 1) are
    // playable; with -1 all four look playable, yet the clicks on levels 1 to 3 start nothing.
    for (const int last : {2, -1})
    {
        SCOPED_TRACE(last);
        gPackProgress& record = Record("meadow", 4);
        record.SetLastLevel(last);
        OpenLevels(0);
        const bool playable[] = {true, last == -1, last == -1, true};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(LevelItem(i).IsPlayable(), playable[i]) << i;
        // Level 0 is left out because, with further levels open, a click on it asks for
        // confirmation instead of starting.
        for (int i = 1; i < 4; ++i)
            ClickItem(LevelItem(i));
        EXPECT_EQ(starts, (last == 2 ? std::vector<StartCall>{{3, ""}} : std::vector<StartCall>{}));
        starts.clear();
        Windows().CloseWindow("levels");
        Frames(2);
    }
}

TEST_P(SelectionScreensSwitchTest, HardReplayOfTheFirstLevelAsksAndStartsThePackOver)
{
    const bool yes = GetParam();
    Start();
    profile->SetDifficulty(gPlayer_Solitaire::kHard);
    gPackProgress& record = Record("meadow", 3, {{5}, {6}});
    record.SetLastLevel(1);
    OpenLevels(0);
    ClickItem(LevelItem(0));
    Frames(2);
    ASSERT_NE(Windows().FindOpenWindow(SG_WINDOW_LEVEL::kConfirmFromBegin), nullptr);
    EXPECT_TRUE(starts.empty());
    // The clicked level is remembered while the question is open, so that a "yes" knows what to
    // start.
    EXPECT_EQ(levelsWindow->GetLevelPages()->GetClickedIndex(), 0);
    Windows().FindWindow(SG_WINDOW_LEVEL::kConfirmFromBegin)->OnGuiClick(yes ? 3 : 4);
    // "Yes" cuts the record back to its first level and starts level 0 at once; "no" leaves all
    // three levels. The last level stays 1 either way.
    EXPECT_EQ(record.GetLevelCount(), yes ? 1 : 3);
    EXPECT_EQ(record.GetLastLevel(), 1);
    EXPECT_EQ(starts, (yes ? std::vector<StartCall>{{0, ""}} : std::vector<StartCall>{}));
}

TEST_F(SelectionScreensTest, HardFirstLevelStartsAtOnceWhileTheSecondIsClosed)
{
    Start();
    profile->SetDifficulty(gPlayer_Solitaire::kHard);
    // With a single open level there is no progress to lose, so no question is asked.
    Record("meadow", 1);
    OpenLevels(0);
    ClickItem(LevelItem(0));
    EXPECT_EQ(starts, (std::vector<StartCall>{{0, ""}}));
    EXPECT_EQ(Windows().FindOpenWindow(SG_WINDOW_LEVEL::kConfirmFromBegin), nullptr);
}

TEST_P(SelectionScreensSwitchTest, ScoreRowsListBallsAndTotals)
{
    const bool bowling = GetParam();
    Start(bowling ? "bowls" : "pairs");
    EXPECT_EQ(IsScoreLineBowling(), bowling) << "the edition chooses the score lines' form";
    Record("meadow", 3, {{10}, {3, 4}, {}});
    OpenLevels(0);
    ZOR::ZCPages* rows = levelsWindow->GetScorePages();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetItems().size(), 4u);
    std::vector<std::wstring> seen;
    for (const auto& row : rows->GetItems())
        seen.push_back(LabelText(*row->GetTree(), 1) + L"|" + LabelText(*row->GetTree(), 2) + L"|" +
                       LabelText(*row->GetTree(), 3));
    // The first ball, 10, is a strike and takes the next two balls as a bonus: 10 + 3 + 4 = 17.
    // The second level adds its 7 for a running total of 24. A level without balls shows 0,
    // whether it is open or not.
    if (bowling)
        EXPECT_EQ(seen, (std::vector<std::wstring>{L"1|X|17", L"2|3 4|24", L"3||0", L"4||0"}));
    else
        // The same rule blanks a separator at an odd position of a sum line.
        EXPECT_EQ(seen, (std::vector<std::wstring>{L"1|10/0|10", L"2|7 0|7", L"3|0 0|0", L"4||-"}));
}

TEST_F(SelectionScreensTest, TheBackButtonFadesThroughBlackToThePacks)
{
    Start();
    Record("meadow", 1);
    OpenLevels(0);
    levelsWindow->OnGuiClick(SG_WINDOW_LEVEL::kBackId);
    // Four updates cover the whole way: the black closes over the levels, the packs and the
    // background open behind it, and the black goes away again.
    Frames(4);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"packs", "window_background"}));
    // The level pages gave their resources back with the hide; the screen opens again on
    // another pack with that pack's pages.
    Record("dunes", 1);
    OpenLevels(2);
    EXPECT_EQ(&levelsWindow->GetLevelPages()->GetPack(), Catalogue().GetPack(2));
    // Changes the pack while the level screen is still open. Nothing is checked afterwards; the
    // call only has to run through.
    OpenLevels(0);
}

TEST_F(SelectionScreensTest, ScreensCopeWithoutAProfileOrACurrentPack)
{
    Start();
    // Without a profile the pack items have no score to show and a click opens neither levels nor
    // the pop-up. The level screen still opens, but builds no pages.
    gcGlobals::Get().SetCurrentPlayer(nullptr);
    Windows().OpenWindow("packs");
    EXPECT_EQ(PackItem(0).GetScoreText(), L"");
    ClickItem(PackItem(0));
    Frames(2);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"packs"}));
    Windows().OpenWindow("levels");
    EXPECT_EQ(levelsWindow->GetLevelPages(), nullptr);
}

} // namespace
