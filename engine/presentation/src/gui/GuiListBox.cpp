/*
 * Shows a list of text rows on a panel and lets the user pick one by mouse or arrow key. The panel
 * is a child widget that this class loads, draws, fades and releases itself. It has to be loaded
 * before Build runs, because row height and hit area come from its size. Draw places rows
 * downwards from the panel's top edge, and OnMouseDown turns the same layout round to find the row
 * under the cursor. Focus follows the cursor, so clicks and keys count only after a move over the
 * list.
 */
#include "presentation/GuiListBox.h"

#include "core/Color.h"
#include "core/Input.h"
#include "core/ResourceRepository.h"
#include "core/Text.h"
#include "core/TextUtf8.h"
#include "presentation/Font.h"
#include "presentation/GuiBuilder.h"
#include "presentation/GuiPanel.h"
#include "presentation/Presentation.h"
#include "presentation/Quad.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZOR
{
namespace
{

constexpr int kLeftButton = 1;

// A count from layout data held to what an int32 row count can be.
std::int32_t ToCount(unsigned value)
{
    return static_cast<std::int32_t>(std::min<unsigned>(value, std::numeric_limits<std::int32_t>::max()));
}

std::unique_ptr<ZCQuad> MakeQuad(ZS_TEXTURE* texture, const ZS_TRANSFORM& parent)
{
    auto quad = std::make_unique<ZCQuad>(texture, nullptr);
    // The quad's position is thus relative to the list, and Draw has only to set the row's height
    // on it.
    quad->transform->parent = &parent;
    quad->SetHotSpot(HS_MID);
    return quad;
}

// The colour with its alpha scaled by the widget's: the draw sets the font's
// colour row by row, which would otherwise undo a fade of the list.
std::uint32_t Faded(std::uint32_t argb, float alpha)
{
    const float clamped = std::clamp(alpha, 0.0f, 1.0f);
    // Half a step is added before cutting, so the result is rounded: alpha byte 128 at a widget
    // alpha of 0.5 gives 64.5, cut to 64.
    const auto a = static_cast<std::uint32_t>(static_cast<float>(argb >> 24) * clamped + 0.5f);
    return (argb & 0x00FFFFFFu) | (std::min<std::uint32_t>(a, 255u) << 24);
}

} // namespace

ZC_GUI_LISTBOX::ZC_GUI_LISTBOX(std::int32_t id, std::string listTextureName, std::string panelTextureName,
                               std::string sliderTextureName, std::string fontTextureName, std::string fontName,
                               float sliderButtonDistance)
    : ZC_GUI_TEXTURED(id), m_listTextureName(std::move(listTextureName)),
      m_fontTextureName(std::move(fontTextureName)), m_sliderTextureName(std::move(sliderTextureName)),
      m_panelTextureName(std::move(panelTextureName)), m_fontName(std::move(fontName)),
      m_panel(std::make_unique<ZC_GUI_PANEL>(1, m_panelTextureName)),
      m_sliderButtonDistance(sliderButtonDistance)
{
    SetType(kGuiTypeListbox);
    m_panel->SetMovable(false);
    m_panel->GetTransform().parent = &GetTransform();
}

ZC_GUI_LISTBOX::~ZC_GUI_LISTBOX()
{
    // The textures the quads and the font still hold go back to the
    // repository; the panel gives back its own.
    ReleaseResources();
}

float ZC_GUI_LISTBOX::PanelWidth() const
{
    return m_panel->GetPanelWidth();
}

float ZC_GUI_LISTBOX::PanelHeight() const
{
    return m_panel->GetPanelHeight();
}

void ZC_GUI_LISTBOX::AddItem(const std::wstring& text)
{
    // A full list drops the new row without a sign to the caller.
    if (m_rows.size() < m_maxRows)
        m_rows.push_back(text);
}

void ZC_GUI_LISTBOX::AddItemNarrow(const std::string& utf8)
{
    AddItem(Utf8ToWide(utf8));
}

void ZC_GUI_LISTBOX::Clear()
{
    m_rows.clear();
    // -1 stands for no selection.
    m_selected = -1;
}

std::wstring ZC_GUI_LISTBOX::GetItem(std::int32_t index) const
{
    // An index outside the list gives an empty string, which looks the same as an empty row.
    if (index < 0 || static_cast<std::size_t>(index) >= m_rows.size())
        return {};
    return m_rows[static_cast<std::size_t>(index)];
}

const std::wstring* ZC_GUI_LISTBOX::GetSelectedText() const
{
    if (m_selected < 0 || static_cast<std::size_t>(m_selected) >= m_rows.size())
        return nullptr;
    // Points into m_rows, so the pointer must not be kept across AddItem or Clear.
    return &m_rows[static_cast<std::size_t>(m_selected)];
}

void ZC_GUI_LISTBOX::SelectItem(const std::wstring& text)
{
    // Searches from the end, so among equal rows the last one wins: in A, B, A the text A selects
    // row 2. Comparing before counting down keeps the unsigned index from wrapping, also for an
    // empty list. Without a match the old selection stays.
    for (std::size_t i = m_rows.size(); i-- > 0;)
    {
        if (m_rows[i] == text)
        {
            m_selected = static_cast<std::int32_t>(i);
            return;
        }
    }
}

// The panel's height is split evenly and the rest is cut off: 205 points over 10 rows give 20
// each. While the panel has no quad the height is 0, and Build works it out later from the stored
// count.
void ZC_GUI_LISTBOX::SetVisibleCount(std::int32_t count)
{
    m_shownRows = count;
    // No shown rows have no row height (rather than a division by 0).
    if (m_panel->GetQuad() == nullptr || count <= 0)
        m_rowHeight = 0;
    else
        m_rowHeight = static_cast<std::int32_t>(std::trunc(PanelHeight() / static_cast<float>(count)));
}

// Stores the name and the count; the quad itself is made in Build. A count of 0 stands for all
// rows.
void ZC_GUI_LISTBOX::SetRowTexture(const std::string& name, std::int32_t count)
{
    m_rowTextureName = name;
    m_shownRows = count == 0 ? kAllRows : count;
}

void ZC_GUI_LISTBOX::SetFontColor(std::uint32_t argb)
{
    m_textColor = argb;
    // The selected row takes this colour too, so a different selected colour must be set after
    // this call.
    m_selectedColor = argb;
    if (m_font != nullptr)
        m_font->SetColor(argb);
}

void ZC_GUI_LISTBOX::SetSize(std::int32_t width, std::int32_t height)
{
    // Does nothing before loading, when there are no quads or hit area to resize.
    if (!IsLoaded())
        return;
    if (m_hitArea != nullptr)
    {
        m_hitArea->SetWidth(static_cast<float>(width));
        m_hitArea->SetHeight(static_cast<float>(height));
    }
    // Replaces the earlier row height, even one taken from a row texture.
    m_rowHeight = m_shownRows > 0 ? height / m_shownRows : 0;
    m_panel->SetSize(width, height);
    if (m_font != nullptr)
    {
        const auto lineHeight = static_cast<float>(m_font->GetLineHeight());
        for (ZCQuad* quad : {m_selectionQuad.get(), m_rowQuad.get()})
        {
            if (quad == nullptr)
                continue;
            // Both bars become as tall as a line of text, which may differ from the row height.
            // The hot spot is set again for the new size to keep them centred.
            quad->SetSize(static_cast<float>(width), lineHeight);
            quad->SetHotSpot(HS_MID);
        }
    }
}

void ZC_GUI_LISTBOX::LoadResources()
{
    // The panel goes first, since Build measures it.
    m_panel->LoadResourcesRecursive();
    ZC_GUI_TEXTURED::LoadResources();
}

bool ZC_GUI_LISTBOX::Build()
{
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository == nullptr)
        return false;
    pugi::xml_document* const document = repository->AcquireXml(m_fontName);
    const pugi::xml_node font = document != nullptr ? document->child("font") : pugi::xml_node();
    if (!font)
    {
        // Without its font the list stays unloaded and holds no texture.
        if (document != nullptr)
            repository->ReleaseObject(document);
        return false;
    }
    ZS_TEXTURE* const listTexture = Take(m_listTextureName);
    ZS_TEXTURE* const pageTexture = Take(m_fontTextureName);
    m_rowHeight = m_shownRows > 0 ? static_cast<std::int32_t>(std::trunc(PanelHeight() / static_cast<float>(m_shownRows)))
                                  : 0;
    m_font = std::make_unique<ZCSimpleFont>(font, pageTexture, kFontCapacity);
    m_font->SetColor(m_textColor);
    // A row texture overrules the even split: the row height becomes the height of the picture.
    if (!m_rowTextureName.empty() && m_rowQuad == nullptr)
    {
        m_rowQuad = MakeQuad(Take(m_rowTextureName), GetTransform());
        m_rowHeight = static_cast<std::int32_t>(std::trunc(m_rowQuad->GetHeight()));
    }
    m_selectionQuad = MakeQuad(listTexture, GetTransform());
    // Later loads bind again only what a release gave back.
    Bind(*m_selectionQuad, m_listTextureName);
    if (m_rowQuad != nullptr)
        Bind(*m_rowQuad, m_rowTextureName);
    Bind(m_font->GetQuad(), m_fontTextureName);
    // Hangs on the panel's transform and has its size, so the whole panel answers to the cursor,
    // including space below the last row.
    m_hitArea = std::make_unique<ZCHitArea>(ZCHitArea::kRectangle, &m_panel->GetTransform(), PanelWidth(),
                                            PanelHeight());
    // The font node belongs to this document, so it is released only after the font has been built
    // from it.
    repository->ReleaseObject(document);
    return true;
}

