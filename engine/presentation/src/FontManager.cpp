/*
 * Builds fonts from the child elements of an XML node, keeps them by name and resolves the font
 * attributes of other elements to them. The map owns the fonts and Find hands out plain pointers;
 * each page texture is acquired from the resource repository and given back in ReleaseTextures.
 * Fonts have to be loaded before the references to them, since a reference looks its font up once,
 * while it loads.
 */
#include "presentation/FontManager.h"

#include "core/Color.h"
#include "core/ResourceRepository.h"
#include "presentation/Presentation.h"

#include <pugixml.hpp>

namespace ZOR
{

ZCFontManager::~ZCFontManager() = default;

bool ZCFontManager::Load(const pugi::xml_node& fonts)
{
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository == nullptr)
    {
        return true;
    }
    for (pugi::xml_node entry : fonts.children())
    {
        if (entry.type() != pugi::node_element)
        {
            continue;
        }
        const pugi::xml_attribute name = entry.attribute("name");
        const pugi::xml_attribute texture = entry.attribute("texture");
        const pugi::xml_attribute xml = entry.attribute("xml");
        // A repeated name keeps the first font. The test comes before anything is acquired:
        // emplace would refuse the duplicate, and its page would never be given back.
        if (!name || !texture || !xml || m_fonts.count(name.value()) != 0)
        {
            continue;
        }
        const pugi::xml_document* document = repository->AcquireXml(xml.value());
        CheckXmlLoaded(document, xml.value());
        // A font without its page would draw every text of it blank.
        ZS_TEXTURE* page = repository->AcquireRequiredTexture(texture.value());
        auto font = std::make_unique<ZCFont>();
        const bool loaded = font->Load(document, page, kCapacity);
        repository->Release(xml.value());
        if (!loaded)
        {
            // No font is kept to carry the page, so ReleaseTextures would never reach it.
            repository->ReleaseTexture(page);
            continue;
        }
        m_fonts.emplace(name.value(), std::move(font));
    }
    return true;
}

ZCFont* ZCFontManager::Find(const std::string& name) const
{
    auto found = m_fonts.find(name);
    return found != m_fonts.end() ? found->second.get() : nullptr;
}

// The fonts stay in the map without a texture, so pointers from Find still lead to live fonts and
// a second call releases nothing.
void ZCFontManager::ReleaseTextures()
{
    ZCResourceRepository* repository = GetPresentationRepository();
    for (auto& [name, font] : m_fonts)
    {
        if (repository != nullptr && font->GetTexture() != nullptr)
        {
            repository->ReleaseTexture(font->GetTexture());
        }
        font->SetTexture(nullptr);
    }
}

bool ZS_FONT_REF::Load(const pugi::xml_node& element, const ZCFontManager* manager)
{
    if (!element || manager == nullptr)
    {
        return false;
    }
    const pugi::xml_attribute fontName = element.attribute("fntName");
    if (!fontName)
    {
        return false;
    }
    name = fontName.value();
    if (const pugi::xml_attribute c = element.attribute("fntColor"))
    {
        color = ZS_COLOR::FromHex(c.value()).ToARGB();
    }
    if (const pugi::xml_attribute h = element.attribute("fntHotSpot"))
    {
        hotSpot = ParseHotSpot(h.value());
    }
    // An unknown name leaves font null while the answer is still true. Absent colour or hot spot
    // attributes leave those fields as they were.
    font = manager->Find(name);
    return true;
}

} // namespace ZOR
