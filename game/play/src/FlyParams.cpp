/*
 * Holds the time, extra turning and delay range of a card flight, read from XML, along with its
 * two end transforms. Load has to come before SetFromTo and SetFromToReverse, since they build the
 * turn into the target at once.
 */
#include "play/FlyParams.h"

#include "core/Random.h"

#include <charconv>
#include <cmath>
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
    // Callers pass uninitialised arrays, so every slot gets a value before parsing can stop early.
    for (float& value : out)
        value = 0.0f;
    std::string_view rest(text != nullptr ? text : "");
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t blank = rest.find(' ');
        // Two blanks in a row make an empty piece that uses up a slot: "1  2" gives 1, 0, 2.
        const std::string_view piece = rest.substr(0, blank);
        float value = 0.0f;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars also accepts "inf" and "nan", which must not get into a transform.
        if (error == std::errc() && std::isfinite(value))
            out[i] = value;
        (void)end;
        if (blank == std::string_view::npos)
            break;
        rest.remove_prefix(blank + 1);
    }
}

// Angles are in half turns: 1 adds pi to an axis, 2 a full circle. Only the target is changed, so
// the turn lies in the difference between the two ends.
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

// Uses the given turns in place of the loaded ones and leaves m_turnover as it was.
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

// Draws anew on each call, so a caller that needs one delay for a flight has to keep the result.
float gcFlyParams::GetDelay() const { return ZOR::ZCRandom::GetGlobal().RangeF(m_delay.x, m_delay.y); }
