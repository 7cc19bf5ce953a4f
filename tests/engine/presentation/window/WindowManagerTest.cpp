/*
 * Checks how the window manager loads layouts, orders and draws open windows, queues pop-ups and
 * passes input from the front window to those behind. Windows of the type TEST are recording
 * windows that count updates, keep the ids of clicks and write their calls to a shared log, while
 * the fixture collects the manager's own events by name. Tests open or close windows, tick whole
 * frames, and compare exact lists, so the order of calls is tested as much as their presence. The
 * log is shared, so a test clears it just before the step it wants to watch.
 */
#include "engine/presentation/window/WindowTestSupport.h"

#include "core/StringTable.h"
#include "presentation/GuiLabel.h"

#include <gmock/gmock.h>

namespace ZOR::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A layout of the test type; "button" puts a button of that id at the window's centre.
std::string Layout(const std::string& name, const std::string& attributes = "", int button = 0,
                   const std::string& type = "TEST")
{
    // Stays empty when the id is 0, which gives a window without any widgets.
    std::string gui;
    if (button != 0)
        gui = "<GUI><BUTTON5 ID=\"" + std::to_string(button) + "\" TEXTURE=\"strip.png\"/></GUI>";
    // The attributes go into the tag as they are, so a caller writes them complete with their
    // quotes.
    return "<WINDOW _type=\"" + type + "\" _name=\"" + name + "\" " + attributes + ">" + gui + "</WINDOW>";
}

// A one-row sheet with the key in the first cell and its text in the second: "title_key" becomes
// "Titel".
constexpr const char* kStrings = R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="strings"><Table>
  <Row><Cell><Data ss:Type="String">title_key</Data></Cell><Cell><Data ss:Type="String">Titel</Data></Cell></Row>
 </Table></Worksheet>
</Workbook>)";

