#include "play/CardAtlas.h"

#include "presentation/Quad.h"
#include "presentation/Renderer.h"

void gcCardAtlas::SetTexture(ZOR::ZS_TEXTURE* texture)
{
    if (texture == m_texture)
        return;
    m_texture = texture;
    if (texture == nullptr) {
        m_frameWidth = m_frameHeight = 0.0f;
        return;
    }
    m_frameWidth = static_cast<float>(texture->width / kColumns);
    m_frameHeight = static_cast<float>(texture->height / kRows);
}

void gcCardAtlas::ApplyFace(ZOR::ZCQuad& quad, int frame) const
{
    // Until the game binds the sheet the cards keep the renderer's default texture: a missing
    // texture is never drawn as none.
    ZOR::ZS_TEXTURE* texture = m_texture;
    if (texture == nullptr && ZOR::ZCRenderer::Get() != nullptr)
        texture = ZOR::ZCRenderer::Get()->GetDefaultTexture();
    quad.ZC_MESH::SetTexture(texture);
    quad.SetSize(m_frameWidth, m_frameHeight);
    quad.SetGridFrame(kColumns, kRows, frame, false);
    quad.SetHotSpot(ZOR::HS_MID);
}
