#pragma once

// A column of wide text rows on a panel background, one row highlighted as
// the selection. A left press on a row selects it (reported as a press, 7,
// never as a click), and the Down and Up arrows move the selection while the
// cursor is over the list. Only the first rows up to the shown count are
// drawn: there is no scrolling, and the arrows can select rows that are not
// shown. The slider texture and distance of the element are kept unused.
//
// The list owns its panel (not in any widget tree), its font, its two quads
// and its hit area; the font, the quads and the hit area are made by the
// first LoadResources that finds the font description. Before that the list
// draws nothing and a press selects nothing.

#include "presentation/GuiTextured.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZOR
{

class ZC_GUI_PANEL;
class ZCQuad;
class ZCSimpleFont;

class ZC_GUI_LISTBOX : public ZC_GUI_TEXTURED
{
public:
    static constexpr std::uint32_t kNoMaxRows = 0xFFFFFFFFu;
    static constexpr std::int32_t kAllRows = 99999;
    static constexpr int kFontCapacity = 600;
    static constexpr int kKeyUp = 38;
    static constexpr int kKeyDown = 40;

    // Resource names of the selection highlight, the background panel, the
    // (unused) slider, the font's page texture and its BMFont description.
    ZC_GUI_LISTBOX(std::int32_t id, std::string listTextureName, std::string panelTextureName,
                   std::string sliderTextureName, std::string fontTextureName, std::string fontName,
                   float sliderButtonDistance);
    ~ZC_GUI_LISTBOX() override;

    // Once loaded, whatever the visible flag.
    void Draw() override;
    // The arrow keys, while focused; answers null.
    ZS_GUI_EVENT* OnMouseUp() override;
    // A left press on the list selects a row (code 7).
    ZS_GUI_EVENT* OnMouseDown() override;
    // Focus follows the cursor over the list; answers null.
    ZS_GUI_EVENT* OnMouseMove() override;
    // Only once loaded.
    void SetSize(std::int32_t width, std::int32_t height) override;
    // With the panel's.
    void LoadResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    // Appended while there are fewer rows than the maximum.
    void AddItem(const std::wstring& text);
    void AddItemNarrow(const std::string& utf8);
    // No rows and no selection.
    void Clear();
    // Empty for an index outside the rows.
    std::wstring GetItem(std::int32_t index) const;
    // Null without a selected row.
    const std::wstring* GetSelectedText() const;
    // The last row of exactly this text; unchanged when none has it.
    void SelectItem(const std::wstring& text);
    void SetVisibleCount(std::int32_t count);
    // count 0 shows every row (up to 99999).
    void SetRowTexture(const std::string& name, std::int32_t count);
    // The text colour and the selected one (ARGB).
    void SetFontColor(std::uint32_t argb);
    void SetSelectedColor(std::uint32_t argb) { m_selectedColor = argb; }
    void SetLeftMargin(std::int32_t margin) { m_leftMargin = margin; }
    void SetUpperMargin(std::int32_t margin) { m_upperMargin = margin; }
    void SetMaxRows(std::uint32_t rows) { m_maxRows = rows; }

    const std::vector<std::wstring>& GetRows() const { return m_rows; }
    std::int32_t GetSelected() const { return m_selected; }
    void SetSelected(std::int32_t row) { m_selected = row; }
    std::int32_t GetShownRows() const { return m_shownRows; }
    std::int32_t GetRowHeight() const { return m_rowHeight; }
    std::uint32_t GetTextColor() const { return m_textColor; }
    std::uint32_t GetSelectedColor() const { return m_selectedColor; }
    std::uint32_t GetMaxRows() const { return m_maxRows; }
    const std::string& GetRowTextureName() const { return m_rowTextureName; }
    const std::string& GetSliderTextureName() const { return m_sliderTextureName; }
    float GetSliderButtonDistance() const { return m_sliderButtonDistance; }
    ZC_GUI_PANEL& GetPanel() { return *m_panel; }
    const ZCQuad* GetSelectionQuad() const { return m_selectionQuad.get(); }
    const ZCQuad* GetRowQuad() const { return m_rowQuad.get(); }

private:
    bool Build() override;
    float PanelWidth() const;
    float PanelHeight() const;
    bool CursorInside() const;

    std::string m_rowTextureName;
    std::string m_listTextureName;
    std::string m_fontTextureName;
    std::string m_sliderTextureName;
    std::string m_panelTextureName;
    std::string m_fontName;
    std::unique_ptr<ZCHitArea> m_hitArea;
    std::uint32_t m_maxRows = kNoMaxRows;
    std::int32_t m_shownRows = 3;
    std::int32_t m_selected = 0;
    std::int32_t m_insetDivisor = 20;
    std::int32_t m_rowHeight = 0;
    std::unique_ptr<ZC_GUI_PANEL> m_panel;
    std::unique_ptr<ZCSimpleFont> m_font;
    std::uint32_t m_textColor = 0xFF000000u;
    std::uint32_t m_selectedColor = 0xFF000000u;
    std::unique_ptr<ZCQuad> m_selectionQuad;
    std::unique_ptr<ZCQuad> m_rowQuad;
    float m_sliderButtonDistance;
    std::vector<std::wstring> m_rows;
    std::int32_t m_leftMargin = 0;
    std::int32_t m_upperMargin = 0;
};

// "LISTBOX": null without ID, LIST_TEXTURE, PANEL_TEXTURE, SLIDER12_TEXTURE,
// FONT or FONT_TEXTURE.
std::unique_ptr<ZC_GUI_OBJECT> BuildListbox(const pugi::xml_node& element);

} // namespace ZOR
