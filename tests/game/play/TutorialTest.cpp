// The tutorial sequencer on its own: the tutorial file, step changes as the delegate hears
// them, the done flag in the profile, checkpoint restarts.

#include "play/Tutorial.h"
#include "core/Player.h"
#include "core/StringTable.h"
#include "presentation/GuiLabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ZOR::ZCTutorial;
using ZOR::ZCTutorialStep;

// Writes what the sequencer reports: "start:n", "hide:n", "complete:n", "ask", "done".
class RecordingDelegate : public ZOR::ZITutorialDelegate
{
public:
    void OnStepStart(ZCTutorialStep* step) override { log.push_back("start:" + Index(step)); }
    void OnStepHide(ZCTutorialStep* step) override { log.push_back("hide:" + Index(step)); }
    void OnStepComplete(ZCTutorialStep* step) override { log.push_back("complete:" + Index(step)); }
    // Logged before the answer is given, so a request to skip is visible whichever way it is
    // answered.
    bool AskSkip() override
    {
        log.push_back("ask");
        return skip;
    }
    void OnTutorialComplete() override { log.push_back("done"); }

    std::vector<std::string> log;
    bool skip = false;

private:
    // Accepts a null step and writes "null", so an unexpected report fails the comparison instead
    // of crashing.
    static std::string Index(const ZCTutorialStep* step)
    {
        return step != nullptr ? std::to_string(step->GetIndex()) : "null";
    }
};

// n steps, each opened by "open<i>" and completed by "done<i>"; the listed ones are checkpoints.
std::string StepsFile(int count, std::vector<int> checkpoints = {})
{
    // StepsFile(3, {1}) gives steps opened by "open0" to "open2" and completed by "done0" to
    // "done2", with the checkpoint mark on the middle one only.
    std::string text = "<tutorial>";
    for (int i = 0; i < count; ++i)
    {
        bool checkpoint = false;
        // Indices outside the range of steps match nothing and are ignored; duplicates mark the
        // same step once.
        for (int c : checkpoints)
            checkpoint = checkpoint || c == i;
        text += "<step open=\"open" + std::to_string(i) + "\" compleat=\"done" + std::to_string(i) + "\"" +
                (checkpoint ? " checkpoint=\"1\"" : "") + "/>";
    }
    return text + "</tutorial>";
}

class TutorialTest : public ::testing::Test
{
protected:
    // The delegate is attached after the first load, so its log begins with the test's own calls.
    // Setting the player also returns the sequencer to its beginning, ready to start from step 0.
    void Load(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(tutorial.LoadFile(text.data(), text.size(), nullptr, &error)) << error;
        tutorial.SetDelegate(&delegate);
        tutorial.SetPlayer(&player);
    }

    ZCTutorial tutorial;
    RecordingDelegate delegate;
    ZOR::ZCPlayer player;
};

