/*
 * Loads what all particle kinds share, namely the system, the emitter and an optional impact, then
 * passes the same element to the kind's own Load. The object owns both system and impact, while
 * the system merely points to the impact.
 */
#include "presentation/Particles.h"

#include "particles/ParticleXml.h"

namespace ZOR
{

ZCParticles::ZCParticles(std::unique_ptr<ZC_APARTICLE_SYSTEM> system) : m_system(std::move(system)) {}

ZCParticles::~ZCParticles()
{
    // The system observes the impact: detach it before either goes.
    m_system->SetImpact(nullptr);
}

bool ZCParticles::LoadFromXml(const pugi::xml_node& effect)
{
    if (effect.empty())
    {
        return false;
    }
    const pugi::xml_node system = effect.child("system");
    if (!system)
    {
        return false;
    }
    // Applied before the emitter is checked, so a failed load can leave the system partly changed.
    detail::ReadParticleSystem(system, *m_system);
    const pugi::xml_node emitter = effect.child("emitter");
    if (!emitter)
    {
        return false;
    }
    m_system->SetDescription(detail::ReadEmitter(emitter));
    if (const pugi::xml_node impact = effect.child("impact"))
    {
        // The assignment below frees the old impact, so the system must let go of it first.
        m_system->SetImpact(nullptr);
        m_impact = detail::ReadImpact(impact);
        m_system->SetImpact(m_impact.get());
    }
    // Comes last because a kind may read the finished settings: the sprite takes its size and
    // frame grid from them.
    return Load(effect);
}

} // namespace ZOR
