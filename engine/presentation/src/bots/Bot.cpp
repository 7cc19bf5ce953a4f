#include "presentation/Bot.h"

#include <memory>

#include "bots/FrameTime.h"
#include "presentation/Sprite.h"
#include "presentation/Timer.h"

namespace ZOR
{

ZCBot::ZCBot(float startDelay) : m_startDelay(startDelay)
{
    m_inner.Add(std::make_unique<ZCTimer>(startDelay, this, &ZCBot::OnDelayOver));
}

void ZCBot::OnDelayOver(void* self)
{
    auto* bot = static_cast<ZCBot*>(self);
    bot->m_started = true;
    bot->OnStart();
}

int ZCBot::Message(int code, float, float, float, MsgArg)
{
    if (code == kMsgFinishNow)
    {
        Skip();
        return 0;
    }
    if (code != kMsgTick)
        return 0;
    if (!m_started)
    {
        // Waiting: the start timer in the inner list fires OnStart once the delay is over;
        // Tick waits for the next frame.
        m_inner.Update();
        return 0;
    }
    m_inner.Update();
    return Tick(CurrentFrameTime());
}

ZCBot_Move::ZCBot_Move(ZS_TRANSFORM& target, ZS_VECTOR3f start, ZS_VECTOR3f end, float time, float startDelay)
    : ZCBot(startDelay), m_start(start), m_end(end), m_time(time), m_target(&target)
{
    m_target->position.x = start.x;
    m_target->position.y = start.y;
}

int ZCBot_Move::Tick(float seconds)
{
    m_elapsed += seconds;
    // A time of 0 or less would make 0/0 here; such a move simply lands on its end point.
    const float f = m_time > 0.0f ? m_elapsed / m_time : 1.0f;
    auto step = [f](float from, float to)
    {
        if (f <= 0.0f)
            return from;
        if (f >= 1.0f)
            return to;
        return from + (to - from) * f;
    };
    m_target->position.x = step(m_start.x, m_end.x);
    m_target->position.y = step(m_start.y, m_end.y);
    if (m_elapsed < m_time)
        return 0;
    Finished();
    return kAnswerFinished;
}

void ZCBot_Move::Skip()
{
    m_elapsed = m_time;
}

ZCBot_MoveLoop::ZCBot_MoveLoop(ZS_TRANSFORM& target, ZS_VECTOR3f start, ZS_VECTOR3f end, float time,
                               float startDelay, float legDelay)
    : ZCBot(startDelay), m_start(start), m_end(end), m_time(time), m_legDelay(legDelay), m_legEnd(end),
      m_target(&target)
{
}

void ZCBot_MoveLoop::StartLeg(ZS_VECTOR3f from, ZS_VECTOR3f to, float delay)
{
    m_legEnd = to;
    auto* leg = Inner().Add(std::make_unique<ZCBot_Move>(*m_target, from, to, m_time, delay));
    leg->SetFinishCallback(this, &ZCBot_MoveLoop::OnLegOver);
}

void ZCBot_MoveLoop::OnStart()
{
    // Skipped while still waiting: no first leg, so the next tick finds the inner list empty.
    if (m_stopped)
        return;
    StartLeg(m_start, m_end, 0.0f);
}

void ZCBot_MoveLoop::OnLegOver(void* self)
{
    auto* loop = static_cast<ZCBot_MoveLoop*>(self);
    const ZS_VECTOR3f goal = loop->m_legEnd == loop->m_end ? loop->m_start : loop->m_end;
    loop->StartLeg(loop->m_target->position, goal, loop->m_legDelay);
    loop->Finished();
}

int ZCBot_MoveLoop::Tick(float)
{
    return Inner().IsEmpty() ? kAnswerFinished : 0;
}

void ZCBot_MoveLoop::Skip()
{
    m_stopped = true;
    // While waiting, the inner list holds the start timer: clearing it would leave the loop
    // waiting for ever, so the loop ends after its delay instead.
    if (IsStarted())
        Inner().Clear();
}

ZCBot_Animation::ZCBot_Animation(G_ANIMATION* animation, float startDelay)
    : ZCBot(startDelay), m_animation(animation)
{
}

void ZCBot_Animation::OnStart()
{
    if (m_animation != nullptr)
        m_animation->Play(0.0f);
}

int ZCBot_Animation::Tick(float seconds)
{
    if (m_animation == nullptr)
        return 0;
    m_animation->Update(seconds);
    return m_animation->IsPlaying() ? 0 : kAnswerFinished;
}

} // namespace ZOR
