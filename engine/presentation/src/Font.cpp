#include "presentation/Font.h"

#include "core/Text.h"
#include "core/TextFormat.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdarg>
#include <mutex>
#include <utility>

namespace ZOR
{

namespace
{

// BMFont numbers are attributes; a missing one reads as 0. Parsed without
// the locale.
std::uint32_t UnsignedAttribute(const pugi::xml_node& node, const char* name)
{
    return ParseUInt(node.attribute(name).value());
}

std::int32_t SignedAttribute(const pugi::xml_node& node, const char* name)
{
    return ParseInt(node.attribute(name).value());
}

std::size_t CountLineBreaks(std::wstring_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), L'\n'));
}

// One glyph's code, size, offsets and page rectangle, read from its "char"
// element on a page of w x h pixels. The attributes are looked up in the
// order font tools write them, each search starting after the one before.
ZS_GLYPH ReadGlyph(const pugi::xml_node& c, float w, float h, std::uint32_t& id)
{
    pugi::xml_attribute hint = c.first_attribute();
    const auto number = [&c, &hint](const char* name) { return c.attribute(name, hint).value(); };
    id = ParseUInt(number("id"));
    const auto x = static_cast<float>(ParseUInt(number("x")));
    const auto y = static_cast<float>(ParseUInt(number("y")));
    ZS_GLYPH glyph;
    glyph.width = ParseUInt(number("width"));
    glyph.height = ParseUInt(number("height"));
    glyph.xoffset = ParseInt(number("xoffset"));
    glyph.yoffset = ParseInt(number("yoffset"));
    glyph.xadvance = ParseUInt(number("xadvance"));
    glyph.left = x / w;
    glyph.top = y / h;
    glyph.right = (x + static_cast<float>(glyph.width)) / w;
    glyph.bottom = (y + static_cast<float>(glyph.height)) / h;
    return glyph;
}

// Every glyph of the description under root, kerning included; a later
// entry for the same character or pair replaces the earlier one.
ZS_GLYPH_MAP ReadGlyphs(const pugi::xml_node& root, float w, float h)
{
    ZS_GLYPH_MAP glyphs;
    for (pugi::xml_node c : root.child("chars").children("char"))
    {
        std::uint32_t id = 0;
        ZS_GLYPH glyph = ReadGlyph(c, w, h, id);
        glyphs[id] = std::move(glyph);
    }
    for (pugi::xml_node k : root.child("kernings").children("kerning"))
    {
        auto second = glyphs.find(UnsignedAttribute(k, "second"));
        if (second != glyphs.end())
        {
            second->second.kerning[UnsignedAttribute(k, "first")] = SignedAttribute(k, "amount");
        }
    }
    return glyphs;
}

bool SamePlacement(const ZS_GLYPH& a, const ZS_GLYPH& b)
{
    return a.width == b.width && a.height == b.height && a.xoffset == b.xoffset && a.yoffset == b.yoffset &&
           a.xadvance == b.xadvance && a.left == b.left && a.top == b.top && a.right == b.right &&
           a.bottom == b.bottom;
}

// True when ReadGlyphs would give exactly these glyphs, found without making
// them. Only a description that lists its characters by rising code and its
// kerning pairs by rising (first, second), as font tools write them, is
// compared: each entry then stands for itself, none repeated to replace an
// earlier one. Any other answers false and is read in full.
bool Describes(const pugi::xml_node& root, float w, float h, const ZS_GLYPH_MAP& glyphs)
{
    std::size_t chars = 0;
    std::uint32_t previous = 0;
    for (pugi::xml_node c : root.child("chars").children("char"))
    {
        std::uint32_t id = 0;
        const ZS_GLYPH glyph = ReadGlyph(c, w, h, id);
        if (chars > 0 && id <= previous)
            return false;
        previous = id;
        ++chars;
        const auto found = glyphs.find(id);
        if (found == glyphs.end() || !SamePlacement(found->second, glyph))
            return false;
    }
    if (chars != glyphs.size())
        return false;

    std::size_t pairs = 0;
    std::pair<std::uint32_t, std::uint32_t> last{0, 0};
    bool firstPair = true;
    for (pugi::xml_node k : root.child("kernings").children("kerning"))
    {
        const std::pair<std::uint32_t, std::uint32_t> pair{UnsignedAttribute(k, "first"),
                                                           UnsignedAttribute(k, "second")};
        if (!firstPair && pair <= last)
            return false;
        last = pair;
        firstPair = false;
        const auto second = glyphs.find(pair.second);
        if (second == glyphs.end())
            continue; // a kerning for a missing glyph is ignored
        const auto amount = second->second.kerning.find(pair.first);
        if (amount == second->second.kerning.end() || amount->second != SignedAttribute(k, "amount"))
            return false;
        ++pairs;
    }
    std::size_t held = 0;
    for (const auto& entry : glyphs)
        held += entry.second.kerning.size();
    return pairs == held;
}

