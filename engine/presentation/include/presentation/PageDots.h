#pragma once

// A row of dots, one per page, the current page's dot highlighted: the
// paged lists, the shop and the trophy screens show where the player is
// with it. The texture holds two dots side by side: cell 0 the current
// page's, cell 1 the others'. Each dot's left edge is its place, so an even
// count is centred on the row's position and an odd one lies half a dot to
// the right. Fewer than two pages draw nothing.

#include "core/Transform.h"
#include "presentation/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZOR
{

class ZCPageDots
{
public:
    ZCPageDots();
    explicit ZCPageDots(const std::string& textureName);
    ~ZCPageDots();
    ZCPageDots(const ZCPageDots&) = delete;
    ZCPageDots& operator=(const ZCPageDots&) = delete;

    void SetTexture(const std::string& name);
    // A dot is half the texture wide (whole points).
    void LoadResources();
    void ReleaseResources();

    // The row's position is relative to the parent (observed, may be null).
    void SetParent(const ZS_TRANSFORM* parent) { m_transform.parent = parent; }
    void SetPosition(float x, float y) { m_transform.SetPosition(x, y, 0.0f); }
    ZS_TRANSFORM& GetTransform() { return m_transform; }

    // The current page is held within the new count (0 without pages).
    void SetCount(std::uint32_t count);
    std::uint32_t GetCount() const { return m_count; }
    std::int32_t GetCurrent() const { return m_current; }
    // An index outside 0 .. count - 1 is ignored; Next on the last page and
    // Prev on the first change nothing.
    void SetCurrent(std::int32_t index);
    void Next() { SetCurrent(m_current + 1); }
    void Prev() { SetCurrent(m_current - 1); }

    void Draw();

    const G_SPRITE& GetSprite() const { return *m_sprite; }

private:
    std::unique_ptr<G_SPRITE> m_sprite;
    ZS_TRANSFORM m_transform;
    std::uint32_t m_count = 0;
    std::int32_t m_current = 0;
};

} // namespace ZOR
