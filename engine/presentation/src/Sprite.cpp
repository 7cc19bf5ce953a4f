/*
 * Implements a textured rectangle with four corners, a size, an anchor point and a transform that
 * it owns or borrows. The texture name and the texture are separate: a name can be stored at once
 * while AcquireTexture fetches the picture later, and until then the renderer's default texture is
 * shown. A texture other than that default counts as a held reference, which ReleaseTexture gives
 * back through the repository. Both go through BindTexture, which creates the corners on first
 * use, takes a missing size from the texture and reapplies the anchor.
 */
#include "presentation/Sprite.h"

#include "TransformLink.h"

#include "core/Color.h"
#include "core/ResourceRepository.h"
#include "core/Text.h"
#include "core/Vector.h"
#include "presentation/Presentation.h"

#include <pugixml.hpp>

#include <cmath>

namespace ZOR
{

namespace
{

ZS_TEXTURE* DefaultTexture()
{
    ZCRenderer* renderer = ZCRenderer::Get();
    return renderer != nullptr ? renderer->GetDefaultTexture() : nullptr;
}

std::uint8_t AlphaByte(float alpha)
{
    if (alpha >= 1.0f)
    {
        return 255;
    }
    if (alpha <= 0.0f)
    {
        return 0;
    }
    return static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
}

} // namespace

G_SPRITE::G_SPRITE()
{
    state = RenderState::kSprite;
    m_ownedTransform = std::make_unique<ZS_TRANSFORM>();
    transform = m_ownedTransform.get();
    // Binding null builds the corners and shows the default texture. The transform is set up first
    // because the anchor is written into it.
    BindTexture(nullptr);
}

G_SPRITE::G_SPRITE(const std::string& textureName) : G_SPRITE() { m_textureName = textureName; }

G_SPRITE::G_SPRITE(const pugi::xml_node& element) : G_SPRITE() { G_SPRITE::Load(element); }

// The mesh base starts empty instead of being copied, so the copy does not point at the other
// sprite's corners; CopyFrom builds new ones.
G_SPRITE::G_SPRITE(const G_SPRITE& other) : ZC_MESH() { CopyFrom(other); }

G_SPRITE& G_SPRITE::operator=(const G_SPRITE& other)
{
    if (this == &other)
    {
        return *this;
    }
    // The old texture goes back before CopyFrom overwrites the pointer to it. The corners are
    // dropped too, so that BindTexture builds them anew from the copied size.
    ReleaseTexture();
    m_ownedTransform.reset();
    transform = nullptr;
    m_corners.reset();
    vertices = nullptr;
    vertexCount = 0;
    CopyFrom(other);
    return *this;
}

G_SPRITE::~G_SPRITE() { G_SPRITE::ReleaseTexture(); }

void G_SPRITE::CopyFrom(const G_SPRITE& other)
{
    state = other.state;
    m_textureName = other.m_textureName;
    m_width = other.m_width;
    m_height = other.m_height;
    m_hotSpot = other.m_hotSpot;
    transformlink::CopyFrom(m_ownedTransform, transform, other.m_ownedTransform, other.transform);
    texture = nullptr;
    BindTexture(nullptr);
    // The copy takes a reference of its own by name, so each sprite can release independently.
    if (other.HasRealTexture() && !m_textureName.empty())
    {
        AcquireTexture();
    }
}

bool G_SPRITE::HasRealTexture() const { return texture != nullptr && texture != DefaultTexture(); }

void G_SPRITE::PlaceCorners()
{
    ZS_VERTEX* v = vertices;
    v[1].x = v[0].x + m_width;
    v[2].x = v[0].x + m_width;
    v[2].y = v[0].y + m_height;
    v[3].y = v[0].y + m_height;
}

void G_SPRITE::BindTexture(ZS_TEXTURE* record)
{
    ZS_TEXTURE* fallback = DefaultTexture();
    if (record == nullptr)
    {
        record = fallback;
    }
    texture = record;
    if (m_corners == nullptr)
    {
        m_corners = std::make_unique<std::array<ZS_VERTEX, 4>>();
        // Corners run from upper left to upper right, lower right and lower left, the order the
        // other methods index by.
        const float xs[4] = {0, m_width, m_width, 0};
        const float ys[4] = {0, 0, m_height, m_height};
        const float us[4] = {0, 1, 1, 0};
        const float vs[4] = {0, 0, 1, 1};
        for (std::size_t i = 0; i < 4; ++i)
        {
            ZS_VERTEX& v = (*m_corners)[i];
            v = ZS_VERTEX{};
            v.x = xs[i];
            v.y = ys[i];
            v.colour = 0xFFFFFFFFu;
            v.u = us[i];
            v.v = vs[i];
        }
        SetVertices(m_corners->data(), 4);
        SetIndices(kQuadIndices, 6);
    }
    // A width or height of -1 means not set; the first real texture then supplies both. The
    // default texture is left out so that its size does not become the sprite's.
    if (record != nullptr && record != fallback && (m_width == -1.0f || m_height == -1.0f))
    {
        m_width = static_cast<float>(record->width);
        m_height = static_cast<float>(record->height);
        PlaceCorners();
    }
    ApplyHotSpot();
}

void G_SPRITE::AcquireTexture()
{
    if (HasRealTexture() || m_textureName.empty())
    {
        return;
    }
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository != nullptr)
    {
        BindTexture(repository->AcquireTexture(m_textureName));
    }
}

