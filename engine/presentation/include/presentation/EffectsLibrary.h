#pragma once

#include "presentation/Particles.h"

#include <map>
#include <memory>
#include <string>

namespace pugi
{
class xml_node;
}

namespace ZOR
{

// Every particle effect of the game by name, read once from "fx.xml". The
// library owns its effects; the game starts and stops them by name, and the
// library updates and draws all of them, running or not, once a frame on the
// main thread, so particles of a stopped effect finish their lives.
class ZCFxLibrary
{
public:
    // Creates and loads one effect per child of the root. Effects of an
    // unknown kind, ones that fail to load and repeated names are left out.
    // False for an empty root.
    bool Load(const pugi::xml_node& root);

    ZCParticles* Get(const std::string& name) const;
    bool Has(const std::string& name) const { return m_effects.count(name) != 0; }
    // The effect's answer; 0 for a name the library does not hold.
    int Start(const std::string& name);
    int Stop(const std::string& name);

    // All effects in name order.
    void Update();
    void Update(float dt);
    void Draw();
    void AcquireTextures();
    void ReleaseTextures();

    std::size_t GetCount() const { return m_effects.size(); }

private:
    std::map<std::string, std::unique_ptr<ZCParticles>, std::less<>> m_effects;
};

} // namespace ZOR
