#pragma once

// One card flight's description (gcFlyParams: time, random start delay, extra half turns; it
// also carries the from and to placements filled just before each flight) and the functions a
// flight calls back. A value type: boards and piles keep their descriptions by value and hand
// them to the card for each flight.

#include "core/Transform.h"
#include "core/Vector.h"

namespace pugi
{
class xml_node;
}

class gcCard;

// Called with its argument and the card concerned.
using gcCardFunction = void (*)(void* argument, gcCard* card);
// Called with its context once a batch of flights has landed.
using gcLandedFunction = void (*)(void* context);

class gcFlyParams
{
public:
    // "time" (float), "turnover" (three floats: half turns about x, y, z), "delayminmax" (two
    // floats, seconds); a missing or unreadable value stays 0.
    void Load(const pugi::xml_node& node);

    // to's rotation gets the turnover (in half turns) added.
    void SetFromTo(const ZOR::ZS_TRANSFORM& from, const ZOR::ZS_TRANSFORM& to);
    void SetFromToTurned(const ZOR::ZS_TRANSFORM& from, const ZOR::ZS_TRANSFORM& to, ZOR::ZS_VECTOR3f turns);
    void SetFromToReverse(const ZOR::ZS_TRANSFORM& from, const ZOR::ZS_TRANSFORM& to);

    float GetTime() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    // Uniform in [min, max] from the engine's process-wide generator.
    float GetDelay() const;
    ZOR::ZS_VECTOR2f GetDelayRange() const { return m_delay; }
    void SetDelayRange(ZOR::ZS_VECTOR2f range) { m_delay = range; }
    ZOR::ZS_VECTOR3f GetTurnover() const { return m_turnover; }
    void SetTurnover(ZOR::ZS_VECTOR3f halfTurns) { m_turnover = halfTurns; }

    const ZOR::ZS_TRANSFORM& GetFrom() const { return m_from; }
    const ZOR::ZS_TRANSFORM& GetTo() const { return m_to; }

private:
    float m_time = 0.0f;
    ZOR::ZS_TRANSFORM m_from;
    ZOR::ZS_TRANSFORM m_to;
    ZOR::ZS_VECTOR2f m_delay;
    ZOR::ZS_VECTOR3f m_turnover;
};