void G_SPRITE::ReleaseTexture()
{
    if (!HasRealTexture())
    {
        return;
    }
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository != nullptr)
    {
        repository->ReleaseTexture(texture);
    }
    BindTexture(nullptr);
}

void G_SPRITE::SetTextureName(const std::string& name)
{
    // While a texture is held the new one is fetched at once; otherwise only the name changes. The
    // release must come first, since AcquireTexture returns early while a real texture is bound.
    if (HasRealTexture())
    {
        ReleaseTexture();
        m_textureName = name;
        AcquireTexture();
        return;
    }
    m_textureName = name;
}

// Turns the anchor into the transform's origin, measured from the current corners: a 64 by 32
// sprite with HS_MID gets 32, 16 plus the offsets. A value outside 0 to 8 is stored but leaves the
// origin as it was.
void G_SPRITE::SetHotSpot(int anchor, float dx, float dy)
{
    m_hotSpot = anchor;
    if (anchor < 0 || anchor > 8 || transform == nullptr || vertices == nullptr)
    {
        return;
    }
    const ZS_VERTEX* v = vertices;
    const float w = v[1].x - v[0].x;
    const float h = v[3].y - v[0].y;
    float x = 0.0f;
    float y = 0.0f;
    switch (anchor)
    {
    case HS_UL: break;
    case HS_MU: x = w / 2.0f; break;
    case HS_UR: x = w; break;
    case HS_ML: y = h / 2.0f; break;
    case HS_MID: x = w / 2.0f; y = h / 2.0f; break;
    case HS_MR: x = v[1].x; y = h / 2.0f; break;
    case HS_DL: y = h; break;
    case HS_MD: x = w / 2.0f; y = v[3].y; break;
    case HS_DR: x = v[1].x; y = v[3].y; break;
    default: break;
    }
    transform->origin.x = x + dx;
    transform->origin.y = y + dy;
}

void G_SPRITE::SetSize(float width, float height)
{
    m_width = width;
    m_height = height;
    if (vertices != nullptr)
    {
        PlaceCorners();
    }
    ApplyHotSpot();
}

void G_SPRITE::SetWidth(float width)
{
    m_width = width;
    if (vertices != nullptr)
    {
        vertices[1].x = vertices[0].x + width;
        vertices[2].x = vertices[0].x + width;
    }
    ApplyHotSpot();
}

void G_SPRITE::SetAlpha(float alpha)
{
    const std::uint32_t a = std::uint32_t{AlphaByte(alpha)} << 24;
    for (int i = 0; i < vertexCount; ++i)
    {
        // The top byte is the alpha and the mask keeps the colour: an alpha of 0.5 turns
        // 0xFFFFFFFF into 0x80FFFFFF.
        vertices[i].colour = (vertices[i].colour & 0x00FFFFFFu) | a;
    }
}

void G_SPRITE::SetTexelRect(float left, float top, float right, float bottom)
{
    if (vertices == nullptr)
    {
        return;
    }
    vertices[0].u = left;
    vertices[0].v = top;
    vertices[1].u = right;
    vertices[1].v = top;
    vertices[2].u = right;
    vertices[2].v = bottom;
    vertices[3].u = left;
    vertices[3].v = bottom;
}

