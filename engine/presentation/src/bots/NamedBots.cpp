/*
 * Animators that change a caller's transform, float, colour or integer over successive tick
 * messages. The shared base runs down the delay, calls TakeStart when it ends, then passes the
 * frame time to Step until that returns true; Finish then runs End, which writes the exact final
 * value, and fires the finish record. A finish message takes the same last path early. The swing
 * animator stands apart: it handles its messages itself and fires no record. Targets are kept by
 * pointer, so they must stay alive until the animator has finished with them.
 */
#include "presentation/NamedBots.h"

#include <cmath>

#include "bots/FrameTime.h"

namespace ZOR
{

namespace
{

void MarkNamed(ZC_BASE& bot, const char* name)
{
    bot.SetName(name);
    bot.SetPriority(kNamedBotPriority);
    bot.SetDrawFlag(0);
    bot.SetUpdateFlag(1);
}

// A null pointer becomes a value-initialised record, so passing null to a setter clears the
// earlier callback.
ZS_CALLBACK CopyRecord(const ZS_CALLBACK* record)
{
    return record != nullptr ? *record : ZS_CALLBACK{};
}

// The record may end its animator's owner's interest in the animator, so it is the last
// thing a finishing animator does.
void Fire(const ZS_CALLBACK& record)
{
    InvokeCallback(&record, nullptr);
}

ZS_VECTOR3f LerpEach(ZS_VECTOR3f a, ZS_VECTOR3f b, float t)
{
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

} // namespace

// ---- ZC_NAMED_BOT --------------------------------------------------------------------------

ZC_NAMED_BOT::ZC_NAMED_BOT(const char* name, float delay, const ZS_CALLBACK* finishEvent)
    : m_finishEvent(CopyRecord(finishEvent)), m_delay(delay)
{
    MarkNamed(*this, name);
}

void ZC_NAMED_BOT::SetFinishEvent(const ZS_CALLBACK* record)
{
    m_finishEvent = CopyRecord(record);
}

void ZC_NAMED_BOT::Finish()
{
    if (m_finished)
        return;
    // Set before End and Fire, so a callback that sends another finish message returns at once. A
    // second End would go through the target pointer that some animators have already cleared.
    m_finished = true;
    End();
    Fire(m_finishEvent);
}

int ZC_NAMED_BOT::Message(int code, float, float, float, MsgArg a4)
{
    switch (code)
    {
    case kMsgSetFinishEvent:
        SetFinishEvent(MsgArgPointer<const ZS_CALLBACK>(a4));
        return 0;
    // During a delay this goes straight to End: TakeStart is never called, and the target jumps to
    // its end value.
    case kMsgFinishNow:
        Finish();
        return 0;
    case kMsgTick:
        break;
    default:
        return 0;
    }
    // Finished (also by message 45 during the delay): no late start after the finish.
    if (m_finished)
        return kAnswerFinished;
    const float dt = CurrentFrameTime();
    if (m_delay > 0.0f)
    {
        // Time left over from the delay is not handed to Step. With a delay of 0.05 and frames of
        // 0.03, the second tick reaches -0.01 and takes the start; the third tick makes the first
        // Step.
        m_delay -= dt;
        if (m_delay <= 0.0f)
            TakeStart();
        return 0;
    }
    if (!Step(dt))
        return 0;
    Finish();
    return kAnswerFinished;
}

// ---- ZC_BOT_TRANSFORM ----------------------------------------------------------------------

ZC_BOT_TRANSFORM::ZC_BOT_TRANSFORM(ZS_TRANSFORM& target, const ZS_TRANSFORM& end, float time, float delay)
    : ZC_NAMED_BOT("bot_transform", delay), m_target(&target), m_end(end), m_time(time)
{
    // Message calls TakeStart only when a delay runs out, so without one the start must be read
    // here.
    if (!IsDelayed())
        TakeStart();
}

// Reads the target when the motion begins, so changes made to it during the delay become part of
// the start placement.
void ZC_BOT_TRANSFORM::TakeStart()
{
    m_start = *m_target;
    Fire(m_startEvent);
}

void ZC_BOT_TRANSFORM::SetStartEvent(const ZS_CALLBACK* record)
{
    m_startEvent = CopyRecord(record);
    // Without a pending delay the constructor took the start before any record could be set, so
    // the record fires now instead. With a delay it waits for TakeStart.
    if (!IsDelayed())
        Fire(m_startEvent);
}

bool ZC_BOT_TRANSFORM::Step(float dt)
{
    m_elapsed += dt;
    // A time of 0 or less lands on the end placement at once instead of dividing by it.
    if (m_time <= 0.0f || m_elapsed > m_time)
        return true;
    // The elapsed time already includes this frame. For a time of 1 and frames of 0.25 the factors
    // are 0.25, 0.5, 0.75 and 1, and the fifth step finishes.
    const float f = m_elapsed / m_time;
    m_target->origin = LerpEach(m_start.origin, m_end.origin, f);
    // Components are blended one by one, so a rotation component going from 350 to 10 passes
    // through 180 at the halfway point.
    m_target->rotation = LerpEach(m_start.rotation, m_end.rotation, f);
    m_target->scale = LerpEach(m_start.scale, m_end.scale, f);
    m_target->position = LerpEach(m_start.position, m_end.position, f);
    return false;
}

void ZC_BOT_TRANSFORM::End()
{
    m_target->SetOrigin(m_end.origin.x, m_end.origin.y, m_end.origin.z);
    m_target->SetPositionVec3(m_end.position);
    m_target->SetRotationVec3(m_end.rotation);
    m_target->SetScale(m_end.scale.x, m_end.scale.y, m_end.scale.z);
    // End runs once per animator, guarded by Finish; after this line Step and End have no target
    // to write to.
    m_target = nullptr;
}

// ---- ZC_BOT_SWING --------------------------------------------------------------------------

ZC_BOT_SWING::ZC_BOT_SWING(float& value, float amplitude, float period, float damping)
    : m_rest(value), m_value(&value), m_period(period), m_damping(damping),
      m_speed(period != 0.0f ? amplitude / period : 0.0f)
{
    // A period of 0 leaves the speed at 0, so the first tick finishes before the phase would be
    // divided by the period.
    MarkNamed(*this, "bot_swing");
}

int ZC_BOT_SWING::Message(int code, float, float, float, MsgArg)
{
    if (code == kMsgFinishNow)
    {
        // With no speed left, the next tick is the one that answers finished.
        m_speed = 0.0f;
        *m_value = m_rest;
        return 0;
    }
    if (code != kMsgTick)
        return 0;
    if (m_speed <= 0.0f)
    {
        *m_value = m_rest;
        return kAnswerFinished;
    }
    const float dt = CurrentFrameTime();
    // The cosine acts as a velocity added to the value frame by frame, so uneven frames leave a
    // small drift. Writing m_rest back at the end removes it.
    m_phase += dt;
    *m_value += std::cos(m_phase / m_period) * m_speed * dt;
    m_speed -= m_damping * dt;
    return 0;
}

// ---- ZC_BOT_MOVE ---------------------------------------------------------------------------

ZC_BOT_MOVE::ZC_BOT_MOVE(ZS_TRANSFORM& target, ZS_VECTOR3f end, float time, float delay)
    : ZC_NAMED_BOT("bot_move", delay), m_target(&target), m_start(target.position), m_end(end),
      m_time(time == 0.0f ? 1.0f : time)
{
    // A time of 0 has been replaced by 1 to keep this division valid. A negative time makes the
    // first Step report the end at once.
    m_inverseTime = 1.0f / m_time;
}

// The constructor has already read a start, which stands when there is no delay; after a delay the
// position is read afresh.
void ZC_BOT_MOVE::TakeStart()
{
    m_start = m_target->position;
}

bool ZC_BOT_MOVE::Step(float dt)
{
    if (m_elapsed <= m_time)
    {
        // The position is written before the time advances, so the first step shows the start. For
        // a time of 1 and frames of 0.4 the factors are 0, 0.4 and 0.8, and the fourth step
        // finishes.
        m_target->SetPositionVec3(Lerp3(m_start, m_end, m_elapsed * m_inverseTime));
        m_elapsed += dt;
        return false;
    }
    return true;
}

void ZC_BOT_MOVE::End()
{
    m_target->SetPositionVec3(m_end);
    m_target = nullptr;
}

// ---- ZC_BOT_COLOR --------------------------------------------------------------------------

ZS_COLOR_TARGET ZS_COLOR_TARGET::Of(ZS_COLOR& colour)
{
    // The lambdas capture nothing, so they convert to plain function pointers; the colour travels
    // as the context address and must outlive the animator.
    return {&colour, [](const void* c) { return static_cast<const ZS_COLOR*>(c)->ToARGB(); },
            [](void* c, std::uint32_t argb) { *static_cast<ZS_COLOR*>(c) = ZS_COLOR(argb); }};
}

ZC_BOT_COLOR::ZC_BOT_COLOR(ZS_COLOR_TARGET target, float time, std::uint32_t endArgb, float delay)
    : ZC_NAMED_BOT("bot_color", delay), m_target(target), m_end(endArgb), m_time(time), m_remaining(time)
{
    if (!IsDelayed())
        TakeStart();
}

void ZC_BOT_COLOR::TakeStart()
{
    if (m_target.get != nullptr)
        m_start = ZS_COLOR(m_target.get(m_target.context));
    // Differences are signed integers because a channel may fall: from 255 to 0 gives -255, which
    // a byte could not hold.
    m_diffR = int{m_end.r} - int{m_start.r};
    m_diffG = int{m_end.g} - int{m_start.g};
    m_diffB = int{m_end.b} - int{m_start.b};
    m_diffA = int{m_end.a} - int{m_start.a};
}

bool ZC_BOT_COLOR::Step(float dt)
{
    if (m_remaining <= 0.0f)
        return true;
    // m_remaining starts equal to m_time, so a time of 0 or less has returned above and never
    // reaches this division.
    const float f = m_elapsed / m_time;
    // Held to 0..255 before the truncation, so a wild frame time (even NaN) cannot make an
    // out-of-range float-to-int conversion.
    auto channel = [f](std::uint8_t start, int diff)
    {
        const float value = static_cast<float>(start) + static_cast<float>(diff) * f;
        if (!(value > 0.0f))
            return std::uint8_t{0};
        return static_cast<std::uint8_t>(value >= 255.0f ? 255 : static_cast<int>(value));
    };
    const ZS_COLOR now(channel(m_start.a, m_diffA), channel(m_start.r, m_diffR), channel(m_start.g, m_diffG),
                       channel(m_start.b, m_diffB));
    if (m_target.set != nullptr)
        m_target.set(m_target.context, now.ToARGB());
    m_elapsed += dt;
    m_remaining -= dt;
    return false;
}

void ZC_BOT_COLOR::End()
{
    if (m_target.set != nullptr)
        m_target.set(m_target.context, m_end.ToARGB());
}

// ---- ZC_BOT_SLEEP --------------------------------------------------------------------------

ZC_BOT_SLEEP::ZC_BOT_SLEEP(int* store, const ZS_CALLBACK* event, float time, int value)
    : ZC_NAMED_BOT("bot_sleep", 0.0f, event), m_store(store), m_value(value), m_remaining(time)
{
}

bool ZC_BOT_SLEEP::Step(float dt)
{
    m_remaining -= dt;
    // Written so that a NaN frame time ends the wait too.
    return !(m_remaining > 0.0f);
}

// Finish calls this before it fires the event, so the callback already finds the new value in the
// store.
void ZC_BOT_SLEEP::End()
{
    if (m_store != nullptr)
        *m_store = m_value;
}

// ---- factories -----------------------------------------------------------------------------

std::unique_ptr<ZC_BOT_TRANSFORM> CreateBotTransform(ZS_TRANSFORM& target, const ZS_TRANSFORM& end,
                                                     float time, float delay)
{
    // The world placement of the end is resolved once, here, and not asked for again while the
    // animator runs.
    return std::make_unique<ZC_BOT_TRANSFORM>(target, end.GetWorld(), time, delay);
}

std::unique_ptr<ZC_BOT_MOVE> CreateBotMove(ZS_TRANSFORM& target, float time, float x, float y, float z,
                                           float delay)
{
    return std::make_unique<ZC_BOT_MOVE>(target, ZS_VECTOR3f{x, y, z}, time, delay);
}

std::unique_ptr<ZC_BOT_COLOR> CreateBotColor(ZS_COLOR& target, float time, std::uint32_t endArgb, float delay)
{
    return std::make_unique<ZC_BOT_COLOR>(ZS_COLOR_TARGET::Of(target), time, endArgb, delay);
}

std::unique_ptr<ZC_BOT_COLOR> CreateBotColor(ZS_COLOR_TARGET target, float time, std::uint32_t endArgb,
                                             float delay)
{
    return std::make_unique<ZC_BOT_COLOR>(target, time, endArgb, delay);
}

std::unique_ptr<ZC_BOT_SLEEP> CreateBotSleep(int* store, const ZS_CALLBACK* event, float time, int value)
{
    return std::make_unique<ZC_BOT_SLEEP>(store, event, time, value);
}

} // namespace ZOR
