/*
 * Builds a textured rectangle on top of the mesh, with its four corners stored in the object
 * itself. Corners run clockwise from the top left, and the shared indices split them into two
 * triangles. SetRegion stores which part of the texture the quad may show, and SetTexelRect places
 * fractions from 0 to 1 inside that part, so the grid and fitting calls work on atlas regions too.
 * Size, texture rectangle and hot spot are set independently of each other.
 */
#include "presentation/Quad.h"

#include "TransformLink.h"

#include <cmath>

namespace ZOR
{

ZCQuad::ZCQuad()
{
    state = RenderState::kSprite;
    // The mesh points into this object's own array. Copies therefore run this constructor first,
    // and CopyFrom leaves the vertex and index pointers alone; copying them would tie the quad to
    // the other one's corners.
    SetVertices(m_corners.data(), 4);
    SetIndices(kQuadIndices, 6);
}

ZCQuad::ZCQuad(ZS_TEXTURE* record, ZS_TRANSFORM* shared) : ZCQuad() { SetTexture(record, shared); }

ZCQuad::ZCQuad(const ZCQuad& other) : ZCQuad() { CopyFrom(other); }

ZCQuad& ZCQuad::operator=(const ZCQuad& other)
{
    if (this != &other)
    {
        CopyFrom(other);
    }
    return *this;
}

ZCQuad::~ZCQuad() = default;

void ZCQuad::CopyFrom(const ZCQuad& other)
{
    m_corners = other.m_corners;
    texture = other.texture;
    state = other.state;
    m_left = other.m_left;
    m_top = other.m_top;
    m_right = other.m_right;
    m_bottom = other.m_bottom;
    m_rotated = other.m_rotated;
    transformlink::CopyFrom(m_ownedTransform, transform, other.m_ownedTransform, other.transform);
}

void ZCQuad::UseTransform(ZS_TRANSFORM* shared)
{
    transformlink::Observe(m_ownedTransform, transform, shared);
    // Unlike a sprite, a quad always has a transform: without a shared one it makes its own.
    if (transform == nullptr)
    {
        m_ownedTransform = std::make_unique<ZS_TRANSFORM>();
        transform = m_ownedTransform.get();
    }
}

int ZCQuad::SetRegion(const ZS_ATLAS_REGION* region, ZS_TRANSFORM* shared)
{
    // A refused region leaves the quad as it was.
    if (region == nullptr || region->texture == nullptr)
    {
        return -1;
    }
    texture = region->texture;
    m_rotated = region->rotated;
    UseTransform(shared);
    m_left = region->left;
    m_top = region->top;
    m_right = region->right;
    m_bottom = region->bottom;
    SetSize(region->width, region->height);
    // Must follow the four edges above, since SetTexelRect computes from them.
    SetTexelRect(0.0f, 0.0f, 1.0f, 1.0f);
    SetColor(0xFFFFFFFFu);
    return 1;
}

int ZCQuad::SetTexture(ZS_TEXTURE* record, ZS_TRANSFORM* shared)
{
    if (record == nullptr)
    {
        return -1;
    }
    ZS_ATLAS_REGION region;
    region.texture = record;
    region.width = static_cast<float>(record->width);
    region.height = static_cast<float>(record->height);
    return SetRegion(&region, shared);
}

void ZCQuad::SetTexelRect(float a, float b, float c, float d)
{
    const float w = m_right - m_left;
    const float h = m_bottom - m_top;
    ZS_VERTEX* v = m_corners.data();
    if (!m_rotated)
    {
        v[0].u = v[3].u = m_left + w * a;
        v[0].v = v[1].v = m_top + h * b;
        v[1].u = v[2].u = m_left + w * c;
        v[2].v = v[3].v = m_top + h * d;
    }
    else
    {
        // In a rotated region the image's top edge runs up the left side of the stored rectangle,
        // so horizontal fractions drive v, counted from the bottom. With a region from 0 to 0.5
        // both ways and a = 0, b = 0, c = 0.5, corner 0 gets (0, 0.5) and corner 1 gets (0, 0.25).
        v[0].u = v[1].u = m_left + w * b;
        v[1].v = v[2].v = m_top + h * (1.0f - c);
        v[2].u = v[3].u = m_left + w * d;
        v[0].v = v[3].v = m_top + h * (1.0f - a);
    }
}

void ZCQuad::FitTexelRect()
{
    if (texture == nullptr || texture->width == 0 || texture->height == 0)
    {
        return;
    }
    // On an unrotated region covering the whole texture this shows one texel per unit of size: a
    // width of 100.5 on a 256 wide texture gives 100 / 256.
    SetTexelRect(0.0f, 0.0f, std::floor(GetWidth()) / static_cast<float>(texture->width),
                 std::floor(GetHeight()) / static_cast<float>(texture->height));
}

void ZCQuad::SetGridFrame(int columns, int rows, int index, bool resize)
{
    columns = columns > 0 ? columns : 1;
    rows = rows > 0 ? rows : 1;
    // Cells count along each row first: in a 4 by 2 grid, index 6 is column 2, row 1, the
    // rectangle (0.5, 0.5) to (0.75, 1).
    const int column = index % columns;
    const int row = index / columns;
    const float fc = static_cast<float>(columns);
    const float fr = static_cast<float>(rows);
    SetTexelRect(static_cast<float>(column) / fc, static_cast<float>(row) / fr, static_cast<float>(column + 1) / fc,
                 static_cast<float>(row + 1) / fr);
    if (resize)
    {
        // Divides the current size, so every further call with resize shrinks the quad again.
        SetSize(GetWidth() / fc, GetHeight() / fr);
    }
}

void ZCQuad::SetSize(float width, float height)
{
    ZS_VERTEX* v = m_corners.data();
    v[1].x = v[2].x = v[0].x + width;
    v[2].y = v[3].y = v[0].y + height;
}

void ZCQuad::SetWidth(float width)
{
    m_corners[1].x = m_corners[2].x = m_corners[0].x + width;
}

// Takes the origin from the size of the moment, so it has to be called again after a resize.
// Anchor 4 on a 64 by 32 quad with corner 0 at zero gives (32, 16).
void ZCQuad::SetHotSpot(int anchor, float dx, float dy)
{
    if (anchor < 0 || anchor > 8 || transform == nullptr)
    {
        return;
    }
    const ZS_VERTEX* v = m_corners.data();
    const float w = v[1].x - v[0].x;
    const float h = v[3].y - v[0].y;
    const float xs[9] = {0, w / 2, w, 0, w / 2, v[1].x, 0, w / 2, v[1].x};
    const float ys[9] = {0, 0, 0, h / 2, h / 2, h / 2, h, v[3].y, v[3].y};
    transform->origin.x = xs[anchor] + dx;
    transform->origin.y = ys[anchor] + dy;
}

void ZCQuad::SetAlpha(float alpha)
{
    std::uint32_t a = 0;
    if (alpha >= 1.0f)
    {
        a = 255;
    }
    else if (alpha > 0.0f)
    {
        // Adding a half rounds to the nearest step: 0.5 becomes 128.
        a = static_cast<std::uint32_t>(alpha * 255.0f + 0.5f);
    }
    for (ZS_VERTEX& v : m_corners)
    {
        v.colour = (v.colour & 0x00FFFFFFu) | (a << 24);
    }
}

void ZCQuad::SetAdditive(bool additive)
{
    if (additive)
    {
        state |= RenderState::kAdditive;
    }
    else
    {
        state &= ~RenderState::kAdditive;
    }
}

void ZCQuad::DrawRegion(float x, float y, float a, float b, float c, float d, float w, float h)
{
    if (transform == nullptr)
    {
        return;
    }
    // Unlike DrawAt, nothing is put back: position, texture rectangle, size and the zeroed origin
    // stay for later draws.
    transform->SetPosition(x, y, transform->position.z);
    SetTexelRect(a, b, c, d);
    SetSize(w, h);
    transform->origin.x = 0.0f;
    transform->origin.y = 0.0f;
    DrawWorld();
}

} // namespace ZOR