// Loads a mixed list of usable and unusable layouts, with a string table and an event log, before
// each test.
class WindowManagerTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Fifteen entries, of which twelve become windows: one has no file attribute, one names an
        // unknown type and one layout has no name.
        WriteFile("list.xml",
                  "<windows>"
                  "<window file=\"title.xml\"/><window name=\"no file\"/><window file=\"back.xml\"/>"
                  "<window file=\"modal.xml\"/><window file=\"top.xml\"/><window file=\"p5.xml\"/>"
                  "<window file=\"q5.xml\"/><window file=\"pop1.xml\"/><window file=\"pop2.xml\"/>"
                  "<window file=\"pop3.xml\"/><window file=\"unknown.xml\"/>"
                  "<window file=\"nameless.xml\"/><window file=\"confirm.xml\"/>"
                  "<window file=\"simple.xml\"/><window file=\"quick.xml\"/></windows>");
        // Opens at once but names no closing type, so its hide takes several frames. The button
        // with id 5 sits at the centre, where the tests click.
        WriteFile("title.xml",
                  "<WINDOW _type=\"TEST\" _name=\"title\" _typeOpen=\"SH_MOMENTAL\">"
                  "<GUI><BUTTON5 ID=\"5\" TEXTURE=\"strip.png\"/>"
                  "<WLABEL ID=\"6\" FONT=\"font.xml\" FONT_TEXTURE=\"font.png\" TEXT=\"title_key\"/>"
                  "<WLABEL ID=\"7\" FONT=\"font.xml\" FONT_TEXTURE=\"font.png\" TEXT=\"plain\"/>"
                  "</GUI></WINDOW>");
        WriteFile("back.xml", Layout("back", "_typeOpen=\"SH_MOMENTAL\"", 9));
        // Both effects are momentary, so showing and hiding this window each take a single frame
        // in the tests.
        WriteFile("modal.xml",
                  Layout("modal", "_modal=\"1\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\""));
        // The layer is written as _layer here and as layer in the next two; the ordering test
        // depends on both forms being read.
        WriteFile("top.xml", Layout("top", "_layer=\"6\""));
        WriteFile("p5.xml", Layout("p5", "layer=\"5\""));
        WriteFile("q5.xml", Layout("q5", "layer=\"5\""));
        // No opening type is given, so these slide in and out with the default effect.
        for (const char* pop : {"pop1", "pop2", "pop3"})
            WriteFile(std::string(pop) + ".xml", Layout(pop));
        WriteFile("unknown.xml", Layout("unknown", "", 0, "NOT_A_TYPE"));
        WriteFile("nameless.xml", "<WINDOW _type=\"TEST\"/>");
        WriteFile("confirm.xml", Layout("confirm", "", 0, "G_WINDOW_CONFIRM"));
        WriteFile("simple.xml", Layout("simple", "", 0, "G_WINDOW_SIMPLE"));
        WriteFile("quick.xml", Layout("quick", "_timeShow=\"0.25\""));
        WriteFile("strings.xml", kStrings);
        AddFiles();
        // The table has to be filled before the windows are loaded, because labels already hold
        // their localised text after loading, before anything is opened.
        pugi::xml_document* strings = repository->AcquireXml("strings.xml");
        ASSERT_NE(strings, nullptr);
        table.Load(*strings);
        // Gives back the document acquired above, once the table has been loaded from it.
        repository->ReleaseObject(strings);
        manager.SetEventCallback(this, [](void* self, const std::string& name)
                                 { static_cast<WindowManagerTest*>(self)->events.push_back(name); });
        ASSERT_TRUE(manager.LoadWindows("list.xml"));
    }

    // For windows whose layout uses the TEST type. It checks with EXPECT because an ASSERT can be
    // used only in a function that returns void.
    RecordingWindow& Window(const std::string& name)
    {
        auto* window = dynamic_cast<RecordingWindow*>(manager.FindWindow(name));
        EXPECT_NE(window, nullptr) << name;
        return *window;
    }

    // Names in the manager's own order, from the front window to the back one.
    std::vector<std::string> OpenNames() const
    {
        std::vector<std::string> names;
        for (const ZCWindow* window : manager.GetOpenWindows())
            names.push_back(window->GetName());
        return names;
    }

    // Ticks until the window has left the open windows; the number of frames it took.
    int TickUntilClosed(const std::string& name)
    {
        // Counts from 1, so a window that leaves in the first update gives 1. The limit of 100
        // frames keeps a window that never leaves from hanging the test; it gives -1.
        for (int frame = 1; frame <= 100; ++frame)
        {
            manager.Update();
            if (manager.FindOpenWindow(name) == nullptr)
                return frame;
        }
        return -1;
    }

    // Declared before the manager, which is given its address: members are destroyed in reverse
    // order, so the table outlives the manager.
    ZCStringTable table;
    ZCWindowManager manager{&TestCreator, &table};
    std::vector<std::string> events;
};

TEST_F(WindowManagerTest, LoadsEveryListedLayoutThatACreatorMakes)
{
    std::vector<std::string> names;
    for (const auto& window : manager.GetLoadedWindows())
    {
        names.push_back(window->GetName());
        EXPECT_EQ(window->GetManager(), &manager);
    }
    // No "file": skipped; an unknown type or a nameless layout: no window.
    EXPECT_THAT(names, ElementsAre("title", "back", "modal", "top", "p5", "q5", "pop1", "pop2", "pop3",
                                   "confirm", "simple", "quick"));
    // "G_WINDOW_CONFIRM" is registered; the default creator makes the rest.
    EXPECT_NE(dynamic_cast<ZCWindow_Confirm*>(manager.FindWindow("confirm")), nullptr);
    EXPECT_NE(dynamic_cast<ZCWindow_Simple*>(manager.FindWindow("simple")), nullptr);
    // Window names are case sensitive.
    EXPECT_EQ(manager.FindWindow("Title"), nullptr);
    // Labels are localised; a text that is no key stays.
    ZCGuiTree& tree = manager.FindWindow("title")->GetTree();
    EXPECT_EQ(dynamic_cast<ZC_GUI_WLABEL*>(tree.FindById(6))->GetText(), L"Titel");
    EXPECT_EQ(dynamic_cast<ZC_GUI_WLABEL*>(tree.FindById(7))->GetText(), L"plain");
    // Nothing is opened by loading.
    EXPECT_THAT(manager.GetOpenWindows(), IsEmpty());
    EXPECT_THAT(events, IsEmpty());

    // Without a default creator the whole load is refused: not even the confirm window, whose type
    // is registered, is made.
    ZCWindowManager withoutCreator(nullptr, &table);
    EXPECT_FALSE(withoutCreator.LoadWindows("list.xml"));
    EXPECT_THAT(withoutCreator.GetLoadedWindows(), IsEmpty());
}

