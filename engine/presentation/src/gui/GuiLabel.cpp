#include "presentation/GuiLabel.h"

#include "core/ResourceRepository.h"
#include "core/Color.h"
#include "core/Text.h"
#include "core/TextUtf8.h"
#include "presentation/GuiBuilder.h"
#include "presentation/Presentation.h"
#include "presentation/RenderMath.h"
#include "presentation/Renderer.h"

#include <algorithm>
#include <map>
#include <vector>

namespace ZOR
{
namespace
{

ZS_TEXTURE* DefaultTexture()
{
    const ZCRenderer* renderer = ZCRenderer::Get();
    return renderer != nullptr ? renderer->GetDefaultTexture() : nullptr;
}

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kMidHotSpot = 4;

} // namespace

// The label's bitmap font: glyphs and kerning read from a BMFont
// description, laid out by the hot spot and drawn as one submission.
class ZC_GUI_WLABEL::Font
{
public:
    struct Glyph
    {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::int32_t xoffset = 0;
        std::int32_t yoffset = 0;
        std::uint32_t xadvance = 0;
        float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
        std::map<std::uint32_t, std::int32_t> kerning; // previous character -> amount
    };

    bool Load(const pugi::xml_document& document, ZS_TEXTURE* page)
    {
        if (page == nullptr)
            return false;
        const pugi::xml_node root = document.document_element();
        const pugi::xml_node common = root.child("common");
        lineHeight = common.attribute("lineHeight").as_uint();
        const float scaleW = static_cast<float>(std::max(1u, common.attribute("scaleW").as_uint()));
        const float scaleH = static_cast<float>(std::max(1u, common.attribute("scaleH").as_uint()));
        glyphs.clear();
        for (const pugi::xml_node& c : root.child("chars").children("char"))
        {
            Glyph g;
            const float x = static_cast<float>(c.attribute("x").as_uint());
            const float y = static_cast<float>(c.attribute("y").as_uint());
            g.width = c.attribute("width").as_uint();
            g.height = c.attribute("height").as_uint();
            g.xoffset = c.attribute("xoffset").as_int();
            g.yoffset = c.attribute("yoffset").as_int();
            g.xadvance = c.attribute("xadvance").as_uint();
            g.left = x / scaleW;
            g.top = y / scaleH;
            g.right = (x + static_cast<float>(g.width)) / scaleW;
            g.bottom = (y + static_cast<float>(g.height)) / scaleH;
            glyphs[c.attribute("id").as_uint()] = std::move(g);
        }
        for (const pugi::xml_node& k : root.child("kernings").children("kerning"))
        {
            const auto second = glyphs.find(k.attribute("second").as_uint());
            if (second != glyphs.end())
                second->second.kerning[k.attribute("first").as_uint()] = k.attribute("amount").as_int();
        }
        texture = page;
        loaded = true;
        return true;
    }

    void Reserve(std::size_t characters)
    {
        vertices.reserve((characters + 1) * 4);
        indices.reserve((characters + 1) * 6);
    }

    float MeasureLine(const std::wstring& text, std::size_t from) const
    {
        float w = 0.0f;
        for (std::size_t i = from; i < text.size() && text[i] != L'\n'; ++i)
        {
            const auto g = glyphs.find(static_cast<std::uint32_t>(text[i]));
            if (g != glyphs.end())
                w += static_cast<float>(g->second.xadvance);
        }
        return w;
    }

    float AlignX(const std::wstring& text, std::size_t from) const
    {
        const float w = MeasureLine(text, from);
        if (hotSpot == 1 || hotSpot == 4 || hotSpot == 7)
            return -w / 2.0f;
        if (hotSpot == 2 || hotSpot == 5 || hotSpot == 8)
            return -w;
        return 0.0f;
    }

