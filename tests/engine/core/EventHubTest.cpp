/*
 * Exercises the event hub, which passes numbered events to listeners either at once or, for plain
 * events marked as queued, at the next flush. A listener registers a closure per event id, and the
 * hub calls that closure when the id is announced. Probes write what they hear into a log, so
 * order, repeats and omissions show up in one comparison. Much of the work is about lists that
 * change during delivery: listeners that leave, die, join or start another delivery from inside
 * their own closure. The numbers in the expected logs are the values of the event ids.
 */
#include "core/EventHub.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ZOR;

namespace {

using Log = std::vector<std::string>;

// A listener that writes "name:id" for every plain event it hears and then
// runs an optional action (which may remove or destroy listeners).
struct Probe : gListener {
    // The context a closure gets back: one pointer has to carry both the probe and the id, because
    // a plain closure receives no id of its own.
    struct Slot {
        Probe* self;
        EventId id;
    };

    Probe(std::string probeName, Log& probeLog) : name(std::move(probeName)), log(&probeLog) {}

    void Listen(EventId id)
    {
        // Each slot is allocated separately because the closure keeps its raw address. Slots
        // stored directly in the vector would move when it grows, leaving earlier closures with
        // stale pointers.
        slots.push_back(std::make_unique<Slot>(Slot{this, id}));
        Register(id, PlainClosure(slots.back().get(), [](void* context) {
                     auto* slot = static_cast<Slot*>(context);
                     slot->self->Hear(slot->id);
                 }));
    }

    void Hear(EventId id)
    {
        // The log entry is written before the action runs, since name and log may be gone
        // afterwards. Nothing after the action may touch the probe.
        log->push_back(name + ":" + std::to_string(id));
        // Copied first: the action may destroy this probe.
        if (std::function<void(EventId)> act = action)
            act(id);
    }

    std::string name;
    Log* log;
    std::vector<std::unique_ptr<Slot>> slots;
    std::function<void(EventId)> action;
};

struct EventHubTest : ::testing::Test {
    // The caller owns the probe and the hub is given only its address. Passing false for add gives
    // a probe that has its closures but is not yet in the hub.
    std::unique_ptr<Probe> MakeProbe(const std::string& name, std::initializer_list<EventId> ids,
                                     bool add = true)
    {
        auto probe = std::make_unique<Probe>(name, log);
        for (EventId id : ids)
            probe->Listen(id);
        if (add)
            hub.AddListener(probe.get());
        return probe;
    }