// The glyph maps in use, so that a font read from a description another live
// font was read from takes that font's map instead of keeping a second one.
// Fonts load on the loading thread and the main thread alike.
class SharedGlyphMaps
{
public:
    // The live map the description gives, or null.
    std::shared_ptr<const ZS_GLYPH_MAP> Find(const pugi::xml_node& root, float w, float h)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        DropExpired();
        for (const auto& map : m_maps)
        {
            if (auto shared = map.lock(); shared != nullptr && Describes(root, w, h, *shared))
                return shared;
        }
        return nullptr;
    }

    // A live map equal to glyphs, or glyphs made one.
    std::shared_ptr<const ZS_GLYPH_MAP> Share(ZS_GLYPH_MAP&& glyphs)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        DropExpired();
        for (const auto& map : m_maps)
        {
            if (auto shared = map.lock(); shared != nullptr && *shared == glyphs)
                return shared;
        }
        auto made = std::make_shared<const ZS_GLYPH_MAP>(std::move(glyphs));
        m_maps.push_back(made);
        return made;
    }

private:
    void DropExpired()
    {
        std::erase_if(m_maps, [](const std::weak_ptr<const ZS_GLYPH_MAP>& map) { return map.expired(); });
    }

    std::mutex m_mutex;
    std::vector<std::weak_ptr<const ZS_GLYPH_MAP>> m_maps;
};

SharedGlyphMaps& GlyphMaps()
{
    static SharedGlyphMaps maps;
    return maps;
}

} // namespace

ZCFont::ZCFont() = default;

ZCFont::~ZCFont() = default;

void ZCFont::Unload()
{
    if (!m_loaded)
    {
        return;
    }
    m_glyphs.reset();
    m_color = 0xFFFFFFFFu;
    m_hotSpot = HS_MID;
    m_loaded = false;
}

bool ZCFont::Load(const pugi::xml_document* document, ZS_TEXTURE* texture, int capacity)
{
    if (document == nullptr || texture == nullptr || capacity <= 0)
    {
        return false;
    }
    const pugi::xml_node root = document->document_element();
    const pugi::xml_node common = root.child("common");
    const std::uint32_t scaleW = UnsignedAttribute(common, "scaleW");
    const std::uint32_t scaleH = UnsignedAttribute(common, "scaleH");
    if (scaleW == 0 || scaleH == 0)
    {
        return false; // glyph rectangles would divide by zero
    }

    Unload();
    m_texture = texture;
    m_name = root.child("info").attribute("face").value();
    m_lineHeight = UnsignedAttribute(common, "lineHeight");
    m_base = UnsignedAttribute(common, "base");
    m_scaleW = scaleW;
    m_scaleH = scaleH;
    const float w = static_cast<float>(scaleW);
    const float h = static_cast<float>(scaleH);
    // Most fonts are read from a description some live font was read from:
    // its glyphs are then found without being made again.
    m_glyphs = GlyphMaps().Find(root, w, h);
    if (m_glyphs == nullptr)
    {
        m_glyphs = GlyphMaps().Share(ReadGlyphs(root, w, h));
    }

    m_capacity = std::min(capacity, kMaxCapacity);
    const auto quads = static_cast<std::size_t>(m_capacity) + 1;
    m_vertices.assign(quads * 4, ZS_VERTEX{});
    m_indices.resize(quads * 6);
    for (std::size_t k = 0; k < quads; ++k)
    {
        const auto base = static_cast<std::uint16_t>(4 * k);
        const std::uint16_t quad[6] = {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                                       base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)};
        std::copy(std::begin(quad), std::end(quad), m_indices.begin() + static_cast<std::ptrdiff_t>(k * 6));
    }
    m_text.assign(quads, L'\0');
    m_loaded = true;
    return true;
}

