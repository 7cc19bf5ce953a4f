/*
 * Runs timers and bots against a fixed frame time, so the tick on which each thing happens can be
 * counted exactly. Some objects are ticked directly to see their answers; the others sit in a
 * ZCBotList, which deletes them once they finish. A bot first waits out its delay, then spends one
 * frame on starting, and does its work from the frame after, which is why many tests call Update
 * once before they check values. Finish callbacks are counted through Count, and skipping is
 * requested with kMsgFinishNow.
 */
#include "presentation/Bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BotTestSupport.h"
#include "presentation/BotList.h"
#include "presentation/Sprite.h"
#include "presentation/Timer.h"

using namespace ZOR;
using bottest::FixedFrameTime;

namespace
{

// Returns the object's own answer and deletes nothing, so it can be used on objects that live on
// the stack.
int Tick(ZC_BASE& object)
{
    return object.Message(kMsgTick);
}

struct Count
{
    int calls = 0;
    // Static so that it fits a plain function pointer; the untyped argument must be the address of
    // a Count that outlives the object calling it.
    static void Hit(void* self) { ++static_cast<Count*>(self)->calls; }
};

// Records when the base calls OnStart and Tick.
class ProbeBot : public ZCBot
{
public:
    ProbeBot(std::vector<std::string>& log, float delay) : ZCBot(delay), m_log(log) {}

protected:
    void OnStart() override { m_log.push_back("start"); }
    int Tick(float seconds) override
    {
        // to_string writes six decimals, and the cut to four characters turns "0.250000" into
        // "0.25" for easy comparison.
        m_log.push_back("tick " + std::to_string(seconds).substr(0, 4));
        return 0;
    }
    void Skip() override { m_log.push_back("skip"); }

private:
    std::vector<std::string>& m_log;
};

} // namespace

TEST(Timer, FiresOnceWhenTheSummedFrameTimesReachTheDuration)
{
    FixedFrameTime frame(0.25f);
    struct Case
    {
        float duration;
        int firingTick;
    };
    // The timer fires on the first tick whose sum reaches the duration: 0.3 needs 0.25 + 0.25, and
    // 1.0 is met exactly on the fourth tick. A duration of 0 still needs one tick.
    for (const Case c : {Case{0.0f, 1}, Case{0.25f, 1}, Case{0.3f, 2}, Case{1.0f, 4}})
    {
        SCOPED_TRACE(c.duration);
        Count count;
        ZCTimer timer(c.duration, &count, &Count::Hit);
        for (int tick = 1; tick < c.firingTick; ++tick)
            EXPECT_EQ(Tick(timer), 0);
        EXPECT_EQ(count.calls, 0);
        EXPECT_EQ(Tick(timer), kAnswerFinished);
        EXPECT_EQ(count.calls, 1);
        EXPECT_FALSE(timer.IsRunning());
        EXPECT_EQ(Tick(timer), 0) << "a stopped timer answers 0 for ever";
        // A request to finish must not wake a timer that has already fired; the count stays at 1.
        EXPECT_EQ(timer.Message(kMsgFinishNow, 0, 0, 0, 0), 0);
        EXPECT_EQ(Tick(timer), 0);
        EXPECT_EQ(count.calls, 1);
    }
}

TEST(Timer, FinishNowFiresOnTheNextTickAndTheListDeletesIt)
{
    FixedFrameTime frame(0.01f);
    Count count;
    ZCBotList list;
    // At 0.01 s a tick the 100 s cannot run out here, so the callback can only come from the
    // request to finish.
    ZCTimer* timer = list.Add(std::make_unique<ZCTimer>(100.0f, &count, &Count::Hit));
    list.Update();
    EXPECT_EQ(count.calls, 0);
    EXPECT_EQ(timer->Message(kMsgFinishNow, 0, 0, 0, 0), 0);
    EXPECT_EQ(count.calls, 0);
    // The message alone fired nothing; this walk does, and then deletes the timer, after which the
    // pointer must not be used.
    list.Update();
    EXPECT_EQ(count.calls, 1);
    EXPECT_TRUE(list.IsEmpty());

    ZCTimer silent(0.0f, nullptr, nullptr);
    EXPECT_EQ(Tick(silent), kAnswerFinished) << "a timer without callback still finishes";
}

