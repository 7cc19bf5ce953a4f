#pragma once

#include "presentation/ParticleSystem.h"

#include <memory>

#include <pugixml.hpp>

namespace ZOR::detail
{

// Readers of the elements of a particle effect. Numbers go through the
// engine's locale-free parsers; a missing attribute reads as 0 (false, an
// empty text, transparent black).

// Applies every attribute of a "system" element.
void ReadParticleSystem(const pugi::xml_node& system, ZC_APARTICLE_SYSTEM& target);
// The description of an "emitter" element: its name, and with an "emission"
// child every emission and particle value; without one the defaults.
ZS_EMITTER_DESC ReadEmitter(const pugi::xml_node& emitter);
// A magnet for type 1; null for every other type.
std::unique_ptr<ZC_APARTICLE_IMPACT> ReadImpact(const pugi::xml_node& impact);

float ReadFloat(const pugi::xml_node& element, const char* name);
int ReadInt(const pugi::xml_node& element, const char* name);
// "x y" from two blank-separated numbers; (0, 0) when missing.
ZS_VECTOR2f ReadPair(const pugi::xml_node& element, const char* name);

} // namespace ZOR::detail
