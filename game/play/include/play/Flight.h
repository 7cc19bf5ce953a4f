#pragma once

// A group of card flights: gcFlightGroup watches the cards it has sent off; it calls a
// per-card function as each one lands and an all-landed function once the last one has landed.
// The group observes its cards; whoever deletes cards (the deck) must have the group forget
// them first (ClearFlying). The flight description itself is gcFlyParams (FlyParams.h), which
// the card takes without knowing the group.

#include <deque>
#include <vector>

#include "core/Vector.h"
#include "play/FlyParams.h"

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