    // Declared before the hub so that it is destroyed after it; probes local to a test body are
    // gone before either.
    Log log;
    gEventHub hub;
};

TEST_F(EventHubTest, DeliversInRegistrationOrderAndSkipsListenersWithoutTheId)
{
    auto c = MakeProbe("c", {EVENT_STOCK_EMPTY});
    auto a = MakeProbe("a", {EVENT_STOCK_EMPTY, EVENT_BOARD_CLICKED});
    auto b = MakeProbe("b", {EVENT_BOARD_CLICKED});
    hub.AddListener(c.get()); // already present: no second delivery, order kept

    hub.Notify(EVENT_STOCK_EMPTY);
    hub.Notify(EVENT_BOARD_CLICKED);
    hub.Notify(EVENT_OPTION_MUSIC); // nobody listens

    // Delivery follows the order of AddListener calls, not of names: c joined first, so it hears
    // 17 before a does. Adding c a second time neither moves nor doubles it.
    EXPECT_EQ(log, (Log{"c:17", "a:17", "a:20", "b:20"}));
    EXPECT_EQ(hub.ListenerCount(), 3u);
}

TEST_F(EventHubTest, FirstRegistrationOfAnIdWins)
{
    Probe probe("p", log);
    int second = 0;
    probe.Listen(EVENT_STOCK_EMPTY);
    // The second closure for the same id is ignored rather than replacing the first or joining it.
    // Both routes confirm this, the hub's Notify and the listener's own Fire, so the counter stays
    // 0.
    probe.Register(EVENT_STOCK_EMPTY, PlainClosure(&second, [](void* c) { ++*static_cast<int*>(c); }));
    hub.AddListener(&probe);

    hub.Notify(EVENT_STOCK_EMPTY);
    probe.Fire(EVENT_STOCK_EMPTY);

    EXPECT_EQ(log, (Log{"p:17", "p:17"}));
    EXPECT_EQ(second, 0);
}

TEST_F(EventHubTest, QueuedIdsWaitForTheFlushAndAreDeliveredOnceEach)
{
    auto a = MakeProbe("a", {EVENT_LEVEL_STARTED, EVENT_JOKER_USED});
    auto b = MakeProbe("b", {EVENT_LEVEL_STARTED});

    hub.Notify(EVENT_LEVEL_STARTED, true);
    hub.Notify(EVENT_JOKER_USED, true);
    hub.Notify(EVENT_LEVEL_STARTED, true);
    EXPECT_TRUE(log.empty());
    // Equal ids are not merged: the level start was queued twice and counts twice.
    EXPECT_EQ(hub.QueuedCount(), 3u);

    hub.FlushQueue();
    // Each queued id goes to all its listeners before the next id is taken, in the order of
    // queuing. Probe b has no closure for 24 and is passed over there.
    EXPECT_EQ(log, (Log{"a:11", "b:11", "a:24", "a:11", "b:11"}));
    EXPECT_EQ(hub.QueuedCount(), 0u);

    log.clear();
    hub.FlushQueue();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventHubTest, IdsQueuedDuringAFlushArriveInTheSameFlush)
{
    auto a = MakeProbe("a", {EVENT_CARD_LEFT_BOARD, EVENT_BOARD_CLEARED});
    auto b = MakeProbe("b", {EVENT_BOARD_CLEARED});
    int cleared = 0;
    // Like the board: counts removed cards and queues the clear once.
    a->action = [&](EventId id) {
        // The counter is compared before it is raised, so the first card sees 0 and the second
        // sees 1. Only the second queues the cleared event, which then follows both card events in
        // the same flush.
        if (id == EVENT_CARD_LEFT_BOARD && cleared++ == 1)
            hub.Notify(EVENT_BOARD_CLEARED, true);
    };

    hub.Notify(EVENT_CARD_LEFT_BOARD, true);
    hub.Notify(EVENT_CARD_LEFT_BOARD, true);
    hub.FlushQueue();

    EXPECT_EQ(log, (Log{"a:14", "a:14", "a:15", "b:15"}));
    EXPECT_EQ(hub.QueuedCount(), 0u);
}

TEST_F(EventHubTest, AFlushStartedInsideAFlushDeliversNothingTwice)
{
    auto a = MakeProbe("a", {EVENT_LEVEL_OPENED, EVENT_LEVEL_SHOWN});
    // This action also runs for the second id, when the queue has nothing left to give. Each id
    // must be taken out of reach before its listeners are called, or the inner flush would deliver
    // it again.
    a->action = [&](EventId) { hub.FlushQueue(); };

    hub.Notify(EVENT_LEVEL_OPENED, true);
    hub.Notify(EVENT_LEVEL_SHOWN, true);
    hub.FlushQueue();

    EXPECT_EQ(log, (Log{"a:12", "a:13"}));
}

TEST_F(EventHubTest, ListenerRemovingItselfIsNotCalledAgain)
{
    // Ownership is released because the probe deletes itself in its action; a unique_ptr would
    // delete it a second time.
    Probe* self = MakeProbe("self", {EVENT_STOCK_EMPTY, EVENT_LEVEL_STARTED}).release();
    auto after = MakeProbe("after", {EVENT_STOCK_EMPTY, EVENT_LEVEL_STARTED});
    // Destroyed inside its own closure: a later touch by the hub is a use
    // after free that the address sanitizer reports.
    self->action = [&hub = hub, self](EventId) {
        hub.RemoveListener(self);
        delete self;
    };

    hub.Notify(EVENT_LEVEL_STARTED, true);
    hub.Notify(EVENT_LEVEL_STARTED, true);
    // A plain notification overtakes the two queued ids. The probe therefore dies on 17, and the
    // later flush must find it gone although both ids were queued while it was still registered.
    hub.Notify(EVENT_STOCK_EMPTY);
    EXPECT_EQ(log, (Log{"self:17", "after:17"}));

    hub.FlushQueue();
    // The second listener still hears 17, so removing the current entry must not shift the next
    // one out of the running delivery.
    EXPECT_EQ(log, (Log{"self:17", "after:17", "after:11", "after:11"}));
    EXPECT_EQ(hub.ListenerCount(), 1u);
}

TEST_F(EventHubTest, ListenerDestroyingAnotherDuringDeliverySkipsItAtOnce)
{
    // The victim is later in the list (not yet called) or earlier (already
    // called); either way it hears nothing more and nobody is skipped.
    struct Case {
        bool victimFirst;
        Log expected;
    };
    const Case cases[] = {
        {false, {"killer:17", "last:17", "killer:17", "last:17"}},
        {true, {"victim:17", "killer:17", "last:17", "killer:17", "last:17"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.victimFirst ? "victim first" : "victim after the killer");
        log.clear();
        // Declared before the killer because the killer's action refers to this variable.
        std::unique_ptr<Probe> victim;
        if (c.victimFirst)
            victim = MakeProbe("victim", {EVENT_STOCK_EMPTY});
        auto killer = MakeProbe("killer", {EVENT_STOCK_EMPTY});
        if (!c.victimFirst)
            victim = MakeProbe("victim", {EVENT_STOCK_EMPTY});
        auto last = MakeProbe("last", {EVENT_STOCK_EMPTY});
        // On the second notification the pointer is already empty and the reset does nothing.
        killer->action = [&](EventId) { victim.reset(); }; // its destructor leaves the hub

        hub.Notify(EVENT_STOCK_EMPTY);
        hub.Notify(EVENT_STOCK_EMPTY);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(hub.ListenerCount(), 2u);
        hub.RemoveListener(killer.get());
        hub.RemoveListener(last.get());
    }
}

TEST_F(EventHubTest, ListenerDestroyedWhileRegisteredLeavesTheHub)
{
    {
        auto gone = MakeProbe("gone", {EVENT_STOCK_EMPTY});
    }
    auto kept = MakeProbe("kept", {EVENT_STOCK_EMPTY});
    hub.Notify(EVENT_STOCK_EMPTY);
    EXPECT_EQ(log, (Log{"kept:17"}));
    EXPECT_EQ(hub.ListenerCount(), 1u);
}

// The reverse of the previous test: the hub dies first. The listener must have lost its link to
// the hub by then, because its destructor would otherwise use a destroyed object.
TEST_F(EventHubTest, ListenerOutlivingTheHubDoesNotTouchIt)
{
    auto survivor = std::make_unique<Probe>("survivor", log);
    {
        gEventHub shortLived;
        shortLived.AddListener(survivor.get());
    }
    survivor.reset(); // must not reach the destroyed hub
    SUCCEED();
}

TEST_F(EventHubTest, NestedDeliveriesReachEveryoneAndAddsWaitForTheOutermost)
{
    auto outer = MakeProbe("outer", {EVENT_STOCK_TAKEN});
    auto inner = MakeProbe("inner", {EVENT_STOCK_EMPTY});
    // Listens for both the outer and the nested id, so joining too early in either delivery would
    // show in the log.
    auto late = MakeProbe("late", {EVENT_STOCK_EMPTY, EVENT_STOCK_TAKEN}, false);
    auto dropped = MakeProbe("dropped", {EVENT_STOCK_EMPTY}, false);
    bool dispatchingAfterInner = false;
    outer->action = [&](EventId) {
        hub.AddListener(late.get());
        hub.AddListener(dropped.get());
        hub.RemoveListener(dropped.get()); // added and removed in one delivery: never joins
        // The nested delivery reaches inner but not late, although late was added just before it.
        // Additions wait for the outermost delivery to end, not merely for the next one to start.
        hub.Notify(EVENT_STOCK_EMPTY);     // nested plain delivery
        // Read after the nested call has returned. The outer delivery is still running, so the hub
        // has to keep track of nesting; a flag cleared by the inner call would read false here.
        dispatchingAfterInner = hub.IsDispatching();
    };

    hub.Notify(EVENT_STOCK_TAKEN);
    EXPECT_EQ(log, (Log{"outer:25", "inner:17"}));
    EXPECT_TRUE(dispatchingAfterInner);
    EXPECT_FALSE(hub.IsDispatching());

    log.clear();
    outer->action = nullptr;
    hub.Notify(EVENT_STOCK_EMPTY);
    // With the outer delivery over, late has joined behind inner, while dropped never appears.
    EXPECT_EQ(log, (Log{"inner:17", "late:17"}));
    EXPECT_EQ(hub.ListenerCount(), 3u);
}

TEST_F(EventHubTest, RemovedThenAddedAgainDuringDeliveryJoinsAtTheEnd)
{
    auto a = MakeProbe("a", {EVENT_STOCK_EMPTY});
    auto b = MakeProbe("b", {EVENT_STOCK_EMPTY});
    // The probe gives up its place and asks for a new one within one delivery. It is not called
    // again in that delivery, and in the next one it comes after b.
    a->action = [&](EventId) {
        hub.RemoveListener(a.get());
        hub.AddListener(a.get());
    };
    hub.Notify(EVENT_STOCK_EMPTY);
    a->action = nullptr;
    hub.Notify(EVENT_STOCK_EMPTY);
    EXPECT_EQ(log, (Log{"a:17", "b:17", "b:17", "a:17"}));
}

// Records every typed event with its arguments.
struct TypedProbe : gListener {
    TypedProbe()
    {
        // Here the id is a template argument, so the closure type follows from the event at
        // compile time. The trophy line below instead passes the id as an ordinary argument and
        // takes the form from the method.
        Listen<EVENT_PLAYER_VALUE_CHANGED, &TypedProbe::OnText>(this);
        Listen<EVENT_TUTORIAL_STEP_BEGIN, &TypedProbe::OnStep>(this);
        Listen<EVENT_SHUFFLE_USED, &TypedProbe::OnShuffle>(this);
        Listen<EVENT_CARD_SELECTED, &TypedProbe::OnCard>(this);
        Listen<EVENT_PAIR_REMOVED, &TypedProbe::OnPair>(this);
        Listen<EVENT_BONUS_EARNED, &TypedProbe::OnUInt>(this);
        Register<&TypedProbe::OnTrophy>(EVENT_TROPHY_OPENED, this);
    }
    void OnText(const char* key, gPlist* dictionary) { heard.push_back("text " + std::string(key) + Ptr(dictionary)); }
    void OnStep(ZCTutorialStep* step) { heard.push_back("step" + Ptr(step)); }
    void OnShuffle(std::vector<int>* order) { heard.push_back("shuffle" + Ptr(order)); }
    void OnCard(gcCard* card) { heard.push_back("card" + Ptr(card)); }
    void OnPair(gcCard* first, gcCard* second) { heard.push_back("pair" + Ptr(first) + Ptr(second)); }
    void OnUInt(unsigned value) { heard.push_back("uint " + std::to_string(value)); }
    void OnTrophy(G_TROPHY* trophy) { heard.push_back("trophy" + Ptr(trophy)); }

    // Writes the address as a number without following it, which lets the tests use made-up
    // pointers: 0x10 becomes " 16".
    static std::string Ptr(const void* p) { return " " + std::to_string(reinterpret_cast<std::uintptr_t>(p)); }

    std::vector<std::string> heard;
};

TEST_F(EventHubTest, EveryTypedFormIsDeliveredAtOnceWithItsArguments)
{
    TypedProbe first, second;
    hub.AddListener(&first);
    hub.AddListener(&second);
    // These addresses belong to no object. They only have to differ, so that a swapped or lost
    // argument shows.
    auto* plist = reinterpret_cast<gPlist*>(std::uintptr_t{0x10});
    auto* step = reinterpret_cast<ZCTutorialStep*>(std::uintptr_t{0x20});
    std::vector<int> order{3, 1, 2};
    auto* card = reinterpret_cast<gcCard*>(std::uintptr_t{0x30});
    auto* other = reinterpret_cast<gcCard*>(std::uintptr_t{0x40});
    auto* trophy = reinterpret_cast<G_TROPHY*>(std::uintptr_t{0x50});

    // The flag makes no difference for events with arguments: both rounds expect immediate
    // delivery and an empty queue.
    for (bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "queued flag set" : "queued flag clear");
        first.heard.clear();
        second.heard.clear();
        hub.FireText(EVENT_PLAYER_VALUE_CHANGED, "player_money", plist, queued);
        hub.FireStep(EVENT_TUTORIAL_STEP_BEGIN, step, queued);
        hub.FireShuffle(EVENT_SHUFFLE_USED, &order, queued);
        hub.FireShuffle(EVENT_SHUFFLE_USED, nullptr, queued);
        hub.FireCard(EVENT_CARD_SELECTED, card, queued);
        hub.FireCardPair(EVENT_PAIR_REMOVED, card, other, queued);
        // Larger than the biggest signed 32-bit value, 2147483647, so a detour through int would
        // show as a negative number.
        hub.FireUInt(EVENT_BONUS_EARNED, 4000000000u, queued);
        hub.FireTrophy(EVENT_TROPHY_OPENED, trophy, queued);
        hub.FireCard(EVENT_CARD_RELEASED, card, queued); // nobody listens
        EXPECT_EQ(hub.QueuedCount(), 0u);

        const std::vector<std::string> expected{
            "text player_money" + TypedProbe::Ptr(plist), "step" + TypedProbe::Ptr(step),
            "shuffle" + TypedProbe::Ptr(&order),          "shuffle" + TypedProbe::Ptr(nullptr),
            "card" + TypedProbe::Ptr(card),               "pair" + TypedProbe::Ptr(card) + TypedProbe::Ptr(other),
            "uint 4000000000",                            "trophy" + TypedProbe::Ptr(trophy)};
        EXPECT_EQ(first.heard, expected);
        EXPECT_EQ(second.heard, expected);
    }
}

TEST_F(EventHubTest, ClosureOfAnotherFormIsNotCalled)
{
    TypedProbe probe;
    hub.AddListener(&probe);
    // A closure is called only when the event is fired in the form it was registered with. A
    // mismatch is skipped silently, yet Find still returns the closure, so finding one does not
    // mean that a given call will reach it.
    hub.Notify(EVENT_CARD_SELECTED);                // registered as a card closure
    hub.FireUInt(EVENT_PLAYER_VALUE_CHANGED, 3u);   // registered as a text closure
    probe.Fire(EVENT_PAIR_REMOVED);
    EXPECT_TRUE(probe.heard.empty());
    EXPECT_NE(probe.Find(EVENT_CARD_SELECTED), nullptr);
    EXPECT_EQ(probe.Find(EVENT_STOCK_EMPTY), nullptr);
}

// The mapping from id to closure form is checked by the compiler, so changing an event's form
// breaks the build here.
static_assert(std::is_same_v<EventClosure<EVENT_STOCK_EMPTY>, PlainClosure>);
static_assert(std::is_same_v<EventClosure<EVENT_CARD_REMOVED>, CardClosure>);
static_assert(std::is_same_v<EventClosure<EVENT_PAIR_RESTORED>, CardPairClosure>);

TEST(ClosureTest, EmptyClosureCallsNothing)
{
    Closure<int(int)> empty;
    EXPECT_FALSE(empty);
    // Calling an empty closure is allowed and answers 0 for an int result. A filled one passes its
    // context first, then the arguments: 10 + 5 = 15.
    EXPECT_EQ(empty(5), 0);
    int base = 10;
    Closure<int(int)> add(&base, [](void* c, int v) { return *static_cast<int*>(c) + v; });
    EXPECT_EQ(add(5), 15);
}

} // namespace