    // The text is drawn as it stands: no character of it is a format.
    void Draw(const std::wstring& text, const ZS_TRANSFORM& frame)
    {
        ZCRenderer* renderer = ZCRenderer::Get();
        if (!loaded || text.empty() || renderer == nullptr)
            return;
        const float lines = 1.0f + static_cast<float>(std::count(text.begin(), text.end(), L'\n'));
        const float h = static_cast<float>(lineHeight) * lines;
        float penY = 0.0f;
        if (hotSpot == 3 || hotSpot == 4 || hotSpot == 5)
            penY = -h / 2.0f;
        else if (hotSpot >= 6)
            penY = -h;
        float penX = AlignX(text, 0);
        std::uint32_t previous = 0;
        vertices.clear();
        indices.clear();
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] == L'\n')
            {
                penY += static_cast<float>(lineHeight);
                penX = AlignX(text, i + 1);
                continue;
            }
            const auto code = static_cast<std::uint32_t>(text[i]);
            const auto found = glyphs.find(code);
            if (found == glyphs.end())
                continue;
            const Glyph& g = found->second;
            const auto kern = g.kerning.find(previous);
            const float k = kern != g.kerning.end() ? static_cast<float>(kern->second) : 0.0f;
            const float left = penX + k + static_cast<float>(g.xoffset);
            const float top = penY + static_cast<float>(g.yoffset);
            const float right = left + static_cast<float>(g.width);
            const float bottom = top + static_cast<float>(g.height);
            if (vertices.size() + 4 > 0xFFFF)
                break;
            const auto base = static_cast<std::uint16_t>(vertices.size());
            vertices.push_back(Corner(left, top, g.left, g.top));
            vertices.push_back(Corner(right, top, g.right, g.top));
            vertices.push_back(Corner(right, bottom, g.right, g.bottom));
            vertices.push_back(Corner(left, bottom, g.left, g.bottom));
            for (const int j : {0, 1, 2, 0, 2, 3})
                indices.push_back(static_cast<std::uint16_t>(base + j));
            previous = code;
            penX += static_cast<float>(g.xadvance);
        }
        if (vertices.empty())
            return;
        const ZS_TRANSFORM world = frame.GetWorld();
        const float origin[3] = {world.origin.x, world.origin.y, world.origin.z};
        const float scale[3] = {world.scale.x, world.scale.y, world.scale.z};
        const float rotation[3] = {world.rotation.x, world.rotation.y, world.rotation.z};
        const float position[3] = {world.position.x, world.position.y, world.position.z};
        renderer->SetModelMatrix(math::ModelMatrix(origin, scale, rotation, position));
        renderer->AddPrimitive(vertices.data(), texture, &state, static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
    }

    ZS_VERTEX Corner(float x, float y, float u, float v) const
    {
        ZS_VERTEX vertex;
        vertex.x = x;
        vertex.y = y;
        vertex.colour = colour;
        vertex.u = u;
        vertex.v = v;
        return vertex;
    }

    std::map<std::uint32_t, Glyph> glyphs;
    std::vector<ZS_VERTEX> vertices;
    std::vector<std::uint16_t> indices;
    ZS_TEXTURE* texture = nullptr;
    std::uint32_t lineHeight = 0;
    std::uint32_t colour = kWhite;
    std::uint32_t state = RenderState::kSprite;
    int hotSpot = kMidHotSpot;
    bool loaded = false;
};

ZC_GUI_WLABEL::ZC_GUI_WLABEL(std::int32_t id, std::string fontName, std::string fontTextureName, std::wstring text)
    : ZC_GUI_OBJECT(id), m_font(std::make_unique<Font>()), m_fontName(std::move(fontName)),
      m_fontTextureName(std::move(fontTextureName))
{
    SetType(kGuiTypeLabel);
    m_font->texture = DefaultTexture();
    SetText(std::move(text));
}

ZC_GUI_WLABEL::~ZC_GUI_WLABEL() = default;

