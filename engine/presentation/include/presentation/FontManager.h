#pragma once

#include "presentation/Font.h"

#include <map>
#include <memory>
#include <string>

namespace pugi
{
class xml_node;
}

namespace ZOR
{

// Every font named in "fonts.xml", loaded at start-up and handed out by name.
// The manager owns its fonts; their textures belong to the resource
// repository and go back to it through ReleaseTextures.
class ZCFontManager
{
public:
    static constexpr int kCapacity = 600;

    ZCFontManager() = default;
    ~ZCFontManager();
    ZCFontManager(const ZCFontManager&) = delete;
    ZCFontManager& operator=(const ZCFontManager&) = delete;

    // Reads the "fonts" element: one child per font with "name", "texture"
    // and "xml". Children lacking one, or with a name already taken, are
    // skipped. A description that cannot be loaded ends the program through
    // the repository's data-file message. Always true.
    bool Load(const pugi::xml_node& fonts);
    // Null when there is no such font.
    ZCFont* Find(const std::string& name) const;
    void ReleaseTextures();
    std::size_t GetCount() const { return m_fonts.size(); }

private:
    std::map<std::string, std::unique_ptr<ZCFont>> m_fonts;
};

// How a layout names a font: by name, with a colour and a hot spot, written
// as the attributes "fntName", "fntColor" (hexadecimal ARGB) and
// "fntHotSpot" (an HS_ name).
struct ZS_FONT_REF
{
    ZCFont* font = nullptr;
    std::string name;
    std::uint32_t color = 0xFFFFFFFFu;
    int hotSpot = HS_MID;

    // False without an element, a manager or a "fntName"; the font stays
    // null when the manager has none of that name.
    bool Load(const pugi::xml_node& element, const ZCFontManager* manager);
};

} // namespace ZOR
