/*
 * Draws formatted or plain wide text from a bitmap font whose glyphs are rectangles of one
 * texture. Load reads the metrics and rectangles from an XML tree into a map keyed by character
 * code, and the other methods look characters up there. DrawText formats into a buffer owned by
 * the font and hands the result to DrawString, which aligns each line by the hot spot through
 * AlignX and MeasureLine and draws glyph by glyph with one shared quad. While the map is empty,
 * both draw nothing.
 */
#include "presentation/Font.h"

#include "core/Text.h"
#include "core/TextFormat.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

namespace ZOR
{

namespace
{

// Lower bound of the text buffer, in characters, so a zero or negative n still leaves room: n = 0
// gives 600, n = 1000 gives 1000.
constexpr int kMinimumBuffer = 600;

std::int32_t Attribute(const pugi::xml_node& node, const char* name)
{
    return ParseInt(node.attribute(name).value());
}

} // namespace

ZCSimpleFont::ZCSimpleFont(const pugi::xml_node& root, ZS_TEXTURE* texture, int n)
    : m_bufferSize(std::max(n, kMinimumBuffer))
{
    m_text.assign(static_cast<std::size_t>(m_bufferSize), L'\0');
    // The result is dropped: a failed load leaves no glyphs, and the draw calls return early on
    // that.
    Load(root, texture);
}

bool ZCSimpleFont::Load(const pugi::xml_node& root, ZS_TEXTURE* texture)
{
    // A zero width or height has to be refused here because the glyph rectangles are divided by
    // them below.
    if (!root || texture == nullptr || texture->width == 0 || texture->height == 0)
    {
        return false;
    }
    m_lineHeight = Attribute(root.child("common"), "lineHeight");
    m_quad.SetTexture(texture, nullptr);
    m_textureWidth = static_cast<float>(texture->width);
    m_textureHeight = static_cast<float>(texture->height);
    m_reserved = 20;
    for (pugi::xml_node c = root.child("chars").first_child(); c; c = c.next_sibling())
    {
        // The glyph list ends at the first sibling with another name; char elements after it are
        // not read.
        if (std::strcmp(c.name(), "char") != 0)
        {
            break;
        }
        ZS_SIMPLE_GLYPH glyph;
        glyph.id = Attribute(c, "id");
        const auto x = static_cast<float>(Attribute(c, "x"));
        const auto y = static_cast<float>(Attribute(c, "y"));
        glyph.width = Attribute(c, "width");
        glyph.height = Attribute(c, "height");
        glyph.xoffset = Attribute(c, "xoffset");
        glyph.yoffset = Attribute(c, "yoffset");
        glyph.xadvance = Attribute(c, "xadvance");
        // Pixels become fractions of the texture: x = 64 and width = 32 on a 256 wide texture give
        // left 0.25 and right 0.375.
        glyph.left = x / m_textureWidth;
        glyph.top = y / m_textureHeight;
        glyph.right = (x + static_cast<float>(glyph.width)) / m_textureWidth;
        glyph.bottom = (y + static_cast<float>(glyph.height)) / m_textureHeight;
        m_glyphs[glyph.id] = glyph;
    }
    m_glyphCount = static_cast<int>(m_glyphs.size());
    m_hotSpot = 0;
    return !m_glyphs.empty();
}

std::int32_t ZCSimpleFont::GetAdvance(std::int32_t code) const
{
    auto found = m_glyphs.find(code);
    return found != m_glyphs.end() ? found->second.xadvance : 0;
}

const ZS_SIMPLE_GLYPH* ZCSimpleFont::GlyphOrQuestionMark(std::int32_t code) const
{
    auto found = m_glyphs.find(code);
    if (found == m_glyphs.end())
    {
        found = m_glyphs.find('?');
    }
    return found != m_glyphs.end() ? &found->second : nullptr;
}

std::int32_t ZCSimpleFont::MeasureLine(std::wstring_view text) const
{
    const float scale = m_quad.transform != nullptr ? m_quad.transform->scale.x : 1.0f;
    float total = 0.0f;
    for (wchar_t c : text)
    {
        // Measuring stops at the first line break, which lets callers pass the whole remaining
        // text.
        if (c == L'\n')
        {
            break;
        }
        auto found = m_glyphs.find(static_cast<std::int32_t>(c));
        if (found != m_glyphs.end() && found->second.xadvance > 0)
        {
            // The running total is cut to a whole number after each glyph: with scale 0.5, no
            // letter spacing and two advances of 9 it goes 4.5 to 4, then 8.5 to 8.
            total = std::trunc(static_cast<float>(m_letterSpacing + found->second.xadvance) * scale + total);
        }
    }
    return static_cast<std::int32_t>(total);
}

std::int32_t ZCSimpleFont::AlignX(std::wstring_view line) const
{
    const std::int32_t w = MeasureLine(line);
    switch (m_hotSpot)
    {
    case HS_MU:
    case HS_MID:
    case HS_MD:
        return -(w / 2);
    case HS_UR:
    case HS_MR:
    case HS_DR:
        return -w;
    default:
        return 0;
    }
}

void ZCSimpleFont::DrawText(float x, float y, const wchar_t* format, ...)
{
    if (format == nullptr || m_glyphs.empty())
    {
        return;
    }
    va_list args;
    va_start(args, format);
    // Each call overwrites the text of the one before, as the font has a single buffer.
    const int count = FormatWideV(m_text.data(), m_text.size(), format, args);
    va_end(args);
    if (count <= 0)
    {
        return; // empty, or does not fit the buffer
    }
    DrawString(x, y, std::wstring_view(m_text.data(), static_cast<std::size_t>(count)));
}

void ZCSimpleFont::DrawString(float x, float y, std::wstring_view text)
{
    if (m_glyphs.empty() || text.empty() || text.size() >= static_cast<std::size_t>(m_bufferSize))
    {
        return;
    }
    x = std::trunc(x);
    y = std::trunc(y);
    const auto lines = static_cast<std::int32_t>(1 + std::count(text.begin(), text.end(), L'\n'));
    const std::int32_t block = m_lineHeight * lines;
    std::int32_t ay = 0;
    switch (m_hotSpot)
    {
    case HS_MU:
        ay = block / 2;
        break;
    case HS_ML:
    case HS_MID:
    case HS_MR:
        // Moves the block up by half its height, cut toward zero: three lines of 15 make 45, so ay
        // is -22.
        ay = static_cast<std::int32_t>(std::trunc(-0.5f * static_cast<float>(block)));
        break;
    case HS_DL:
    case HS_MD:
    case HS_DR:
        ay = block / 2 - 1;
        break;
    default:
        break;
    }
    std::int32_t ax = AlignX(text);
    const float scaleX = m_quad.transform != nullptr ? m_quad.transform->scale.x : 1.0f;
    const float scaleY = m_quad.transform != nullptr ? m_quad.transform->scale.y : 1.0f;
    float pen = 0.0f;
    std::int32_t line = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        if (c == L'\n')
        {
            ++line;
            pen = 0.0f;
            // Each line is aligned by its own width. A break at the very end leaves an empty rest,
            // which is valid and measures 0.
            ax = AlignX(text.substr(i + 1));
            continue;
        }
        const float gx = std::trunc(x + pen + static_cast<float>(ax));
        const float gy = static_cast<float>((m_lineHeight + m_lineSpacing) * line + ay) + y;
        const ZS_SIMPLE_GLYPH* glyph = GlyphOrQuestionMark(static_cast<std::int32_t>(c));
        if (glyph == nullptr)
        {
            continue; // neither the glyph nor '?': nothing drawn, no advance
        }
        m_quad.DrawRegion(gx + static_cast<float>(glyph->xoffset), gy + static_cast<float>(glyph->yoffset) * scaleY,
                          glyph->left, glyph->top, glyph->right, glyph->bottom, static_cast<float>(glyph->width),
                          static_cast<float>(glyph->height));
        if (glyph->xadvance != 0)
        {
            pen += static_cast<float>(m_letterSpacing + glyph->xadvance) * scaleX;
        }
    }
}

} // namespace ZOR