void ZC_GUI_WLABEL::SetText(std::wstring text)
{
    m_text = std::move(text);
    m_font->Reserve(m_text.size());
}

void ZC_GUI_WLABEL::SetTextNarrow(const std::string& utf8)
{
    m_text = Utf8ToWide(utf8);
    m_font->Reserve(std::max(utf8.size(), m_text.size()));
}

void ZC_GUI_WLABEL::SetColor(std::uint32_t argb) { m_font->colour = argb; }

std::uint32_t ZC_GUI_WLABEL::GetColor() const { return m_font->colour; }

void ZC_GUI_WLABEL::SetHotSpot(int anchor)
{
    if (anchor >= 0 && anchor <= 8)
        m_font->hotSpot = anchor;
}

void ZC_GUI_WLABEL::SetAlpha(float alpha)
{
    std::uint32_t a = 0;
    if (alpha >= 1.0f)
        a = 255;
    else if (alpha > 0.0f)
        a = static_cast<std::uint32_t>(alpha * 255.0f + 0.5f);
    m_font->colour = (m_font->colour & 0x00FFFFFFu) | (a << 24);
}

void ZC_GUI_WLABEL::Draw()
{
    if (IsVisible())
        m_font->Draw(m_text, GetTransform());
}

void ZC_GUI_WLABEL::LoadResources()
{
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository == nullptr)
        return;
    ZS_TEXTURE* const fallback = DefaultTexture();
    if (m_loaded)
    {
        if (m_font->texture == fallback || m_font->texture == nullptr)
        {
            if (ZS_TEXTURE* page = repository->AcquireTexture(m_fontTextureName))
                m_font->texture = page;
        }
        return;
    }
    ZS_TEXTURE* page = repository->AcquireTexture(m_fontTextureName);
    pugi::xml_document* document = repository->AcquireXml(m_fontName);
    if (document == nullptr)
    {
        // Without its description the label stays unloaded; the page goes
        // back so no reference is left behind.
        if (page != nullptr && page != fallback)
            repository->ReleaseTexture(page);
        return;
    }
    if (page == nullptr)
        page = fallback;
    if (m_font->Load(*document, page))
    {
        m_loaded = true;
        m_font->Reserve(m_text.size());
        if (m_lineHeight != 0)
            m_font->lineHeight = m_lineHeight;
    }
    repository->ReleaseObject(document);
}

void ZC_GUI_WLABEL::ReleaseResources()
{
    ZS_TEXTURE* const fallback = DefaultTexture();
    if (m_font->texture == nullptr || m_font->texture == fallback)
        return;
    if (ZCResourceRepository* repository = GetPresentationRepository())
        repository->ReleaseTexture(m_font->texture);
    m_font->texture = fallback;
}

std::unique_ptr<ZC_GUI_OBJECT> BuildWLabel(const pugi::xml_node& element)
{
    const pugi::xml_attribute id = element.attribute("ID");
    const pugi::xml_attribute font = element.attribute("FONT");
    const pugi::xml_attribute fontTexture = element.attribute("FONT_TEXTURE");
    if (!id || !font || !fontTexture)
        return nullptr;
    auto label = std::make_unique<ZC_GUI_WLABEL>(GuiInt(id.value()), font.value(), fontTexture.value());
    label->SetTextNarrow(element.attribute("TEXT").value());
    if (const pugi::xml_attribute lineHeight = element.attribute("LINE_HEIGHT"))
        label->SetLineHeight(static_cast<std::uint32_t>(ParseUInt(lineHeight.value())));
    if (const pugi::xml_attribute hotSpot = element.attribute("HOT_SPOT"))
        label->SetHotSpot(GuiInt(hotSpot.value()));
    if (const pugi::xml_attribute colour = element.attribute("FONT_COLOR"))
        label->SetColor(ZS_COLOR::FromHex(colour.value()).ToARGB());
    ApplyCommonKeys(*label, element);
    return label;
}

} // namespace ZOR
