#pragma once

// A plain single-line text field for the edit-box dialog, used while no "LINEBOX" widget
// builder is registered: it keeps a wide text and a caret, takes the typed character of each
// key press while focused, handles Backspace, Delete and the horizontal arrows, and refuses a
// character when the text would become too long or when the character is in its refused set.
// It draws nothing. Once a real line box registers its builder, layouts build that instead.

#include "presentation/GuiObject.h"

#include <cstdint>
#include <string>

namespace ZOR
{

class ZCTextLine : public ZC_GUI_OBJECT
{
public:
    explicit ZCTextLine(std::int32_t id);

    // Mouse presses and keys: the window hands both to the press walk.
    ZS_GUI_EVENT* OnMouseDown() override;

    // Refused when longer than the maximum length; the caret goes to 0.
    void SetText(const std::wstring& text);
    const std::wstring& GetText() const { return m_text; }
    // 0 means no limit.
    void SetMaxLen(unsigned length) { m_maxLength = length == 0 ? kNoLimit : length; }
    void SetRefusedChars(std::wstring refused) { m_refused = std::move(refused); }
    // While set the field takes keys whatever was clicked.
    void SetKeepFocus(bool keep) { m_keepFocus = keep; }
    void SetColor(std::uint32_t argb) { m_color = argb; }
    std::uint32_t GetColor() const { return m_color; }
    std::size_t GetCaret() const { return m_caret; }

private:
    static constexpr unsigned kNoLimit = 0xFFFFFFFFu;

    std::wstring m_text;
    std::wstring m_refused;
    std::size_t m_caret = 0;
    unsigned m_maxLength = kNoLimit;
    std::uint32_t m_color = 0xFFFFFFFFu;
    bool m_keepFocus = false;
};

// The field behind a widget, or null when the widget is something else.
ZCTextLine* AsTextLine(ZC_GUI_OBJECT* widget);
const ZCTextLine* AsTextLine(const ZC_GUI_OBJECT* widget);

// Registers the field's builder under "LINEBOX" unless a builder is registered already.
void RegisterTextLineStandIn();

} // namespace ZOR
