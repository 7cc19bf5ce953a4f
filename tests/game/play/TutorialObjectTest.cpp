// The tutorial adapter: game events and window names turned into tutorial event names, steps
// driven by them, the step changes fired back through the hub, the skip question.

#include "play/TutorialObject.h"
#include "core/EventHub.h"
#include "core/Player.h"
#include "engine/presentation/window/WindowTestSupport.h"
#include "play/Tutorial.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ZOR::ZCTutorial;
using ZOR::ZCTutorialStep;

// Stands in for the level catalogue. Both fields are public and read at the moment of the call, so
// a test can change them between events, and -1 stands for no level or pack just as it does
// without a catalogue.
class FakeCatalogue : public gcTutorialHost
{
public:
    int GetCurrentLevelIndex() const override { return level; }
    int GetCurrentPackIndex() const override { return pack; }
    int level = 0;
    int pack = 0;
};

// Writes the tutorial events it hears: "begin:n", "end:n", "complete:n", "tutorial".
class StepEvents : public ZOR::gListener
{
public:
    // Binds all four handlers first and joins the hub last, so the object is ready for its first
    // delivery.
    explicit StepEvents(ZOR::gEventHub& hub)
    {
        Listen<ZOR::EVENT_TUTORIAL_STEP_BEGIN, &StepEvents::Begin>(this);
        Listen<ZOR::EVENT_TUTORIAL_STEP_END, &StepEvents::End>(this);
        Listen<ZOR::EVENT_TUTORIAL_STEP_COMPLETE, &StepEvents::Complete>(this);
        Listen<ZOR::EVENT_TUTORIAL_COMPLETE, &StepEvents::Tutorial>(this);
        hub.AddListener(this);
    }
    // A line is the word for the event plus the step's index, so a whole sequence of changes can
    // be compared as one list of strings.
    void Begin(ZCTutorialStep* step) { log.push_back("begin:" + Index(step)); }
    void End(ZCTutorialStep* step) { log.push_back("end:" + Index(step)); }
    void Complete(ZCTutorialStep* step) { log.push_back("complete:" + Index(step)); }
    void Tutorial() { log.push_back("tutorial"); }

    std::vector<std::string> log;

private:
    // Answers "null" for a missing step, so a wrong event shows up as a readable mismatch in the
    // log and does not crash the test.
    static std::string Index(const ZCTutorialStep* step)
    {
        return step != nullptr ? std::to_string(step->GetIndex()) : "null";
    }
};

// Each game event the adapter hears, fired as its owner fires it, with the name it becomes.
struct GameEvent
{
    // Shown only in the failure trace; the tests compare by name, not by label.
    const char* label;
    // Takes the hub as an argument, so the table can be built without a fixture and fired at
    // whichever hub the test owns.
    std::function<void(ZOR::gEventHub&)> fire;
    const char* name;
};

// The first row holds only for a catalogue with level 2 and pack 1, so a test that expects that
// name must set those values. Cards and the shuffle argument are null because the expected names
// depend on the kind of event alone.
std::vector<GameEvent> GameEvents()
{
    using Hub = ZOR::gEventHub;
    return {
        {"level opened", [](Hub& hub) { hub.Notify(ZOR::EVENT_LEVEL_OPENED); }, "open.pack.2.level.1"},
        {"level shown", [](Hub& hub) { hub.Notify(ZOR::EVENT_LEVEL_SHOWN); }, "level.show"},
        {"board clicked", [](Hub& hub) { hub.Notify(ZOR::EVENT_BOARD_CLICKED); }, "level.click"},
        {"card selected", [](Hub& hub) { hub.FireCard(ZOR::EVENT_CARD_SELECTED, nullptr); },
         "level.cards.select"},
        {"pair removed", [](Hub& hub) { hub.FireCardPair(ZOR::EVENT_PAIR_REMOVED, nullptr, nullptr); },
         "level.cards.compare"},
        {"shuffle used", [](Hub& hub) { hub.FireShuffle(ZOR::EVENT_SHUFFLE_USED, nullptr); },
         "level.use.shuffle"},
        {"joker used", [](Hub& hub) { hub.Notify(ZOR::EVENT_JOKER_USED); }, "level.use.joker"},
        {"add deck used", [](Hub& hub) { hub.Notify(ZOR::EVENT_ADD_DECK_USED); }, "level.use.add_deck"},
    };
}

