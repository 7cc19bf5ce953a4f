#pragma once

#include "core/Transform.h"
#include "presentation/Renderer.h"

#include <cstdint>

namespace ZOR
{

// Anchors of a sprite, quad or text block; the anchor becomes the pivot.
enum : int
{
    HS_UL = 0,
    HS_MU = 1,
    HS_UR = 2,
    HS_ML = 3,
    HS_MID = 4,
    HS_MR = 5,
    HS_DL = 6,
    HS_MD = 7,
    HS_DR = 8,
};

// The anchor named exactly "HS_UL" ... "HS_DR"; any other text gives HS_MID.
int ParseHotSpot(const char* name);

// A bare list of vertices with 16-bit indices, a texture, a render state word
// and a transform, drawn through ZCRenderer::AddPrimitive. The mesh owns none
// of them: sprites and quads point it at their own vertices and transforms.
struct ZC_MESH
{
    ZS_VERTEX* vertices = nullptr;
    int vertexCount = 0;
    const std::uint16_t* indices = nullptr;
    int indexCount = 0;
    ZS_TEXTURE* texture = nullptr;
    std::uint32_t state = 0;
    ZS_TRANSFORM* transform = nullptr;

    void SetVertices(ZS_VERTEX* array, int count);
    void SetIndices(const std::uint16_t* array, int count);
    // 1, or -1 when the mesh has no vertices. A record sets the textured bit,
    // null clears it.
    int SetTexture(ZS_TEXTURE* record);
    void SetColor(std::uint32_t argb);
    std::uint32_t GetColor() const;
    // The packed colour of vertex i (0 <= i < vertexCount).
    std::uint32_t& GetVertexColor(int i) { return vertices[i].colour; }
    void OffsetTexCoords(float du, float dv);
    void SetPosition(float x, float y, float z);
    void SetAngle(float angle);

    // With the model matrix the renderer holds.
    void Render() const;
    // With the mesh's own transform (parent ignored), when it has one.
    void Draw() const;
    // With the world transform of the mesh's transform chain.
    void DrawWorld() const;
    // At (x, y) turned by angle and scaled (scaleY 0 means scaleX) for this
    // one draw; the transform is restored afterwards.
    void DrawAt(float x, float y, float angle, float scaleX, float scaleY = 0.0f);

    // True when the point lies in the unturned, unscaled rectangle of the
    // mesh's size centred on its world position (edges inside).
    bool HitTest(float x, float y) const;
    // HitTest at the cursor position (logical units); false without input.
    bool HitTestCursor() const;
};

// The four-vertex index table shared by sprites and quads: 0 1 2, 0 2 3.
extern const std::uint16_t kQuadIndices[6];

} // namespace ZOR
