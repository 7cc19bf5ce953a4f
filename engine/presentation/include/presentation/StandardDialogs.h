#pragma once

// The ready-made windows: ZCWindow_Simple for a screen that needs no code of its own,
// ZCWindow_Editbox for entering one line of text, ZCWindow_Confirm for a question. Their look
// and texts come from their layouts; the classes fix the widget ids, the answers and the
// closing. Each dialog closes itself through its manager after an answer. A dialog is loaded
// once and reused: its callbacks stay set until replaced.
//
// Widget ids: the edit box's line box 2, OK 3, cancel 4, hint label 5; the confirm's message
// label 2, yes 3, no 4, close 5. A layout lacking one of them goes on without it.

#include "core/Closure.h"
#include "core/Color.h"
#include "presentation/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZOR
{

class ZC_GUI_BUTTON5;
class ZC_GUI_LINEBOX;
class ZC_GUI_WLABEL;

class ZCWindow_Simple : public ZCWindow
{
public:
    void OnGuiClick(std::int32_t) override {}
};

class ZCWindow_Editbox : public ZCWindow
{
public:
    using ResultCallback = Closure<void(int ok, const std::wstring& text)>;
    using ValidateCallback = Closure<bool(const std::wstring& text)>;

    // The characters a name may not hold.
    static const wchar_t* const kRefusedChars;

    void OnGuiLoaded(const pugi::xml_node& gui) override;
    // The line box's "ALIGNMENT" of the layout, which it cannot take before it is loaded.
    void OnLoadResources() override;
    // "text_color" and "text_color_error": hexadecimal ARGB.
    void OnSettingsLoaded(const pugi::xml_node& settings) override;
    void OnShowStart() override;
    void OnShown() override;
    // Both keep the keyboard focus on the line box whatever was clicked.
    ZS_WINDOW_ANSWER OnMouseDown(int code) override;
    ZS_WINDOW_ANSWER OnMouseUp(int code) override;
    void OnGuiClick(std::int32_t widgetId) override;

    // Called with 1 and the text for OK, 0 and the text for cancel.
    void SetResultCallback(void* context, ResultCallback::Function function)
    {
        m_result = {context, function};
    }
    // Without one every non-empty text is accepted.
    void SetValidateCallback(void* context, ValidateCallback::Function function)
    {
        m_validate = {context, function};
    }
    // Characters; 0 means no limit.
    void SetMaxLength(unsigned length);

    std::wstring GetText() const;
    // The colour the text is shown in: the text colour, or the error colour for a text the
    // validate callback refused.
    std::uint32_t GetTextColor() const;
    ZC_GUI_LINEBOX* GetLineBox() const { return m_lineBox; }

private:
    void CheckText();
    void KeepLineBoxFocus();
    void SetOkState(bool enabled, bool textEmpty);

    ZC_GUI_LINEBOX* m_lineBox = nullptr;
    ZC_GUI_BUTTON5* m_ok = nullptr;
    ZC_GUI_WLABEL* m_hint = nullptr;
    ZS_COLOR m_textColor{0xFFFFFFFFu};
    ZS_COLOR m_errorColor{0xFFFF0000u};
    int m_lineBoxAlignment = 3; // the line box's own, left
    ResultCallback m_result;
    ValidateCallback m_validate;
};

class ZCWindow_Confirm : public ZCWindow
{
public:
    using AnswerCallback = Closure<void(int answer)>;

    static constexpr std::int32_t kMessageId = 2;
    static constexpr std::int32_t kYesId = 3;
    static constexpr std::int32_t kNoId = 4;
    static constexpr std::int32_t kCloseId = 5;

    // Yes 1, no 0, close 0.
    void SetAnswerCallback(void* context, AnswerCallback::Function function)
    {
        m_answer = {context, function};
    }
    // Yes 1, no -1, close 0.
    void SetChoiceCallback(void* context, AnswerCallback::Function function)
    {
        m_choice = {context, function};
    }

    void OnGuiLoaded(const pugi::xml_node& gui) override;
    // The answer callback first, then the choice callback, then the dialog closes.
    void OnGuiClick(std::int32_t widgetId) override;

    // For the owner to put its question in; null when the layout has none.
    ZC_GUI_WLABEL* GetMessageLabel() const { return m_message; }

    // Puts the confirm's creator into the window-creator registry under the type name.
    static void Register(const std::string& typeName);
    static std::unique_ptr<ZCWindow> Create();

private:
    AnswerCallback m_answer;
    AnswerCallback m_choice;
    ZC_GUI_WLABEL* m_message = nullptr;
    std::wstring m_text;
};

} // namespace ZOR
