#pragma once

#include "core/Color.h"
#include "presentation/Quad.h"
#include "presentation/Renderer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi
{
class xml_document;
class xml_node;
} // namespace pugi

namespace ZOR
{

// One glyph of a ZCFont: its size and placement in pixels, its rectangle on
// the page in texture coordinates, and the kerning against the characters
// that may precede it (previous character code -> pixels).
struct ZS_GLYPH
{
    std::uint32_t width = 10;
    std::uint32_t height = 10;
    std::int32_t xoffset = 0;
    std::int32_t yoffset = 0;
    std::uint32_t xadvance = 0;
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
    std::map<std::uint32_t, std::int32_t> kerning;

    bool operator==(const ZS_GLYPH&) const = default;
};

// Character code -> glyph. Every font loaded from an equal description shares
// one map, which is never changed once made: a screen has many labels in a few
// fonts, and each would otherwise hold its own copy of the same glyphs.
using ZS_GLYPH_MAP = std::map<std::uint32_t, ZS_GLYPH>;

// A bitmap font read from a BMFont XML description with one page texture. It
// lays a text out in lines with kerning, aligns the block by its hot spot and
// submits all glyph quads as one primitive. Buffers are made once at load for
// the capacity (characters); drawing allocates nothing. The texture is not
// owned: its holder gives it back.
class ZCFont
{
public:
    // The most characters one text may have, from the 16-bit indices and the
    // renderer's batch.
    static constexpr int kMaxCapacity = ZCRenderer::kMaxVertices / 4 - 1;

    ZCFont();
    ~ZCFont();
    ZCFont(const ZCFont&) = delete;
    ZCFont& operator=(const ZCFont&) = delete;

    // False, leaving the font as it was, without a document or texture, or
    // when the description has no page size (scaleW or scaleH 0).
    bool Load(const pugi::xml_document* document, ZS_TEXTURE* texture, int capacity);
    void Unload();

    // Formats the text printf-style (wide) and draws it anchored at (x, y).
    // A text longer than the capacity is not drawn at all.
    void DrawText(float x, float y, const wchar_t* format, ...);
    // Draws a text as it is, never read as a format (texts from players and
    // the string table).
    void DrawString(float x, float y, std::wstring_view text);
    // Sum of the advances up to the first line break.
    std::int32_t MeasureLine(std::wstring_view text) const;
    std::uint32_t GetLineHeight() const { return m_lineHeight; }

    void SetColor(std::uint32_t argb) { m_color = argb; }
    void SetColorF(const ZS_COLORf& color) { m_color = color.ToARGB(); }
    std::uint32_t GetColor() const { return m_color; }
    void SetHotSpot(int anchor) { m_hotSpot = anchor; }
    int GetHotSpot() const { return m_hotSpot; }
    void SetTexture(ZS_TEXTURE* texture) { m_texture = texture; }
    ZS_TEXTURE* GetTexture() const { return m_texture; }
    void SetParentTransform(const ZS_TRANSFORM* parent) { m_transform.parent = parent; }
    // The placement texts are drawn with (angle, scale, parent); each draw
    // sets its position.
    ZS_TRANSFORM& GetTransform() { return m_transform; }

    const std::string& GetName() const { return m_name; }
    bool IsLoaded() const { return m_loaded; }
    int GetCapacity() const { return m_capacity; }
    const ZS_GLYPH* FindGlyph(std::uint32_t code) const;
    std::uint32_t GetBase() const { return m_base; }

private:
    float AlignX(std::wstring_view line) const;

    std::string m_name;
    std::uint32_t m_lineHeight = 0;
    std::uint32_t m_base = 0;
    std::uint32_t m_scaleW = 0;
    std::uint32_t m_scaleH = 0;
    ZS_TEXTURE* m_texture = nullptr;
    std::shared_ptr<const ZS_GLYPH_MAP> m_glyphs;
    bool m_loaded = false;
    std::uint32_t m_color = 0xFFFFFFFFu;
    int m_hotSpot = HS_MID;
    std::uint32_t m_state = RenderState::kSprite;
    ZS_TRANSFORM m_transform;
    int m_capacity = 0;
    std::vector<ZS_VERTEX> m_vertices;
    std::vector<std::uint16_t> m_indices;
    std::vector<wchar_t> m_text;
};

// One glyph of a ZCSimpleFont (pixels, and the rectangle on the page in
// texture coordinates).
struct ZS_SIMPLE_GLYPH
{
    std::int32_t id = 0;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t xoffset = 0;
    std::int32_t yoffset = 0;
    std::int32_t xadvance = 0;
};

// The small text renderer of the list and line boxes: no kerning, one quad
// drawn per glyph, "?" for characters without a glyph.
class ZCSimpleFont
{
public:
    // Loads at once from the BMFont root element; n is the longest text
    // (at least 600 characters).
    ZCSimpleFont(const pugi::xml_node& root, ZS_TEXTURE* texture, int n);

    void DrawText(float x, float y, const wchar_t* format, ...);
    // A text as it is, never read as a format.
    void DrawString(float x, float y, std::wstring_view text);
    std::int32_t MeasureLine(std::wstring_view text) const;
    std::int32_t GetAdvance(std::int32_t code) const;
    void SetAlpha(float alpha) { m_quad.SetAlpha(alpha); }
    void SetColor(std::uint32_t argb) { m_quad.SetColor(argb); }
    void SetHotSpot(int anchor) { m_hotSpot = anchor; }
    void SetLetterSpacing(std::int32_t spacing) { m_letterSpacing = spacing; }
    void SetLineSpacing(std::int32_t spacing) { m_lineSpacing = spacing; }

    bool IsLoaded() const { return !m_glyphs.empty(); }
    std::int32_t GetLineHeight() const { return m_lineHeight; }
    ZCQuad& GetQuad() { return m_quad; }

private:
    bool Load(const pugi::xml_node& root, ZS_TEXTURE* texture);
    const ZS_SIMPLE_GLYPH* GlyphOrQuestionMark(std::int32_t code) const;
    std::int32_t AlignX(std::wstring_view line) const;

    ZCQuad m_quad;
    int m_glyphCount = 0;
    std::int32_t m_letterSpacing = 0;
    std::int32_t m_lineSpacing = 0;
    std::int32_t m_lineHeight = 0;
    std::int32_t m_reserved = 0;
    std::map<std::int32_t, ZS_SIMPLE_GLYPH> m_glyphs;
    std::vector<wchar_t> m_text;
    float m_textureWidth = 0.0f;
    float m_textureHeight = 0.0f;
    int m_hotSpot = 0;
    int m_bufferSize = 0;
};

} // namespace ZOR
