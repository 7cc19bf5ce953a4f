/*
 * Delivers events to registered listeners, each of which looks up its own closure by event id.
 * Listeners may add, remove or destroy themselves while a delivery runs: m_depth counts nested
 * deliveries, and list changes that would disturb the walk wait until it returns to 0. Notify can
 * also queue an id for FlushQueue, while the typed Fire methods deliver at once. Hub and listener
 * point at each other, and whichever is destroyed first clears the other's link.
 */
#include "core/EventHub.h"

#include <algorithm>

namespace ZOR {

gListener::~gListener()
{
    // Without this the hub would keep a pointer to a destroyed listener.
    if (m_hub != nullptr)
        m_hub->RemoveListener(this);
}

void gListener::Fire(EventId id) const
{
    if (const PlainClosure* closure = FindAs<>(id))
        (*closure)();
}

const boost::any* gListener::Find(EventId id) const
{
    auto it = m_closures.find(id);
    return it == m_closures.end() ? nullptr : &it->second;
}

// Counts a delivery under way; the outermost one applies the changes that
// listeners made while it ran, also when a closure throws.
class gEventHub::DeliveryScope {
public:
    explicit DeliveryScope(gEventHub& hub) : m_hub(hub) { ++m_hub.m_depth; }
    ~DeliveryScope()
    {
        if (--m_hub.m_depth == 0)
            m_hub.ApplyPendingChanges();
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

private:
    gEventHub& m_hub;
};

gEventHub::~gEventHub()
{
    // Slots can be null here if the hub dies during a delivery; the pending list never holds null.
    for (gListener* listener : m_listeners)
        if (listener != nullptr)
            listener->m_hub = nullptr;
    for (gListener* listener : m_pendingAdds)
        listener->m_hub = nullptr;
}

bool gEventHub::IsListed(const gListener* listener) const
{
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end() ||
           std::find(m_pendingAdds.begin(), m_pendingAdds.end(), listener) != m_pendingAdds.end();
}

void gEventHub::AddListener(gListener* listener)
{
    if (listener == nullptr || IsListed(listener))
        return;
    // A listener belongs to one hub at a time, so it leaves the old one first.
    if (listener->m_hub != nullptr && listener->m_hub != this)
        listener->m_hub->RemoveListener(listener);
    listener->m_hub = this;
    if (m_depth > 0)
        m_pendingAdds.push_back(listener);
    else
        m_listeners.push_back(listener);
}

// Takes effect at once even during a delivery. A listener removed and added again in the same
// delivery goes to the pending list, so it loses its old place and hears nothing more until the
// outermost delivery ends.
void gEventHub::RemoveListener(gListener* listener)
{
    if (listener == nullptr)
        return;
    auto pending = std::find(m_pendingAdds.begin(), m_pendingAdds.end(), listener);
    if (pending != m_pendingAdds.end())
        m_pendingAdds.erase(pending);
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end()) {
        if (m_depth > 0) {
            // A delivery is walking the vector by index: blank the slot so the
            // listener is skipped from now on, and compact afterwards.
            *it = nullptr;
            m_compactPending = true;
        } else {
            m_listeners.erase(it);
        }
    }
    // The link is cleared only if it points here, so removing a listener that belongs to another
    // hub does not detach it there.
    if (listener->m_hub == this)
        listener->m_hub = nullptr;
}

void gEventHub::ApplyPendingChanges()
{
    if (m_depth > 0)
        return;
    if (m_compactPending) {
        std::erase(m_listeners, nullptr);
        m_compactPending = false;
    }
    for (gListener* listener : m_pendingAdds)
        m_listeners.push_back(listener);
    m_pendingAdds.clear();
}

// Blanked slots are not counted, nor are listeners still waiting in the pending list.
std::size_t gEventHub::ListenerCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_listeners.begin(), m_listeners.end(), [](const gListener* l) { return l != nullptr; }));
}

// Calls, in list order, the closure each listener holds for this id and these argument types; a
// listener without one is skipped.
template <typename... Args>
void gEventHub::Deliver(EventId id, Args... args)
{
    DeliveryScope scope(*this);
    // The size is read again after every call: removals blank slots instead of
    // shrinking, and adds wait in the pending list, so indices stay valid.
    for (std::size_t i = 0; i < m_listeners.size(); ++i) {
        gListener* listener = m_listeners[i];
        if (listener == nullptr)
            continue;
        const Closure<void(Args...)>* closure = listener->FindAs<Args...>(id);
        if (closure == nullptr)
            continue;
        // Called through a copy: the listener may destroy itself inside.
        const Closure<void(Args...)> call = *closure;
        call(args...);
    }
}

void gEventHub::Notify(EventId id, bool queued)
{
    if (queued)
        m_queue.push_back(id);
    else
        Deliver(id);
}

// Delivers queued ids in order, including those queued while it runs, since the size is read again
// each round. A call from inside a flush returns at once and leaves the rest to the outer loop.
void gEventHub::FlushQueue()
{
    if (m_queue.empty() || m_flushing)
        return;
    {
        // Holds the depth at 1 or more for the whole flush, so a listener added during the first
        // event does not hear the later ones either.
        DeliveryScope scope(*this);
        struct FlushMark {
            bool& flag;
            explicit FlushMark(bool& f) : flag(f) { flag = true; }
            ~FlushMark() { flag = false; }
        } mark(m_flushing);
        for (std::size_t i = 0; i < m_queue.size(); ++i) {
            const EventId id = m_queue[i]; // copied: delivery may grow the queue
            Deliver(id);
        }
    }
    m_queue.clear();
}

// The template arguments are spelled out because they select the closure type to look for. The
// unnamed flag has no effect.
void gEventHub::FireText(EventId id, const char* key, gPlist* dictionary, bool)
{
    Deliver<const char*, gPlist*>(id, key, dictionary);
}

void gEventHub::FireStep(EventId id, ZCTutorialStep* step, bool)
{
    Deliver<ZCTutorialStep*>(id, step);
}

void gEventHub::FireShuffle(EventId id, std::vector<int>* order, bool)
{
    Deliver<std::vector<int>*>(id, order);
}

void gEventHub::FireCard(EventId id, gcCard* card, bool)
{
    Deliver<gcCard*>(id, card);
}

void gEventHub::FireCardPair(EventId id, gcCard* first, gcCard* second, bool)
{
    Deliver<gcCard*, gcCard*>(id, first, second);
}

void gEventHub::FireUInt(EventId id, unsigned value, bool)
{
    Deliver<unsigned>(id, value);
}

void gEventHub::FireTrophy(EventId id, G_TROPHY* trophy, bool)
{
    Deliver<G_TROPHY*>(id, trophy);
}

} // namespace ZOR
