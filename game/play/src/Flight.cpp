#include "play/Flight.h"

#include "core/Application.h"
#include "core/Random.h"
#include "play/Card.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <numbers>
#include <string_view>

#include <pugixml.hpp>

namespace
{

constexpr float kPi = std::numbers::pi_v<float>;

// Up to count floats separated by single blanks; pieces that are not numbers stay 0. Read
// without the locale, as every number of a data file.
template <std::size_t N> void ReadFloats(const char* text, float (&out)[N])
{
    for (float& value : out)
        value = 0.0f;
    std::string_view rest(text != nullptr ? text : "");
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t blank = rest.find(' ');
        const std::string_view piece = rest.substr(0, blank);
        float value = 0.0f;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (error == std::errc() && std::isfinite(value))
            out[i] = value;
        (void)end;
        if (blank == std::string_view::npos)
            break;
        rest.remove_prefix(blank + 1);
    }
}

ZOR::ZS_TRANSFORM Turned(const ZOR::ZS_TRANSFORM& to, ZOR::ZS_VECTOR3f halfTurns, float sign)
{
    ZOR::ZS_TRANSFORM result = to;
    result.rotation.x += sign * halfTurns.x * kPi;
    result.rotation.y += sign * halfTurns.y * kPi;
    result.rotation.z += sign * halfTurns.z * kPi;
    return result;
}

} // namespace

void gcFlyParams::Load(const pugi::xml_node& node)
{
    float time[1];
    ReadFloats(node.attribute("time").as_string(), time);
    m_time = time[0];
    float turns[3];
    ReadFloats(node.attribute("turnover").as_string(), turns);
    m_turnover = {turns[0], turns[1], turns[2]};
    float delay[2];
    ReadFloats(node.attribute("delayminmax").as_string(), delay);
    m_delay = {delay[0], delay[1]};
}

void gcFlyParams::SetFromTo(const ZOR::ZS_TRANSFORM& from, const ZOR::ZS_TRANSFORM& to)
{
    SetFromToTurned(from, to, m_turnover);
}

void gcFlyParams::SetFromToTurned(const ZOR::ZS_TRANSFORM& from, const ZOR::ZS_TRANSFORM& to,
                                  ZOR::ZS_VECTOR3f turns)
{
    m_from = from;
    m_to = Turned(to, turns, 1.0f);
}

void gcFlyParams::SetFromToReverse(const ZOR::ZS_TRANSFORM& from, const ZOR::ZS_TRANSFORM& to)
{
    m_from = from;
    m_to = Turned(to, m_turnover, -1.0f);
}

float gcFlyParams::GetDelay() const { return ZOR::ZCRandom::GetGlobal().RangeF(m_delay.x, m_delay.y); }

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
