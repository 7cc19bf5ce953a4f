/*
 * Drives single-purpose animators by hand and checks when they end, which values they pass through
 * and how often their callbacks fire. A bot works on a target that the test owns, is ticked by
 * message, and answers 0 while it runs and kAnswerFinished once done. A finish-now message answers
 * 0 and leaves the finished answer to the next tick. The bots differ in whether the first tick
 * advances time and whether reaching the time already ends them, so their tables are not
 * interchangeable. Targets and callback records are declared before the bots that use them and so
 * outlive them.
 */
#include "presentation/NamedBots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BotTestSupport.h"
#include "presentation/BotList.h"

using namespace ZOR;
using bottest::EventCounter;
using bottest::FixedFrameTime;

namespace
{

int Tick(ZC_BASE& object)
{
    return object.Message(kMsgTick);
}
int FinishNow(ZC_BASE& object)
{
    return object.Message(kMsgFinishNow);
}

ZS_TRANSFORM Placement(float x, float y, float angle, float scale)
{
    ZS_TRANSFORM t;
    t.SetPosition(x, y, 0.5f);
    t.SetAngle(angle);
    t.SetScale(scale, scale, 1.0f);
    t.SetOrigin(1.0f, 2.0f, 0.0f);
    return t;
}

// Guards the zero and negative times, where dividing elapsed by the time could leave a NaN in the
// placement.
bool AnyNaN(const ZS_TRANSFORM& t)
{
    for (const ZS_VECTOR3f& v : {t.origin, t.rotation, t.scale, t.position})
        if (std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z))
            return true;
    return false;
}

} // namespace

TEST(NamedBots, CarryTheirKindAndStandAtTheFrontUndrawn)
{
    ZS_TRANSFORM t;
    ZS_COLOR c;
    float value = 0.0f;
    std::vector<std::unique_ptr<ZC_BASE>> bots;
    bots.push_back(CreateBotTransform(t, t, 1.0f, 0.0f));
    bots.push_back(std::make_unique<ZC_BOT_SWING>(value, 1.0f, 1.0f, 1.0f));
    bots.push_back(CreateBotMove(t, 1.0f, 0, 0, 0, 0.0f));
    bots.push_back(CreateBotColor(c, 1.0f, 0u, 0.0f));
    bots.push_back(CreateBotSleep(nullptr, nullptr, 1.0f, 0));
    const char* names[] = {"bot_transform", "bot_swing", "bot_move", "bot_color", "bot_sleep"};
    for (std::size_t i = 0; i < bots.size(); ++i)
    {
        EXPECT_EQ(bots[i]->GetName(), names[i]);
        EXPECT_EQ(bots[i]->GetPriority(), 3.4e38f);
        EXPECT_EQ(bots[i]->GetDrawFlag(), 0);
        EXPECT_EQ(bots[i]->GetUpdateFlag(), 1);
        EXPECT_EQ(bots[i]->Message(kMsgDraw), 0);
        EXPECT_EQ(bots[i]->Message(999), 0);
    }
    // The largest float is about 3.4028e38. Times 1.001 the priority would be about 3.4034e38,
    // which overflows to infinity and so still compares greater.
    EXPECT_GT(3.4e38f * 1.001f, 3.4e38f) << "just under the largest float";
}

