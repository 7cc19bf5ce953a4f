#pragma once

// The named animators: ready-made engine objects that carry their kind as their name, count
// their own delay down (no start timer), stand at the front of any animator list (priority
// just under the largest float), are never drawn, and fire a ZS_CALLBACK record when they
// finish (InvokeCallback with no sender; an empty record does nothing). Message 45 finishes
// one at once; it then answers kAnswerFinished on its next tick without firing again. Message
// 38 (a4: a ZS_CALLBACK record, copied) sets the finish record of all but the swing. Targets
// are observed and must outlive the animators; a finished transform or move animator no
// longer refers to its target. The factories allocate; the caller hands the result to an
// animator list.

#include <concepts>
#include <cstdint>
#include <memory>

#include "core/Application.h"
#include "core/Color.h"
#include "core/Transform.h"
#include "core/Vector.h"
#include "presentation/Base.h"

namespace ZOR
{

inline constexpr float kNamedBotPriority = 3.4e38f;

// What the timed named animators (all but the swing) share: the finish record, the delay
// counted down before the first running tick, the answers to the shared messages, and the
// finish that runs once. Each kind keeps its own start, step and end rule.
class ZC_NAMED_BOT : public ZC_BASE
{
public:
    int Message(int code, float a1, float a2, float a3, MsgArg a4) final;

    void SetFinishEvent(const ZS_CALLBACK* record);

protected:
    // finishEvent may be null; it is copied. A kind whose delay is 0 or less takes its start
    // in its own constructor: the base cannot call into a kind not built yet.
    ZC_NAMED_BOT(const char* name, float delay, const ZS_CALLBACK* finishEvent = nullptr);

    bool IsDelayed() const { return m_delay > 0.0f; }

private:
    // Called on the tick that ends the delay.
    virtual void TakeStart() {}
    // One running tick of dt seconds after the delay; true when the kind has reached its end.
    virtual bool Step(float dt) = 0;
    // Puts the target on its end state; runs once, just before the finish record fires.
    virtual void End() = 0;
    void Finish();

    ZS_CALLBACK m_finishEvent;
    float m_delay;
    bool m_finished = false;
};

// Moves every part of a transform (origin, rotation, scale, position; not its parent) to an
// end placement over a time after a delay. Finishes once elapsed exceeds the time; a time of
// 0 or less finishes on the first tick after the delay, at the end placement.
class ZC_BOT_TRANSFORM final : public ZC_NAMED_BOT
{
public:
    ZC_BOT_TRANSFORM(ZS_TRANSFORM& target, const ZS_TRANSFORM& end, float time, float delay);

    // Fired when the delay is over and the start placement is taken; with no delay left the
    // animation has already begun, so the record fires at once.
    void SetStartEvent(const ZS_CALLBACK* record);

private:
    void TakeStart() override;
    bool Step(float dt) override;
    void End() override;

    ZS_TRANSFORM* m_target;
    ZS_TRANSFORM m_start;
    ZS_TRANSFORM m_end;
    float m_elapsed = 0.0f;
    float m_time;
    ZS_CALLBACK m_startEvent;
};

// A damped swing of one float around the value it had at construction: the value moves by
// cos(phase / period) * speed each second while the speed runs down by the damping; when the
// speed reaches 0 the resting value comes back and the swing finishes.
class ZC_BOT_SWING : public ZC_BASE
{
public:
    ZC_BOT_SWING(float& value, float amplitude, float period, float damping);

    int Message(int code, float a1, float a2, float a3, MsgArg a4) override;

private:
    float m_rest;
    float* m_value;
    float m_period;
    float m_damping;
    float m_phase = 0.0f;
    float m_speed;
};

// Moves a transform's position (x, y and z) to an end point. A time of 0 is taken as one
// second. The first running tick puts the target on the start point, and each tick uses the
// elapsed time before the frame is added; it finishes on the tick after elapsed exceeds the
// time.
class ZC_BOT_MOVE final : public ZC_NAMED_BOT
{
public:
    ZC_BOT_MOVE(ZS_TRANSFORM& target, ZS_VECTOR3f end, float time, float delay);

private:
    void TakeStart() override;
    bool Step(float dt) override;
    void End() override;

    ZS_TRANSFORM* m_target;
    ZS_VECTOR3f m_start;
    ZS_VECTOR3f m_end;
    float m_elapsed = 0.0f;
    float m_time;
    float m_inverseTime;
};

// Where a colour animator reads and writes its colour: a plain packed colour or anything with
// GetColor/SetColor of packed 0xAARRGGBB values (a sprite).
struct ZS_COLOR_TARGET
{
    void* context = nullptr;
    std::uint32_t (*get)(const void* context) = nullptr;
    void (*set)(void* context, std::uint32_t argb) = nullptr;

    static ZS_COLOR_TARGET Of(ZS_COLOR& colour);
    template <typename Sprite>
    requires requires(Sprite& s, std::uint32_t argb)
    {
        {
            s.GetColor()
            } -> std::convertible_to<std::uint32_t>;
        s.SetColor(argb);
    }
    static ZS_COLOR_TARGET Of(Sprite& sprite)
    {
        return {&sprite,
                [](const void* c) -> std::uint32_t { return static_cast<const Sprite*>(c)->GetColor(); },
                [](void* c, std::uint32_t argb) { static_cast<Sprite*>(c)->SetColor(argb); }};
    }
};

// Fades a colour channel by channel to an end colour over a time; equal start and end colours
// still run for the whole time. A time of 0 ends on the first tick after the delay.
class ZC_BOT_COLOR final : public ZC_NAMED_BOT
{
public:
    ZC_BOT_COLOR(ZS_COLOR_TARGET target, float time, std::uint32_t endArgb, float delay);

private:
    void TakeStart() override;
    bool Step(float dt) override;
    void End() override;

    ZS_COLOR_TARGET m_target;
    ZS_COLOR m_end;
    int m_diffR = 0;
    int m_diffG = 0;
    int m_diffB = 0;
    int m_diffA = 0;
    ZS_COLOR m_start;
    float m_elapsed = 0.0f;
    float m_time;
    float m_remaining;
};

// Waits a time, counted from its first tick, then stores a value into an int (when given) and
// fires its record. A time of 0 fires on the first tick.
class ZC_BOT_SLEEP final : public ZC_NAMED_BOT
{
public:
    ZC_BOT_SLEEP(int* store, const ZS_CALLBACK* event, float time, int value);

private:
    bool Step(float dt) override;
    void End() override;

    int* m_store;
    int m_value;
    float m_remaining;
};

// end: its world placement (the parent chain applied) is taken now.
std::unique_ptr<ZC_BOT_TRANSFORM> CreateBotTransform(ZS_TRANSFORM& target, const ZS_TRANSFORM& end,
                                                     float time, float delay);
// Moves the target's position to (x, y, z).
std::unique_ptr<ZC_BOT_MOVE> CreateBotMove(ZS_TRANSFORM& target, float time, float x, float y, float z,
                                           float delay);
// endArgb: packed 0xAARRGGBB.
std::unique_ptr<ZC_BOT_COLOR> CreateBotColor(ZS_COLOR& target, float time, std::uint32_t endArgb,
                                             float delay);
std::unique_ptr<ZC_BOT_COLOR> CreateBotColor(ZS_COLOR_TARGET target, float time, std::uint32_t endArgb,
                                             float delay);
// store and event may be null; the event record is copied.
std::unique_ptr<ZC_BOT_SLEEP> CreateBotSleep(int* store, const ZS_CALLBACK* event, float time, int value);

} // namespace ZOR
