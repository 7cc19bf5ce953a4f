#pragma once

// The event hub and its listeners. Game parts fire numbered events (EventIds.h)
// through the one hub; every registered listener whose map holds a closure for
// the id receives it, in the order the listeners were added. Plain ids can be
// queued and are delivered by FlushQueue, once a frame; typed events are always
// delivered at once. The hub does not own its listeners: a listener leaves the
// hub when it is removed or destroyed, and the hub forgets its listeners when
// it is destroyed first. Main thread only.

#include "core/Closure.h"
#include "core/EventIds.h"

#include <boost/any.hpp>

#include <cstddef>
#include <map>
#include <type_traits>
#include <vector>

class gcCard;

namespace ZOR {

class gEventHub;
class gPlist;
class G_TROPHY;
class ZCTutorialStep;

// The closure forms of the events, one per hub operation.
using PlainClosure = Closure<void()>;
using TextClosure = Closure<void(const char* key, gPlist* dictionary)>;
using StepClosure = Closure<void(ZCTutorialStep* step)>;
using ShuffleClosure = Closure<void(std::vector<int>* order)>;
using CardClosure = Closure<void(gcCard* card)>;
using CardPairClosure = Closure<void(gcCard* first, gcCard* second)>;
using UIntClosure = Closure<void(unsigned value)>;
using TrophyClosure = Closure<void(G_TROPHY* trophy)>;

// The closure form of each event id; ids not named here are plain.
template <EventId Id>
struct EventForm {
    using type = PlainClosure;
};
template <> struct EventForm<EVENT_TROPHY_OPENED> { using type = TrophyClosure; };
template <> struct EventForm<EVENT_TUTORIAL_STEP_BEGIN> { using type = StepClosure; };
template <> struct EventForm<EVENT_TUTORIAL_STEP_END> { using type = StepClosure; };
template <> struct EventForm<EVENT_TUTORIAL_STEP_COMPLETE> { using type = StepClosure; };
template <> struct EventForm<EVENT_PLAYER_VALUE_CHANGED> { using type = TextClosure; };
template <> struct EventForm<EVENT_BONUS_EARNED> { using type = UIntClosure; };
template <> struct EventForm<EVENT_CARD_RELEASED> { using type = CardClosure; };
template <> struct EventForm<EVENT_SHUFFLE_USED> { using type = ShuffleClosure; };
template <> struct EventForm<EVENT_CARD_SELECTED> { using type = CardClosure; };
template <> struct EventForm<EVENT_PAIR_MATCHED> { using type = CardPairClosure; };
template <> struct EventForm<EVENT_PAIR_REMOVED> { using type = CardPairClosure; };
template <> struct EventForm<EVENT_PAIR_RESTORED> { using type = CardPairClosure; };
template <> struct EventForm<EVENT_CARD_RESTORED> { using type = CardClosure; };
template <> struct EventForm<EVENT_CHAIN_CARD_TAPPED> { using type = CardClosure; };
template <> struct EventForm<EVENT_CHAIN_CARD_ADDED> { using type = CardClosure; };
template <> struct EventForm<EVENT_CARD_REMOVED> { using type = CardClosure; };

template <EventId Id>
using EventClosure = typename EventForm<Id>::type;

// The receiving side: a map from event id to the closure of that id's form.
// Derived classes register their closures in their constructors; the first
// registration of an id wins. Not copyable, since the hub holds its address.
class gListener {
public:
    gListener() = default;
    ~gListener();
    gListener(const gListener&) = delete;
    gListener& operator=(const gListener&) = delete;

    // Keeps the closure for the id unless the id already has one.
    template <typename... Args>
    void Register(EventId id, Closure<void(Args...)> closure)
    {
        m_closures.try_emplace(id, closure);
    }

    // Register<&Panel::OnPairRemoved>(EVENT_PAIR_REMOVED, this).
    template <auto Method, typename T>
    void Register(EventId id, T* object)
    {
        Register(id, MakeClosure<Method>(object));
    }

    // As above, with the method's form checked against the id's at compile
    // time: Listen<EVENT_PAIR_REMOVED, &Panel::OnPairRemoved>(this). A closure
    // of another form than its id's would never be called.
    template <EventId Id, auto Method, typename T>
    void Listen(T* object)
    {
        auto closure = MakeClosure<Method>(object);
        static_assert(std::is_same_v<decltype(closure), EventClosure<Id>>,
                      "the method does not take the arguments of this event");
        Register(Id, closure);
    }

    // Calls the argument-less closure of the id, if there is one.
    void Fire(EventId id) const;

    // The stored closure of the id, or null.
    const boost::any* Find(EventId id) const;

    // The stored closure of the id when it has the given form, else null.
    template <typename... Args>
    const Closure<void(Args...)>* FindAs(EventId id) const
    {
        const boost::any* stored = Find(id);
        return stored ? boost::any_cast<Closure<void(Args...)>>(stored) : nullptr;
    }

private:
    friend class gEventHub;
    std::map<EventId, boost::any> m_closures;
    gEventHub* m_hub = nullptr; // the hub this listener is added to, if any
};

class gEventHub {
public:
    gEventHub() = default;
    ~gEventHub();
    gEventHub(const gEventHub&) = delete;
    gEventHub& operator=(const gEventHub&) = delete;

    // Appends the listener (during a delivery: once the outermost delivery has
    // ended). A listener already added is ignored. A listener is on one hub at
    // a time; adding it to another hub takes it off the first.
    void AddListener(gListener* listener);

    // Takes the listener off the hub. During a delivery it is skipped at once
    // and the list is compacted once the outermost delivery has ended.
    void RemoveListener(gListener* listener);

    // Queued: keeps the id for the next flush; otherwise delivers it now.
    void Notify(EventId id, bool queued = false);

    // Delivers the queued ids in order, including ids queued by listeners
    // during this flush, then empties the queue. A flush started from inside a
    // flush does nothing: the running one delivers everything.
    void FlushQueue();

    // Applies adds and removals recorded during deliveries. Does nothing while
    // a delivery is under way.
    void ApplyPendingChanges();

    // Typed events; the queued flag is accepted and ignored, they are always
    // delivered at once.
    void FireText(EventId id, const char* key, gPlist* dictionary, bool queued = false);
    void FireStep(EventId id, ZCTutorialStep* step, bool queued = false);
    void FireShuffle(EventId id, std::vector<int>* order, bool queued = false);
    void FireCard(EventId id, gcCard* card, bool queued = false);
    void FireCardPair(EventId id, gcCard* first, gcCard* second, bool queued = false);
    void FireUInt(EventId id, unsigned value, bool queued = false);
    void FireTrophy(EventId id, G_TROPHY* trophy, bool queued = false);

    bool IsDispatching() const { return m_depth > 0; }
    std::size_t QueuedCount() const { return m_queue.size(); }
    // Listeners that receive events now (not counting adds still pending).
    std::size_t ListenerCount() const;

private:
    class DeliveryScope;

    template <typename... Args>
    void Deliver(EventId id, Args... args);

    bool IsListed(const gListener* listener) const;

    std::vector<EventId> m_queue;
    std::vector<gListener*> m_listeners; // null where removed during a delivery
    int m_depth = 0;                     // nesting of deliveries under way
    std::vector<gListener*> m_pendingAdds;
    bool m_compactPending = false;
    bool m_flushing = false;
};

} // namespace ZOR
