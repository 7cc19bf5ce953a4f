#pragma once

// A widget showing one wide text in a bitmap font, aligned around the
// label's position by the font's hot spot. The only widget whose text is
// localised (type 13): a layout names a string-table key as its text. The
// font description and its page texture come from the resource repository
// when the resources are loaded; an unloaded label draws nothing.

#include "presentation/Font.h"
#include "presentation/GuiObject.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace ZOR
{

class ZC_GUI_WLABEL : public ZC_GUI_OBJECT
{
public:
    // fontName: resource name of the font's description; fontTextureName:
    // resource name of its page texture.
    ZC_GUI_WLABEL(std::int32_t id, std::string fontName, std::string fontTextureName, std::wstring text = {});
    ~ZC_GUI_WLABEL() override;

    void Draw() override;
    void LoadResources() override;
    void ReleaseResources() override;
    // The alpha of the text colour; red, green and blue stay.
    void SetAlpha(float alpha) override;

    // A text longer than the loaded font's buffers makes them grow (the font
    // is read again), so the whole text is always drawn.
    void SetText(std::wstring text);
    void SetTextNarrow(const std::string& utf8);
    const std::wstring& GetText() const { return m_text; }
    // 0xAARRGGBB.
    void SetColor(std::uint32_t argb);
    std::uint32_t GetColor() const { return m_font.GetColor(); }
    // HS_UL ... HS_DR (0..8).
    void SetHotSpot(int anchor);
    // Replaces the font's own line height when loaded; 0 keeps it.
    void SetLineHeight(std::uint32_t height) { m_lineHeight = height; }
    bool IsLoaded() const { return m_loaded; }
    const std::string& GetFontName() const { return m_fontName; }
    const std::string& GetFontTextureName() const { return m_fontTextureName; }
    ZCFont& GetFont() { return m_font; }

private:
    bool LoadFont(int capacity);

    std::wstring m_text;
    ZCFont m_font;
    std::string m_fontName;
    std::string m_fontTextureName;
    std::uint32_t m_lineHeight = 0;
    bool m_loaded = false;
};

} // namespace ZOR