TEST_F(WindowManagerTest, UnknownNamesDoNothing)
{
    EXPECT_EQ(manager.OpenWindow("nobody"), nullptr);
    // Closing looks among the open windows, so a window that is merely loaded gives null like an
    // unknown one.
    EXPECT_EQ(manager.CloseWindow("title"), nullptr); // loaded, not open
    EXPECT_EQ(manager.QueueWindow("nobody"), nullptr);
    EXPECT_EQ(manager.LoadWindowResources("nobody"), nullptr);
    EXPECT_EQ(manager.ReleaseWindowResources("nobody"), nullptr);
    EXPECT_EQ(manager.RefreshWindow("nobody"), nullptr);
    EXPECT_THAT(manager.GetQueue(), IsEmpty());
    EXPECT_THAT(events, IsEmpty());
}

using WindowManagerDeathTest = WindowManagerTest;

// A window list or a layout that cannot be read ends the program like any required data.
TEST_F(WindowManagerDeathTest, AnUnreadableListOrLayoutEndsTheProgram)
{
    // In this style the child process starts the test program anew and runs this test up to the
    // statement, set-up included, instead of continuing from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The program must end with code 2 and name the file in its error output; the pattern escapes
    // the dot so that it matches just a dot.
    EXPECT_EXIT(manager.LoadWindows("missing_list.xml"), ::testing::ExitedWithCode(2), "missing_list\\.xml");
    EXPECT_EXIT(manager.LoadWindow("missing_layout.xml"), ::testing::ExitedWithCode(2),
                "missing_layout\\.xml");
}

TEST_F(WindowManagerTest, AWindowOpensOnceAndLeavesOnlyWhenItsHideHasFinished)
{
    ZCWindow* title = manager.OpenWindow("title");
    ASSERT_EQ(title, manager.FindWindow("title"));
    EXPECT_TRUE(title->AreResourcesLoaded());
    EXPECT_GT(References("strip.png"), 0);
    // A second open gives back the same window and raises no second event.
    EXPECT_EQ(manager.OpenWindow("title"), title);
    EXPECT_THAT(events, ElementsAre("open.title"));

    manager.Update();
    // Closing only starts the hide. The window counts as open until the effect ends, and the close
    // event comes then.
    EXPECT_EQ(manager.CloseWindow("title"), title);
    // Opening it while it hides changes nothing: it finishes hiding and leaves.
    EXPECT_EQ(manager.OpenWindow("title"), title);
    EXPECT_TRUE(title->IsEffectRunning());
    EXPECT_EQ(manager.FindOpenWindow("title"), title);
    // The default hide must take exactly four frames; the open call made during it neither
    // shortened nor restarted it.
    EXPECT_EQ(TickUntilClosed("title"), 4);
    EXPECT_FALSE(title->IsOpen());
    EXPECT_THAT(events, ElementsAre("open.title", "close.title"));
    EXPECT_THAT(Window("title").clicks, IsEmpty());

    // Once the window is closed, releasing must bring the texture's reference count back to zero.
    manager.ReleaseAllResources(true);
    EXPECT_FALSE(title->AreResourcesLoaded());
    EXPECT_EQ(References("strip.png"), 0);
}

TEST_F(WindowManagerTest, OpenWindowsAreOrderedByLayerTheNewestFirstAmongEquals)
{
    manager.OpenWindow("top");
    manager.OpenWindow("p5");
    manager.OpenWindow("q5");
    manager.OpenWindow("title");
    // Layer 6 stays in front although it was opened first. Of the two windows on layer 5, q5 is
    // newer and goes before p5. The title names no layer and ends up last, even though it was
    // opened last.
    EXPECT_THAT(OpenNames(), ElementsAre("top", "q5", "p5", "title"));
    EXPECT_THAT(events, ElementsAre("open.top", "open.p5", "open.q5", "open.title"));

    // Drawn from the back to the front.
    CreatorLog().clear();
    manager.Draw();
    EXPECT_THAT(CreatorLog(), ElementsAre("title:draw", "p5:draw", "q5:draw", "top:draw"));
}