// The adapter is built from the hub, the tutorial and the catalogue, so they are declared above
// it: members are constructed in order of declaration and destroyed in reverse, and the adapter
// goes before the objects it was given.
class TutorialObjectTest : public ::testing::Test
{
protected:
    // The profile is needed as well as the steps: without a player the sequencer starts steps but
    // completes none. The assertion prints the loader's own reason when the text is refused.
    void Load(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(tutorial.LoadFile(text.data(), text.size(), nullptr, &error)) << error;
        tutorial.SetPlayer(&player);
    }

    ZOR::gEventHub hub;
    ZCTutorial tutorial;
    ZOR::ZCPlayer player;
    FakeCatalogue catalogue;
    // Held by pointer so that a test can destroy or rebuild it halfway. The third argument, the
    // window manager, is null here, so names come only from hub events and from direct SendEvent
    // calls.
    std::unique_ptr<gcTutorialObject> adapter =
        std::make_unique<gcTutorialObject>(hub, tutorial, nullptr, &catalogue);
    StepEvents events{hub};
};

// For each name in turn, loads a tutorial of one step that waits for it, fires the events with
// other names first and then the right one. The first half shows that nothing else opens the step,
// the second that its own event does.
TEST_F(TutorialObjectTest, EachGameEventOpensOnlyTheStepWaitingForItsName)
{
    // These values make the opened level "open.pack.2.level.1", the name in the first row of the
    // table. They differ from each other so that swapped indices would fail.
    catalogue.level = 2;
    catalogue.pack = 1;
    const std::vector<GameEvent> all = GameEvents();
    for (const GameEvent& wanted : all)
    {
        SCOPED_TRACE(wanted.label);
        // The step of the previous round is still shown. Clearing it reports "end:0", which is why
        // the log is emptied only after the new tutorial is loaded.
        tutorial.ClearSteps();
        Load(std::string("<t><s open=\"") + wanted.name + "\"/></t>");
        events.log.clear();
        for (const GameEvent& other : all)
        {
            // Compares the characters, since both names are plain char pointers. Going by name and
            // not by row also skips any other event that would share the wanted name.
            if (std::string(other.name) != wanted.name)
                other.fire(hub);
        }
        EXPECT_THAT(events.log, IsEmpty());
        wanted.fire(hub);
        EXPECT_THAT(events.log, ElementsAre("begin:0"));
        EXPECT_EQ(adapter->GetShownStep(), tutorial.GetStep(0));
    }
}

// The number after "pack" is the level index and the number after "level" is the pack index: level
// 11 in pack 3 gives "open.pack.11.level.3". The tutorial file depends on this order, so it must
// not be swapped.
TEST_F(TutorialObjectTest, TheOpenedLevelNamesTheLevelFirstAndThePackSecond)
{
    struct Case
    {
        int level;
        int pack;
        const char* name;
    };
    for (const Case& c : {Case{0, 0, "open.pack.0.level.0"}, Case{2, 0, "open.pack.2.level.0"},
                          Case{0, 1, "open.pack.0.level.1"}, Case{-1, -1, "open.pack.-1.level.-1"},
                          Case{11, 3, "open.pack.11.level.3"}})
    {
        catalogue.level = c.level;
        catalogue.pack = c.pack;
        EXPECT_EQ(adapter->LevelOpenedName(), c.name);
    }
    // With no catalogue to ask, both indices fall back to -1, the same name as for a catalogue
    // that itself answers -1.
    gcTutorialObject withoutCatalogue(hub, tutorial, nullptr, nullptr);
    EXPECT_EQ(withoutCatalogue.LevelOpenedName(), "open.pack.-1.level.-1");
}