TEST(BotTransform, FinishesOnceElapsedExceedsItsTime)
{
    FixedFrameTime frame(0.25f);
    struct Case
    {
        float time;
        float delay;
        int delayTicks;   // ticks spent counting the delay down
        int runningTicks; // ticks that answer 0 after the delay
    };
    // Elapsed grows by 0.25 per tick and the bot ends when it is greater than the time. For 0.9
    // the sums 0.25, 0.5 and 0.75 run on and 1.0 ends it; for 1.0 the sum 1.0 is merely equal, so
    // a fifth tick is needed. A delay of 0.3 takes two ticks, and the tick that uses it up does
    // not also finish the bot, so the negative time ends on the third.
    const Case cases[] = {
        {1.0f, 0.0f, 0, 4}, // elapsed 1.0 equals the time: still running
        {0.9f, 0.0f, 0, 3},  {1.0f, 0.5f, 2, 4}, {0.0f, 0.0f, 0, 0}, // finishes on its first tick
        {-1.0f, 0.3f, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.time << " " << c.delay);
        ZS_TRANSFORM target = Placement(0, 0, 0, 1);
        const ZS_TRANSFORM end = Placement(100, 40, 2, 3);
        EventCounter started;
        EventCounter finished;
        ZS_CALLBACK startRecord = started.Record();
        ZS_CALLBACK finishRecord = finished.Record();
        auto bot = CreateBotTransform(target, end, c.time, c.delay);
        // With no delay the bot has started before it can be given a record, so attaching one has
        // to fire the event there and then.
        bot->SetStartEvent(&startRecord);
        bot->SetFinishEvent(&finishRecord);
        EXPECT_EQ(started.calls, c.delay > 0 ? 0 : 1) << "with no delay the start event fires at once";
        for (int i = 0; i < c.delayTicks; ++i)
            EXPECT_EQ(Tick(*bot), 0);
        EXPECT_EQ(started.calls, 1);
        target.SetPosition(10, 0, 0.5f); // the start is taken when the delay ends
        for (int i = 1; i <= c.runningTicks; ++i)
        {
            EXPECT_EQ(Tick(*bot), 0) << "running tick " << i;
            EXPECT_FALSE(AnyNaN(target));
        }
        if (c.runningTicks == 4 && c.delay == 0.0f)
        {
            EXPECT_FLOAT_EQ(target.position.x, 100.0f) << "f = 1 on the tick that reaches the time";
        }
        EXPECT_EQ(finished.calls, 0);
        EXPECT_EQ(Tick(*bot), kAnswerFinished);
        EXPECT_EQ(finished.calls, 1);
        EXPECT_FALSE(AnyNaN(target));
        // Exact comparison: the finishing tick must leave the end placement itself, not a value
        // near it or one past it.
        EXPECT_EQ(target.position, end.position);
        EXPECT_EQ(target.rotation, end.rotation);
        EXPECT_EQ(target.scale, end.scale);
        EXPECT_EQ(target.origin, end.origin);
        // Ticking a finished bot keeps answering finished but fires neither event again.
        EXPECT_EQ(Tick(*bot), kAnswerFinished);
        EXPECT_EQ(finished.calls, 1);
        EXPECT_EQ(started.calls, 1);
    }
}

TEST(BotTransform, InterpolatesEveryPartFromThePlacementAtTheStart)
{
    FixedFrameTime frame(0.25f);
    ZS_TRANSFORM target = Placement(0, 0, 0, 1);
    const ZS_TRANSFORM end = Placement(100, 40, 2, 3);
    auto bot = CreateBotTransform(target, end, 1.0f, 0.0f);
    // The next tick has f = 0.25 / 1.0, so x = 0 + 100 * 0.25 = 25. Had the start been read at
    // that tick, x would be 50 + 50 * 0.25 = 62.5.
    target.SetPosition(50, 50, 0.5f); // after the start was taken: not the start
    ASSERT_EQ(Tick(*bot), 0);
    EXPECT_FLOAT_EQ(target.position.x, 25.0f);
    EXPECT_FLOAT_EQ(target.position.y, 10.0f);
    EXPECT_FLOAT_EQ(target.rotation.z, 0.5f);
    EXPECT_FLOAT_EQ(target.scale.x, 1.5f);
    EXPECT_FLOAT_EQ(target.scale.z, 1.0f);
}

