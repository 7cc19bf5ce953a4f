#include "presentation/Particles.h"

#include "TextureReferences.h"
#include "particles/ParticleXml.h"

#include <pugixml.hpp>

namespace ZOR
{

namespace
{

constexpr std::uint32_t kAnisotropic = 3u << RenderState::kFilterShift;

} // namespace

ZCParticlesSprite::ZCParticlesSprite()
    : ZCParticles(std::make_unique<ZC_APARTICLE_SYSTEM_S>(&m_quad)), m_quad(textures::Default(), &m_transform)
{
    // Without a renderer the quad has no texture and takes no transform.
    m_quad.transform = &m_transform;
}

ZCParticlesSprite::~ZCParticlesSprite()
{
    ZCParticlesSprite::ReleaseTexture();
}

bool ZCParticlesSprite::Load(const pugi::xml_node& effect)
{
    const pugi::xml_node element = effect.child("texture");
    if (!element)
    {
        return false;
    }
    SetTextureName(element.attribute("image").value());
    const ZS_EMITTER_DESC& description = GetSystem().GetDescription();
    ZS_ATLAS_REGION region;
    region.texture = m_quad.texture != nullptr ? m_quad.texture : textures::Default();
    region.width = description.size_start_x;
    region.height = description.size_start_y;
    if (element.attribute("texX1"))
    {
        region.left = detail::ReadFloat(element, "texX1");
        region.top = detail::ReadFloat(element, "texY1");
        region.right = detail::ReadFloat(element, "texX2");
        region.bottom = detail::ReadFloat(element, "texY2");
        region.rotated = element.attribute("tex_rotate").as_bool(false);
    }
    m_quad.SetRegion(&region, &m_transform);
    // Particles are born on frame 0, which the quad shows from the start
    // rather than the whole grid.
    m_quad.SetGridFrame(GetSystem().GetCol(), GetSystem().GetRow(), 0, false);
    if (element.attribute("multyply"))
    {
        m_quad.SetAdditive(true);
    }
    m_quad.state = (m_quad.state & ~RenderState::kFilterMask) | kAnisotropic;
    m_quad.SetHotSpot(HS_MID);
    return true;
}

bool ZCParticlesSprite::AcquireTexture()
{
    if (textures::IsReal(m_quad.texture))
    {
        return true;
    }
    ZS_TEXTURE* texture = textures::TakeReal(GetTextureName());
    if (texture == nullptr)
    {
        return false;
    }
    // Only the texture record changes: the region, size and transform (with
    // its parent) set up by Load stay.
    m_quad.ZC_MESH::SetTexture(texture);
    return true;
}

bool ZCParticlesSprite::ReleaseTexture()
{
    if (!textures::IsReal(m_quad.texture))
    {
        return false;
    }
    textures::Unbind(m_quad);
    return true;
}

} // namespace ZOR
