/*
 * Draws a sprite at the mouse position, with its texture named by an XML description. Load creates
 * the sprite or gives the existing one a new texture name; until it has succeeded once, the other
 * methods do nothing.
 */
#include "presentation/Cursor.h"

#include "core/Input.h"
#include "core/ResourceRepository.h"
#include "presentation/Presentation.h"

#include <pugixml.hpp>

namespace ZOR
{

void gCursor::Load(const std::string& name)
{
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository == nullptr)
    {
        return;
    }
    const pugi::xml_document* document = repository->AcquireXml(name);
    if (document == nullptr)
    {
        // Nothing was acquired, so there is nothing to release, and an earlier sprite stays in
        // use.
        return;
    }
    // Copied into a string of its own, because the document is released below.
    const std::string file = document->document_element().child("file").text().as_string();
    if (m_sprite == nullptr)
    {
        m_sprite = std::make_unique<G_SPRITE>(file);
    }
    else
    {
        m_sprite->SetTextureName(file);
    }
    m_sprite->SetHotSpot(HS_UL, 0.0f, 0.0f);
    repository->Release(name);
}

void gCursor::Draw()
{
    if (!enabled || m_sprite == nullptr)
    {
        return;
    }
    const ZS_VECTOR2i mouse = gInput != nullptr ? gInput->GetCursor() : ZS_VECTOR2i{};
    m_sprite->DrawAt(static_cast<float>(mouse.x), static_cast<float>(mouse.y), 0.0f, 1.0f);
}

void gCursor::AcquireTexture()
{
    if (m_sprite != nullptr)
    {
        m_sprite->AcquireTexture();
    }
}

void gCursor::ReleaseTexture()
{
    if (m_sprite != nullptr)
    {
        m_sprite->ReleaseTexture();
    }
}

} // namespace ZOR