// Sends names straight to the adapter, as both window names and game events end up there. The
// shown step is completed or hidden first and the next one is opened after that, so a single name
// can cause two changes.
TEST_F(TutorialObjectTest, StepsFollowTheirNamesAndIgnoreTheRest)
{
    // Step 3 is completed by "level.use.shuffle" and hidden by "any", so the shuffle matches both
    // lists; the table below expects completion to win. Step 1 shows that "|" separates two names
    // that each hide it.
    Load(R"(<tutorial>
  <s open="open.pack.0.level.0" compleat="level.show"/>
  <s open="level.show" compleat="level.cards.compare" hide="close.levels|level.use.joker"/>
  <s open="click.hud.4" compleat="any"/>
  <s open="any" compleat="level.use.shuffle" hide="any"/>
</tutorial>)");
    struct Move
    {
        std::string name;
        std::vector<std::string> events;
    };
    // The moves run in order on one tutorial, so each row depends on the state left by the rows
    // above it. Inserting or removing one changes what the later ones should give.
    const std::vector<Move> moves = {
        {"level.show", {}}, // step 0 is not open yet
        {"open.pack.0.level.0", {"begin:0"}},
        {"level.click", {}},
        {"open.pack.0.level.0", {}}, // the shown step does not open again
        // Completes step 0 and opens step 1 with the same name.
        {"level.show", {"complete:0", "begin:1"}},
        {"level.cards.select", {}},
        {"close.levels", {"end:1"}},
        {"level.cards.compare", {}}, // hidden: nothing to complete
        {"level.show", {"begin:1"}}, // reopens on its own name
        {"level.use.joker", {"end:1"}},
        {"level.show", {"begin:1"}},
        {"level.cards.compare", {"complete:1"}},
        {"level.cards.compare", {}}, // a completed step never shows again
        {"click.hud.3", {}},
        // "any" completes step 2 and the next step opens on "any" in the same call.
        {"click.hud.4", {"begin:2"}},
        {"whatever", {"complete:2", "begin:3"}},
        // Hidden by any name, and reopened by the same one.
        {"level.click", {"end:3", "begin:3"}},
        {"level.use.shuffle", {"complete:3", "tutorial"}},
        {"level.show", {}},
        {"any", {}},
    };
    for (const Move& move : moves)
    {
        SCOPED_TRACE(move.name);
        // Emptied before each move, so the expected list is everything that this one name caused,
        // and an empty list means that it was ignored.
        events.log.clear();
        adapter->SendEvent(move.name);
        EXPECT_EQ(events.log, move.events);
    }
    // Completing the last step sets the flag in the profile, which is why the two names sent after
    // it changed nothing.
    EXPECT_TRUE(player.IsTutorialPassed());
    EXPECT_EQ(adapter->GetShownStep(), nullptr);
}

// Two different hub events become the same name, "level.cards.compare". Each gets a step of its
// own to complete, so the log shows that both arrive.
TEST_F(TutorialObjectTest, ARemovedPairAndARemovedChainCardBothCompare)
{
    Load(R"(<t><s open="level.show" compleat="level.cards.compare"/>
              <s open="level.show" compleat="level.cards.compare"/></t>)");
    hub.Notify(ZOR::EVENT_LEVEL_SHOWN);
    hub.FireCardPair(ZOR::EVENT_PAIR_REMOVED, nullptr, nullptr);
    // Needed because the removed pair completed step 0 but its name does not open step 1, which
    // waits for "level.show" again.
    hub.Notify(ZOR::EVENT_LEVEL_SHOWN);
    hub.FireCard(ZOR::EVENT_CARD_REMOVED, nullptr);
    EXPECT_THAT(events.log, ElementsAre("begin:0", "complete:0", "begin:1", "complete:1", "tutorial"));
}

// Passing true queues an event instead of delivering it. The order must survive the queue: with
// the deck event first, step 0 would not be open yet and the log would hold only "begin:0".
TEST_F(TutorialObjectTest, QueuedGameEventsReachTheStepsAtTheFlush)
{
    Load(R"(<t><s open="level.show" compleat="level.use.add_deck"/></t>)");
    hub.Notify(ZOR::EVENT_LEVEL_SHOWN, true);
    hub.Notify(ZOR::EVENT_ADD_DECK_USED, true);
    EXPECT_THAT(events.log, IsEmpty());
    hub.FlushQueue();
    EXPECT_THAT(events.log, ElementsAre("begin:0", "complete:0", "tutorial"));
}

