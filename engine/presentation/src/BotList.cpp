/*
 * Owns game objects and passes ticks, draws and other messages to them, in a list and in a queue.
 * The list's Update walks from the front and its Draw from the back, each skipping objects whose
 * flag fails the shared filter. Objects may call Clear from inside a message, so list walks are
 * counted and cleared objects are parked until the outermost walk ends. The queue ticks only its
 * front object until that one finishes.
 */
#include "presentation/BotList.h"

#include <algorithm>
#include <cstring>

namespace ZOR
{

namespace
{

// Counts a running walk; when the outermost walk ends, objects parked by Clear are deleted.
class WalkGuard
{
public:
    WalkGuard(int& depth, std::deque<std::unique_ptr<ZC_BASE>>& parked) : m_depth(depth), m_parked(parked)
    {
        ++m_depth;
    }
    ~WalkGuard()
    {
        if (--m_depth == 0)
            m_parked.clear();
    }
    // A copy would lower the depth a second time and free parked objects too early.
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    int& m_depth;
    std::deque<std::unique_ptr<ZC_BASE>>& m_parked;
};

// A null name, a null group or an id of 0 matches everything; the criteria that are given must all
// hold.
bool Matches(const ZC_BASE& object, const char* name, const char* group, std::uint32_t id)
{
    if (name != nullptr && object.GetName() != name)
        return false;
    if (group != nullptr && object.GetGroup() != group)
        return false;
    return id == 0 || object.GetId() == id;
}

} // namespace

ZCBotList::~ZCBotList() = default;

// Hands ownership to the caller, so dropping the result deletes the object. Gives null when the
// list does not hold it.
std::unique_ptr<ZC_BASE> ZCBotList::Remove(const ZC_BASE* object)
{
    auto it = std::find_if(m_objects.begin(), m_objects.end(),
                           [object](const std::unique_ptr<ZC_BASE>& held) { return held.get() == object; });
    if (it == m_objects.end() || object == nullptr)
        return nullptr;
    std::unique_ptr<ZC_BASE> taken = std::move(*it);
    m_objects.erase(it);
    return taken;
}

void ZCBotList::Clear()
{
    // An object further up the call stack may be running its own Message, so it must outlive this
    // call. The list itself is empty at once, which ends the walks.
    if (m_walking > 0)
    {
        for (auto& object : m_objects)
            m_parked.push_back(std::move(object));
        m_objects.clear();
        return;
    }
    // Take the objects out first, so a destructor that looks at the list finds it empty.
    std::deque<std::unique_ptr<ZC_BASE>> doomed;
    doomed.swap(m_objects);
    doomed.clear();
}

bool ZCBotList::Passes(std::uint8_t flag, std::uint8_t value) const
{
    switch (m_filterMode)
    {
    case FILTER_AT_MOST:
        return flag <= value;
    case FILTER_EQUAL:
        return flag == value;
    case FILTER_AT_LEAST:
        return flag >= value;
    case FILTER_DIFFERENT:
        return flag != value;
    default:
        return true;
    }
}

int ZCBotList::SendMessage(int code, float a1, float a2, float a3, MsgArg a4, const char* name,
                           const char* group, std::uint32_t id)
{
    WalkGuard guard(m_walking, m_parked);
    int answer = 0;
    // Goes by index and reads the size again each time, so objects appended by a message are
    // reached too. The answer is that of the last match, or 0 with none.
    for (std::size_t i = 0; i < m_objects.size(); ++i)
    {
        ZC_BASE* object = m_objects[i].get();
        if (Matches(*object, name, group, id))
            answer = object->Message(code, a1, a2, a3, a4);
    }
    return answer;
}

void ZCBotList::Update()
{
    if (m_objects.empty())
        return;
    {
        WalkGuard guard(m_walking, m_parked);
        const ZC_BASE* predecessor = nullptr;
        std::size_t i = 0;
        while (i < m_objects.size())
        {
            ZC_BASE* object = m_objects[i].get();
            if (predecessor == nullptr)
                predecessor = object;
            // The list should run from high to low priority. With 5, 3, 4 the last one exceeds its
            // neighbour, is counted, and causes a sort after the walk.
            if (object->GetPriority() > predecessor->GetPriority())
                ++m_outOfOrder;
            if (!Passes(object->GetUpdateFlag(), m_updateValue))
            {
                predecessor = object;
                ++i;
                continue;
            }
            const int answer = object->Message(kMsgTick);
            // The object may have been parked by a Clear inside its own tick.
            const bool stillHere = i < m_objects.size() && m_objects[i].get() == object;
            // Ends the tick for the objects behind. The sort is skipped too, but m_outOfOrder
            // keeps its count for a later full walk.
            if (answer == kAnswerTaken)
                return;
            if (answer == kAnswerFinished && stillHere)
            {
                // Taken out before the erase, so the object's destructor runs when the list is
                // already whole again. The next object slides into slot i, so i stays.
                std::unique_ptr<ZC_BASE> finished = std::move(m_objects[i]);
                m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(i));
                finished.reset();
                predecessor = nullptr;
                continue;
            }
            if (!stillHere)
            {
                // The list changed under the walk in a way it does not allow; stop here.
                return;
            }
            predecessor = object;
            ++i;
        }
    }
    if (m_outOfOrder > 0)
    {
        // Waits until this walk is over, since moving entries would upset its index. Being stable,
        // it keeps objects of equal priority in their order.
        std::stable_sort(m_objects.begin(), m_objects.end(),
                         [](const std::unique_ptr<ZC_BASE>& a, const std::unique_ptr<ZC_BASE>& b)
                         { return a->GetPriority() > b->GetPriority(); });
        m_outOfOrder = 0;
    }
}

void ZCBotList::Draw()
{
    WalkGuard guard(m_walking, m_parked);
    // Back to front, so the object ticked first is drawn last.
    for (std::size_t i = m_objects.size(); i > 0; --i)
    {
        // A message may have shortened the list; after a Clear the size is 0 and slot i - 1 no
        // longer exists.
        if (i > m_objects.size())
            return;
        ZC_BASE* object = m_objects[i - 1].get();
        if (!Passes(object->GetDrawFlag(), m_drawValue))
            continue;
        if (object->Message(kMsgDraw) == kAnswerTaken)
            return;
    }
}

ZCBotQueue::~ZCBotQueue() = default;

// When the front finishes, the next object gets its first tick in the same call. True means there
// was something to tick at the start, even if the queue is empty now.
bool ZCBotQueue::Tick()
{
    if (m_objects.empty())
        return false;
    while (!m_objects.empty())
    {
        ZC_BASE* front = m_objects.front().get();
        if (front->Message(kMsgTick) != kAnswerFinished)
            break;
        // The front's own message may have changed the queue; only the object that answered may be
        // popped.
        if (m_objects.empty() || m_objects.front().get() != front)
            break;
        std::unique_ptr<ZC_BASE> finished = std::move(m_objects.front());
        m_objects.pop_front();
    }
    return true;
}

void ZCBotQueue::Clear()
{
    std::deque<std::unique_ptr<ZC_BASE>> doomed;
    // The queue is already empty when doomed goes out of scope and deletes the objects.
    doomed.swap(m_objects);
}

} // namespace ZOR
