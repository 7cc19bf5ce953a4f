/*
 * Tracks a group of cards in flight and calls back as each one lands and once more when the last
 * is down. Each batch has its own entry in a queue of per-card functions, while the context and
 * the all-landed function are shared and replaced by the newest SetCallbacks. GetOffscreenCorner
 * supplies points outside the screen.
 */
#include "play/Flight.h"

#include "core/Application.h"
#include "core/Random.h"
#include "play/Card.h"

#include <algorithm>

void gcFlightGroup::SetCallbacks(void* context, gcLandedFunction landed, void* argument, gcCardFunction cardFunction)
{
    m_context = context;
    m_landed = landed;
    m_perCard.push_back({argument, cardFunction});
}

void gcFlightGroup::Add(gcCard& card, const gcFlyParams& description)
{
    m_flying.push_back(&card);
    card.FlyTo(description, nullptr, nullptr, this, &gcFlightGroup::Landed);
}

void gcFlightGroup::Landed(void* group, gcCard* card) { static_cast<gcFlightGroup*>(group)->OnCardLanded(card); }

void gcFlightGroup::OnCardLanded(gcCard* card)
{
    if (card == nullptr)
        return;
    card->UpdateOpen();
    const auto found = std::find(m_flying.begin(), m_flying.end(), card);
    if (found != m_flying.end())
        m_flying.erase(found);
    if (!m_perCard.empty() && m_perCard.front().function != nullptr) {
        // Copied, because the function may queue another entry or reset the group while it runs.
        const CardCall call = m_perCard.front();
        call.function(call.argument, card);
    }
    if (m_flying.empty()) {
        // The all-landed function may begin the next batch (a fly-out that starts the fly-in),
        // which queues its own entry behind this batch's.
        if (m_landed != nullptr)
            m_landed(m_context);
        if (!m_perCard.empty())
            m_perCard.pop_front();
    }
}

// Ends a batch that has no card in the air, where no landing would ever do it. Returns false and
// changes nothing while a card is still flying.
bool gcFlightGroup::TryFinish()
{
    if (!m_flying.empty())
        return false;
    if (m_landed != nullptr)
        m_landed(m_context);
    if (!m_perCard.empty())
        m_perCard.pop_front();
    return true;
}

// Leaves m_flying alone: cards in the air still land and take themselves off the list, but no
// function is called for them.
void gcFlightGroup::Reset()
{
    m_perCard.clear();
    m_context = nullptr;
    m_landed = nullptr;
}

bool gcFlightGroup::IsFlying(const gcCard* card) const
{
    return std::find(m_flying.begin(), m_flying.end(), card) != m_flying.end();
}

ZOR::ZS_VECTOR2f GetOffscreenCorner(unsigned index)
{
    if (index > 3)
        index = ZOR::ZCRandom::GetGlobal().Range(0, 3);
    // The corners lie 400 units outside the screen. At 1024 by 768, index 1 gives 1424, -400.
    const ZOR::ZS_VECTOR2i size = ZOR::ZCApplication::GetInstance().GetLogicalSize();
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    switch (index) {
    case 0:
        return {-400.0f, -400.0f};
    case 1:
        return {w + 400.0f, -400.0f};
    case 2:
        return {-400.0f, h + 400.0f};
    default:
        return {w + 400.0f, h + 400.0f};
    }
}
