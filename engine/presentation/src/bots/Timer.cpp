/*
 * Adds up frame time on tick messages and calls back once the duration is reached, or on the tick
 * after a finish message.
 */
#include "presentation/Timer.h"

#include "bots/FrameTime.h"

namespace ZOR
{

ZCTimer::ZCTimer(float seconds, void* context, Callback::Function callback)
    : m_callback(context, callback), m_duration(seconds)
{
}

int ZCTimer::Message(int code, float, float, float, MsgArg)
{
    if (!m_running)
        return 0;
    if (code == kMsgFinishNow)
    {
        m_elapsed = m_duration;
        return 0;
    }
    if (code != kMsgTick)
        return 0;
    m_elapsed += CurrentFrameTime();
    if (m_elapsed < m_duration)
        return 0;
    // Reset before the callback, so a restart made inside it is not overwritten afterwards.
    m_running = false;
    m_elapsed = 0.0f;
    m_callback();
    return kAnswerFinished;
}

} // namespace ZOR
