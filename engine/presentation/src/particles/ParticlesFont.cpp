#include "presentation/ParticlesFont.h"

#include "core/ResourceRepository.h"
#include "presentation/Font.h"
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

} // namespace

ZCParticlesFont::ZCParticlesFont()
    : ZCParticles(std::make_unique<ZC_APARTICLE_SYSTEM_FONT>()), m_font(std::make_unique<ZCFont>())
{
    static_cast<ZC_APARTICLE_SYSTEM_FONT&>(GetSystem()).SetFont(m_font.get());
}

ZCParticlesFont::~ZCParticlesFont()
{
    ZCParticlesFont::ReleaseTexture();
}

void ZCParticlesFont::SetParent(const ZS_TRANSFORM* parent)
{
    m_font->SetParentTransform(parent);
}

ZS_TRANSFORM* ZCParticlesFont::GetTransform()
{
    return &m_font->GetTransform();
}

bool ZCParticlesFont::Load(const pugi::xml_node& effect)
{
    const pugi::xml_node element = effect.child("font");
    ZCResourceRepository* repository = GetPresentationRepository();
    const std::string description = element.attribute("xml").value();
    if (!element || repository == nullptr || description.empty())
    {
        return false;
    }
    const pugi::xml_document* document = repository->AcquireXml(description);
    if (document == nullptr)
    {
        return false;
    }
    m_textureName = element.attribute("image").value();
    // The page texture comes later with AcquireTexture; until then the font
    // draws with the default texture.
    const bool loaded = m_font->Load(document, DefaultTexture(), kCapacity);
    repository->Release(description);
    return loaded;
}

bool ZCParticlesFont::HasRealTexture() const
{
    return m_font->GetTexture() != nullptr && m_font->GetTexture() != DefaultTexture();
}

bool ZCParticlesFont::AcquireTexture()
{
    if (HasRealTexture())
    {
        return false;
    }
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository == nullptr || m_textureName.empty())
    {
        return false;
    }
    // The default texture comes back, without a reference, for a name the
    // repository cannot load.
    ZS_TEXTURE* texture = repository->AcquireTexture(m_textureName);
    if (texture == nullptr || texture == DefaultTexture())
    {
        return false;
    }
    m_font->SetTexture(texture);
    return true;
}

bool ZCParticlesFont::ReleaseTexture()
{
    if (HasRealTexture())
    {
        if (ZCResourceRepository* repository = GetPresentationRepository())
        {
            repository->ReleaseTexture(m_font->GetTexture());
        }
    }
    m_font->SetTexture(DefaultTexture());
    return true;
}

void ZCParticlesFont::SetText(const char* text)
{
    static_cast<ZC_APARTICLE_SYSTEM_FONT&>(GetSystem()).SetText(pugi::as_wide(text != nullptr ? text : ""));
}

} // namespace ZOR
