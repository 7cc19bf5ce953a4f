#pragma once

// Card flights. gcFlyParams is one flight description (time, random start delay, extra half
// turns); it also carries the from and to placements filled just before each flight.
// gcFlightGroup watches the cards it has sent off: it calls a per-card function as each one
// lands and an all-landed function once the last one has landed. The group observes its cards;
// whoever deletes cards (the deck) must have the group forget them first (ClearFlying).

#include <deque>
#include <vector>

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

class gcFlightGroup
{
public:
    gcFlightGroup() = default;
    gcFlightGroup(const gcFlightGroup&) = delete;
    gcFlightGroup& operator=(const gcFlightGroup&) = delete;

    // Begins a batch: the all-landed function is replaced and (argument, cardFunction) is
    // queued as the batch's per-card function. Either function may be null.
    void SetCallbacks(void* context, gcLandedFunction landed, void* argument, gcCardFunction cardFunction);
    // Sends the card off with the description's from and to placements.
    void Add(gcCard& card, const gcFlyParams& description);
    // A card of this group has landed (its finish callback).
    void OnCardLanded(gcCard* card);
    // True when nothing flies; the all-landed function then runs and the batch's per-card
    // entry is dropped.
    bool TryFinish();
    void Reset();
    void ClearFlying() { m_flying.clear(); }

    bool IsFlying(const gcCard* card) const;
    std::size_t GetFlyingCount() const { return m_flying.size(); }

private:
    struct CardCall
    {
        void* argument = nullptr;
        gcCardFunction function = nullptr;
    };

    static void Landed(void* group, gcCard* card);

    void* m_context = nullptr;
    gcLandedFunction m_landed = nullptr;
    std::deque<CardCall> m_perCard;
    std::vector<gcCard*> m_flying;
};

// The off-screen corners that cards fly in from and out to: 0 top left, 1 top right, 2 bottom
// left, 3 bottom right, 400 units beyond the logical screen; any other index is a random one
// of the first three (the engine's process-wide generator).
ZOR::ZS_VECTOR2f GetOffscreenCorner(unsigned index);