// Calls the sequencer directly, without any names, and checks that each change reaches the hub
// through the adapter once, while a repeated call that changes nothing stays silent.
TEST_F(TutorialObjectTest, EveryStepChangeIsFiredOnce)
{
    // The only checkpoint is step 0, which a restart does not examine. The restart row therefore
    // expects no events, and step 2 stays shown for the finish row to complete.
    Load(R"(<t><s open="a" compleat="b" checkpoint="1"/><s open="c" compleat="d"/><s open="e" compleat="f"/>
              <s open="g"/></t>)");
    struct Change
    {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> events;
    };
    const std::vector<Change> changes = {
        {"start", [&] { tutorial.GoToStep(0); }, {"begin:0"}},
        {"hide", [&] { tutorial.HideStep(); }, {"end:0"}},
        {"hide again", [&] { tutorial.HideStep(); }, {}},
        {"start again", [&] { tutorial.GoToStep(0); }, {"begin:0"}},
        {"complete", [&] { tutorial.CompleteStep(); }, {"complete:0"}},
        {"complete again", [&] { tutorial.CompleteStep(); }, {}},
        {"start over a shown step",
         [&]
         {
             // StartStep(2) finds step 1 still shown and hides it before starting its own, hence
             // "end:1" between the two begins and no "complete:1".
             tutorial.GoToStep(1);
             tutorial.StartStep(2);
         },
         {"begin:1", "end:1", "begin:2"}},
        {"restart at the checkpoint", [&] { tutorial.RestartFromCheckpoint(); }, {}},
        {"finish", [&] { tutorial.Finish(true); }, {"complete:2", "tutorial"}},
        {"finish again", [&] { tutorial.Finish(true); }, {}},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        events.log.clear();
        change.act();
        EXPECT_EQ(events.log, change.events);
    }
}

// Destroying the adapter must undo both of its connections: its place among the hub's listeners
// and its role as the tutorial's delegate.
TEST_F(TutorialObjectTest, TheListenerLeavesTheHubWhenDestroyed)
{
    Load(R"(<t><s open="level.show"/></t>)");
    // Taken while the adapter is alive; the recorder is counted too, so the test compares with
    // this number minus one instead of a fixed count.
    const std::size_t withAdapter = hub.ListenerCount();
    adapter.reset();
    EXPECT_EQ(hub.ListenerCount(), withAdapter - 1);
    EXPECT_EQ(tutorial.GetDelegate(), nullptr);
    // Under AddressSanitizer a closure left behind would be a use after free here.
    for (const GameEvent& event : GameEvents())
        event.fire(hub);
    hub.Notify(ZOR::EVENT_CARD_REMOVED);
    EXPECT_THAT(events.log, IsEmpty());
    tutorial.GoToStep(0); // no delegate: nothing to tell
    EXPECT_EQ(tutorial.GetCurrentIndex(), 0);
}

// The adapter is destroyed by another listener while the hub is still delivering the event that
// both hear. The hub must pass over the listener that has just left, or it would call into freed
// memory.
TEST_F(TutorialObjectTest, AnAdapterDestroyedDuringADeliveryIsNotCalledAgain)
{
    Load(R"(<t><s open="level.show"/></t>)");
    struct Killer : ZOR::gListener
    {
        // Points at the fixture's owning pointer and not at the adapter, so it still refers to the
        // right object after the adapter is made again.
        std::unique_ptr<gcTutorialObject>* adapter;
        void Shown() { adapter->reset(); }
    };
    // Added before the adapter was made again, so it hears the event first.
    adapter.reset();
    Killer killer;
    killer.adapter = &adapter;
    killer.Listen<ZOR::EVENT_LEVEL_SHOWN, &Killer::Shown>(&killer);
    hub.AddListener(&killer);
    adapter = std::make_unique<gcTutorialObject>(hub, tutorial, nullptr, &catalogue);
    hub.Notify(ZOR::EVENT_LEVEL_SHOWN);
    EXPECT_EQ(adapter, nullptr);
    // The only step waits for "level.show", so a delivery to the adapter before its destruction
    // would have logged "begin:0".
    EXPECT_THAT(events.log, IsEmpty());
}

