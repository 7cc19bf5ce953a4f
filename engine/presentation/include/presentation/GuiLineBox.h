#pragma once

// The single-line text field: a background image, an input area inside it
// (the background less four margins), a wide text drawn glyph by glyph with
// the simple bitmap font, and a blinking caret.
//
// The box takes the typed character of each key press that reaches it
// through the press walk (the window hands key presses to that walk), and
// handles Backspace, Delete and the two horizontal arrows. A character is
// refused when the text would become too long in characters, too wide in
// points or wider than the input area, or when it is in the refused set.
// Texts hold one code point per wchar_t.
//
// The font, the background quad and the hit area are made by the first
// LoadResources; before that the box draws nothing, ignores SetText and
// SetAlignment, and answers no press. The box owns all three.

#include "presentation/GuiObject.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ZOR
{

class ZCQuad;
class ZCSimpleFont;

class ZC_GUI_LINEBOX : public ZC_GUI_OBJECT
{
public:
    static constexpr std::uint32_t kNoMaxLength = 0xFFFFFFFFu;
    static constexpr std::int32_t kNoMaxWidth = 0x7FFFFFFF;
    static constexpr int kFontCapacity = 600;

    // Resource names of the background texture, the font's page texture and
    // the font's BMFont description.
    ZC_GUI_LINEBOX(std::int32_t id, std::string textureName, std::string fontTextureName, std::string fontName);
    ~ZC_GUI_LINEBOX() override;

    // The caret blink; answers null.
    ZS_GUI_EVENT* Update() override;
    // Whatever the visible flag, once loaded.
    void Draw() override;
    // Mouse presses move the focus; key presses edit while focused.
    ZS_GUI_EVENT* OnMouseDown() override;
    ZS_GUI_EVENT* OnMouseMove() override;
    void LoadResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    const std::wstring& GetText() const { return m_text; }
    // Accepted only once loaded and when the text fits every limit; the
    // caret then goes to 0. Otherwise nothing changes (false).
    bool SetText(const std::wstring& text);
    // 0 means no limit.
    void SetMaxLen(std::uint32_t characters);
    void SetMaxLenPix(std::int32_t points);
    // Seconds per caret phase; the caret is shown at once.
    void SetBlinkTime(float seconds);
    // Hot spot 0..8 (left, centre or right by its column); only once loaded.
    void SetAlignment(int hotSpot);
    // Margins of the input area inside the background, in points.
    void SetInputArea(float left, float top, float right, float bottom);
    void SetRefusedChars(std::wstring characters) { m_refused = std::move(characters); }
    // While set, mouse presses leave the focus as it is.
    void SetKeepFocus(bool keep) { m_keepFocus = keep; }
    void SetTextColor(std::uint32_t argb);
    void SetLetterSpacing(std::int32_t spacing) { m_letterSpacing = spacing; }

    std::uint32_t GetCaret() const { return m_caret; }
    bool IsCaretShown() const { return m_caretShown; }
    bool IsLoaded() const { return m_loaded; }
    int GetAlignment() const { return m_alignment; }
    std::uint32_t GetTextColor() const { return m_textColor; }
    std::uint32_t GetMaxLen() const { return m_maxLength; }
    std::int32_t GetMaxLenPix() const { return m_maxWidth; }
    float GetInputWidth() const { return m_inputWidth; }
    float GetInputHeight() const { return m_inputHeight; }
    // The transform the input area is centred on (world position = the
    // area's centre).
    const ZS_TRANSFORM& GetInputTransform() const { return m_inputTransform; }
    const ZS_TRANSFORM& GetTextTransform() const { return m_textTransform; }

private:
    void HandleKey(int key);
    bool Accepts(wchar_t c) const;
    // Draws one glyph with its left edge at x and its line centred on y in
    // the text frame; answers its advance.
    std::int32_t DrawGlyph(float x, float y, wchar_t c);
    void GiveBack(ZS_TEXTURE* texture);

    float m_marginLeft = 4.0f;
    float m_marginTop = 4.0f;
    float m_marginRight = 4.0f;
    float m_marginBottom = 4.0f;
    std::int32_t m_letterSpacing = 0;
    std::wstring m_text;
    std::wstring m_refused;
    std::unique_ptr<ZCHitArea> m_hitArea;
    std::unique_ptr<ZCSimpleFont> m_font;
    std::unique_ptr<ZCQuad> m_background;
    std::string m_textureName;
    std::string m_fontTextureName;
    std::string m_fontName;
    std::uint32_t m_textColor = 0xFFFFFFFFu;
    ZS_TRANSFORM m_inputTransform;
    ZS_TRANSFORM m_textTransform;
    int m_alignment = 3;
    std::uint32_t m_caret = 0;
    std::uint32_t m_maxLength = kNoMaxLength;
    std::int32_t m_maxWidth = kNoMaxWidth;
    bool m_caretShown = true;
    bool m_keepFocus = false;
    float m_blinkTime = 0.5f;
    float m_blinkTimer = 0.5f;
    float m_inputWidth = 0.0f;
    float m_inputHeight = 0.0f;
    bool m_loaded = false;
};

std::unique_ptr<ZC_GUI_OBJECT> BuildLinebox(const pugi::xml_node& element);
// The hot spot an "ALIGNMENT" text names: "RIGHT" HS_MR, "CENTER" HS_MID,
// anything else HS_ML.
int LineBoxAlignment(std::string_view name);

} // namespace ZOR