// Checks the parsed form of a full step next to a nearly bare one. The element's own name does not
// matter, here "first" and "second" and elsewhere "s" or "step"; its position gives the index.
TEST_F(TutorialTest, TheFileGivesEachStepItsNamesListsAndOverlay)
{
    Load(R"(<?xml version="1.0"?>
<tutorial>
  <first open="level.show" compleat="level.cards.compare" hide="close.levels|level.use.joker" checkpoint="1">
    <enabled_elements><card name="card_12"/><card name="card_40"/></enabled_elements>
    <disable_gui><w value="packs.7"/></disable_gui>
    <hide_gui><w value="mode.3"/><w value="mode.4"/></hide_gui>
    <GUI><BUTTON5 ID="3" TEXTURE="skip.png"/></GUI>
  </first>
  <!-- a comment is not a step -->
  <second open="any" compleat="any" checkpoint="no"/>
</tutorial>)");
    ASSERT_EQ(tutorial.GetStepCount(), 2);
    ZCTutorialStep& first = *tutorial.GetStep(0);
    EXPECT_EQ(first.GetIndex(), 0);
    EXPECT_TRUE(first.IsOpenedBy("level.show"));
    // Names are compared whole, so a beginning of the right name is not enough.
    EXPECT_FALSE(first.IsOpenedBy("level.sho"));
    EXPECT_TRUE(first.IsCompletedBy("level.cards.compare"));
    EXPECT_THAT(first.GetHide(), ElementsAre("close.levels", "level.use.joker"));
    EXPECT_TRUE(first.IsHiddenBy("level.use.joker"));
    // The hide text is split at "|" when it is loaded; the unsplit text is not itself a name that
    // hides the step.
    EXPECT_FALSE(first.IsHiddenBy("close.levels|level.use.joker"));
    EXPECT_TRUE(first.IsCheckpoint());
    EXPECT_THAT(first.GetEnabledElements(), ElementsAre("card_12", "card_40"));
    EXPECT_THAT(first.GetDisableGui(), ElementsAre("packs.7"));
    EXPECT_THAT(first.GetHideGui(), ElementsAre("mode.3", "mode.4"));
    EXPECT_NE(first.GetOverlay().FindById(3), nullptr);

    ZCTutorialStep& second = *tutorial.GetStep(1);
    EXPECT_EQ(second.GetIndex(), 1);
    // The attribute is present but its value is "no", so presence alone does not make a
    // checkpoint.
    EXPECT_FALSE(second.IsCheckpoint());
    EXPECT_THAT(second.GetHide(), IsEmpty());
    EXPECT_THAT(second.GetEnabledElements(), IsEmpty());
    EXPECT_EQ(tutorial.GetCurrentStep(), nullptr);
    // Nothing has been shown yet, so the step to wait for is the first one.
    EXPECT_EQ(tutorial.GetNextStep(), &first);
}

// A load either replaces the steps as a whole or leaves them alone. Two good steps are loaded
// first, and each refused text must leave both in place and give a reason that names the problem.
TEST_F(TutorialTest, ADamagedFileIsRefusedWithAReasonAndTheStepsStay)
{
    Load(StepsFile(2));
    // Builds a step whose list has one entry too many: the loop includes the limit itself, so it
    // writes kMaxNamesPerList + 1 elements.
    auto longList = [](const char* list, const char* attribute)
    {
        std::string text = std::string("<t><s><") + list + ">";
        for (std::size_t i = 0; i <= ZOR::ZS_TUTORIAL_LIMITS::kMaxNamesPerList; ++i)
            text += std::string("<e ") + attribute + "=\"x\"/>";
        return text + "</" + list + "></s></t>";
    };
    // One "a" is already in the text, and the loop adds kMaxNamesPerList more, which again makes
    // one name over the limit.
    std::string manyHides = "<t><s hide=\"a";
    for (std::size_t i = 0; i < ZOR::ZS_TUTORIAL_LIMITS::kMaxNamesPerList; ++i)
        manyHides += "|a";
    manyHides += "\"/></t>";
    struct Case
    {
        std::string text;
        const char* reason;
    };
    // The size and name cases go one past their limits, but the step case holds exactly kMaxSteps
    // steps and is refused already. The reasons are fragments, so the wording around them may
    // change.
    const std::vector<Case> cases = {
        {"", "empty"},
        {"<tutorial><step open=\"a\">", "not well-formed"},
        {"<tutorial><step open=\"a></tutorial>", "not well-formed"},
        {"just text", "not well-formed"},
        {"<tutorial/>", "no steps"},
        {"<tutorial>text only</tutorial>", "no steps"},
        {std::string(ZOR::ZS_TUTORIAL_LIMITS::kMaxFileBytes + 1, ' '), "larger than"},
        {StepsFile(static_cast<int>(ZOR::ZS_TUTORIAL_LIMITS::kMaxSteps)), "steps"},
        {"<t><s open=\"" + std::string(ZOR::ZS_TUTORIAL_LIMITS::kMaxNameLength + 1, 'a') + "\"/></t>",
         "\"open\" is too long"},
        {manyHides, "too many \"hide\" names"},
        {longList("enabled_elements", "name"), "enabled_elements"},
        {longList("disable_gui", "value"), "disable_gui"},
        {longList("hide_gui", "value"), "hide_gui"},
    };
    for (const Case& c : cases)
    {
        // Some of these texts are very large, so only the first 60 characters go into the trace.
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        EXPECT_FALSE(tutorial.LoadFile(c.text.data(), c.text.size(), nullptr, &error));
        EXPECT_THAT(error, ::testing::StartsWith("tutorial file: "));
        EXPECT_THAT(error, ::testing::HasSubstr(c.reason));
        EXPECT_EQ(tutorial.GetStepCount(), 2);
        EXPECT_TRUE(tutorial.GetStep(1)->IsOpenedBy("open1"));
    }
    // A null buffer is refused even with a size that is not zero, and the error argument may be
    // left out.
    EXPECT_FALSE(tutorial.LoadFile(nullptr, 10, nullptr));
    // Load takes a node that is already parsed, so the rule that a tutorial needs at least one
    // step must hold on this path too.
    pugi::xml_document empty;
    EXPECT_FALSE(tutorial.Load(empty.append_child("tutorial"), nullptr));
    EXPECT_EQ(tutorial.GetStepCount(), 2);
}

