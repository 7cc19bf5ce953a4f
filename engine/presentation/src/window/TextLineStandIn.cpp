/*
 * Provides a one-line text field for LINEBOX elements, with a caret, a length limit and a set of
 * refused characters. BuildTextLine creates it from XML once RegisterTextLineStandIn has
 * registered that builder. Keyboard input arrives through OnMouseDown, which reads the last key
 * and typed character from gInput and edits the text at the caret.
 */
#include "window/TextLineStandIn.h"

#include "core/Input.h"
#include "presentation/GuiBuilder.h"

namespace ZOR
{

namespace
{

constexpr int kKeyBackspace = 8;
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;
constexpr int kKeyDelete = 46;
constexpr int kLeftButton = 1;

std::unique_ptr<ZC_GUI_OBJECT> BuildTextLine(const pugi::xml_node& element)
{
    const pugi::xml_attribute id = element.attribute("ID");
    // The texture and font attributes are only checked for presence; an element lacking one of
    // them gets no widget.
    if (!id || !element.attribute("TEXTURE") || !element.attribute("FONT") || !element.attribute("FONT_TEXTURE"))
        return nullptr;
    auto line = std::make_unique<ZCTextLine>(GuiInt(id.value()));
    ApplyCommonKeys(*line, element);
    if (pugi::xml_attribute maxLength = element.attribute("MAXLEN"))
    {
        const std::int32_t n = GuiInt(maxLength.value());
        // A negative length becomes 0, because a direct cast to unsigned would turn it into a huge
        // limit.
        line->SetMaxLen(n > 0 ? static_cast<unsigned>(n) : 0u);
    }
    return line;
}

} // namespace

ZCTextLine::ZCTextLine(std::int32_t id) : ZC_GUI_OBJECT(id)
{
    SetType(kGuiTypeLinebox);
}

// A text over the limit is refused whole, not cut, and the old text and caret stay. Resetting the
// caret to 0 keeps it within the new text.
void ZCTextLine::SetText(const std::wstring& text)
{
    if (text.size() > m_maxLength)
        return;
    m_text = text;
    m_caret = 0;
}

ZS_GUI_EVENT* ZCTextLine::OnMouseDown()
{
    // Reset first so that a change from an earlier call is not reported again.
    SetEventCode(kGuiEventNone);
    if (gInput == nullptr)
        return nullptr;
    // A click only moves the focus when the owner does not hold it here; this field has no
    // input area of its own to test, so it keeps whatever focus it has.
    if (gInput->IsPressed(kLeftButton) && !m_keepFocus)
        return nullptr;
    if (!HasFocus() && !m_keepFocus)
        return nullptr;
    const int key = gInput->GetLastKey();
    switch (key)
    {
    case kKeyBackspace:
        // The caret steps back before the erase: in "abc" with the caret at 2, "b" goes and the
        // caret ends at 1.
        if (m_caret > 0)
            m_text.erase(--m_caret, 1);
        break;
    case kKeyLeft:
        if (m_caret > 0)
            --m_caret;
        break;
    case kKeyRight:
        if (m_caret < m_text.size())
            ++m_caret;
        break;
    case kKeyDelete:
        if (m_caret < m_text.size())
            m_text.erase(m_caret, 1);
        break;
    default: {
        const wchar_t c = gInput->GetTypedChar();
        // Nothing is inserted without a typed character, for a tab, at the length limit, for an
        // editing key or for a refused character.
        if (c == 0 || c == L'\t' || m_text.size() >= m_maxLength || IsEditKey(key) ||
            m_refused.find(c) != std::wstring::npos)
            break;
        // Inserts at the old caret and then steps past it: "ac" with the caret at 1 and a typed
        // "b" gives "abc" and caret 2.
        m_text.insert(m_caret++, 1, c);
        SetEventCode(kGuiEventChanged);
        break;
    }
    }
    return Report();
}

// Gives null for a null widget as well as for one of another type.
ZCTextLine* AsTextLine(ZC_GUI_OBJECT* widget)
{
    return dynamic_cast<ZCTextLine*>(widget);
}

const ZCTextLine* AsTextLine(const ZC_GUI_OBJECT* widget)
{
    return dynamic_cast<const ZCTextLine*>(widget);
}

void RegisterTextLineStandIn()
{
    // A LINEBOX builder that is already registered is kept, so calling this again changes nothing.
    if (FindGuiBuilder("LINEBOX") == nullptr)
        RegisterGuiBuilder("LINEBOX", &BuildTextLine);
}

} // namespace ZOR
