/*
 * Watches how ZCBotList and ZCBotQueue walk their objects, using Probe objects that append
 * "label:message" to a shared Log for each message they get. In those entries 1 is a tick and 2 a
 * draw. The answer of a probe steers the walk: kAnswerFinished has the object deleted,
 * kAnswerTaken ends the walk early, and 0 lets it go on. LiveProbes counts the probes in
 * existence, so tests note it first and compare differences to see when something is deleted. The
 * Log is declared before the list so that it outlives the probes writing to it.
 */
#include "presentation/BotList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BotTestSupport.h"

using namespace ZOR;
using bottest::LiveProbes;
using bottest::Probe;
using Log = std::vector<std::string>;

namespace
{

// The list owns the probe; the returned pointer is good only until the list deletes it. The
// answers are given to successive ticks in order.
Probe* AddProbe(ZCBotList& list, Log& log, const std::string& label, std::vector<int> answers = {},
                float priority = 0.0f)
{
    return list.Add(std::make_unique<Probe>(log, label, std::move(answers), priority));
}

// Reads the names set with SetName, not the labels used in the log, so tests that check the order
// through this function give each probe a name first.
Log Labels(const ZCBotList& list)
{
    Log labels;
    for (std::size_t i = 0; i < list.Size(); ++i)
        labels.push_back(list.At(i)->GetName());
    return labels;
}

} // namespace

TEST(BotList, EmptyContainersDoNothing)
{
    ZCBotList list;
    list.Update();
    list.Draw();
    EXPECT_EQ(list.SendMessage(kMsgTick), 0);
    ZCBotQueue queue;
    EXPECT_FALSE(queue.Tick());
}

TEST(BotList, FinishedObjectsAreDeletedAndTheWalkGoesOnAtTheSamePlace)
{
    const int before = LiveProbes();
    Log log;
    {
        ZCBotList list;
        AddProbe(list, log, "a", {0, 0});
        // Two neighbours finish in the same walk. When "b" is erased "c" moves into its place, and
        // a walk that stepped on regardless would miss it.
        AddProbe(list, log, "b", {kAnswerFinished});
        AddProbe(list, log, "c", {kAnswerFinished});
        AddProbe(list, log, "d", {0, 0});
        EXPECT_EQ(LiveProbes() - before, 4);
        list.Update();
        EXPECT_EQ(log, (Log{"a:1", "b:1", "c:1", "d:1"}));
        EXPECT_EQ(LiveProbes() - before, 2);
        EXPECT_EQ(list.Size(), 2u);
        log.clear();
        list.Update();
        EXPECT_EQ(log, (Log{"a:1", "d:1"}));
    }
    EXPECT_EQ(LiveProbes(), before) << "the list deletes what it still holds when destroyed";
}

TEST(BotList, TakenAnswerStopsTheWalkAndItsSort)
{
    Log log;
    ZCBotList list;
    // The two are added in the wrong order, 1 before 5, so that a completed walk has a reason to
    // sort.
    AddProbe(list, log, "low", {kAnswerTaken, 0}, 1.0f);
    AddProbe(list, log, "high", {0, 0}, 5.0f);
    list.At(0)->SetName("low");
    list.At(1)->SetName("high");
    list.Update();
    EXPECT_EQ(log, (Log{"low:1"})) << "objects behind a taken answer are not ticked";
    EXPECT_EQ(Labels(list), (Log{"low", "high"})) << "a stopped walk does not sort";
    log.clear();
    list.Update();
    // The second walk still runs in the old order, because the sort comes after it; only the
    // labels below show the new one.
    EXPECT_EQ(log, (Log{"low:1", "high:1"}));
    EXPECT_EQ(Labels(list), (Log{"high", "low"}));
}

TEST(BotList, HigherPriorityAddedLaterIsTickedAtTheBackFirstThenMovesForward)
{
    Log log;
    ZCBotList list;
    AddProbe(list, log, "p1", {}, 1.0f);
    AddProbe(list, log, "p3", {}, 3.0f);
    AddProbe(list, log, "p2", {}, 2.0f);
    // The priorities stand as 1, 3, 2 during this walk. The sort at its end puts the highest
    // first, which the next walk shows as 3, 2, 1.
    list.Update();
    EXPECT_EQ(log, (Log{"p1:1", "p3:1", "p2:1"}));
    log.clear();
    list.Update();
    EXPECT_EQ(log, (Log{"p3:1", "p2:1", "p1:1"}));
}

