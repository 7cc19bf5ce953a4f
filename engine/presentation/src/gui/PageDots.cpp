#include "presentation/PageDots.h"

#include <algorithm>
#include <limits>

namespace ZOR
{

ZCPageDots::ZCPageDots() : m_sprite(std::make_unique<G_SPRITE>()) {}

ZCPageDots::ZCPageDots(const std::string& textureName) : m_sprite(std::make_unique<G_SPRITE>(textureName)) {}

ZCPageDots::~ZCPageDots() = default;

void ZCPageDots::SetTexture(const std::string& name)
{
    m_sprite->SetTextureName(name);
}

void ZCPageDots::LoadResources()
{
    m_sprite->AcquireTexture();
    const ZS_TEXTURE* texture = m_sprite->texture;
    if (texture == nullptr)
        return; // no renderer
    // The height too: a missing texture leaves the sprite without one of its
    // own, and the default texture then gives both.
    m_sprite->SetSize(static_cast<float>(texture->width / 2), static_cast<float>(texture->height));
    m_sprite->SetHotSpot(HS_ML, 0.0f, 0.0f);
}

void ZCPageDots::ReleaseResources()
{
    m_sprite->ReleaseTexture();
}

void ZCPageDots::SetCount(std::uint32_t count)
{
    m_count = count;
    // A list that lost pages must not leave the current one past its end,
    // where neither button could bring it back.
    const std::int64_t last = static_cast<std::int64_t>(count) - 1;
    if (m_current > last)
        m_current = last > 0 ? static_cast<std::int32_t>(
                                   std::min<std::int64_t>(last, std::numeric_limits<std::int32_t>::max()))
                             : 0;
}

void ZCPageDots::SetCurrent(std::int32_t index)
{
    if (index >= 0 && static_cast<std::uint32_t>(index) < m_count)
        m_current = index;
}

void ZCPageDots::Draw()
{
    if (m_count < 2)
        return;
    const ZS_TRANSFORM world = m_transform.GetWorld();
    const float w = m_sprite->GetWidth();
    const float x0 = world.position.x - w * static_cast<float>(m_count / 2);
    for (std::uint32_t i = 0; i < m_count; ++i)
    {
        const bool current = m_current >= 0 && i == static_cast<std::uint32_t>(m_current);
        m_sprite->SetGridFrame(2, 1, current ? 0 : 1);
        m_sprite->DrawAt(x0 + w * static_cast<float>(i), world.position.y, 0.0f, 1.0f);
    }
}

} // namespace ZOR
