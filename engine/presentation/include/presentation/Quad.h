#pragma once

#include "presentation/Mesh.h"

#include <array>
#include <memory>

namespace ZOR
{

// A region of a texture atlas as handed to a quad. top/bottom are v and
// left/right u coordinates; rotated marks a region stored turned by a
// quarter turn in its atlas.
struct ZS_ATLAS_REGION
{
    ZS_TEXTURE* texture = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float left = 0.0f;
    float bottom = 1.0f;
    bool rotated = false;
};

// The light-weight textured rectangle: four own vertices showing a region of
// a texture, without a texture name or repository traffic. The owner hands
// it a texture or an atlas region and may share a transform with it; without
// one the quad makes and owns its own. Vertex 0 stays at (0, 0).
class ZCQuad : public ZC_MESH
{
public:
    ZCQuad();
    ZCQuad(ZS_TEXTURE* record, ZS_TRANSFORM* shared);
    ZCQuad(const ZCQuad& other);
    ZCQuad& operator=(const ZCQuad& other);
    ~ZCQuad();

    // 1, or -1 (nothing changes) for a null region or one without texture.
    int SetRegion(const ZS_ATLAS_REGION* region, ZS_TRANSFORM* shared);
    // The whole texture at its pixel size.
    int SetTexture(ZS_TEXTURE* record, ZS_TRANSFORM* shared);
    // Part of the region: (a, b) relative top-left, (c, d) relative
    // bottom-right, whether or not the region is rotated.
    void SetTexelRect(float a, float b, float c, float d);
    void FitTexelRect();
    // Cell index of a grid over the region (0 columns or rows count as 1);
    // with resize the current size is divided by the grid.
    void SetGridFrame(int columns, int rows, int index, bool resize);
    void SetSize(float width, float height);
    void SetSize(ZS_VECTOR2f size) { SetSize(size.x, size.y); }
    void SetWidth(float width);
    float GetWidth() const { return m_corners[1].x - m_corners[0].x; }
    float GetHeight() const { return m_corners[2].y - m_corners[0].y; }
    void SetHotSpot(int anchor, float dx = 0.0f, float dy = 0.0f);
    void SetAlpha(float alpha);
    void SetAdditive(bool additive);
    // One-off draw of part (a, b)-(c, d) of the region at (x, y), w x h large,
    // pivot at the top left (glyphs of the simple font).
    void DrawRegion(float x, float y, float a, float b, float c, float d, float w, float h);

    bool OwnsTransform() const { return m_ownedTransform != nullptr; }
    bool IsRotated() const { return m_rotated; }

private:
    void UseTransform(ZS_TRANSFORM* shared);
    void CopyFrom(const ZCQuad& other);

    std::array<ZS_VERTEX, 4> m_corners{};
    std::unique_ptr<ZS_TRANSFORM> m_ownedTransform;
    float m_left = 0.0f;
    float m_top = 0.0f;
    float m_right = 1.0f;
    float m_bottom = 1.0f;
    bool m_rotated = false;
};

} // namespace ZOR
