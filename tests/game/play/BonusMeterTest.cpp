/*
 * Runs scripted sequences of steps against a bonus meter and checks, after each step, the bar, the
 * current run and whether that step reported a fill. A table of cases supplies the scripts, built
 * with Points and Join, and RunStep turns each step into one meter call. Each case configures a
 * fresh meter before its first step, so nothing carries over from one case to the next. A second
 * test checks the percentage, including for a size of zero.
 */
#include "play/BonusMeter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// One step of a level as the bar's panel hears it.
enum class Step
{
    Point,
    Undo,
    Take,
    UndoTake,
    Start,
};

// One step and the state expected once it has run; bar and run are compared with the meter, not
// fed to it.
struct After
{
    Step step;
    unsigned bar;
    unsigned run;
    bool filled = false; // the step filled the bar
};

struct MeterCase
{
    const char* name;
    unsigned maxPoint;
    // A take leaves the run's points in the bar only if the run is longer than this: with 3, a run
    // of 5 stays and a run of 3 is lost.
    unsigned savePoint;
    std::vector<After> steps;
};

// Returns whether the step filled the bar. A point and the undo of a take can do that; the other
// calls report nothing, so they count as no fill.
bool RunStep(gcBonusMeter& meter, Step step)
{
    switch (step)
    {
    case Step::Point:
        return meter.AddPoint();
    case Step::Undo:
        meter.TakeBackPoint();
        return false;
    case Step::Take:
        meter.StockTaken();
        return false;
    case Step::UndoTake:
        return meter.StockTakeUndone();
    case Step::Start:
        meter.Reset();
        return false;
    }
    return false;
}

// Gives the results of count points in a row, none of them a fill. from and runFrom are the values
// before the first point: Points(5, 3, 0) expects bars 6, 7, 8 with runs 1, 2, 3.
std::vector<After> Points(unsigned from, unsigned count, unsigned runFrom)
{
    std::vector<After> out;
    for (unsigned i = 1; i <= count; ++i)
        out.push_back({Step::Point, from + i, runFrom + i});
    return out;
}

std::vector<After> Join(std::vector<std::vector<After>> parts)
{
    std::vector<After> out;
    for (auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The undo of a take depends on whether the run survived. A lost run of 2 is added to a new run of
// 1, giving bar 3 and run 3. A surviving run of 4 is still in the bar, so it replaces the new run
// of 2 and the bar stays at 6.
TEST(BonusMeter, Sequences)
{
    const MeterCase cases[] = {
        {"a long run survives a take, and its undo gives the run back", 10, 3,
         Join({Points(0, 5, 0), {{Step::Take, 5, 0}, {Step::UndoTake, 5, 5}}})},
        {"a short run is lost to a take, and its undo gives it back", 10, 3,
         Join({Points(0, 5, 0),
               {{Step::Take, 5, 0}},
               Points(5, 3, 0),
               {{Step::Take, 5, 0}, {Step::UndoTake, 8, 3}}})},
        {"a run exactly at the threshold is lost", 10, 3,
         Join({Points(0, 3, 0), {{Step::Take, 0, 0}, {Step::UndoTake, 3, 3}}})},
        {"undo of a take after more pairs puts the saved run on top", 10, 3,
         Join({Points(0, 2, 0), {{Step::Take, 0, 0}}, Points(0, 1, 0), {{Step::UndoTake, 3, 3}}})},
        {"undo of a surviving take after more pairs takes the saved run as the run", 10, 3,
         Join({Points(0, 4, 0), {{Step::Take, 4, 0}}, Points(4, 2, 0), {{Step::UndoTake, 6, 4}}})},
        {"undone points go back one by one; an empty bar stays empty", 10, 3,
         Join({Points(0, 2, 0), {{Step::Undo, 1, 1}, {Step::Undo, 0, 0}, {Step::Undo, 0, 0}}})},
        {"the tenth point fills the bar once; a full bar ignores everything", 10, 3,
         Join({Points(0, 9, 0),
               {{Step::Point, 10, 10, true},
                {Step::Point, 10, 10},
                {Step::Undo, 10, 10},
                {Step::Take, 10, 10},
                {Step::UndoTake, 10, 10},
                {Step::Start, 0, 0}}})},
        {"a lost run given back through undo can fill the bar", 4, 3,
         Join({Points(0, 1, 0),
               {{Step::Take, 0, 0}},
               Points(0, 3, 0),
               {{Step::UndoTake, 4, 4, true}, {Step::Point, 4, 4}}})},
        {"an undo of a take with no take to undo changes nothing", 10, 3,
         Join({Points(0, 2, 0), {{Step::UndoTake, 2, 2}}})},
        {"points undone after a surviving take leave the bar and the run never wraps", 10, 1,
         Join({Points(0, 2, 0), {{Step::Take, 2, 0}, {Step::Undo, 1, 0}, {Step::Undo, 0, 0}}})},
        {"a level start empties the bar and the saved runs", 10, 3,
         Join({Points(0, 2, 0), {{Step::Take, 0, 0}, {Step::Start, 0, 0}, {Step::UndoTake, 0, 0}}})},
        {"a bar without a size is disabled",
         0,
         3,
         {{Step::Point, 0, 0}, {Step::Take, 0, 0}, {Step::UndoTake, 0, 0}, {Step::Undo, 0, 0}}},
    };
    for (const MeterCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        gcBonusMeter meter;
        meter.Configure(c.maxPoint, c.savePoint);
        int fills = 0;
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "step " << i);
            const After& expected = c.steps[i];
            const bool filled = RunStep(meter, expected.step);
            fills += filled ? 1 : 0;
            EXPECT_EQ(filled, expected.filled);
            EXPECT_EQ(meter.GetBar(), expected.bar);
            EXPECT_EQ(meter.GetRun(), expected.run);
        }
        EXPECT_LE(fills, 1);
    }
}

TEST(BonusMeter, PercentIsFiniteForEveryBar)
{
    gcBonusMeter meter;
    meter.Configure(4, 0);
    EXPECT_FLOAT_EQ(meter.GetPercent(), 0.0f);
    meter.AddPoint();
    EXPECT_FLOAT_EQ(meter.GetPercent(), 25.0f);
    // With size 0 the percentage must not divide by zero, and the bar must not count as full.
    meter.Configure(0, 0);
    EXPECT_FALSE(meter.IsEnabled());
    EXPECT_FALSE(meter.IsFull());
    EXPECT_FLOAT_EQ(meter.GetPercent(), 0.0f);
}

} // namespace