void ZC_GUI_LISTBOX::ReleaseResources()
{
    m_panel->ReleaseResourcesRecursive();
    ZC_GUI_TEXTURED::ReleaseResources();
}

void ZC_GUI_LISTBOX::SetAlpha(float alpha)
{
    ZC_GUI_TEXTURED::SetAlpha(alpha);
    // The panel is passed the alpha separately. The font needs nothing here, as Draw fades its
    // colour for each row.
    m_panel->SetAlphaRecursive(alpha);
}

void ZC_GUI_LISTBOX::Draw()
{
    if (!IsLoaded() || m_font == nullptr)
        return;
    m_panel->Draw();
    const ZS_VECTOR3f at = GetTransform().GetWorld().position;
    const float w = PanelWidth();
    const float h = PanelHeight();
    const auto rowHeight = static_cast<float>(m_rowHeight);
    const float lineHeight = static_cast<float>(m_font->GetLineHeight());
    // The panel's left edge plus an inset of one part of its width. With the list at x 300, a
    // width of 200 and a divisor of 10, text starts at 300 - (100 - 20) = 220.
    const float textX = at.x - (w / 2.0f - w / static_cast<float>(m_insetDivisor));
    // Centres the line of text in the first row. With the list at y 100, a height of 200, rows of
    // 20 and lines of 12, it starts at 100 - (100 - 10 + 6) = 4, which is 6 above the row's centre
    // at 10.
    const float textY = at.y - (h / 2.0f - std::trunc(rowHeight / 2.0f) + std::trunc(lineHeight / 2.0f));
    const std::size_t shown = m_shownRows > 0 ? static_cast<std::size_t>(m_shownRows) : 0;
    // Drawing starts at row 0, and rows beyond the shown count are left out.
    const std::size_t n = std::min(m_rows.size(), shown);
    for (std::size_t i = 0; i < n; ++i)
    {
        const float row = static_cast<float>(i);
        // The row's centre relative to the list, as the quads hang under its transform, while the
        // text above is placed in world coordinates. With the same sizes, row 2 lies at 40 - 100 +
        // 10 = -50.
        const float y = rowHeight * row - h / 2.0f + std::trunc(rowHeight / 2.0f);
        if (m_rowQuad != nullptr)
        {
            m_rowQuad->transform->SetPosition(0.0f, y, 0.0f);
            m_rowQuad->DrawWorld();
        }
        // Within a row the order is row picture, selection bar, text, so that the text ends up on
        // top.
        if (static_cast<std::int32_t>(i) == m_selected)
        {
            m_selectionQuad->transform->SetPosition(0.0f, y, 0.0f);
            m_selectionQuad->DrawWorld();
            m_font->SetColor(Faded(m_selectedColor, GetAlpha()));
        }
        else
        {
            // One font draws all the rows, so the colour has to be set back after the selected
            // one.
            m_font->SetColor(Faded(m_textColor, GetAlpha()));
        }
        m_font->DrawString(textX + static_cast<float>(m_leftMargin),
                           std::trunc(textY + rowHeight * row) + static_cast<float>(m_upperMargin), m_rows[i]);
    }
}