// With real windows: the main window manager's names, the skip question and its answers.
class TutorialWindowsTest : public ZOR::testing::WindowFixture
{
protected:
    // The base fixture is prepared before anything is written, and the files are complete before
    // the manager reads the window list. The adapter exists before the overlay's resources are
    // loaded.
    void SetUp() override
    {
        WindowFixture::SetUp();
        WriteImage("skip.png", 100, 20);
        WriteFile("list.xml", "<w><l file=\"ask.xml\"/><l file=\"levels.xml\"/></w>");
        // Yes at x 312, no at x 512.
        WriteFile("ask.xml",
                  R"(<WINDOW _type="G_WINDOW_CONFIRM" _name="tutorial_skip" _typeOpen="SH_MOMENTAL">
  <GUI>
    <BUTTON5 ID="3" TEXTURE="strip.png"><POSITION>-200 0</POSITION></BUTTON5>
    <BUTTON5 ID="4" TEXTURE="strip.png"/>
  </GUI>
</WINDOW>)");
        WriteFile(
            "levels.xml",
            R"(<WINDOW _type="TEST" _name="levels" _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"/>)");
        AddFiles();
        ASSERT_TRUE(manager.LoadWindows("list.xml"));
        // The overlay's skip button (id 3) at (100, 100), another button (id 5) at (300, 100).
        const std::string text = R"(<tutorial>
  <s open="open.levels" compleat="level.show" hide="close.levels">
    <GUI>
      <BUTTON5 ID="3" TEXTURE="skip.png"><POSITION>100 100</POSITION></BUTTON5>
      <BUTTON5 ID="5" TEXTURE="skip.png"><POSITION>300 100</POSITION></BUTTON5>
    </GUI>
  </s>
  <s open="level.click"/>
</tutorial>)";
        std::string error;
        ASSERT_TRUE(tutorial.LoadFile(text.data(), text.size(), nullptr, &error)) << error;
        tutorial.SetPlayer(&player);
        // The real window manager is passed here and the catalogue is null, so these tests concern
        // window names and the skip question, not level names.
        adapter = std::make_unique<gcTutorialObject>(hub, tutorial, &manager, nullptr);
        tutorial.LoadResources();
    }

    // Goes in the reverse order of SetUp: the adapter leaves first, then the overlay's resources
    // are released, and the base fixture closes last.
    void TearDown() override
    {
        adapter.reset();
        tutorial.ReleaseResources();
        WindowFixture::TearDown();
    }

    // Press and release at (x, y) on the tutorial first and then, when it did not take them,
    // on the windows, as the game controller routes input; answers the overlay's release.
    bool ClickTutorial(int x, int y)
    {
        // The move, the press and the release each get a frame of their own, so the press and
        // release are not merged into one state.
        input.NextFrame();
        input.MoveTo(x, y);
        tutorial.OnMouseMove();
        tutorial.OnMouseMove();
        manager.OnMouseMove();
        manager.OnMouseMove();
        input.NextFrame();
        input.Button(1, true);
        if (!tutorial.OnMouseDown())
            manager.OnMouseDown(1);
        input.NextFrame();
        input.Button(1, false);
        // True when the release was the skip button. The windows then do not see this release, so
        // the click that opens the question cannot also act on a window.
        const bool skip = tutorial.OnMouseUp();
        if (!skip)
            manager.OnMouseUp(1);
        input.NextFrame();
        return skip;
    }

    ZOR::ZCWindowManager manager{&ZOR::testing::TestCreator, nullptr};
    ZOR::gEventHub hub;
    ZCTutorial tutorial;
    ZOR::ZCPlayer player;
    std::unique_ptr<gcTutorialObject> adapter;
    StepEvents events{hub};
};

// The manager reports "open." or "close." plus the window's name. Closing "levels" hides step 0
// without completing it, so opening the window again begins the same step, not step 1.
TEST_F(TutorialWindowsTest, WindowNamesOpenHideAndReopenSteps)
{
    manager.OpenWindow("levels");
    manager.Update();
    EXPECT_THAT(events.log, ElementsAre("begin:0"));
    manager.CloseWindow("levels");
    manager.Update();
    manager.OpenWindow("levels");
    manager.Update();
    EXPECT_THAT(events.log, ElementsAre("begin:0", "end:0", "begin:0"));
    adapter.reset();
    // The manager no longer reports to the destroyed adapter.
    manager.CloseWindow("levels");
    manager.Update();
    // With the adapter still there, the last close would have added a fourth entry, "end:0".
    EXPECT_EQ(events.log.size(), 3u);
}

