#pragma once

// ZCTimer: a one-shot timer among the engine objects. Each tick adds the frame time; once the
// summed time reaches the duration the callback runs, the timer stops and answers
// kAnswerFinished, so its list deletes it. Message 45 makes it fire on its next tick. A
// stopped timer answers 0 to everything.

#include "core/Closure.h"
#include "presentation/Base.h"

namespace ZOR
{

class ZCTimer : public ZC_BASE
{
public:
    using Callback = Closure<void()>;

    // seconds: the duration; callback may be null (the timer then only counts).
    ZCTimer(float seconds, void* context, Callback::Function callback);

    int Message(int code, float a1, float a2, float a3, MsgArg a4) override;

    bool IsRunning() const { return m_running; }

private:
    Callback m_callback;
    float m_duration;
    float m_elapsed = 0.0f;
    bool m_running = true;
};

} // namespace ZOR
