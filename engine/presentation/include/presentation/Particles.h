#pragma once

#include "core/Transform.h"
#include "presentation/ParticleSystem.h"
#include "presentation/Quad.h"

#include <memory>
#include <string>

namespace pugi
{
class xml_node;
}

namespace ZOR
{

class ZCParticles;

// Makes a new effect of one kind.
using ZParticlesCreator = std::unique_ptr<ZCParticles> (*)();

// One particle effect: a system with the resources its kind draws with. The
// effect owns its system and its impact; the kind owns its quad or font.
// Made by kind name (CreateByType), loaded once from its "fx.xml" element,
// and takes and gives back its texture with the game's other resources.
class ZCParticles
{
public:
    virtual ~ZCParticles();
    ZCParticles(const ZCParticles&) = delete;
    ZCParticles& operator=(const ZCParticles&) = delete;

    // The kind's registered name.
    virtual const char* GetType() const = 0;
    // The parent of the render transform (observed; may be null).
    virtual void SetParent(const ZS_TRANSFORM* parent) = 0;
    virtual ZS_TRANSFORM* GetTransform() = 0;
    // Reads the kind's own element of the effect.
    virtual bool Load(const pugi::xml_node& effect) = 0;
    virtual bool AcquireTexture() = 0;
    virtual bool ReleaseTexture() = 0;

    // "system", "emitter", the optional "impact" and the kind's element.
    // False when one that is needed is missing or cannot be read.
    bool LoadFromXml(const pugi::xml_node& effect);
    int Start() { return m_system->Start(); }
    int Stop() { return m_system->Stop(); }
    int Update() { return m_system->Update(); }
    int Update(float dt) { return m_system->Update(dt); }
    int Draw() { return m_system->Draw(); }
    void SetPosition(float x, float y) { m_system->SetPosition(x, y); }
    ZS_VECTOR2f* GetPosition() { return m_system->GetPosition(); }

    ZC_APARTICLE_SYSTEM& GetSystem() { return *m_system; }
    const ZC_APARTICLE_IMPACT* GetImpact() const { return m_impact.get(); }
    // The repository name of the texture the kind draws with, as its element gave it.
    const std::string& GetTextureName() const { return m_textureName; }

    // The effect of a registered kind, or null for an unknown name.
    static std::unique_ptr<ZCParticles> CreateByType(const std::string& kind);

protected:
    explicit ZCParticles(std::unique_ptr<ZC_APARTICLE_SYSTEM> system);

    void SetTextureName(std::string name) { m_textureName = std::move(name); }

private:
    std::unique_ptr<ZC_APARTICLE_SYSTEM> m_system;
    std::unique_ptr<ZC_APARTICLE_IMPACT> m_impact;
    std::string m_textureName;
};

// Enters a kind into the registry (made on first use); a name given twice
// keeps its first creator. Returns the creator.
ZParticlesCreator RegisterParticleKind(const char* kind, ZParticlesCreator creator);

// Particles drawn as a quad on a region of a texture. The quad shares the
// effect's transform, so the parent set here places every particle.
class ZCParticlesSprite : public ZCParticles
{
public:
    static constexpr const char* kTypeName = "sprite";

    ZCParticlesSprite();
    ~ZCParticlesSprite() override;

    const char* GetType() const override { return kTypeName; }
    void SetParent(const ZS_TRANSFORM* parent) override { m_transform.parent = parent; }
    ZS_TRANSFORM* GetTransform() override { return &m_transform; }
    // The "texture" element: false without it.
    bool Load(const pugi::xml_node& effect) override;
    // Swaps the default texture for the named one; the region, size and
    // transform stay. False when the texture cannot be had.
    bool AcquireTexture() override;
    bool ReleaseTexture() override;

    static ZParticlesCreator Register();

    const ZCQuad& GetQuad() const { return m_quad; }

private:
    ZS_TRANSFORM m_transform;
    ZCQuad m_quad;
};

} // namespace ZOR