// Follows the two positions that the sequencer keeps, the shown step and the last completed one.
// Hiding clears the first and leaves the second alone, so the same step comes next; completing
// moves the second forward.
TEST_F(TutorialTest, StepsStartHideAndCompleteInOrder)
{
    Load(StepsFile(3));
    tutorial.GoToStep(0);
    EXPECT_EQ(tutorial.GetCurrentIndex(), 0);
    // While a step is shown, the next step is that same step and not the one after it.
    EXPECT_EQ(tutorial.GetNextStep(), tutorial.GetCurrentStep());
    tutorial.HideStep();
    // A hidden step is the next one again.
    EXPECT_EQ(tutorial.GetCurrentStep(), nullptr);
    EXPECT_EQ(tutorial.GetNextStep()->GetIndex(), 0);
    tutorial.GoToStep(0);
    tutorial.CompleteStep();
    EXPECT_EQ(tutorial.GetPreviousIndex(), 0);
    // The last completed index is now 0, so the next step is 0 + 1 = 1.
    EXPECT_EQ(tutorial.GetNextStep()->GetIndex(), 1);
    tutorial.StartStep(1);
    tutorial.StartStep(2); // hides the shown one first
    // None of the next three calls names one of the steps 0 to 2, so they are ignored and step 2
    // stays shown. StartStep past the end does nothing, whereas GoToStep past the end finishes the
    // tutorial.
    tutorial.StartStep(7);
    tutorial.StartStep(-1);
    tutorial.GoToStep(-3);
    EXPECT_THAT(delegate.log,
                ElementsAre("start:0", "hide:0", "start:0", "complete:0", "start:1", "hide:1", "start:2"));
    EXPECT_FALSE(player.IsTutorialPassed());
    // Operations without a shown step do nothing.
    tutorial.HideStep();
    tutorial.HideStep();
    tutorial.CompleteStep();
    // Seven entries were logged above. The first hide adds "hide:2", and the second hide and the
    // completion find no shown step and add nothing.
    EXPECT_EQ(delegate.log.size(), 8u);
    EXPECT_EQ(delegate.log.back(), "hide:2");
}

