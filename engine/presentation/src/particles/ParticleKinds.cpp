#include "presentation/Particles.h"
#include "presentation/ParticlesFont.h"

#include <map>
#include <string>

namespace ZOR
{

namespace
{

using Registry = std::map<std::string, ZParticlesCreator, std::less<>>;

// Made on first use, so registrations from other files' static initialisers
// find it whatever order the initialisers run in.
Registry& Kinds()
{
    static Registry registry;
    return registry;
}

std::unique_ptr<ZCParticles> MakeSprite()
{
    return std::make_unique<ZCParticlesSprite>();
}
std::unique_ptr<ZCParticles> MakeFont()
{
    return std::make_unique<ZCParticlesFont>();
}

} // namespace

ZParticlesCreator RegisterParticleKind(const char* kind, ZParticlesCreator creator)
{
    Kinds().emplace(kind, creator);
    return creator;
}

ZParticlesCreator ZCParticlesSprite::Register()
{
    return RegisterParticleKind(kTypeName, &MakeSprite);
}

ZParticlesCreator ZCParticlesFont::Register()
{
    return RegisterParticleKind(kTypeName, &MakeFont);
}

std::unique_ptr<ZCParticles> ZCParticles::CreateByType(const std::string& kind)
{
    const Registry& registry = Kinds();
    const auto found = registry.find(kind);
    if (found == registry.end() || found->second == nullptr)
    {
        return nullptr;
    }
    return found->second();
}

namespace
{
// The kinds register before main. These initialisers live in the same file as
// CreateByType on purpose: a static library only links the object files that
// something refers to, and every user of the registry refers to CreateByType,
// so the registrations can never be dropped by the linker.
const ZParticlesCreator sSpriteKind = ZCParticlesSprite::Register();
const ZParticlesCreator sFontKind = ZCParticlesFont::Register();
} // namespace

} // namespace ZOR