TEST_F(WindowManagerTest, AWindowThatFinishesHidingStopsThatFramesUpdateWalk)
{
    manager.OpenWindow("back");
    manager.OpenWindow("quick");
    ASSERT_THAT(OpenNames(), ElementsAre("quick", "back"));
    Tick(manager, 4);
    manager.CloseWindow("quick");
    // Taken after the close, so that the difference counts just the updates made while quick is
    // hiding.
    const int before = Window("back").updates;
    manager.Update();
    manager.Update(); // quick's hide sleep fires here
    EXPECT_THAT(OpenNames(), ElementsAre("back"));
    // Two updates ran, but the window behind saw one: in the second, quick left the list and the
    // walk ended before reaching back. The next frame reaches it again.
    EXPECT_EQ(Window("back").updates, before + 1);
    manager.Update();
    EXPECT_EQ(Window("back").updates, before + 2);
}

TEST_F(WindowManagerTest, QueuedPopUpsAppearOneAfterAnother)
{
    EXPECT_EQ(manager.QueueWindow("pop1"), manager.FindWindow("pop1"));
    manager.QueueWindow("pop2");
    manager.QueueWindow("pop3");
    EXPECT_THAT(OpenNames(), ElementsAre("pop1"));
    // The pop-up on show keeps its place in the queue until it has gone, so the count is three and
    // not two.
    EXPECT_EQ(manager.GetQueue().size(), 3u);

    // Time alone does not move the queue on; the next pop-up waits for a close.
    Tick(manager, 10);
    EXPECT_THAT(OpenNames(), ElementsAre("pop1"));
    manager.CloseWindow("pop1");
    // The hide takes four frames, so after three pop1 is still the open window.
    Tick(manager, 3);
    EXPECT_THAT(OpenNames(), ElementsAre("pop1"));
    // The frame in which pop1 has finished hiding opens pop2.
    manager.Update();
    EXPECT_THAT(OpenNames(), ElementsAre("pop2"));
    EXPECT_THAT(events, ElementsAre("open.pop1", "close.pop1", "open.pop2"));
    EXPECT_FALSE(manager.FindWindow("pop3")->IsOpen());

    // With true the hide is much shorter: pop3 below is gone after two frames, where the plain
    // close of pop1 took four.
    manager.CloseWindow("pop2", true);
    Tick(manager, 6);
    EXPECT_THAT(OpenNames(), ElementsAre("pop3"));
    manager.CloseWindow("pop3", true);
    Tick(manager, 2);
    EXPECT_THAT(OpenNames(), IsEmpty());
    EXPECT_THAT(manager.GetQueue(), IsEmpty());
}

// A pop-up queued again while it is open or waits is shown once, and its hidden callback
// (which may queue the next window) runs once.
TEST_F(WindowManagerTest, APopUpQueuedAgainIsShownOnce)
{
    // The second turn opens pop1 directly before queueing it. Both turns must give the same
    // events, and the first must leave no window open and nothing queued for the second to start
    // properly.
    for (const bool openFirst : {false, true}) {
        SCOPED_TRACE(openFirst);
        events.clear();
        if (openFirst)
            manager.OpenWindow("pop1");
        manager.QueueWindow("pop1");
        manager.QueueWindow("pop2");
        manager.QueueWindow("pop1");
        manager.QueueWindow("pop2");
        // Four calls but two entries: a name that is already waiting or on show is not added
        // again.
        EXPECT_EQ(manager.GetQueue().size(), 2u);
        for (const char* name : {"pop1", "pop2"}) {
            Tick(manager, 4);
            manager.CloseWindow(name, true);
            Tick(manager, 4);
        }
        EXPECT_THAT(events, ElementsAre("open.pop1", "close.pop1", "open.pop2", "close.pop2"));
        EXPECT_THAT(manager.GetQueue(), IsEmpty());
    }
    // Queued while open with nothing queued: what is queued next waits for it.
    events.clear();
    manager.OpenWindow("pop1");
    // The open window takes the head of the queue without being opened again; that is why pop2 has
    // to wait for its close.
    manager.QueueWindow("pop1");
    manager.QueueWindow("pop2");
    Tick(manager, 2);
    EXPECT_THAT(OpenNames(), ElementsAre("pop1"));
    manager.CloseWindow("pop1", true);
    Tick(manager, 4);
    EXPECT_THAT(OpenNames(), ElementsAre("pop2"));
}