TEST(BotTransform, TheEndIsTheWorldPlacementTakenAtCreation)
{
    FixedFrameTime frame(0.25f);
    ZS_TRANSFORM parent;
    parent.SetPosition(200, 100, 0);
    ZS_TRANSFORM end;
    end.SetPosition(10, 20, 0);
    end.parent = &parent;
    ZS_TRANSFORM target;
    auto bot = CreateBotTransform(target, end, 0.5f, 0.0f);
    // Saved before the parent moves. A bot that worked out the end at finish time would use the
    // parent's new position and land elsewhere.
    const ZS_TRANSFORM world = end.GetWorld();
    parent.SetPosition(0, 0, 0);
    FinishNow(*bot);
    EXPECT_EQ(target.position, world.position);
    EXPECT_EQ(target.parent, nullptr) << "the parent is not touched";
}

TEST(BotTransform, FinishNowDuringTheDelayFiresNoLateStart)
{
    FixedFrameTime frame(0.25f);
    ZS_TRANSFORM target;
    const ZS_TRANSFORM end = Placement(5, 5, 0, 1);
    EventCounter started;
    EventCounter finished;
    const ZS_CALLBACK startRecord = started.Record();
    const ZS_CALLBACK finishRecord = finished.Record();
    auto bot = CreateBotTransform(target, end, 1.0f, 1.0f);
    bot->SetStartEvent(&startRecord);
    // Message 38 carries the record's address in the pointer-sized fourth argument.
    EXPECT_EQ(bot->Message(kMsgSetFinishEvent, 0, 0, 0, MsgPointer(&finishRecord)), 0);
    EXPECT_EQ(Tick(*bot), 0);
    // Finishing during the delay skips the start event for good, fires the finish event at once
    // and answers 0. The bot reports itself finished on its next tick, which is when a list can
    // drop it.
    EXPECT_EQ(FinishNow(*bot), 0);
    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(target.position, end.position);
    EXPECT_EQ(Tick(*bot), kAnswerFinished);
    EXPECT_EQ(FinishNow(*bot), 0);
    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(started.calls, 0);
}

TEST(BotMoveNamed, LerpsWhileElapsedIsAtMostItsTime)
{
    FixedFrameTime frame(0.25f);
    struct Case
    {
        float time;
        std::vector<float> xs; // x after each tick that answers 0
    };
    // Unlike the transform bot, the first tick here applies elapsed 0 and time counts from the
    // second. For 0.6 the ticks see 0, 0.25 and 0.5, giving about 0, 41.67 and 83.33, and the
    // fourth sees 0.75 and lands. For -1 even elapsed 0 is past the time.
    const Case cases[] = {
        // The first tick puts the target on the start; elapsed 1.0 still lerps (to the end).
        {1.0f, {0, 25, 50, 75, 100}},
        {0.0f, {0, 25, 50, 75, 100}}, // a time of 0 is one second
        {0.6f, {0, 100 * 0.25f / 0.6f, 100 * 0.5f / 0.6f}},
        {-1.0f, {}}, // nothing to lerp: the first tick lands
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        ZS_TRANSFORM target;
        target.SetPosition(0, 0, 1);
        EventCounter finished;
        const ZS_CALLBACK record = finished.Record();
        auto bot = CreateBotMove(target, c.time, 100, 50, 3, 0.0f);
        bot->SetFinishEvent(&record);
        target.SetPosition(-1, -1, -1); // the start was taken at construction
        for (std::size_t i = 0; i < c.xs.size(); ++i)
        {
            EXPECT_EQ(Tick(*bot), 0) << "tick " << i;
            EXPECT_FLOAT_EQ(target.position.x, c.xs[i]) << "tick " << i;
        }
        EXPECT_EQ(finished.calls, 0);
        EXPECT_EQ(Tick(*bot), kAnswerFinished);
        EXPECT_EQ(target.position, (ZS_VECTOR3f{100, 50, 3}));
        EXPECT_EQ(finished.calls, 1);
        target.SetPosition(7, 7, 7);
        EXPECT_EQ(Tick(*bot), kAnswerFinished);
        EXPECT_EQ(target.position, (ZS_VECTOR3f{7, 7, 7})) << "a finished move has forgotten its target";
        EXPECT_EQ(finished.calls, 1);
    }
}