// Each route must set the flag in the profile and report "done" once, as the last entry. A shown
// step is completed first; if none is shown, "done" stands alone.
TEST_F(TutorialTest, TheTutorialEndsOnceWhateverEndsIt)
{
    struct Case
    {
        const char* how;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"complete last", {"start:1", "complete:1", "done"}},
        {"finish on last", {"start:1", "complete:1", "done"}},
        {"finish on first", {"start:0", "complete:0", "done"}},
        {"finish between", {"done"}},
        {"go past the end", {"done"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        // A new profile for each case, because the done flag lives in the profile and would
        // otherwise stop every case after the first.
        ZOR::ZCPlayer fresh;
        tutorial.SetPlayer(&fresh);
        // The steps are loaded only in the first round and reused afterwards.
        if (tutorial.GetStepCount() == 0)
            Load(StepsFile(2));
        // Load has just set the fixture's own player in the first round, so the fresh profile has
        // to be set again.
        tutorial.SetPlayer(&fresh);
        delegate.log.clear();
        const std::string how = c.how;
        if (how == "complete last" || how == "finish on last")
        {
            tutorial.GoToStep(0);
            tutorial.CompleteStep();
            // Drops the entries of step 0, so the expected list covers only the last step.
            delegate.log.clear();
            tutorial.GoToStep(1);
            how == "complete last" ? tutorial.CompleteStep() : tutorial.Finish(true);
        }
        else if (how == "finish on first")
        {
            tutorial.GoToStep(0);
            // Step 0 is shown and step 1 has not started, yet only step 0 is reported as complete:
            // finishing does not walk through the remaining steps.
            tutorial.Finish(true);
        }
        else if (how == "finish between")
            tutorial.Finish(true);
        else
            tutorial.GoToStep(2);
        // GoToStep(2) in the last case is one past the final index of a tutorial with two steps,
        // and that is enough to end it.
        EXPECT_EQ(delegate.log, c.log);
        EXPECT_TRUE(fresh.IsTutorialPassed());
        EXPECT_TRUE(tutorial.IsDone());
        // Once done, nothing starts, restarts or finishes again.
        delegate.log.clear();
        tutorial.GoToStep(0);
        tutorial.RestartFromCheckpoint();
        tutorial.Finish(true);
        tutorial.GoToStep(2);
        EXPECT_THAT(delegate.log, IsEmpty());
    }
}

// The position belongs to the sequencer and starts over with a new profile, while the done flag
// belongs to the profile and is only read.
TEST_F(TutorialTest, ANewProfileForgetsTheStepsButNotItsFlag)
{
    Load(StepsFile(3));
    tutorial.GoToStep(0);
    tutorial.CompleteStep();
    tutorial.GoToStep(1);
    ZOR::ZCPlayer passed;
    passed.SetTutorialPassed(true);
    tutorial.SetPlayer(&passed);
    EXPECT_EQ(tutorial.GetCurrentStep(), nullptr);
    EXPECT_EQ(tutorial.GetNextStep()->GetIndex(), 0);
    EXPECT_TRUE(passed.IsTutorialPassed());
    EXPECT_TRUE(tutorial.IsDone());
    tutorial.SetPlayer(&player);
    // The answer follows the profile that is set now, so going back to the first player makes the
    // tutorial unfinished again.
    EXPECT_FALSE(tutorial.IsDone());
}

// Starting a step works without a profile, but whatever would need the done flag is ignored,
// including GoToStep past the end.
TEST_F(TutorialTest, WithoutAProfileNothingCompletesOrRestarts)
{
    // Step 1 is a checkpoint below the shown step 2, so a restart would have somewhere to go if a
    // profile were set.
    Load(StepsFile(3, {1}));
    tutorial.SetPlayer(nullptr);
    tutorial.StartStep(2);
    delegate.log.clear();
    tutorial.CompleteStep();
    tutorial.RestartFromCheckpoint();
    tutorial.Finish(true);
    tutorial.GoToStep(5);
    EXPECT_THAT(delegate.log, IsEmpty());
    EXPECT_EQ(tutorial.GetCurrentIndex(), 2);
}

// A restart searches downwards for a checkpoint and stops above step 0. When it finds one, it
// hides the shown step, makes the checkpoint the next step and starts it; when it finds none,
// nothing moves.
TEST_F(TutorialTest, ARestartReturnsToTheCheckpointBelow)
{
    struct Case
    {
        const char* name;
        std::vector<int> checkpoints;
        int previous; // completed before the last step started; -1 none
        int current;  // shown; -1 none
        int started;  // the step a restart starts; -1 none
        // One less than the started step, since that step must count as not completed; unchanged
        // when the restart finds nothing.
        int previousAfter;
    };
    // In the first row step 4 is shown, so the search looks at 3 and then at 2, which is marked.
    // Step 2 starts and the last completed index becomes 2 - 1 = 1.
    const std::vector<Case> cases = {
        {"current 4, checkpoint 2", {2}, 3, 4, 2, 1},
        {"current 1: nothing at or below 0 is examined", {0, 2}, 0, 1, -1, 0},
        {"current 2 finds the checkpoint below it", {1, 2}, 1, 2, 1, 0},
        {"no current, previous 3: the search starts at 3", {2, 3}, 3, -1, 3, 2},
        {"no current, previous 0", {0}, 0, -1, -1, 0},
        {"no checkpoint", {}, 4, 5, -1, 4},
        {"step 0 alone is never a checkpoint", {0}, 2, 3, -1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZCTutorial fresh;
        // Six steps, because the highest step completed by a row is 4. Completing step 5, the last
        // one, would end the tutorial and leave nothing to restart.
        const std::string text = StepsFile(6, c.checkpoints);
        ASSERT_TRUE(fresh.LoadFile(text.data(), text.size(), nullptr));
        ZOR::ZCPlayer profile;
        fresh.SetPlayer(&profile);
        RecordingDelegate heard;
        fresh.SetDelegate(&heard);
        // Completes the steps from 0 up to the given one, so previous 3 means that 0, 1, 2 and 3
        // are done and nothing is shown.
        for (int i = 0; i <= c.previous; ++i)
        {
            fresh.GoToStep(i);
            fresh.CompleteStep();
        }
        if (c.current >= 0)
            fresh.GoToStep(c.current);
        heard.log.clear();
        fresh.RestartFromCheckpoint();
        EXPECT_EQ(fresh.GetPreviousIndex(), c.previousAfter);
        if (c.started < 0)
        {
            EXPECT_THAT(heard.log, IsEmpty());
            // A search that finds nothing must also leave the shown step as it was.
            EXPECT_EQ(fresh.GetCurrentIndex(), c.current);
            continue;
        }
        EXPECT_EQ(fresh.GetCurrentIndex(), c.started);
        std::vector<std::string> expected;
        // The hide comes before the start, and only if a step was shown when the restart began.
        if (c.current >= 0)
            expected.push_back("hide:" + std::to_string(c.current));
        expected.push_back("start:" + std::to_string(c.started));
        EXPECT_EQ(heard.log, expected);
    }
}

// Finding the checkpoint and starting it are separate: the done flag stops only the start.
TEST_F(TutorialTest, ARestartOnceDoneMovesTheIndexButStartsNothing)
{
    Load(StepsFile(4, {2}));
    for (int i = 0; i < 3; ++i)
    {
        tutorial.GoToStep(i);
        tutorial.CompleteStep();
    }
    // Set directly in the profile with steps 0 to 2 completed, so the search begins at 2 and finds
    // the checkpoint there. The index drops to 1, but step 2 is not started.
    player.SetTutorialPassed(true);
    delegate.log.clear();
    tutorial.RestartFromCheckpoint();
    EXPECT_EQ(tutorial.GetPreviousIndex(), 1);
    EXPECT_THAT(delegate.log, IsEmpty());
}

// The hide has to be reported while the step still exists, because the delegate receives a pointer
// to it and reads its index.
TEST_F(TutorialTest, ClearingTheStepsHidesTheShownOneFirst)
{
    Load(StepsFile(2));
    tutorial.GoToStep(1);
    tutorial.ClearSteps();
    EXPECT_THAT(delegate.log, ElementsAre("start:1", "hide:1"));
    EXPECT_EQ(tutorial.GetStepCount(), 0);
    EXPECT_EQ(tutorial.GetCurrentStep(), nullptr);
    EXPECT_EQ(tutorial.GetNextStep(), nullptr);
    // With no steps there is no overlay, so presses and releases are left to others.
    EXPECT_FALSE(tutorial.OnMouseDown());
    EXPECT_FALSE(tutorial.OnMouseUp());
}

// Reads the bytes unchanged in binary mode. A file that cannot be opened gives an empty string,
// which the callers' load assertions then turn into a failure.
std::string ReadContent(const std::string& name)
{
    std::ifstream in(std::string(ZOR_TEST_DATA_DIR) + "/../../content/Resources/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Walks the widget and its children depth first, so labels nested inside other widgets are found
// too. The pointers are borrowed and hold only as long as the overlay's widgets live.
void CollectLabels(const ZOR::ZC_GUI_OBJECT& widget, std::vector<const ZOR::ZC_GUI_WLABEL*>& labels)
{
    if (const auto* label = dynamic_cast<const ZOR::ZC_GUI_WLABEL*>(&widget))
        labels.push_back(label);
    for (const ZOR::ZC_GUI_OBJECT* child : widget.GetChildren())
        CollectLabels(*child, labels);
}

// Checks the real data against the names that the game can send: a misspelt name in the file would
// leave a step that never opens, completes or hides.
TEST(TutorialContentTest, TheShippedTutorialLoadsWithItsTextsAndKnownNames)
{
    const std::string strings = ReadContent("data/en/strings.xml");
    pugi::xml_document stringsDocument;
    ASSERT_TRUE(stringsDocument.load_string(strings.c_str()));
    // Filled before the tutorial is loaded, because LoadFile takes the label texts from this
    // table.
    ZOR::ZCStringTable table;
    table.Load(stringsDocument);
    const std::string file = ReadContent("data/share/main/other/tutorial.xml");
    ZCTutorial tutorial;
    std::string error;
    ASSERT_TRUE(tutorial.LoadFile(file.data(), file.size(), &table, &error)) << error;
    EXPECT_GE(tutorial.GetStepCount(), 3);
    // The names that are fixed. Window, level and click names have variable endings, so they are
    // recognised by their beginnings below.
    const std::set<std::string> gameNames = {"any",
                                             "level.show",
                                             "level.click",
                                             "level.cards.select",
                                             "level.cards.compare",
                                             "level.use.shuffle",
                                             "level.use.joker",
                                             "level.use.add_deck"};
    const auto known = [&](const std::string& name)
    {
        // rfind with position 0 can match only at the start, so it serves as a prefix test. An
        // empty name matches nothing here, so a step without an open or compleat name fails.
        return gameNames.count(name) != 0 || name.rfind("open.", 0) == 0 || name.rfind("close.", 0) == 0 ||
               name.rfind("click.", 0) == 0;
    };
    for (int i = 0; i < tutorial.GetStepCount(); ++i)
    {
        SCOPED_TRACE(i);
        ZCTutorialStep& step = *tutorial.GetStep(i);
        EXPECT_TRUE(known(step.GetOpen())) << step.GetOpen();
        EXPECT_TRUE(known(step.GetCompleat())) << step.GetCompleat();
        for (const std::string& hide : step.GetHide())
            EXPECT_TRUE(known(hide)) << hide;
        // The first three steps (the menus) restrict nothing in a level; every later one frees
        // something to touch.
        if (i > 2)
        {
            EXPECT_FALSE(step.GetEnabledElements().empty());
        }
        std::vector<const ZOR::ZC_GUI_WLABEL*> labels;
        CollectLabels(step.GetOverlay().GetRoot(), labels);
        // Each step must have some text to show. This is an assertion, so the test ends at the
        // first step that has none.
        ASSERT_FALSE(labels.empty());
        for (const ZOR::ZC_GUI_WLABEL* label : labels)
        {
            // Localised: no label still shows its key.
            EXPECT_EQ(label->GetText().find(L"tutorial_"), std::wstring::npos);
            EXPECT_FALSE(label->GetText().empty());
        }
    }
}

} // namespace