// The overlay claims a press on any of its buttons, but its release answers true only for the skip
// button. With no step shown, or while blocked, it claims nothing and input is left to the
// windows.
TEST_F(TutorialWindowsTest, TheOverlayTakesPressesOnlyWhileShownAndNotBlocked)
{
    EXPECT_FALSE(ClickTutorial(300, 100)); // no step shown: nothing to press
    manager.OpenWindow("levels");
    manager.Update();
    input.NextFrame();
    input.MoveTo(300, 100);
    tutorial.OnMouseMove();
    input.NextFrame();
    input.Button(1, true);
    // Button 5 lies under the pointer, so the press is taken even though this button leads to no
    // question.
    EXPECT_TRUE(tutorial.OnMouseDown());
    input.NextFrame();
    input.Button(1, false);
    EXPECT_FALSE(tutorial.OnMouseUp()) << "a button that is not the skip button";
    tutorial.Block();
    input.NextFrame();
    input.Button(1, true);
    EXPECT_FALSE(tutorial.OnMouseDown());
    EXPECT_FALSE(tutorial.OnMouseMove());
    tutorial.Unblock();
    EXPECT_EQ(manager.FindOpenWindow("tutorial_skip"), nullptr);
}

// The skip button blocks the tutorial while the question is open, and "no" only unblocks it: the
// step stays shown, with no hide or second begin in the log.
TEST_F(TutorialWindowsTest, AnsweringNoToTheSkipQuestionKeepsTheStep)
{
    manager.OpenWindow("levels");
    manager.Update();
    EXPECT_TRUE(ClickTutorial(100, 100));
    EXPECT_NE(manager.FindOpenWindow("tutorial_skip"), nullptr);
    EXPECT_TRUE(tutorial.IsBlocked());
    // While blocked, event names still drive the steps... none arrives here; the overlay is
    // closed to presses and the question takes them.
    manager.Update();
    // The "no" button has no offset and sits at (512, 384). The answer is false because the
    // blocked overlay leaves the click to the question.
    EXPECT_FALSE(ClickTutorial(512, 384));
    EXPECT_FALSE(tutorial.IsBlocked());
    EXPECT_EQ(adapter->GetShownStep(), tutorial.GetStep(0));
    EXPECT_FALSE(player.IsTutorialPassed());
    EXPECT_THAT(events.log, ElementsAre("begin:0"));
}

// "Yes" completes the shown step and ends the tutorial at once, although step 1 was never opened.
TEST_F(TutorialWindowsTest, AnsweringYesEndsTheTutorialOnce)
{
    manager.OpenWindow("levels");
    manager.Update();
    EXPECT_TRUE(ClickTutorial(100, 100));
    manager.Update();
    // The "yes" button is offset by -200, so it is at 512 - 200 = 312.
    EXPECT_FALSE(ClickTutorial(312, 384));
    EXPECT_FALSE(tutorial.IsBlocked());
    EXPECT_TRUE(player.IsTutorialPassed());
    EXPECT_EQ(adapter->GetShownStep(), nullptr);
    EXPECT_THAT(events.log, ElementsAre("begin:0", "complete:0", "tutorial"));
    // This name would open step 1 in a running tutorial; after the end the log stays at three
    // entries.
    adapter->SendEvent("level.click");
    EXPECT_EQ(events.log.size(), 3u);
}

// The question outlives the adapter that opened it. Answering "yes" must then reach nobody, and
// the profile keeps its flag unset.
TEST_F(TutorialWindowsTest, AnAdapterGoneBeforeTheAnswerIsNotCalled)
{
    manager.OpenWindow("levels");
    manager.Update();
    EXPECT_TRUE(ClickTutorial(100, 100));
    manager.Update();
    adapter.reset();
    EXPECT_FALSE(ClickTutorial(312, 384));
    EXPECT_FALSE(player.IsTutorialPassed());
}

// The manager has no windows loaded, so "tutorial_skip" cannot be opened. The tutorial must not be
// blocked in that case, as no answer would ever come to unblock it.
TEST(TutorialSkipTest, WithoutTheQuestionsWindowTheSequencerStaysOpen)
{
    ZOR::gEventHub hub;
    ZCTutorial tutorial;
    ZOR::ZCWindowManager empty{&ZOR::testing::TestCreator, nullptr};
    gcTutorialObject adapter(hub, tutorial, &empty, nullptr);
    EXPECT_FALSE(adapter.AskSkip());
    EXPECT_FALSE(tutorial.IsBlocked());
}

} // namespace
