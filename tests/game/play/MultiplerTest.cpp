#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/presentation/BotTestSupport.h"
#include "play/Multipler.h"

namespace
{

// One step of a script: 'a' a scored move, 't' a frame of the given length, 'r' a reset. After
// every step the multiplier must hold level, fraction and remaining; a tick must also answer
// changed.
struct Step
{
    char op;
    float frame;
    bool changed;
    int level;
    float fraction;
    float remaining;
};

struct Script
{
    const char* name;
    int actions;
    float stepTime;
    float decrease;
    std::vector<Step> steps;
};

// A = 2, T = 5, D = 1: d = 5, 4, 3, ...; S(1) = 10, S(2) = 18, S(3) = 24.
const std::vector<Script> kScripts = {
    {"OneMoveThenDrain",
     2,
     5.0f,
     1.0f,
     {
         {'a', 0, false, 1, 0.0f, 5.0f},
         {'t', 1, true, 1, 0.4f, 4.0f},
         {'t', 1, true, 1, 0.3f, 3.0f},
         {'t', 3, true, 1, 0.0f, 0.0f},
         {'t', 1, false, 1, 0.0f, 0.0f},
     }},
    {"QuickMovesRiseAStepAndFallBack",
     2,
     5.0f,
     1.0f,
     {
         {'a', 0, false, 1, 0.0f, 5.0f},
         {'a', 0, false, 1, 0.0f, 10.0f},
         {'a', 0, false, 1, 0.0f, 15.0f},
         // The level rises first; the fraction follows a frame later.
         {'t', 1, true, 2, 0.0f, 14.0f},
         {'t', 1, true, 2, 0.375f, 13.0f},
         // At level 2 a move adds d(2) = 4.
         {'a', 0, false, 2, 0.375f, 17.0f},
         {'t', 1, true, 2, 0.75f, 16.0f},
         {'t', 6, true, 2, 0.0f, 10.0f},
         {'t', 1, true, 1, 0.0f, 9.0f},
         {'t', 1, true, 1, 0.8f, 8.0f},
     }},
    {"ExactlyAStepSumGivesTheNextLevelAtFractionZero",
     2,
     5.0f,
     1.0f,
     {
         {'a', 0, false, 1, 0.0f, 5.0f},
         {'a', 0, false, 1, 0.0f, 10.0f},
         {'t', 0, true, 2, 0.0f, 10.0f},
         {'t', 0, false, 2, 0.0f, 10.0f},
         // 10 + 4 + 4 = 18 = S(2): level 3.
         {'a', 0, false, 2, 0.0f, 14.0f},
         {'a', 0, false, 2, 0.0f, 18.0f},
         {'t', 0, true, 3, 0.0f, 18.0f},
         {'t', 0, false, 3, 0.0f, 18.0f},
     }},
    {"TwoMovesInOneFrameAddTheSameStepTime",
     2,
     5.0f,
     1.0f,
     {
         {'a', 0, false, 1, 0.0f, 5.0f},
         {'a', 0, false, 1, 0.0f, 10.0f},
         {'t', 0, true, 2, 0.0f, 10.0f},
         {'a', 0, false, 2, 0.0f, 14.0f},
         // Over S(2) = 18 by now, but the level is only recomputed by the next frame.
         {'a', 0, false, 2, 0.0f, 18.0f},
         {'a', 0, false, 2, 0.0f, 22.0f},
         {'t', 0, true, 3, 0.0f, 22.0f},
         {'a', 0, false, 3, 0.0f, 25.0f},
     }},
    {"ALongFrameEmptiesTheReservoirAndKeepsTheLastFraction",
     2,
     5.0f,
     1.0f,
     {
         {'a', 0, false, 1, 0.0f, 5.0f},
         {'a', 0, false, 1, 0.0f, 10.0f},
         {'a', 0, false, 1, 0.0f, 15.0f},
         {'t', 0, true, 2, 0.0f, 15.0f},
         {'t', 0, true, 2, 0.625f, 15.0f},
         {'t', 20, true, 1, 0.625f, 0.0f},
         {'t', 1, false, 1, 0.625f, 0.0f},
         {'r', 0, false, 1, 0.0f, 0.0f},
     }},
    // The bounds: the steps end at the last one with a positive duration.
    {"NoActionsPerStepStaysAtOne",
     0,
     5.0f,
     1.0f,
     {
         {'a', 0, false, 1, 0.0f, 0.0f},
         {'t', 1, false, 1, 0.0f, 0.0f},
     }},
    {"NoStepTimeStaysAtOne",
     3,
     0.0f,
     0.0f,
     {
         {'a', 0, false, 1, 0.0f, 0.0f},
         {'a', 0, false, 1, 0.0f, 0.0f},
         {'t', 1, false, 1, 0.0f, 0.0f},
     }},
    {"AStepOfZeroDurationCapsTheLevel",
     1,
     2.0f,
     1.0f, // d = 2, 1, 0: no step 3
     {
         {'a', 0, false, 1, 0.0f, 2.0f},
         {'a', 0, false, 1, 0.0f, 4.0f},
         {'a', 0, false, 1, 0.0f, 6.0f},
         {'t', 0, true, 2, 0.0f, 6.0f},
         // (6 - 2) / 1 is more than the whole step: shown full.
         {'t', 0, true, 2, 1.0f, 6.0f},
         {'a', 0, false, 2, 1.0f, 7.0f},
         {'t', 4, false, 2, 1.0f, 3.0f},
         {'t', 0.5f, true, 2, 0.5f, 2.5f},
         {'t', 1, true, 1, 0.5f, 1.5f},
         {'t', 0, true, 1, 0.75f, 1.5f},
     }},
    {"ADecreaseLargerThanTheStepTimeCapsAtOne",
     2,
     1.0f,
     5.0f, // d = 1, -4, ...
     {
         {'a', 0, false, 1, 0.0f, 1.0f},
         {'a', 0, false, 1, 0.0f, 2.0f},
         {'a', 0, false, 1, 0.0f, 3.0f},
         {'t', 0, true, 1, 1.0f, 3.0f},
         {'t', 2, true, 1, 0.5f, 1.0f},
     }},
    {"NoDecreaseRisesOneStepPerActionsPerStepMoves",
     2,
     1.0f,
     0.0f,
     {
         {'a', 0, false, 1, 0.0f, 1.0f},
         {'a', 0, false, 1, 0.0f, 2.0f},
         {'a', 0, false, 1, 0.0f, 3.0f},
         {'a', 0, false, 1, 0.0f, 4.0f},
         {'a', 0, false, 1, 0.0f, 5.0f},
         {'t', 0, true, 3, 0.0f, 5.0f},
         {'t', 0, true, 3, 0.5f, 5.0f},
     }},
};

class MultiplerScript : public ::testing::TestWithParam<Script>
{
};

TEST_P(MultiplerScript, FollowsTheReservoir)
{
    const Script& script = GetParam();
    bottest::FixedFrameTime frameTime(0.0f);
    gcMultipler multiplier;
    multiplier.Set(script.actions, script.stepTime, script.decrease);
    multiplier.Reset();
    for (std::size_t i = 0; i < script.steps.size(); ++i)
    {
        const Step& step = script.steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + " '" + std::string(1, step.op) + "'");
        if (step.op == 'a')
        {
            multiplier.OnAction();
        }
        else if (step.op == 'r')
        {
            multiplier.Reset();
        }
        else
        {
            frameTime.Set(step.frame);
            EXPECT_EQ(multiplier.Tick(), step.changed);
        }
        EXPECT_EQ(multiplier.GetMultiplier(), step.level);
        EXPECT_FLOAT_EQ(multiplier.GetFraction(), step.fraction);
        EXPECT_FLOAT_EQ(multiplier.GetRemaining(), step.remaining);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MultiplerScript, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<Script>& param)
                         { return std::string(param.param.name); });

// A fresh multiplier (no settings read yet) is at 1 and never moves.
TEST(Multipler, UnsetStaysIdle)
{
    bottest::FixedFrameTime frameTime(0.5f);
    gcMultipler multiplier;
    multiplier.OnAction();
    EXPECT_FALSE(multiplier.Tick());
    EXPECT_EQ(multiplier.GetMultiplier(), 1);
    EXPECT_FLOAT_EQ(multiplier.GetFraction(), 0.0f);
}

// Many moves at a large reservoir: the level walk ends and the level is what the sums say.
TEST(Multipler, DeepReservoirEnds)
{
    bottest::FixedFrameTime frameTime(0.0f);
    gcMultipler multiplier;
    // d = 10, 9.9, 9.8, ... down to 0.1 at step 100; step 101 has none.
    multiplier.Set(1, 10.0f, 0.1f);
    for (int i = 0; i < 5000; ++i)
    {
        multiplier.OnAction();
        multiplier.Tick();
    }
    EXPECT_EQ(multiplier.GetMultiplier(), 100);
    EXPECT_GT(multiplier.GetRemaining(), 0.0f);
}

} // namespace