TEST(BotList, OutOfOrderCountRestartsAfterADeletion)
{
    // The object after a deleted one is its own predecessor: it is not compared with the
    // deleted one, so no sort follows this walk; the next walk compares it with p1 and sorts.
    Log log;
    ZCBotList list;
    AddProbe(list, log, "p1", {}, 1.0f)->SetName("p1");
    // Its priority of 0 is below p1, so this pair is in order and gives no cause to sort by
    // itself.
    AddProbe(list, log, "gone", {kAnswerFinished}, 0.0f)->SetName("gone");
    AddProbe(list, log, "p4", {}, 4.0f)->SetName("p4");
    list.Update();
    EXPECT_EQ(Labels(list), (Log{"p1", "p4"}));
    list.Update();
    EXPECT_EQ(Labels(list), (Log{"p4", "p1"}));
}

TEST(BotList, ObjectsAddedDuringTheWalkAreReachedByIt)
{
    Log log;
    ZCBotList list;
    Probe* first = AddProbe(list, log, "first");
    bool added = false;
    // The callback adds to the list in the middle of its walk, so the walk cannot rely on a size
    // or an iterator taken at the start. The flag limits this to one new object.
    first->onMessage = [&](int)
    {
        if (!added)
        {
            added = true;
            AddProbe(list, log, "late", {kAnswerFinished});
        }
    };
    list.Update();
    EXPECT_EQ(log, (Log{"first:1", "late:1"}));
    EXPECT_EQ(list.Size(), 1u);
}