bool ZC_GUI_LISTBOX::CursorInside() const
{
    return m_hitArea != nullptr && m_hitArea->HitTest(GetCursorX(), GetCursorY());
}

ZS_GUI_EVENT* ZC_GUI_LISTBOX::OnMouseMove()
{
    SetFocus(CursorInside());
    return nullptr;
}

ZS_GUI_EVENT* ZC_GUI_LISTBOX::OnMouseDown()
{
    SetEventCode(kGuiEventNone);
    if (!HasFocus() || gInput == nullptr || !gInput->IsPressed(kLeftButton) || !CursorInside())
        return nullptr;
    // Distance from the panel's top edge. With the list at y 100, a height of 200 and the cursor
    // at 45, it is 45; with rows of 20 that is 2.25, so row 2.
    const float y = GetCursorY() - GetTransform().GetWorld().position.y + PanelHeight() / 2.0f;
    const auto count = static_cast<std::int64_t>(m_rows.size());
    // Without a row height every press counts as past the last row.
    std::int64_t row = count;
    if (m_rowHeight > 0)
        row = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::trunc(y / static_cast<float>(m_rowHeight))));
    // A press below the last row selects the last row. In an empty list this gives -1, no
    // selection, yet the press is still reported.
    m_selected = static_cast<std::int32_t>(row < count ? row : count - 1);
    SetEventCode(kGuiEventPress);
    return Report();
}