TEST(BotMoveNamed, TakesItsStartWhenTheDelayRunsOut)
{
    FixedFrameTime frame(0.25f);
    ZS_TRANSFORM target;
    auto bot = CreateBotMove(target, 1.0f, 100, 0, 0, 0.5f);
    EXPECT_EQ(Tick(*bot), 0);
    target.SetPosition(60, 0, 0);
    EXPECT_EQ(Tick(*bot), 0); // the delay ends here, the start is x 60
    // The tick that ends the delay does not move the target; this one applies elapsed 0, and the
    // next gives 60 + 40 * 0.25 = 70.
    EXPECT_EQ(Tick(*bot), 0);
    EXPECT_FLOAT_EQ(target.position.x, 60.0f);
    EXPECT_EQ(Tick(*bot), 0);
    EXPECT_FLOAT_EQ(target.position.x, 70.0f);
}

TEST(BotMoveNamed, FinishNowLandsAndFiresOnce)
{
    FixedFrameTime frame(0.25f);
    ZS_TRANSFORM target;
    EventCounter finished;
    const ZS_CALLBACK record = finished.Record();
    auto bot = CreateBotMove(target, 5.0f, 9, 8, 7, 2.0f);
    bot->Message(kMsgSetFinishEvent, 0, 0, 0, MsgPointer(&record));
    EXPECT_EQ(FinishNow(*bot), 0);
    EXPECT_EQ(target.position, (ZS_VECTOR3f{9, 8, 7}));
    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(Tick(*bot), kAnswerFinished);
    EXPECT_EQ(finished.calls, 1);
}

