/*
 * Works on a mesh through pointers to its vertices, indices, texture and transform: it edits the
 * vertices in place and hands them to the current renderer. Draw and DrawWorld first give the
 * renderer the mesh's transform and then go through Render, which submits the primitive; Render
 * alone leaves the renderer's transform as it was. The hit tests use the same vertices and
 * transform but need no renderer.
 */
#include "presentation/Mesh.h"

#include "core/Input.h"

#include <cmath>
#include <cstring>

namespace ZOR
{

const std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

int ParseHotSpot(const char* name)
{
    // The position in this table is the result, so its order must match the anchor numbers of
    // ZCQuad::SetHotSpot: left to right, then top to bottom, with HS_MR giving 5.
    static const char* const kNames[9] = {"HS_UL",  "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                          "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    if (name != nullptr)
    {
        for (int i = 0; i < 9; ++i)
        {
            if (std::strcmp(name, kNames[i]) == 0)
            {
                return i;
            }
        }
    }
    return HS_MID;
}

void ZC_MESH::SetVertices(ZS_VERTEX* array, int count)
{
    vertices = array;
    // A null array forces the count to 0, which is what keeps the loops in SetColor and
    // OffsetTexCoords from touching it.
    vertexCount = array != nullptr ? count : 0;
}

void ZC_MESH::SetIndices(const std::uint16_t* array, int count)
{
    indices = array;
    indexCount = array != nullptr ? count : 0;
}

int ZC_MESH::SetTexture(ZS_TEXTURE* record)
{
    // Vertices must be set first; otherwise the call fails and the old texture and state stay.
    if (vertices == nullptr || vertexCount <= 0)
    {
        return -1;
    }
    texture = record;
    if (record != nullptr)
    {
        state |= RenderState::kTextured;
    }
    else
    {
        state &= ~RenderState::kTextured;
    }
    return 1;
}

void ZC_MESH::SetColor(std::uint32_t argb)
{
    for (int i = 0; i < vertexCount; ++i)
    {
        vertices[i].colour = argb;
    }
}

std::uint32_t ZC_MESH::GetColor() const { return vertexCount > 0 ? vertices[0].colour : 0u; }

void ZC_MESH::OffsetTexCoords(float du, float dv)
{
    for (int i = 0; i < vertexCount; ++i)
    {
        vertices[i].u += du;
        vertices[i].v += dv;
    }
}

void ZC_MESH::SetPosition(float x, float y, float z)
{
    if (transform != nullptr)
    {
        transform->SetPosition(x, y, z);
    }
}

void ZC_MESH::SetAngle(float angle)
{
    if (transform != nullptr)
    {
        transform->SetAngle(angle);
    }
}

void ZC_MESH::Render() const
{
    ZCRenderer* renderer = ZCRenderer::Get();
    if (renderer != nullptr && vertices != nullptr && vertexCount > 0)
    {
        renderer->AddPrimitive(vertices, texture, &state, vertexCount, indices, indexCount);
    }
}

void ZC_MESH::Draw() const
{
    ZCRenderer* renderer = ZCRenderer::Get();
    if (renderer != nullptr && transform != nullptr)
    {
        renderer->SetTransform(*transform);
    }
    Render();
}

void ZC_MESH::DrawWorld() const
{
    ZCRenderer* renderer = ZCRenderer::Get();
    if (renderer != nullptr && transform != nullptr)
    {
        renderer->SetTransform(transform->GetWorld());
    }
    Render();
}

// Borrows the transform for one draw and puts position, rotation and scale back afterwards. A
// scaleY of 0 means the same as scaleX, so (2, 0) draws at (2, 2).
void ZC_MESH::DrawAt(float x, float y, float angle, float scaleX, float scaleY)
{
    if (transform == nullptr)
    {
        Render();
        return;
    }
    const ZS_VECTOR3f position = transform->position;
    const ZS_VECTOR3f rotation = transform->rotation;
    const ZS_VECTOR3f scale = transform->scale;
    transform->SetPosition(x, y, 0.0f);
    transform->SetRotation(0.0f, 0.0f, angle);
    transform->SetScale(scaleX, scaleY == 0.0f ? scaleX : scaleY, 1.0f);
    Draw();
    transform->position = position;
    transform->rotation = rotation;
    transform->scale = scale;
}

bool ZC_MESH::HitTest(float x, float y) const
{
    if (vertices == nullptr || vertexCount < 3)
    {
        return false;
    }
    const float w = vertices[1].x - vertices[0].x;
    const float h = vertices[2].y - vertices[0].y;
    float px = 0.0f;
    float py = 0.0f;
    if (transform != nullptr)
    {
        const ZS_TRANSFORM world = transform->GetWorld();
        px = world.position.x;
        py = world.position.y;
    }
    // The world position counts as the middle of an upright box; rotation and scale are not
    // applied. A 64 wide mesh at x = 100 is hit from 68 to 132, edges included.
    return std::fabs(x - px) <= std::fabs(w) / 2.0f && std::fabs(y - py) <= std::fabs(h) / 2.0f;
}

} // namespace ZOR

namespace ZOR
{

bool ZC_MESH::HitTestCursor() const
{
    if (gInput == nullptr)
    {
        return false;
    }
    const ZS_VECTOR2i cursor = gInput->GetCursor();
    return HitTest(static_cast<float>(cursor.x), static_cast<float>(cursor.y));
}

} // namespace ZOR
