#pragma once

// ZCBot is the base of the delayed animators. At construction a ZCTimer of the start delay
// goes into the animator's own inner list; ticks first run that list only (waiting), and once
// the timer fires OnStart is called and the animator is running: each tick runs the inner list
// and then Tick with the frame time. So Tick is first called one frame after the delay ran out;
// with a delay of 0 the first message 1 starts the animator and the second ticks it. Message 45
// calls Skip. Subclasses answer kAnswerFinished from Tick to be deleted by their list.
//
// ZCBot_Move moves a transform's x and y from one point to another over a time; ZCBot_MoveLoop
// moves it back and forth for ever, one ZCBot_Move per leg; ZCBot_Animation plays a sprite
// animation; ZCBot_LerpTick<float> and
// ZCBot_LerpTick<ZS_COLORf> hand an interpolated value to a setter. The targets are observed
// and must outlive the animators.

#include "core/Closure.h"
#include "core/Color.h"
#include "core/Transform.h"
#include "core/Vector.h"
#include "presentation/Base.h"
#include "presentation/BotList.h"

namespace ZOR
{

class G_ANIMATION;

class ZCBot : public ZC_BASE
{
public:
    using FinishCallback = Closure<void()>;

    explicit ZCBot(float startDelay);

    int Message(int code, float a1, float a2, float a3, MsgArg a4) override;

    // Called as the animator finishes (Move and LerpTick) or at the end of every leg (MoveLoop).
    void SetFinishCallback(void* context, FinishCallback::Function function)
    {
        m_finish = {context, function};
    }

    bool IsStarted() const { return m_started; }

protected:
    virtual void OnStart() {}
    // seconds: this frame's time. Answers kAnswerFinished or 0.
    virtual int Tick(float seconds) = 0;
    // Kept for the slot layout of the animator family; never called.
    virtual void ReservedHook() {}
    virtual void Skip() = 0;

    void Finished() const { m_finish(); }
    ZCBotList& Inner() { return m_inner; }

private:
    static void OnDelayOver(void* self);

    FinishCallback m_finish;
    ZCBotList m_inner;
    bool m_started = false;
    float m_startDelay;
};

class ZCBot_Move : public ZCBot
{
public:
    // Puts the target's x and y on the start point at once. time: seconds; 0 or less ends on
    // the first tick at the end point. z is never touched.
    ZCBot_Move(ZS_TRANSFORM& target, ZS_VECTOR3f start, ZS_VECTOR3f end, float time, float startDelay);

protected:
    int Tick(float seconds) override;
    void Skip() override;

private:
    ZS_VECTOR3f m_start;
    ZS_VECTOR3f m_end;
    float m_time;
    float m_elapsed = 0.0f;
    ZS_TRANSFORM* m_target;
};

class ZCBot_MoveLoop : public ZCBot
{
public:
    // legDelay: the pause before every leg after the first. The loop never ends by itself;
    // Skip (message 45) ends it at its next tick. The finish callback runs once per leg.
    ZCBot_MoveLoop(ZS_TRANSFORM& target, ZS_VECTOR3f start, ZS_VECTOR3f end, float time, float startDelay,
                   float legDelay);

protected:
    void OnStart() override;
    int Tick(float seconds) override;
    void Skip() override;

private:
    static void OnLegOver(void* self);
    void StartLeg(ZS_VECTOR3f from, ZS_VECTOR3f to, float delay);

    ZS_VECTOR3f m_start;
    ZS_VECTOR3f m_end;
    float m_time;
    float m_legDelay;
    ZS_VECTOR3f m_legEnd;
    ZS_TRANSFORM* m_target;
    bool m_stopped = false;
};

// Plays a sprite animation once it starts and finishes when the animation no longer plays;
// without an animation it runs for ever. The animation is observed.
class ZCBot_Animation : public ZCBot
{
public:
    ZCBot_Animation(G_ANIMATION* animation, float startDelay);

protected:
    void OnStart() override;
    int Tick(float seconds) override;
    void Skip() override {}

private:
    G_ANIMATION* m_animation;
};

// Interpolates from a start to an end value over a time and hands each value to the setter;
// at the end (or on Skip) the setter gets the end value and the finish callback runs, once.
// The setter is not called before the first tick after the start delay.
template <typename T> class ZCBot_LerpTick : public ZCBot
{
public:
    using Setter = void (*)(void* context, const T* value);

    // start and end are copied.
    ZCBot_LerpTick(float time, const T* start, const T* end, void* context, Setter setter, float startDelay)
        : ZCBot(startDelay), m_start(*start), m_end(*end), m_value(*start), m_time(time), m_context(context),
          m_setter(setter)
    {
    }

    const T& GetValue() const { return m_value; }

protected:
    int Tick(float seconds) override
    {
        if (m_done)
            return kAnswerFinished;
        m_elapsed += seconds;
        if (m_elapsed >= m_time)
        {
            Skip();
            return kAnswerFinished;
        }
        const float f = m_elapsed / m_time;
        if (f <= 0.0f)
            m_value = m_start;
        else if (f >= 1.0f)
            m_value = m_end;
        else
            m_value = Interpolate(f);
        Set();
        return 0;
    }

    // Ends at once: the end value, then the finish callback; later ticks only answer
    // kAnswerFinished, so the callback never runs twice.
    void Skip() override
    {
        if (m_done)
            return;
        m_done = true;
        m_value = m_end;
        Set();
        Finished();
    }

private:
    T Interpolate(float f) const;
    void Set()
    {
        if (m_setter != nullptr)
            m_setter(m_context, &m_value);
    }

    T m_start;
    T m_end;
    T m_value;
    float m_time;
    float m_elapsed = 0.0f;
    void* m_context;
    Setter m_setter;
    bool m_done = false;
};

template <> inline float ZCBot_LerpTick<float>::Interpolate(float f) const
{
    return m_start + (m_end - m_start) * f;
}

template <> inline ZS_COLORf ZCBot_LerpTick<ZS_COLORf>::Interpolate(float f) const
{
    return {m_start.r + (m_end.r - m_start.r) * f, m_start.g + (m_end.g - m_start.g) * f,
            m_start.b + (m_end.b - m_start.b) * f, m_start.a + (m_end.a - m_start.a) * f};
}

} // namespace ZOR
