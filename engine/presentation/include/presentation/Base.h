#pragma once

// ZC_BASE is the root of everything that lives for a while and is driven by numbered
// messages: animators, timers, paged lists and their items. An owner (an animator list or a
// run queue) sends message 1 once a frame; an object that answers kAnswerFinished (-113) is
// deleted by its owner at once, kAnswerTaken (-109) stops the owner's walk, and a code an
// object does not know is answered with 0. The base carries the fields an animator list
// selects and orders by: name, group name, a four-character id, priority and two filter flags.

#include <cstdint>
#include <string>
#include <string_view>

namespace ZOR
{

// Message codes.
inline constexpr int kMsgTick = 1;
inline constexpr int kMsgDraw = 2;
inline constexpr int kMsgSetPosition = 12; // a1, a2
inline constexpr int kMsgWidth = 23;
inline constexpr int kMsgHeight = 24;
inline constexpr int kMsgSetOwner = 32;       // a4: the owner
inline constexpr int kMsgSetFinishEvent = 38; // a4: a ZS_CALLBACK record, copied
inline constexpr int kMsgFinishNow = 45;
inline constexpr int kMsgInputDown = 47; // a4: mouse button or key code
inline constexpr int kMsgInputUp = 48;
inline constexpr int kMsgInputMove = 49;
inline constexpr int kMsgLoadResources = 50;
inline constexpr int kMsgReleaseResources = 51;
inline constexpr int kMsgRefresh = 56;

// Answers.
inline constexpr int kAnswerFinished = -113;
inline constexpr int kAnswerTaken = -109;

// Up to four characters packed into one 32-bit value, the first in the low byte; "noid" is
// the default id. Compared as a whole.
constexpr std::uint32_t MakeBotId(std::string_view text)
{
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < text.size() && i < 4; ++i)
        id |= std::uint32_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return id;
}

// The fourth message argument holds an integer or a pointer, so it is pointer-sized.
using MsgArg = std::intptr_t;
inline MsgArg MsgPointer(const void* pointer)
{
    return reinterpret_cast<MsgArg>(pointer);
}
template <typename T> T* MsgArgPointer(MsgArg arg)
{
    return reinterpret_cast<T*>(arg);
}

class ZC_BASE
{
public:
    ZC_BASE() = default;
    ZC_BASE(const ZC_BASE&) = delete;
    ZC_BASE& operator=(const ZC_BASE&) = delete;
    virtual ~ZC_BASE() = default;

    // a1 to a3 are numbers of the code's choosing; a4 an integer code or a pointer.
    virtual int Message(int code, float a1 = 0.0f, float a2 = 0.0f, float a3 = 0.0f, MsgArg a4 = 0) = 0;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string_view name) { m_name = name; }
    const std::string& GetGroup() const { return m_group; }
    void SetGroup(std::string_view group) { m_group = group; }
    std::uint32_t GetId() const { return m_id; }
    void SetId(std::uint32_t id) { m_id = id; }
    // Animator lists keep their objects in descending priority.
    float GetPriority() const { return m_priority; }
    void SetPriority(float priority) { m_priority = priority; }
    // Compared with an animator list's filter values; with the default filter an object whose
    // flag is 0 is neither ticked (update) nor drawn (draw).
    std::uint8_t GetUpdateFlag() const { return m_update; }
    void SetUpdateFlag(std::uint8_t flag) { m_update = flag; }
    std::uint8_t GetDrawFlag() const { return m_draw; }
    void SetDrawFlag(std::uint8_t flag) { m_draw = flag; }

private:
    std::string m_name = "nonamed";
    std::string m_group = "nolastname";
    std::uint32_t m_id = MakeBotId("noid");
    float m_priority = 0.0f;
    std::uint8_t m_update = 1;
    std::uint8_t m_draw = 1;
};

} // namespace ZOR
