/*
 * Translates the XML elements of a particle effect into system settings, an emitter description
 * and an optional impact. The readers lean on pugixml's empty handles: looking up a child or
 * attribute of a missing node is allowed and yields empty text, so absent elements need no checks
 * of their own. ReadFloat, ReadInt and ReadPair do the text conversion for the larger readers.
 */
#include "particles/ParticleXml.h"

#include "core/Text.h"

#include <numbers>

namespace ZOR::detail
{

namespace
{

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

ZS_COLORf ReadColor(const pugi::xml_node& element, const char* name)
{
    // The hex text passes through a packed ARGB value, from which the float colour is built.
    return ZS_COLORf(ZS_COLOR::FromHex(element.attribute(name).value()).ToARGB());
}

// Both ends come from one child element. Their order is not checked, so a min above max is passed
// on as written.
void ReadRange(const pugi::xml_node& parent, const char* name, float& min, float& max)
{
    const pugi::xml_node element = parent.child(name);
    min = ReadFloat(element, "min");
    max = ReadFloat(element, "max");
}

} // namespace

float ReadFloat(const pugi::xml_node& element, const char* name)
{
    return ParseFloat(element.attribute(name).value());
}

int ReadInt(const pugi::xml_node& element, const char* name)
{
    return ParseInt(element.attribute(name).value());
}

ZS_VECTOR2f ReadPair(const pugi::xml_node& element, const char* name)
{
    ZS_VECTOR2f pair;
    pair.Parse(element.attribute(name).value());
    return pair;
}

// Writes every setting straight into the target, so an attribute that is missing resets its
// setting instead of keeping the old one.
void ReadParticleSystem(const pugi::xml_node& system, ZC_APARTICLE_SYSTEM& target)
{
    // "type" chose the kind already and "name" has no effect.
    target.SetLoop(system.attribute("loop").as_bool(false));
    const ZS_VECTOR2f position = ReadPair(system, "position");
    target.SetPosition(position.x, position.y);
    target.SetEmissionTime(ReadFloat(system, "emission_time"));
    target.SetEmissionDelay(ReadFloat(system, "emission_delay"));
    target.SetCountMax(ReadInt(system, "count_max"));
    target.SetFrameCount(ReadInt(system, "frame_count"));
    target.SetRow(ReadInt(system, "row"));
    target.SetCol(ReadInt(system, "col"));
    target.SetFramePerSecond(ReadInt(system, "frame_per_second"));
}

ZS_EMITTER_DESC ReadEmitter(const pugi::xml_node& emitter)
{
    ZS_EMITTER_DESC d;
    d.name = emitter.attribute("name").value();
    const pugi::xml_node emission = emitter.child("emission");
    // Only the name is set on this path: a "particle" child is ignored when "emission" is absent.
    if (!emission)
    {
        return d;
    }
    d.direction = ReadFloat(emission.child("direction"), "value");
    d.spread = ReadFloat(emission.child("spread"), "value");
    d.per_second = ReadFloat(emission.child("per_second"), "value");

    // May be an empty node, in which case every range, size and colour below is read from empty
    // text.
    const pugi::xml_node particle = emitter.child("particle");
    ReadRange(particle, "life_time", d.life_time_min, d.life_time_max);
    ReadRange(particle, "speed", d.speed_min, d.speed_max);
    ReadRange(particle, "acceleration", d.acceleration_min, d.acceleration_max);
    ReadRange(particle, "acceleration_tangential", d.acceleration_tangential_min,
              d.acceleration_tangential_max);
    // The file gives this value in degrees and the description holds radians: 180 becomes about
    // 3.14. Direction, spread, angle and spin are stored exactly as read, so do not convert them
    // here by analogy.
    d.acceleration_tangential_min *= kDegreesToRadians;
    d.acceleration_tangential_max *= kDegreesToRadians;
    ReadRange(particle, "gravitation", d.gravitation_min, d.gravitation_max);
    ReadRange(particle, "angle", d.angle_min, d.angle_max);
    ReadRange(particle, "spin", d.spin_min, d.spin_max);

    const pugi::xml_node size = particle.child("size");
    d.size_start_x = ReadFloat(size, "start_x");
    d.size_start_y = ReadFloat(size, "start_y");
    d.size_end_x = ReadFloat(size, "end_x");
    d.size_end_y = ReadFloat(size, "end_y");
    d.size_random = ReadFloat(size, "random");

    const pugi::xml_node color = particle.child("color");
    d.color_start = ReadColor(color, "start");
    d.color_end = ReadColor(color, "end");
    d.color_random = ReadFloat(color, "random");
    return d;
}

std::unique_ptr<ZC_APARTICLE_IMPACT> ReadImpact(const pugi::xml_node& impact)
{
    // A missing type reads as 0 and so gives no impact either.
    if (ReadInt(impact, "type") != ZC_APARTICLE_IMPACT_MAGNET::kType)
    {
        return nullptr;
    }
    auto magnet = std::make_unique<ZC_APARTICLE_IMPACT_MAGNET>();
    magnet->name = impact.attribute("name").value();
    magnet->attraction = ReadFloat(impact, "attraction");
    magnet->position = ReadPair(impact, "position");
    // Ownership goes to the caller, which must keep the impact alive while a particle system
    // points to it.
    return magnet;
}

} // namespace ZOR::detail