TEST(BotList, FilterModesCompareEachFlagWithTheListValue)
{
    struct Case
    {
        int mode;
        std::vector<bool> passes; // for flags 0, 1, 2 against the value 1
    };
    // The test reads as "flag compared with value": at most 1 passes 0 and 1, at least 1 passes 1
    // and 2. The last two numbers match none of the four modes and let every object through.
    const Case cases[] = {
        {ZCBotList::FILTER_AT_MOST, {true, true, false}},
        {ZCBotList::FILTER_EQUAL, {false, true, false}},
        {ZCBotList::FILTER_AT_LEAST, {false, true, true}},
        {ZCBotList::FILTER_DIFFERENT, {true, false, true}},
        {0, {true, true, true}},
        {4, {true, true, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // The first pass sets the update flags and calls Update, the second sets the draw flags
        // and calls Draw, since each walk filters by its own flag.
        for (int walk = 0; walk < 2; ++walk)
        {
            Log log;
            ZCBotList list;
            list.SetFilter(c.mode, 1, 1);
            for (std::uint8_t flag = 0; flag < 3; ++flag)
            {
                Probe* p = AddProbe(list, log, std::to_string(flag), {kAnswerFinished});
                if (walk == 0)
                    p->SetUpdateFlag(flag);
                else
                    p->SetDrawFlag(flag);
            }
            if (walk == 0)
                list.Update();
            else
                list.Draw();
            Log expected;
            // Drawing goes from back to front, so its expected log is built from flag 2 down to 0.
            // For FILTER_AT_MOST the update gives "0:1", "1:1" and the draw "1:2", "0:2".
            for (int flag = walk == 0 ? 0 : 2; walk == 0 ? flag < 3 : flag >= 0; flag += walk == 0 ? 1 : -1)
                if (c.passes[static_cast<std::size_t>(flag)])
                    expected.push_back(std::to_string(flag) + (walk == 0 ? ":1" : ":2"));
            EXPECT_EQ(log, expected) << (walk == 0 ? "update walk" : "draw walk");
        }
    }
}

TEST(BotList, DefaultFilterNeitherTicksNorDeletesAStoppedObject)
{
    const int before = LiveProbes();
    Log log;
    ZCBotList list;
    // The object would finish on its first tick, but a flag of 0 keeps it from being asked, so it
    // stays alive in the list.
    AddProbe(list, log, "off", {kAnswerFinished})->SetUpdateFlag(0);
    list.Update();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(LiveProbes() - before, 1);
}

TEST(BotList, DrawWalksFromTheBackAndStopsWhenTaken)
{
    Log log;
    ZCBotList list;
    AddProbe(list, log, "front");
    // The object in the middle is drawn and then ends the walk, which leaves "front" undrawn.
    AddProbe(list, log, "middle")->drawAnswer = kAnswerTaken;
    AddProbe(list, log, "back");
    list.Draw();
    EXPECT_EQ(log, (Log{"back:2", "middle:2"}));
}

TEST(BotList, SendMessageSelectsByNameGroupAndIdAndDeletesNothing)
{
    const int before = LiveProbes();
    Log log;
    ZCBotList list;
    // Answers finished to a tick, so that the sends below would delete it if SendMessage treated
    // answers the way Update does.
    Probe* a = AddProbe(list, log, "a", {kAnswerFinished});
    a->SetName("fade");
    a->SetGroup("hud");
    a->SetId(MakeBotId("fa01"));
    Probe* b = AddProbe(list, log, "b");
    b->SetName("fade");
    Probe* c = AddProbe(list, log, "c");
    c->SetGroup("hud");
    c->SetId(MakeBotId("fa01"));

    struct Case
    {
        const char* name;
        const char* group;
        std::uint32_t id;
        Log reached;
    };
    // A null name, a null group and an id of 0 each match everything; criteria that are given must
    // all match. The group "nolastname" reaches b, whose group is never set here. The 45 in the
    // log is kMsgFinishNow.
    const Case cases[] = {
        {nullptr, nullptr, 0, {"a:45", "b:45", "c:45"}},
        {"fade", nullptr, 0, {"a:45", "b:45"}},
        {nullptr, "hud", 0, {"a:45", "c:45"}},
        {nullptr, nullptr, MakeBotId("fa01"), {"a:45", "c:45"}},
        {"fade", "hud", MakeBotId("fa01"), {"a:45"}},
        {"fade", "nolastname", 0, {"b:45"}},
        {"none", nullptr, 0, {}},
    };
    for (const Case& k : cases)
    {
        log.clear();
        list.SendMessage(kMsgFinishNow, 0, 0, 0, 0, k.name, k.group, k.id);
        EXPECT_EQ(log, k.reached) << (k.name ? k.name : "-") << " " << (k.group ? k.group : "-") << " "
                                  << k.id;
    }
    // Only a has both this name and this group, so its answer is the last one. When nobody is
    // reached the result is 0.
    EXPECT_EQ(list.SendMessage(kMsgTick, 0, 0, 0, 0, "fade", "hud"), kAnswerFinished) << "the last answer";
    EXPECT_EQ(list.SendMessage(kMsgTick, 0, 0, 0, 0, "none"), 0);
    EXPECT_EQ(LiveProbes() - before, 3);
}

TEST(BotList, RemoveHandsTheObjectBackUndeleted)
{
    const int before = LiveProbes();
    Log log;
    ZCBotList list;
    Probe* a = AddProbe(list, log, "a");
    AddProbe(list, log, "b");
    // Ownership moves to the caller, so a still points to a living object and can be passed to
    // Remove again below.
    std::unique_ptr<ZC_BASE> taken = list.Remove(a);
    ASSERT_EQ(taken.get(), a);
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_EQ(LiveProbes() - before, 2);
    EXPECT_EQ(list.Remove(a), nullptr) << "no longer in the list";
    // Lives on the stack and never belonged to the list; it is counted as alive but must not be
    // deleted by it.
    Probe stranger(log, "s");
    EXPECT_EQ(list.Remove(&stranger), nullptr);
    EXPECT_EQ(list.Size(), 1u);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(LiveProbes() - before, 2) << "the taken one and the stranger";
}

TEST(BotList, ClearInsideATickDeletesNothingUnderTheRunningObject)
{
    // Run under the address sanitizer, a premature deletion shows as a use after free.
    const int before = LiveProbes();
    Log log;
    ZCBotList list;
    Probe* a = AddProbe(list, log, "a");
    AddProbe(list, log, "b");
    // The lambda belongs to the object being ticked, so deleting that object inside Clear would
    // destroy the code's own captures while it runs. The deletion has to wait until the tick has
    // returned; b is gone before its turn and logs nothing.
    a->onMessage = [&](int) { list.Clear(); };
    list.Update();
    EXPECT_EQ(log, (Log{"a:1"}));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(LiveProbes(), before);
}

TEST(BotQueue, RunsOneObjectAfterAnother)
{
    const int before = LiveProbes();
    Log log;
    ZCBotQueue queue;
    queue.Push(std::make_unique<Probe>(log, "a", std::vector<int>{0, kAnswerFinished}));
    queue.Push(std::make_unique<Probe>(log, "b", std::vector<int>{kAnswerFinished}));
    queue.Push(std::make_unique<Probe>(log, "c", std::vector<int>{0}));
    EXPECT_TRUE(queue.Tick());
    EXPECT_EQ(log, (Log{"a:1"})) << "only the front is ticked";
    log.clear();
    // Now a gives its second answer and finishes, b finishes on its first tick, and c answers 0
    // and stays at the front, all within one call.
    EXPECT_TRUE(queue.Tick());
    EXPECT_EQ(log, (Log{"a:1", "b:1", "c:1"})) << "fronts that finish at once hand on in the same frame";
    EXPECT_EQ(queue.Size(), 1u);
    EXPECT_EQ(LiveProbes() - before, 1);
    queue.Clear();
    EXPECT_EQ(LiveProbes(), before);
    EXPECT_FALSE(queue.Tick());
}

TEST(BotQueue, TrueWhenTheLastObjectFinishes)
{
    Log log;
    ZCBotQueue queue;
    queue.Push(std::make_unique<Probe>(log, "a", std::vector<int>{kAnswerFinished}));
    // The answer tells whether there was something to tick, not whether anything is left: the
    // queue is empty afterwards and only the next call returns false.
    EXPECT_TRUE(queue.Tick());
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_FALSE(queue.Tick());
}