TEST(BotColor, FadesEachChannelOverItsTimeAndFiresOnceAtTheEnd)
{
    FixedFrameTime frame(0.25f);
    struct Case
    {
        std::uint32_t from;
        std::uint32_t to;
        float time;
        std::vector<std::uint32_t> colours; // after each tick answering 0
    };
    // Reaching the time ends a fade, so 1.0 s takes four running ticks at elapsed 0, 0.25, 0.5 and
    // 0.75, and the fifth lands on the end colour. Channels are cut to whole numbers, not rounded:
    // 255 * 0.25 = 63.75 gives 0x3F and 255 * 0.5 = 127.5 gives 0x7F.
    const Case cases[] = {
        {0x00000000u, 0xFF804020u, 1.0f, {0x00000000u, 0x3F201008u, 0x7F402010u, 0xBF603018u}},
        {0xFF804020u, 0x00000000u, 1.0f, {0xFF804020u, 0xBF603018u, 0x7F402010u, 0x3F201008u}},
        {0x12345678u, 0x12345678u, 0.5f, {0x12345678u, 0x12345678u}}, // equal colours still take the time
        {0xFFFFFFFFu, 0x00000000u, 0.0f, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        ZS_COLOR colour(c.from);
        EventCounter finished;
        const ZS_CALLBACK record = finished.Record();
        auto bot = CreateBotColor(colour, c.time, c.to, 0.0f);
        bot->SetFinishEvent(&record);
        for (std::size_t i = 0; i < c.colours.size(); ++i)
        {
            EXPECT_EQ(Tick(*bot), 0);
            EXPECT_EQ(colour.ToARGB(), c.colours[i]) << std::hex << "tick " << i;
        }
        EXPECT_EQ(finished.calls, 0);
        EXPECT_EQ(Tick(*bot), kAnswerFinished);
        EXPECT_EQ(colour.ToARGB(), c.to);
        EXPECT_EQ(finished.calls, 1);
        EXPECT_EQ(Tick(*bot), kAnswerFinished);
        EXPECT_EQ(FinishNow(*bot), 0);
        EXPECT_EQ(finished.calls, 1);
    }
}

TEST(BotColor, WorksOnAnythingWithPackedColourAccessorsAndTakesItsStartAfterTheDelay)
{
    FixedFrameTime frame(0.5f);
    struct FakeSprite
    {
        std::uint32_t argb = 0xFF000000u;
        std::uint32_t GetColor() const { return argb; }
        void SetColor(std::uint32_t v) { argb = v; }
    } sprite;
    auto bot = CreateBotColor(ZS_COLOR_TARGET::Of(sprite), 1.0f, 0xFFFFFFFFu, 0.5f);
    sprite.argb = 0xFF800000u; // changed during the delay: this is the start
    EXPECT_EQ(Tick(*bot), 0);
    EXPECT_EQ(Tick(*bot), 0);
    EXPECT_EQ(sprite.argb, 0xFF800000u);
    // Halfway from 0x80 to 0xFF is 191.5, cut to 0xBF; halfway from 0 is 127.5, cut to 0x7F.
    EXPECT_EQ(Tick(*bot), 0);
    EXPECT_EQ(sprite.argb, 0xFFBF7F7Fu);
    EXPECT_EQ(Tick(*bot), kAnswerFinished);
    EXPECT_EQ(sprite.argb, 0xFFFFFFFFu);
}

TEST(BotSleep, CountsDownFromItsFirstTick)
{
    FixedFrameTime frame(0.25f);
    struct Case
    {
        float time;
        int quietTicks;
    };
    // The first tick already counts, and using up the time exactly ends the sleep. 0.25 s is gone
    // in that tick, 0.3 leaves 0.05 for a second one, and 1.0 needs four, three of them quiet.
    for (const Case c : {Case{0.0f, 0}, Case{0.25f, 0}, Case{0.3f, 1}, Case{1.0f, 3}})
    {
        SCOPED_TRACE(c.time);
        int store = -1;
        EventCounter fired;
        const ZS_CALLBACK record = fired.Record();
        auto bot = CreateBotSleep(&store, &record, c.time, 42);
        for (int i = 0; i < c.quietTicks; ++i)
            EXPECT_EQ(Tick(*bot), 0);
        EXPECT_EQ(store, -1);
        EXPECT_EQ(fired.calls, 0);
        EXPECT_EQ(Tick(*bot), kAnswerFinished);
        EXPECT_EQ(store, 42);
        EXPECT_EQ(fired.calls, 1);
        EXPECT_EQ(Tick(*bot), kAnswerFinished);
        EXPECT_EQ(fired.calls, 1);
    }
}

TEST(BotSleep, FinishNowEndsAtOnceAndAnEmptyRecordDoesNothing)
{
    FixedFrameTime frame(0.25f);
    int store = 0;
    EventCounter fired;
    const ZS_CALLBACK record = fired.Record();
    auto bot = CreateBotSleep(&store, nullptr, 10.0f, 7);
    EXPECT_EQ(bot->Message(kMsgSetFinishEvent, 0, 0, 0, MsgPointer(&record)), 0);
    EXPECT_EQ(FinishNow(*bot), 0);
    EXPECT_EQ(store, 7);
    EXPECT_EQ(fired.calls, 1);
    EXPECT_EQ(Tick(*bot), kAnswerFinished);
    EXPECT_EQ(fired.calls, 1);

    auto silent = CreateBotSleep(nullptr, nullptr, 0.0f, 1);
    EXPECT_EQ(Tick(*silent), kAnswerFinished);
}

TEST(BotSwing, SwingsAroundItsRestingValueAndSettlesThere)
{
    FixedFrameTime frame(0.05f);
    float x = 10.0f;
    // 0.5 s at 0.05 s a tick makes the ten running ticks expected below; the eleventh answers
    // finished.
    ZC_BOT_SWING swing(x, 4.0f, 0.5f, 16.0f); // starting speed 8, gone after 0.5 s
    int ticks = 0;
    float farthest = 0.0f;
    while (Tick(swing) == 0 && ticks < 1000)
    {
        ++ticks;
        farthest = std::max(farthest, std::fabs(x - 10.0f));
    }
    EXPECT_GT(farthest, 0.0f);
    EXPECT_EQ(ticks, 10);
    // Exact, because a swing that just faded away would stop near 10, not on it.
    EXPECT_EQ(x, 10.0f) << "the resting value comes back";

    float y = 3.0f;
    ZC_BOT_SWING flat(y, 4.0f, 0.0f, 1.0f);
    EXPECT_EQ(Tick(flat), kAnswerFinished) << "a period of 0 ends at once";

    float z = 1.0f;
    // With a last argument of 0 one tick moves the value off its rest and the swing runs on, so
    // here the finish message is what restores it.
    ZC_BOT_SWING stopped(z, 4.0f, 1.0f, 0.0f);
    EXPECT_EQ(Tick(stopped), 0);
    EXPECT_NE(z, 1.0f);
    EXPECT_EQ(FinishNow(stopped), 0);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(Tick(stopped), kAnswerFinished);
}

TEST(NamedBots, FinishedOnesAreDeletedByTheirListAndFireOnce)
{
    FixedFrameTime frame(0.25f);
    ZS_TRANSFORM t;
    ZS_COLOR c;
    int store = 0;
    EventCounter fired;
    const ZS_CALLBACK record = fired.Record();
    ZCBotList list;
    list.Add(CreateBotTransform(t, Placement(1, 1, 0, 1), 0.5f, 0.0f))->SetFinishEvent(&record);
    list.Add(CreateBotMove(t, 0.25f, 3, 3, 0, 0.25f))->SetFinishEvent(&record);
    list.Add(CreateBotColor(c, 0.5f, 0u, 0.0f))->SetFinishEvent(&record);
    list.Add(CreateBotSleep(&store, &record, 0.75f, 5));
    std::vector<std::size_t> sizes;
    // Six updates are more than the four needed, so a bot left in the list would show. The
    // transform runs at 0.25 and 0.5 and ends at 0.75; the colour ends on reaching 0.5; the sleep
    // has used its 0.75 s by the third tick. The move spends one tick on its delay, then sees 0,
    // 0.25 and 0.5.
    for (int i = 0; i < 6; ++i)
    {
        list.Update();
        sizes.push_back(list.Size());
    }
    // Transform, colour and sleep end on the third tick, the delayed move on the fourth.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{4, 4, 1, 0, 0, 0}));
    EXPECT_EQ(fired.calls, 4);
    EXPECT_EQ(store, 5);
}

TEST(BotColor, AWildFrameTimeKeepsTheChannelsInRange)
{
    // Under clang's undefined-behaviour sanitizer (float-cast-overflow) an unguarded
    // float-to-int conversion fails here.
    for (const float wild : {std::nanf(""), -1e30f, 1e30f})
    {
        FixedFrameTime frame(0.25f);
        ZS_COLOR colour(0x10204080u);
        auto bot = CreateBotColor(colour, 1.0f, 0xF0E0D0C0u, 0.0f);
        EXPECT_EQ(Tick(*bot), 0);
        frame.Set(wild);
        // The answers are not checked, since a huge frame may end the fade while a NaN or negative
        // one may not.
        Tick(*bot);
        Tick(*bot);
        frame.Set(0.25f);
        for (int i = 0; i < 8; ++i)
            Tick(*bot);
        // Adding 0.25 to a float of -1e30 changes nothing and a NaN sum stays NaN, so the normal
        // ticks may not end the fade; finishing now must still land on the exact colour.
        FinishNow(*bot);
        EXPECT_EQ(colour.ToARGB(), 0xF0E0D0C0u);
    }
}
