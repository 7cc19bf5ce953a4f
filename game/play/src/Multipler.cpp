#include "play/Multipler.h"

#include <cmath>

#include "core/Application.h"

namespace
{

bool Usable(float span)
{
    return span > 0.0f && std::isfinite(span);
}

} // namespace

void gcMultipler::Set(int actionsPerStep, float stepTime, float decrease)
{
    m_actionsPerStep = actionsPerStep;
    m_stepTime = stepTime;
    m_decrease = decrease;
}

void gcMultipler::Reset()
{
    m_level = 1;
    m_fraction = 0.0f;
    m_remaining = 0.0f;
}

float gcMultipler::StepTime(int step) const
{
    return m_stepTime - static_cast<float>(step - 1) * m_decrease;
}

float gcMultipler::StepSpan(int step) const
{
    return static_cast<float>(m_actionsPerStep) * StepTime(step);
}

gcMultipler::Place gcMultipler::Locate(float remaining) const
{
    // Level = 1 + the largest m with S(m) <= remaining, where S sums the spans of the steps
    // below. The walk stops at a step without a positive span (it would never be left) and
    // when a span is too small to change the sum in float, so it ends for any settings.
    Place place;
    place.span = StepSpan(1);
    while (Usable(place.span))
    {
        const float next = place.base + place.span;
        if (next > remaining || !(next > place.base))
            break;
        const float nextSpan = StepSpan(place.level + 1);
        if (!Usable(nextSpan))
            break;
        ++place.level;
        place.base = next;
        place.span = nextSpan;
    }
    return place;
}

bool gcMultipler::RecomputeLevel()
{
    const int level = Locate(m_remaining).level;
    const bool changed = level != m_level;
    m_level = level;
    return changed;
}

void gcMultipler::OnAction()
{
    if (m_level < 1)
        return;
    // A step without a positive duration adds nothing: a move never takes time away.
    const float seconds = StepTime(m_level);
    if (Usable(StepSpan(m_level)) && seconds > 0.0f)
        m_remaining += seconds;
}

bool gcMultipler::Tick()
{
    if (m_remaining <= 0.0f)
        return false;
    const float frame = ZOR::gFrameTime.load();
    if (frame > 0.0f)
        m_remaining = m_remaining > frame ? m_remaining - frame : 0.0f;
    if (RecomputeLevel())
        return true;
    const Place place = Locate(m_remaining);
    float fraction = 0.0f;
    if (Usable(place.span))
    {
        fraction = (m_remaining - place.base) / place.span;
        // Only the last step (one whose next step has no positive duration) can hold more than
        // its span; the bar shows it full.
        if (fraction > 1.0f)
            fraction = 1.0f;
    }
    if (fraction == m_fraction)
        return false;
    m_fraction = fraction;
    return true;
}
