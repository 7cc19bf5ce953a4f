#include "presentation/StandardDialogs.h"

#include "presentation/GuiBuilder.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiLineBox.h"
#include "presentation/WindowManager.h"

namespace ZOR
{

// The blank, the backslash, the backquote, the at sign and the punctuation of paths, numbers
// and markup: what a profile name may not hold.
const wchar_t* const ZCWindow_Editbox::kRefusedChars = L" \\`@*/.-+=_?&^!#$%(){}[]|><,~;:";

void ZCWindow_Editbox::OnGuiLoaded(const pugi::xml_node& gui)
{
    ZCGuiTree& tree = GetTree();
    m_ok = dynamic_cast<ZC_GUI_BUTTON5*>(tree.FindById(3));
    m_lineBox = dynamic_cast<ZC_GUI_LINEBOX*>(tree.FindById(2));
    m_hint = dynamic_cast<ZC_GUI_WLABEL*>(tree.FindById(5));
    if (m_lineBox != nullptr)
    {
        m_lineBox->SetKeepFocus(true);
        m_lineBox->SetRefusedChars(kRefusedChars);
    }
    // The line box is built before it is loaded and takes an alignment only once loaded, so
    // the layout's is kept here and given to it with its resources.
    const pugi::xml_node element = gui.find_node([](const pugi::xml_node& node) {
        return std::string_view(node.name()) == "LINEBOX" && GuiInt(node.attribute("ID").value()) == 2;
    });
    m_lineBoxAlignment = LineBoxAlignment(element.attribute("ALIGNMENT").value());
}

void ZCWindow_Editbox::OnLoadResources()
{
    if (m_lineBox != nullptr)
        m_lineBox->SetAlignment(m_lineBoxAlignment);
}

void ZCWindow_Editbox::OnSettingsLoaded(const pugi::xml_node& settings)
{
    if (pugi::xml_attribute a = settings.attribute("text_color"))
        m_textColor = ZS_COLOR::FromHex(a.value());
    if (pugi::xml_attribute a = settings.attribute("text_color_error"))
        m_errorColor = ZS_COLOR::FromHex(a.value());
}

void ZCWindow_Editbox::OnShowStart()
{
    if (m_lineBox != nullptr)
    {
        m_lineBox->SetTextColor(m_textColor.ToARGB());
        m_lineBox->SetText(L"");
    }
    SetOkState(false, true);
}

void ZCWindow_Editbox::OnShown()
{
    if (m_lineBox != nullptr)
        m_lineBox->SetFocus(true);
}

void ZCWindow_Editbox::SetMaxLength(unsigned length)
{
    if (m_lineBox != nullptr)
        m_lineBox->SetMaxLen(length);
}

std::wstring ZCWindow_Editbox::GetText() const
{
    return m_lineBox != nullptr ? m_lineBox->GetText() : std::wstring();
}

std::uint32_t ZCWindow_Editbox::GetTextColor() const
{
    return m_lineBox != nullptr ? m_lineBox->GetTextColor() : m_textColor.ToARGB();
}

// A press that a button answers takes the focus from the line box in the press walk; were the
// press then dragged off the button, the dialog would stay open with a line box that no longer
// takes keys. The line box gets the focus back after every press and release.
ZS_WINDOW_ANSWER ZCWindow_Editbox::OnMouseDown(int code)
{
    const ZS_WINDOW_ANSWER answer = ZCWindow::OnMouseDown(code);
    KeepLineBoxFocus();
    return answer;
}

// Keys reach the dialog as releases too: Return answers as the OK button would (only while it
// takes clicks, so an empty or rejected text is not confirmed), Escape as the cancel button.
ZS_WINDOW_ANSWER ZCWindow_Editbox::OnMouseUp(int code)
{
    constexpr int kReturn = 13;
    constexpr int kEscape = 27;
    const ZS_WINDOW_ANSWER answer = ZCWindow::OnMouseUp(code);
    KeepLineBoxFocus();
    CheckText();
    if (IsOpen() && !IsEffectRunning())
    {
        if (code == kReturn && m_ok != nullptr && m_ok->GetState() != ZC_GUI_BUTTON5::kDisabled)
            OnGuiClick(3);
        else if (code == kEscape)
            OnGuiClick(4);
    }
    return answer;
}

void ZCWindow_Editbox::KeepLineBoxFocus()
{
    if (m_lineBox != nullptr && IsOpen() && !IsEffectRunning())
        m_lineBox->SetFocus(true);
}

void ZCWindow_Editbox::CheckText()
{
    const std::wstring text = GetText();
    if (text.empty())
    {
        SetOkState(false, true);
        return;
    }
    if (!m_validate)
    {
        SetOkState(true, false);
        return;
    }
    const bool valid = m_validate(text);
    SetOkState(valid, false);
    if (m_lineBox != nullptr)
        m_lineBox->SetTextColor(valid ? m_textColor.ToARGB() : m_errorColor.ToARGB());
}

// The hint explains why OK is off, so it is shown only when there is a text to blame.
void ZCWindow_Editbox::SetOkState(bool enabled, bool textEmpty)
{
    if (m_ok != nullptr)
    {
        if (enabled)
            m_ok->Enable();
        else
            m_ok->Disable();
    }
    if (m_hint != nullptr)
        m_hint->SetVisible(!enabled && !textEmpty);
}

void ZCWindow_Editbox::OnGuiClick(std::int32_t widgetId)
{
    if (widgetId != 3 && widgetId != 4)
        return;
    m_result(widgetId == 3 ? 1 : 0, GetText());
    if (ZCWindowManager* manager = GetManager())
        manager->CloseWindow(GetName(), false);
}

void ZCWindow_Confirm::OnGuiLoaded(const pugi::xml_node&)
{
    m_message = dynamic_cast<ZC_GUI_WLABEL*>(GetTree().FindById(kMessageId));
}

void ZCWindow_Confirm::OnGuiClick(std::int32_t widgetId)
{
    int answer = 0;
    int choice = 0;
    switch (widgetId)
    {
    case kYesId:
        answer = 1;
        choice = 1;
        break;
    case kNoId:
        choice = -1;
        break;
    case kCloseId:
        break;
    default:
        return;
    }
    m_answer(answer);
    m_choice(choice);
    if (ZCWindowManager* manager = GetManager())
        manager->CloseWindow(GetName(), false);
}

std::unique_ptr<ZCWindow> ZCWindow_Confirm::Create()
{
    return std::make_unique<ZCWindow_Confirm>();
}

void ZCWindow_Confirm::Register(const std::string& typeName)
{
    RegisterWindowCreator(typeName, &ZCWindow_Confirm::Create);
}

} // namespace ZOR
