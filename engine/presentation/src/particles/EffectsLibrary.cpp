/*
 * Owns a set of particle effects and finds them by name. Load creates each effect through the kind
 * registry and lets it read its own element; after that, starting and stopping work on one named
 * effect, while updating, drawing and texture calls go to all of them.
 */
#include "presentation/EffectsLibrary.h"

#include <pugixml.hpp>

namespace ZOR
{

bool ZCFxLibrary::Load(const pugi::xml_node& root)
{
    if (root.empty())
    {
        return false;
    }
    for (const pugi::xml_node& element : root.children())
    {
        // Comments and text between the elements are nodes too and describe no effect.
        if (element.type() != pugi::node_element)
        {
            continue;
        }
        const std::string name = element.attribute("name").value();
        const std::string kind = element.child("system").attribute("type").value();
        std::unique_ptr<ZCParticles> effect = ZCParticles::CreateByType(kind);
        // An unknown kind or a failed load drops only this effect. The rest still load, and the
        // result stays true even if none succeeds.
        if (effect == nullptr || !effect->LoadFromXml(element))
        {
            continue;
        }
        // A name already taken keeps its first effect.
        m_effects.emplace(name, std::move(effect));
    }
    return true;
}

ZCParticles* ZCFxLibrary::Get(const std::string& name) const
{
    // The library keeps ownership of what it hands out; an unknown name gives null, which Start
    // and Stop turn into 0.
    const auto found = m_effects.find(name);
    return found != m_effects.end() ? found->second.get() : nullptr;
}

int ZCFxLibrary::Start(const std::string& name)
{
    ZCParticles* effect = Get(name);
    return effect != nullptr ? effect->Start() : 0;
}

int ZCFxLibrary::Stop(const std::string& name)
{
    ZCParticles* effect = Get(name);
    return effect != nullptr ? effect->Stop() : 0;
}

void ZCFxLibrary::Update()
{
    for (auto& [name, effect] : m_effects)
    {
        effect->Update();
    }
}

void ZCFxLibrary::Update(float dt)
{
    for (auto& [name, effect] : m_effects)
    {
        effect->Update(dt);
    }
}

void ZCFxLibrary::Draw()
{
    for (auto& [name, effect] : m_effects)
    {
        effect->Draw();
    }
}

void ZCFxLibrary::AcquireTextures()
{
    for (auto& [name, effect] : m_effects)
    {
        effect->AcquireTexture();
    }
}

void ZCFxLibrary::ReleaseTextures()
{
    for (auto& [name, effect] : m_effects)
    {
        effect->ReleaseTexture();
    }
}

} // namespace ZOR