TEST(Bot, StartsWhenItsDelayRunsOutAndTicksFromTheNextFrame)
{
    FixedFrameTime frame(0.25f);
    struct Case
    {
        float delay;
        std::vector<std::vector<std::string>> perTick;
    };
    // With 0.5 the first tick leaves 0.25 to wait, the second starts the bot and the third is its
    // first real tick. With 0.6 the start waits for the third tick, at 0.75 s. Starting and
    // ticking never share a frame.
    const Case cases[] = {
        {0.0f, {{"start"}, {"tick 0.25"}, {"tick 0.25"}}},
        {0.5f, {{}, {"start"}, {"tick 0.25"}}},
        {0.6f, {{}, {}, {"start"}, {"tick 0.25"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.delay);
        std::vector<std::string> log;
        ProbeBot bot(log, c.delay);
        EXPECT_FALSE(bot.IsStarted());
        for (const auto& expected : c.perTick)
        {
            log.clear();
            EXPECT_EQ(Tick(bot), 0);
            EXPECT_EQ(log, expected);
        }
        log.clear();
        EXPECT_EQ(bot.Message(kMsgFinishNow, 0, 0, 0, 0), 0);
        EXPECT_EQ(bot.Message(kMsgDraw, 0, 0, 0, 0), 0);
        // The request to finish reaches Skip, while the draw message leaves no entry.
        EXPECT_EQ(log, (std::vector<std::string>{"skip"}));
    }
}

TEST(BotMove, MovesXAndYOverItsTimeThenFinishesOnce)
{
    FixedFrameTime frame(0.25f);
    struct Case
    {
        float time;
        std::vector<float> xs; // x after each running tick; the last tick finishes
    };
    // From x 0 to x 100 (y from 10 to 50).
    const Case cases[] = {
        {1.0f, {25.0f, 50.0f, 75.0f, 100.0f}},
        {0.5f, {50.0f, 100.0f}},
        {0.6f, {100.0f * 0.25f / 0.6f, 100.0f * 0.5f / 0.6f, 100.0f}},
        {0.0f, {100.0f}},
        {-2.0f, {100.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        ZS_TRANSFORM target;
        // The z of 3 differs from both the start's 0 and the end's 9, so any write to z would
        // show.
        target.SetPosition(-7.0f, -7.0f, 3.0f);
        Count finished;
        ZCBotList list;
        auto* move = list.Add(std::make_unique<ZCBot_Move>(target, ZS_VECTOR3f{0, 10, 0},
                                                           ZS_VECTOR3f{100, 50, 9}, c.time, 0.0f));
        move->SetFinishCallback(&finished, &Count::Hit);
        EXPECT_EQ(target.position, (ZS_VECTOR3f{0, 10, 3})) << "construction puts x and y on the start";
        list.Update(); // starts
        for (std::size_t i = 0; i < c.xs.size(); ++i)
        {
            // Still in the list before every running tick, so the move cannot have finished
            // earlier than the last one.
            EXPECT_EQ(list.Size(), 1u);
            list.Update();
            EXPECT_FLOAT_EQ(target.position.x, c.xs[i]) << "tick " << i;
            // Guards the case of zero time, where dividing by the time could give a value that is
            // not a number.
            EXPECT_FALSE(std::isnan(target.position.y));
        }
        EXPECT_EQ(target.position, (ZS_VECTOR3f{100, 50, 3})) << "exactly on the end; z untouched";
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(finished.calls, 1);
    }
}

TEST(BotMove, SkipEndsItOnTheNextTick)
{
    FixedFrameTime frame(0.25f);
    ZS_TRANSFORM target;
    Count finished;
    ZCBotList list;
    auto* move = list.Add(
        std::make_unique<ZCBot_Move>(target, ZS_VECTOR3f{0, 0, 0}, ZS_VECTOR3f{8, 8, 0}, 10.0f, 0.0f));
    move->SetFinishCallback(&finished, &Count::Hit);
    // The first walk starts the move and the second is its only ordinary step, a small part of 10
    // s, so reaching the end below is due to the skip.
    list.Update();
    list.Update();
    list.SendMessage(kMsgFinishNow);
    // A skipped move does not report at once: the end position and the callback both come with the
    // next tick.
    EXPECT_EQ(finished.calls, 0);
    list.Update();
    EXPECT_EQ(target.position, (ZS_VECTOR3f{8, 8, 0}));
    EXPECT_EQ(finished.calls, 1);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(BotMoveLoop, GoesBackAndForthUntilSkipped)
{
    FixedFrameTime frame(0.5f);
    ZS_TRANSFORM target;
    Count legs;
    ZCBotList list;
    auto* loop = list.Add(std::make_unique<ZCBot_MoveLoop>(target, ZS_VECTOR3f{0, 0, 0},
                                                           ZS_VECTOR3f{10, 0, 0}, 1.0f, 0.0f, 1.0f));
    loop->SetFinishCallback(&legs, &Count::Hit);
    std::vector<float> xs;
    // Legs end in frames 3, 6, 9 and 12, which makes the four callbacks counted below.
    for (int i = 0; i < 12; ++i)
    {
        list.Update();
        xs.push_back(target.position.x);
    }
    // Frame 1 starts the loop and its first leg; each leg then takes two frames. A new leg is
    // reached by the walk that made it, so its 1 s delay has run half down in that frame and
    // it starts in the next.
    const std::vector<float> expected{0, 5, 10, 10, 5, 0, 0, 5, 10, 10, 5, 0};
    EXPECT_EQ(xs, expected);
    EXPECT_EQ(legs.calls, 4) << "the finish callback runs once per leg";
    // The loop is the one entry in this list; the legs it creates do not appear here.
    ASSERT_EQ(list.Size(), 1u) << "it never ends by itself";
    // The skip arrives while the next leg is still waiting, so the loop ends on its next tick and
    // no fifth leg is reported.
    list.SendMessage(kMsgFinishNow);
    list.Update();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(legs.calls, 4);
}

TEST(BotMoveLoop, SkippedWhileWaitingEndsAfterItsDelay)
{
    FixedFrameTime frame(0.5f);
    ZS_TRANSFORM target;
    ZCBotList list;
    list.Add(std::make_unique<ZCBot_MoveLoop>(target, ZS_VECTOR3f{0, 0, 0}, ZS_VECTOR3f{10, 0, 0}, 1.0f, 1.0f,
                                              0.0f));
    // Sent before the bot has started: the skip does not shorten the delay of 1 s, which still
    // takes two frames of 0.5 s.
    list.SendMessage(kMsgFinishNow);
    int ticks = 0;
    // The limit of ten keeps a bot that never ends from hanging the test.
    while (!list.IsEmpty() && ticks < 10)
    {
        list.Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 3) << "two frames of delay, then the tick that finds no leg";
    EXPECT_EQ(target.position.x, 0.0f);
}

TEST(BotLerpTick, HandsInterpolatedValuesToTheSetterThenTheEndOnce)
{
    FixedFrameTime frame(0.25f);
    struct Case
    {
        float time;
        float delay;
        std::vector<float> values; // setter calls, in order; the last one is the end
    };
    // From 1 to 3 in quarter steps of the time gives 1.5, 2, 2.5 and 3. The end value is handed
    // over once, and a time of zero or less gives that value alone.
    const Case cases[] = {
        {1.0f, 0.0f, {1.5f, 2.0f, 2.5f, 3.0f}},
        {1.0f, 0.5f, {1.5f, 2.0f, 2.5f, 3.0f}},
        {0.0f, 0.0f, {3.0f}},
        {-1.0f, 0.0f, {3.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.time << " " << c.delay);
        struct Sink
        {
            std::vector<float> values;
            // The value is copied out during the call, so the test does not depend on how long the
            // pointer stays good.
            static void Set(void* self, const float* v) { static_cast<Sink*>(self)->values.push_back(*v); }
        } sink;
        const float from = 1.0f;
        const float to = 3.0f;
        Count finished;
        ZCBotList list;
        auto* lerp =
            list.Add(std::make_unique<ZCBot_LerpTick<float>>(c.time, &from, &to, &sink, &Sink::Set, c.delay));
        lerp->SetFinishCallback(&finished, &Count::Hit);
        // The frames up to the one in which the delay runs out call no setter.
        const int quiet = std::max(1, static_cast<int>(std::ceil(c.delay / 0.25f)));
        for (int i = 0; i < quiet; ++i)
            list.Update();
        EXPECT_TRUE(sink.values.empty());
        for (int i = 0; i < 10 && !list.IsEmpty(); ++i)
            list.Update();
        EXPECT_EQ(sink.values, c.values);
        EXPECT_EQ(finished.calls, 1);
        EXPECT_TRUE(list.IsEmpty());
    }
}

TEST(BotLerpTick, SkipFiresTheFinishOnceAndEndsOnTheNextTick)
{
    FixedFrameTime frame(0.25f);
    struct Sink
    {
        std::vector<ZS_COLORf> values;
        static void Set(void* self, const ZS_COLORf* v) { static_cast<Sink*>(self)->values.push_back(*v); }
    } sink;
    const ZS_COLORf from{0, 0, 0, 0};
    const ZS_COLORf to{1, 0.5f, 0.25f, 1};
    Count finished;
    ZCBotList list;
    auto* lerp =
        list.Add(std::make_unique<ZCBot_LerpTick<ZS_COLORf>>(2.0f, &from, &to, &sink, &Sink::Set, 0.0f));
    lerp->SetFinishCallback(&finished, &Count::Hit);
    list.Update();
    list.Update();
    ASSERT_EQ(sink.values.size(), 1u);
    // One running tick is 0.25 / 2 = 0.125 of the way, applied to each component: 0.5 * 0.125 =
    // 0.0625 and 0.25 * 0.125 = 0.03125.
    EXPECT_EQ(sink.values[0], (ZS_COLORf{0.125f, 0.0625f, 0.03125f, 0.125f})) << "component-wise";
    list.SendMessage(kMsgFinishNow);
    // Unlike ZCBot_Move, this bot hands over the end value and fires the callback inside the skip
    // message itself; the next tick only removes it.
    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(sink.values.back(), to);
    list.SendMessage(kMsgFinishNow);
    EXPECT_EQ(finished.calls, 1) << "a second skip does nothing";
    list.Update();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(finished.calls, 1) << "the end after a skip does not fire again";
    // One interpolated value and one end value: neither the second skip nor the last tick called
    // the setter again.
    EXPECT_EQ(sink.values.size(), 2u);
}

TEST(BotAnimation, PlaysOnStartAndFinishesWhenTheAnimationStops)
{
    FixedFrameTime frame(0.25f);
    G_ANIMATION animation;
    animation.SetGrid(3, 1);
    animation.SetFrameCount(3);
    animation.SetSpeed(10.0f); // one frame step per 0.25 s tick
    // Without this the animation would start over after its last frame and the bot would never
    // finish.
    animation.loop = false;
    ZCBotList list;
    list.Add(std::make_unique<ZCBot_Animation>(&animation, 0.0f));
    // Creating the bot leaves the animation alone; playback begins when the bot starts.
    EXPECT_FALSE(animation.IsPlaying());
    list.Update();
    EXPECT_TRUE(animation.IsPlaying()) << "started by the first tick";
    int ticks = 0;
    while (!list.IsEmpty() && ticks < 10)
    {
        list.Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 3) << "frames 0, 1, 2, then past the end it stops";
    EXPECT_FALSE(animation.IsPlaying());

    ZCBotList forever;
    forever.Add(std::make_unique<ZCBot_Animation>(nullptr, 0.0f));
    for (int i = 0; i < 5; ++i)
        forever.Update();
    // With a null animation there is nothing whose stop could end the bot, and it must run without
    // touching the pointer.
    EXPECT_EQ(forever.Size(), 1u) << "without an animation it never ends";
    forever.SendMessage(kMsgFinishNow);
    forever.Update();
    EXPECT_EQ(forever.Size(), 1u) << "skip does nothing";
}