const ZS_GLYPH* ZCFont::FindGlyph(std::uint32_t code) const
{
    if (m_glyphs == nullptr)
        return nullptr;
    auto found = m_glyphs->find(code);
    return found != m_glyphs->end() ? &found->second : nullptr;
}

std::int32_t ZCFont::MeasureLine(std::wstring_view text) const
{
    if (!m_loaded)
    {
        return 0;
    }
    std::int64_t width = 0;
    for (wchar_t c : text)
    {
        if (c == L'\n')
        {
            break;
        }
        if (const ZS_GLYPH* glyph = FindGlyph(static_cast<std::uint32_t>(c)))
        {
            width += glyph->xadvance;
        }
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(width, INT32_MAX));
}

float ZCFont::AlignX(std::wstring_view line) const
{
    const float w = static_cast<float>(MeasureLine(line));
    switch (m_hotSpot)
    {
    case HS_MU:
    case HS_MID:
    case HS_MD:
        return -w / 2.0f;
    case HS_UR:
    case HS_MR:
    case HS_DR:
        return -w;
    default:
        return 0.0f;
    }
}

void ZCFont::DrawText(float x, float y, const wchar_t* format, ...)
{
    if (!m_loaded || format == nullptr)
    {
        return;
    }
    va_list args;
    va_start(args, format);
    const int count = FormatWideV(m_text.data(), m_text.size(), format, args);
    va_end(args);
    if (count <= 0 || count > m_capacity)
    {
        return; // empty, or too long for the buffers: nothing is drawn
    }
    // The text lives in m_text; DrawString reads it before writing vertices.
    DrawString(x, y, std::wstring_view(m_text.data(), static_cast<std::size_t>(count)));
}

void ZCFont::DrawString(float x, float y, std::wstring_view text)
{
    if (!m_loaded || text.empty() || text.size() > static_cast<std::size_t>(m_capacity))
    {
        return;
    }
    const float lineHeight = static_cast<float>(m_lineHeight);
    const float h = lineHeight * static_cast<float>(1 + CountLineBreaks(text));
    float penY = 0.0f;
    switch (m_hotSpot)
    {
    case HS_ML:
    case HS_MID:
    case HS_MR:
        penY = -h / 2.0f;
        break;
    case HS_DL:
    case HS_MD:
    case HS_DR:
        penY = -h;
        break;
    default:
        break;
    }
    float penX = AlignX(text);
    std::uint32_t previous = 0;
    std::size_t quads = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        if (c == L'\n')
        {
            penY += lineHeight;
            penX = AlignX(text.substr(i + 1));
            continue;
        }
        const auto code = static_cast<std::uint32_t>(c);
        const ZS_GLYPH* glyph = FindGlyph(code);
        if (glyph == nullptr)
        {
            continue;
        }
        std::int32_t kerning = 0;
        if (auto k = glyph->kerning.find(previous); k != glyph->kerning.end())
        {
            kerning = k->second;
        }
        const float left = penX + static_cast<float>(kerning) + static_cast<float>(glyph->xoffset);
        const float top = penY + static_cast<float>(glyph->yoffset);
        const float right = left + static_cast<float>(glyph->width);
        const float bottom = top + static_cast<float>(glyph->height);
        ZS_VERTEX* v = &m_vertices[quads * 4];
        const float xs[4] = {left, right, right, left};
        const float ys[4] = {top, top, bottom, bottom};
        const float us[4] = {glyph->left, glyph->right, glyph->right, glyph->left};
        const float vs[4] = {glyph->top, glyph->top, glyph->bottom, glyph->bottom};
        for (int corner = 0; corner < 4; ++corner)
        {
            v[corner].x = xs[corner];
            v[corner].y = ys[corner];
            v[corner].z = 0.0f;
            v[corner].u = us[corner];
            v[corner].v = vs[corner];
            v[corner].colour = m_color;
        }
        ++quads;
        previous = code;
        penX += static_cast<float>(glyph->xadvance);
    }
    if (quads == 0)
    {
        return;
    }
    ZCRenderer* renderer = ZCRenderer::Get();
    if (renderer == nullptr)
    {
        return;
    }
    m_transform.SetPosition(x, y, 0.0f);
    renderer->SetTransform(m_transform.GetWorld());
    renderer->AddPrimitive(m_vertices.data(), m_texture, &m_state, static_cast<int>(quads * 4), m_indices.data(),
                           static_cast<int>(quads * 6));
}

} // namespace ZOR
