/*
 * A particle effect that draws with a font. It owns the font and lends it to the particle system;
 * Load reads the font description and remembers the texture name, and AcquireTexture and
 * ReleaseTexture swap the real texture in and out against the default one. Load must run before
 * AcquireTexture, which looks the texture up by that name.
 */
#include "presentation/ParticlesFont.h"

#include "TextureReferences.h"
#include "core/ResourceRepository.h"
#include "presentation/Font.h"
#include "presentation/Presentation.h"

#include <pugixml.hpp>

namespace ZOR
{

ZCParticlesFont::ZCParticlesFont()
    : ZCParticles(std::make_unique<ZC_APARTICLE_SYSTEM_FONT>()), m_font(std::make_unique<ZCFont>())
{
    // The cast holds because the constructor itself has just created a system of this type.
    static_cast<ZC_APARTICLE_SYSTEM_FONT&>(GetSystem()).SetFont(m_font.get());
}

ZCParticlesFont::~ZCParticlesFont()
{
    // The texture goes back while m_font still exists. The class is named because a destructor
    // does not dispatch to further derived classes.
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
    SetTextureName(element.attribute("image").value());
    // The page texture comes later with AcquireTexture; until then the font
    // draws with the default texture.
    const bool loaded = m_font->Load(document, textures::Default(), kCapacity);
    // Released on success and failure alike to match AcquireXml, and only after the font has
    // finished reading the document.
    repository->Release(description);
    return loaded;
}

bool ZCParticlesFont::AcquireTexture()
{
    // Only a font on the default texture takes one.
    if (textures::IsReal(m_font->GetTexture()))
    {
        // False here means that nothing was taken, not that the font lacks a texture; the sprite
        // kind answers true in the same case.
        return false;
    }
    ZS_TEXTURE* texture = textures::TakeReal(GetTextureName());
    if (texture == nullptr)
    {
        return false;
    }
    m_font->SetTexture(texture);
    return true;
}

bool ZCParticlesFont::ReleaseTexture()
{
    textures::GiveBack(m_font->GetTexture());
    // Replaces the pointer just given back, and lets a later AcquireTexture take a real texture
    // again.
    m_font->SetTexture(textures::Default());
    return true;
}

void ZCParticlesFont::SetText(const char* text)
{
    // Null is treated as empty text, since as_wide needs a valid string; it converts UTF-8 to wide
    // characters.
    static_cast<ZC_APARTICLE_SYSTEM_FONT&>(GetSystem()).SetText(pugi::as_wide(text != nullptr ? text : ""));
}

} // namespace ZOR
