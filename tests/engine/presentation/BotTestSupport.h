#pragma once

// Shared pieces of the animator tests: a fixed frame time, an engine object that records its
// messages and answers from a script, and a live-object count to see what the containers
// delete.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Application.h"
#include "presentation/Base.h"

namespace bottest
{

// Holds gFrameTime at a fixed value for one test and puts the old one back.
class FixedFrameTime
{
public:
    explicit FixedFrameTime(float seconds) : m_old(ZOR::gFrameTime.load()) { ZOR::gFrameTime = seconds; }
    ~FixedFrameTime() { ZOR::gFrameTime = m_old; }
    FixedFrameTime(const FixedFrameTime&) = delete;
    FixedFrameTime& operator=(const FixedFrameTime&) = delete;
    void Set(float seconds) { ZOR::gFrameTime = seconds; }

private:
    float m_old;
};

// Every probe alive adds one; the containers' deletions show here.
inline int& LiveProbes()
{
    static int count = 0;
    return count;
}

// Records "<label>:<code>" for every message into a shared log and answers from its script:
// the n-th tick answers script[n] (0 past the end).
class Probe : public ZOR::ZC_BASE
{
public:
    Probe(std::vector<std::string>& log, std::string label, std::vector<int> tickAnswers = {},
          float priority = 0.0f)
        : m_log(log), m_label(std::move(label)), m_answers(std::move(tickAnswers))
    {
        SetPriority(priority);
        ++LiveProbes();
    }
    ~Probe() override { --LiveProbes(); }

    int Message(int code, float, float, float, ZOR::MsgArg) override
    {
        m_log.push_back(m_label + ":" + std::to_string(code));
        if (onMessage)
            onMessage(code);
        if (code != ZOR::kMsgTick)
            return drawAnswer;
        const std::size_t n = m_ticks++;
        return n < m_answers.size() ? m_answers[n] : 0;
    }

    std::function<void(int code)> onMessage;
    int drawAnswer = 0;

private:
    std::vector<std::string>& m_log;
    std::string m_label;
    std::vector<int> m_answers;
    std::size_t m_ticks = 0;
};

// Counts calls of a ZS_CALLBACK record made by Record().
struct EventCounter
{
    int calls = 0;
    static int Count(void* self)
    {
        ++static_cast<EventCounter*>(self)->calls;
        return 0;
    }
    ZOR::ZS_CALLBACK Record() { return ZOR::ZS_CALLBACK{this, "counter", &EventCounter::Count}; }
};

} // namespace bottest