ZS_GUI_EVENT* ZC_GUI_LISTBOX::OnMouseUp()
{
    if (!HasFocus() || gInput == nullptr)
        return nullptr;
    // The arrow keys act on release and stop at both ends instead of wrapping. From no selection,
    // key down goes to row 0 and key up does nothing. In an empty list last is -1, so nothing
    // moves.
    const auto last = static_cast<std::int32_t>(m_rows.size()) - 1;
    if (gInput->IsReleased(kKeyDown))
    {
        if (m_selected < last)
            ++m_selected;
    }
    else if (gInput->IsReleased(kKeyUp))
    {
        if (m_selected > 0)
            --m_selected;
    }
    return nullptr;
}

std::unique_ptr<ZC_GUI_OBJECT> BuildListbox(const pugi::xml_node& element)
{
    const pugi::xml_attribute id = element.attribute("ID");
    const pugi::xml_attribute list = element.attribute("LIST_TEXTURE");
    const pugi::xml_attribute panel = element.attribute("PANEL_TEXTURE");
    const pugi::xml_attribute slider = element.attribute("SLIDER12_TEXTURE");
    const pugi::xml_attribute font = element.attribute("FONT");
    const pugi::xml_attribute fontTexture = element.attribute("FONT_TEXTURE");
    // All six are required, even where a list would make do without a slider.
    if (!id || !list || !panel || !slider || !font || !fontTexture)
        return nullptr;
    float distance = 1.5f;
    if (const pugi::xml_attribute d = element.attribute("SLIDER_BTN_DIST"))
        distance = GuiFloat(d.value());
    auto box = std::make_unique<ZC_GUI_LISTBOX>(GuiInt(id.value()), list.value(), panel.value(), slider.value(),
                                                fontTexture.value(), font.value(), distance);
    ApplyCommonKeys(*box, element);
    if (const pugi::xml_node items = element.child("ITEMS"))
    {
        for (const pugi::xml_node& item : items.children())
        {
            // Children also include comments and loose text, which are no rows. The name of the
            // element is not checked.
            if (item.type() == pugi::node_element)
                box->AddItemNarrow(item.child_value());
        }
    }
    if (const pugi::xml_attribute count = element.attribute("VISIBLE_COUNT"))
        box->SetVisibleCount(ToCount(ParseUInt(count.value())));
    if (const pugi::xml_attribute left = element.attribute("LEFT_MARGIN"))
        box->SetLeftMargin(GuiInt(left.value()));
    if (const pugi::xml_attribute upper = element.attribute("UPPER_MARGIN"))
        box->SetUpperMargin(GuiInt(upper.value()));
    if (const pugi::xml_attribute colour = element.attribute("FONT_COLOR"))
    {
        ZS_COLOR parsed(box->GetTextColor());
        if (parsed.Parse(colour.value()))
            box->SetFontColor(parsed.ToARGB());
    }
    // Read after FONT_COLOR, which sets the selected colour as well and would otherwise overwrite
    // this one.
    if (const pugi::xml_attribute colour = element.attribute("FONT_SELECTED_COLOR"))
    {
        ZS_COLOR parsed(box->GetSelectedColor());
        if (parsed.Parse(colour.value()))
            box->SetSelectedColor(parsed.ToARGB());
    }
    const pugi::xml_attribute rowTexture = element.attribute("ROW_TEXTURE");
    const pugi::xml_attribute drawCount = element.attribute("DRAW_COUNT");
    // The two work only as a pair. DRAW_COUNT then replaces the count from VISIBLE_COUNT, since
    // both are kept in m_shownRows.
    if (rowTexture && drawCount)
        box->SetRowTexture(rowTexture.value(), GuiInt(drawCount.value()));
    if (const pugi::xml_attribute maxRows = element.attribute("MAX_ROW"))
        box->SetMaxRows(ParseUInt(maxRows.value()));
    return box;
}

} // namespace ZOR
