#include "presentation/Particles.h"

#include "core/ResourceRepository.h"
#include "particles/ParticleXml.h"
#include "presentation/Presentation.h"
#include "presentation/Renderer.h"

#include <pugixml.hpp>

namespace ZOR
{

namespace
{

ZS_TEXTURE* DefaultTexture()
{
    ZCRenderer* renderer = ZCRenderer::Get();
    return renderer != nullptr ? renderer->GetDefaultTexture() : nullptr;
}

constexpr std::uint32_t kAnisotropic = 3u << RenderState::kFilterShift;

} // namespace

ZCParticlesSprite::ZCParticlesSprite()
    : ZCParticles(std::make_unique<ZC_APARTICLE_SYSTEM_S>(&m_quad)), m_quad(DefaultTexture(), &m_transform)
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
    m_textureName = element.attribute("image").value();
    const ZS_EMITTER_DESC& description = GetSystem().GetDescription();
    ZS_ATLAS_REGION region;
    region.texture = m_quad.texture != nullptr ? m_quad.texture : DefaultTexture();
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

bool ZCParticlesSprite::HasRealTexture() const
{
    return m_quad.texture != nullptr && m_quad.texture != DefaultTexture();
}

bool ZCParticlesSprite::AcquireTexture()
{
    if (HasRealTexture())
    {
        return true;
    }
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository == nullptr || m_textureName.empty())
    {
        return false;
    }
    // The repository answers the default texture, without counting a
    // reference, for a name it cannot load.
    ZS_TEXTURE* texture = repository->AcquireTexture(m_textureName);
    if (texture == nullptr || texture == DefaultTexture())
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
    if (!HasRealTexture())
    {
        return false;
    }
    if (ZCResourceRepository* repository = GetPresentationRepository())
    {
        repository->ReleaseTexture(m_quad.texture);
    }
    m_quad.ZC_MESH::SetTexture(DefaultTexture());
    return true;
}

} // namespace ZOR