TEST_F(WindowManagerTest, AModalWindowStopsTheInputWalkAndClosingItActivatesTheWindowsBehind)
{
    manager.OpenWindow("title");
    manager.Update();
    // The result tells whether a window took the click; here the button with id 5 does.
    ASSERT_TRUE(ClickAt(manager, 512, 384));
    EXPECT_THAT(Window("title").clicks, ElementsAre(5));
    // The three parts joined with no blanks; a release no widget takes reports nothing.
    EXPECT_THAT(events, ElementsAre("open.title", "click.title.5"));
    EXPECT_FALSE(ClickAt(manager, 10, 10));
    EXPECT_THAT(events, ElementsAre("open.title", "click.title.5"));

    CreatorLog().clear();
    manager.OpenWindow("modal");
    // The new window is shown and activated before the one behind it is told that it is no longer
    // active.
    EXPECT_THAT(CreatorLog(),
                ElementsAre("modal:showStart", "modal:show", "modal:activate", "title:deactivate"));
    manager.Update();
    // The modal window has no widgets, yet the click behind it counts as taken.
    EXPECT_TRUE(ClickAt(manager, 512, 384));
    // Still the one click from before, so the title did not get the click on its button.
    EXPECT_THAT(Window("title").clicks, ElementsAre(5));
    EXPECT_TRUE(manager.OnMouseMove());

    CreatorLog().clear();
    manager.CloseWindow("modal");
    // The momentary hide runs from start to end in this one update, and the title is activated
    // only after the modal window is hidden.
    manager.Update();
    EXPECT_THAT(CreatorLog(), ElementsAre("modal:hideStart", "modal:hide", "modal:hidden", "title:activate"));
    EXPECT_TRUE(ClickAt(manager, 512, 384));
    EXPECT_THAT(Window("title").clicks, ElementsAre(5, 5));
}

TEST_F(WindowManagerTest, APressDuringAShowEffectIsTakenAndReachesNoWindowBehind)
{
    manager.OpenWindow("title");
    manager.Update();
    manager.OpenWindow("pop1"); // slides in over half a second
    // The move, the press and the release each get their own frame, and the press falls inside the
    // slide because no update has run since pop1 was opened.
    input.NextFrame();
    input.MoveTo(512, 384);
    manager.OnMouseMove();
    input.NextFrame();
    input.Button(1, true);
    EXPECT_TRUE(manager.OnMouseDown(1));
    // The release passes the sliding window and reaches the title, which saw no press.
    input.NextFrame();
    input.Button(1, false);
    // Unlike the press, the release is not swallowed, but a release without its press is no click,
    // so nothing takes it.
    EXPECT_FALSE(manager.OnMouseUp(1));
    EXPECT_THAT(Window("title").clicks, IsEmpty());
}

TEST_F(WindowManagerTest, WindowsOpenedDuringAWalkAreInsertedWhenItEnds)
{
    manager.OpenWindow("title");
    manager.Update();
    // Runs while the manager is still walking the open windows for the release. The new window is
    // therefore not yet findable inside the handler, and appears in the list once the walk is
    // over.
    Window("title").onClick = [this](std::int32_t)
    {
        manager.OpenWindow("p5");
        EXPECT_EQ(manager.FindOpenWindow("p5"), nullptr);
    };
    ClickAt(manager, 512, 384);
    EXPECT_THAT(OpenNames(), ElementsAre("p5", "title"));
    // The window opened by the handler is reported before the click that led to it.
    EXPECT_THAT(events, ElementsAre("open.title", "open.p5", "click.title.5"));

    // Closing everything starts every hide; the windows leave one per frame as they finish.
    manager.CloseAll(true);
    // Two windows need two frames. The front one, p5, leaves first, so its close event comes
    // before that of the title.
    Tick(manager, 2);
    EXPECT_THAT(OpenNames(), IsEmpty());
    EXPECT_THAT(events, ElementsAre("open.title", "open.p5", "click.title.5", "close.p5", "close.title"));
}

} // namespace
} // namespace ZOR::testing
