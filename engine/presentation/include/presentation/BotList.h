#pragma once

// The two containers of engine objects. ZCBotList holds many objects at once, ticks them in
// descending priority and draws them in the opposite order; ZCBotQueue runs one object after
// another. Both own their objects: an object that answers kAnswerFinished to its tick is
// deleted at once, and clearing or destroying the container deletes the rest. Objects may be
// added while a walk runs (they are reached by the same walk); a callback inside a walk must
// not remove or delete other objects of the container being walked. Main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "presentation/Base.h"

namespace ZOR
{

class ZCBotList
{
public:
    // How an object's flag is compared with the list's filter value.
    enum FilterMode : int
    {
        FILTER_AT_MOST = 2,
        FILTER_EQUAL = 3,
        FILTER_AT_LEAST = 5,
        FILTER_DIFFERENT = 6,
    };

    ZCBotList() = default;
    ZCBotList(const ZCBotList&) = delete;
    ZCBotList& operator=(const ZCBotList&) = delete;
    ~ZCBotList();

    // Appends the object; the list owns it from now on. Returns it for the caller to observe.
    template <typename T> T* Add(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        if (raw != nullptr)
            m_objects.push_back(std::move(object));
        return raw;
    }
    // Takes the object out without deleting it and hands it back; null when it was not in
    // the list (which is then unchanged).
    std::unique_ptr<ZC_BASE> Remove(const ZC_BASE* object);
    void Clear();

    // Sends the message to every object in list order or, where a name, a group or an id is
    // given (null or 0 means any), to those whose fields equal all given ones. Answers the
    // last object's answer, 0 when none was asked; finished objects are not deleted here.
    int SendMessage(int code, float a1 = 0.0f, float a2 = 0.0f, float a3 = 0.0f, MsgArg a4 = 0,
                    const char* name = nullptr, const char* group = nullptr, std::uint32_t id = 0);

    // The per-frame tick walk (message 1) from the front; deletes finished objects and sorts
    // by priority afterwards when it met objects out of order.
    void Update();
    // The draw walk (message 2) from the back, so the highest priority is drawn last.
    void Draw();

    void SetFilter(int mode, std::uint8_t updateValue, std::uint8_t drawValue)
    {
        m_filterMode = mode;
        m_updateValue = updateValue;
        m_drawValue = drawValue;
    }

    bool IsEmpty() const { return m_objects.empty(); }
    std::size_t Size() const { return m_objects.size(); }
    ZC_BASE* At(std::size_t index) const { return m_objects[index].get(); }

private:
    bool Passes(std::uint8_t flag, std::uint8_t value) const;

    std::deque<std::unique_ptr<ZC_BASE>> m_objects;
    int m_filterMode = FILTER_AT_LEAST;
    std::uint8_t m_updateValue = 1;
    std::uint8_t m_drawValue = 1;
    // Out-of-order neighbours seen since the last sort; a walk stopped by kAnswerTaken keeps
    // its count for the next one.
    int m_outOfOrder = 0;
    // While a walk runs, Clear parks the objects here instead of deleting the one whose
    // message is still on the stack; the walk deletes them when it ends.
    int m_walking = 0;
    std::deque<std::unique_ptr<ZC_BASE>> m_parked;
};

class ZCBotQueue
{
public:
    ZCBotQueue() = default;
    ZCBotQueue(const ZCBotQueue&) = delete;
    ZCBotQueue& operator=(const ZCBotQueue&) = delete;
    ~ZCBotQueue();

    template <typename T> T* Push(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        if (raw != nullptr)
            m_objects.push_back(std::move(object));
        return raw;
    }
    // Ticks the front object; when it finishes, the next front is ticked at once, and so on.
    // False when the queue was empty.
    bool Tick();
    void Clear();

    bool IsEmpty() const { return m_objects.empty(); }
    std::size_t Size() const { return m_objects.size(); }

private:
    std::deque<std::unique_ptr<ZC_BASE>> m_objects;
};

} // namespace ZOR
