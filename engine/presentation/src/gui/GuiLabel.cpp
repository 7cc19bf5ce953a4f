/*
 * Draws one text in a bitmap font at the widget's position. The first successful LoadResources
 * takes the font page and reads the font description; later ones only bind the page again after a
 * release. ReleaseResources gives the page back but keeps the loaded font, so text can still be
 * set in between. SetText reloads the font when the text outgrows its capacity.
 */
#include "presentation/GuiLabel.h"

#include "core/Color.h"
#include "core/ResourceRepository.h"
#include "core/Text.h"
#include "core/TextUtf8.h"
#include "presentation/GuiBuilder.h"
#include "presentation/Presentation.h"
#include "presentation/Renderer.h"

#include <algorithm>

namespace ZOR
{
namespace
{

// Null when there is no renderer. Loading and releasing compare the font's page with this texture
// to tell whether the label holds a page of its own.
ZS_TEXTURE* DefaultTexture()
{
    const ZCRenderer* renderer = ZCRenderer::Get();
    return renderer != nullptr ? renderer->GetDefaultTexture() : nullptr;
}

} // namespace

ZC_GUI_WLABEL::ZC_GUI_WLABEL(std::int32_t id, std::string fontName, std::string fontTextureName,
                             std::wstring text)
    : ZC_GUI_OBJECT(id), m_text(std::move(text)), m_fontName(std::move(fontName)),
      m_fontTextureName(std::move(fontTextureName))
{
    SetType(kGuiTypeLabel);
    m_font.SetParentTransform(&GetTransform());
    m_font.SetTexture(DefaultTexture());
}

ZC_GUI_WLABEL::~ZC_GUI_WLABEL() = default;

// Serves both the first load and a reload for more capacity. The description is held just for the
// length of the call and is released whether or not the font accepts it.
bool ZC_GUI_WLABEL::LoadFont(int capacity)
{
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository == nullptr)
        return false;
    pugi::xml_document* document = repository->AcquireXml(m_fontName);
    if (document == nullptr)
        return false;
    // Read before Load, which resets the font. Passing the bound page back in lets a reload keep
    // it without taking a second reference.
    ZS_TEXTURE* const page = m_font.GetTexture() != nullptr ? m_font.GetTexture() : DefaultTexture();
    const std::uint32_t colour = m_font.GetColor();
    const int hotSpot = m_font.GetHotSpot();
    bool loaded = false;
    if (m_lineHeight == 0)
    {
        loaded = m_font.Load(document, page, capacity);
    }
    else
    {
        // The override goes into a copy of the description, so the shared
        // document in the repository stays as the file says.
        pugi::xml_document copy;
        copy.reset(*document);
        pugi::xml_node common = copy.document_element().child("common");
        // Setting a value through an empty pugixml attribute does nothing, so a missing one is
        // created first.
        if (!common.attribute("lineHeight"))
            common.append_attribute("lineHeight");
        common.attribute("lineHeight").set_value(m_lineHeight);
        loaded = m_font.Load(&copy, page, capacity);
    }
    repository->ReleaseObject(document);
    // A load starts the font afresh: keep the label's colour and alignment.
    m_font.SetColor(colour);
    m_font.SetHotSpot(hotSpot);
    return loaded;
}

void ZC_GUI_WLABEL::SetText(std::wstring text)
{
    m_text = std::move(text);
    // Before loading, the text is just stored and LoadResources sizes the font for it. Afterwards
    // capacity at least doubles, so steady growth causes few reloads: with capacity 10, a text of
    // 12 asks for max(12, 20) = 20. Since the need is capped too, a font already at the maximum is
    // not reloaded.
    const int needed = static_cast<int>(std::min<std::size_t>(m_text.size(), ZCFont::kMaxCapacity));
    if (m_loaded && needed > m_font.GetCapacity())
        LoadFont(
            std::min(std::max(needed, 2 * m_font.GetCapacity()), static_cast<int>(ZCFont::kMaxCapacity)));
}

void ZC_GUI_WLABEL::SetTextNarrow(const std::string& utf8)
{
    SetText(Utf8ToWide(utf8));
}

void ZC_GUI_WLABEL::SetColor(std::uint32_t argb)
{
    m_font.SetColor(argb);
}

void ZC_GUI_WLABEL::SetHotSpot(int anchor)
{
    // Anchors outside 0 to 8 are ignored and the old one stays.
    if (anchor >= 0 && anchor <= 8)
        m_font.SetHotSpot(anchor);
}

void ZC_GUI_WLABEL::SetAlpha(float alpha)
{
    // Rounds to the nearest step and replaces the alpha byte alone: 0.5 gives 127.5 + 0.5 = 128,
    // or 0x80. Values outside 0 to 1 end at 0 or 255.
    std::uint32_t a = 0;
    if (alpha >= 1.0f)
        a = 255;
    else if (alpha > 0.0f)
        a = static_cast<std::uint32_t>(alpha * 255.0f + 0.5f);
    m_font.SetColor((m_font.GetColor() & 0x00FFFFFFu) | (a << 24));
}

void ZC_GUI_WLABEL::Draw()
{
    // The text is drawn as it stands: a percent sign in it is no format.
    if (IsVisible())
        m_font.DrawString(0.0f, 0.0f, m_text);
}

void ZC_GUI_WLABEL::LoadResources()
{
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository == nullptr)
        return;
    ZS_TEXTURE* const fallback = DefaultTexture();
    if (m_loaded)
    {
        // A page that is still bound is left alone, so loading twice in a row takes one reference.
        if (m_font.GetTexture() == fallback || m_font.GetTexture() == nullptr)
        {
            if (ZS_TEXTURE* page = repository->AcquireTexture(m_fontTextureName))
                m_font.SetTexture(page);
        }
        return;
    }
    ZS_TEXTURE* page = repository->AcquireTexture(m_fontTextureName);
    if (page != nullptr)
        m_font.SetTexture(page);
    // One more than the length, so that an empty text still asks for a capacity of 1.
    const int capacity = static_cast<int>(std::min<std::size_t>(m_text.size() + 1, ZCFont::kMaxCapacity));
    m_loaded = LoadFont(capacity);
    if (!m_loaded && page != nullptr && page != fallback)
    {
        // Without its description the label stays unloaded; the page goes
        // back so no reference is left behind.
        repository->ReleaseTexture(page);
        m_font.SetTexture(fallback);
    }
}

void ZC_GUI_WLABEL::ReleaseResources()
{
    ZS_TEXTURE* const fallback = DefaultTexture();
    // Nothing of its own is bound, so a second release in a row does nothing.
    if (m_font.GetTexture() == nullptr || m_font.GetTexture() == fallback)
        return;
    if (ZCResourceRepository* repository = GetPresentationRepository())
        repository->ReleaseTexture(m_font.GetTexture());
    m_font.SetTexture(fallback);
}

std::unique_ptr<ZC_GUI_OBJECT> BuildWLabel(const pugi::xml_node& element)
{
    const pugi::xml_attribute id = element.attribute("ID");
    const pugi::xml_attribute font = element.attribute("FONT");
    const pugi::xml_attribute fontTexture = element.attribute("FONT_TEXTURE");
    if (!id || !font || !fontTexture)
        return nullptr;
    // The font is loaded later, by LoadResources, so the setters below just prepare what that load
    // will use.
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