// Corners 0 and 2 are opposite, so they describe the whole rectangle. The caller supplies room for
// four floats, and the corners must exist.
void G_SPRITE::GetTexelRect(float* rect) const
{
    rect[0] = vertices[0].u;
    rect[1] = vertices[0].v;
    rect[2] = vertices[2].u;
    rect[3] = vertices[2].v;
}

void G_SPRITE::FitTexelRect()
{
    if (texture == nullptr || texture->width == 0 || texture->height == 0 || vertices == nullptr)
    {
        return;
    }
    // Fractions of a unit are dropped before the division: a width of 100.7 counts as 100, which
    // on a 256 wide texture gives a right edge of 0.390625.
    const float w = std::floor(vertices[1].x - vertices[0].x);
    const float h = std::floor(vertices[3].y - vertices[0].y);
    SetTexelRect(0.0f, 0.0f, w / static_cast<float>(texture->width), h / static_cast<float>(texture->height));
}

void G_SPRITE::SetGridFrame(int columns, int rows, int index)
{
    // A grid of 0 from data counts as 1.
    columns = columns > 0 ? columns : 1;
    rows = rows > 0 ? rows : 1;
    // Frames count row by row from the upper left: with 4 columns and 2 rows, index 5 is column 1,
    // row 1, so the rectangle runs from 0.25, 0.5 to 0.5, 1.0.
    const int column = index % columns;
    const int row = index / columns;
    const float cw = 1.0f / static_cast<float>(columns);
    const float ch = 1.0f / static_cast<float>(rows);
    const float left = static_cast<float>(column) * cw;
    const float top = static_cast<float>(row) * ch;
    SetTexelRect(left, top, left + cw, top + ch);
}

void G_SPRITE::SetTransform(ZS_TRANSFORM* shared)
{
    transformlink::Observe(m_ownedTransform, transform, shared);
}

void G_SPRITE::Draw() { DrawWorld(); }

// Stores the texture name without fetching the picture; that is left to AcquireTexture. TRANSFORM
// is read after POS, so whatever it sets wins.
bool G_SPRITE::Load(const pugi::xml_node& element)
{
    if (!element)
    {
        return false;
    }
    if (pugi::xml_node file = element.child("FILE"))
    {
        m_textureName = file.text().as_string();
    }
    else
    {
        // Without FILE the attribute decides, and a missing attribute empties the name.
        m_textureName = element.attribute("TEXTURE").as_string();
    }
    if (pugi::xml_node hotSpot = element.child("HOT_SPOT"))
    {
        SetHotSpot(ParseHotSpot(hotSpot.text().as_string()), 0.0f, 0.0f);
    }
    if (pugi::xml_node pos = element.child("POS"))
    {
        ZS_VECTOR2f p;
        if (p.Parse(pos.text().as_string()) && transform != nullptr)
        {
            transform->SetPosition(p.x, p.y, 0.0f);
        }
    }
    if (pugi::xml_node whole = element.child("TRANSFORM"))
    {
        if (transform != nullptr)
        {
            transform->Parse(whole.text().as_string());
        }
    }
    if (pugi::xml_node size = element.child("SIZE"))
    {
        ZS_VECTOR2f s(m_width, m_height);
        if (s.Parse(size.text().as_string()))
        {
            SetSize(s.x, s.y);
        }
    }
    if (pugi::xml_node colour = element.child("COLOR"))
    {
        ZS_COLOR c;
        if (c.Parse(colour.text().as_string()))
        {
            SetColor(c.ToARGB());
        }
    }
    if (pugi::xml_node texel = element.child("TEXEL"))
    {
        auto pieces = Split(texel.text().as_string(), ' ', true);
        if (pieces != nullptr && pieces->size() >= 4)
        {
            SetTexelRect(ParseFloat((*pieces)[0]), ParseFloat((*pieces)[1]), ParseFloat((*pieces)[2]),
                         ParseFloat((*pieces)[3]));
        }
        else
        {
            // Fewer than four pieces collapse the rectangle to zero instead of keeping the old
            // one.
            SetTexelRect(0.0f, 0.0f, 0.0f, 0.0f);
        }
    }
    return true;
}

} // namespace ZOR
