/*
 * Reads trophies from XML and opens them when a reported value meets their condition. ZCTrophyList
 * owns the trophies and finds them by name; its Check passes the value to the trophy and, when
 * that has just opened, announces it through the event hub. The opened flag blocks further
 * announcements until it is cleared, as ResetOpened does for the whole list.
 */
#include "presentation/Trophy.h"

#include "core/EventHub.h"
#include "core/Text.h"

#include <pugixml.hpp>

namespace ZOR
{
namespace
{

// The sprite description of the child, then the file the attribute names,
// whose texture is taken at once. The attribute is applied last so that a
// description without a file of its own keeps the attribute's picture.
void LoadPicture(G_SPRITE& sprite, const pugi::xml_node& trophy, const char* key)
{
    if (const pugi::xml_node description = trophy.child(key))
        sprite.Load(description);
    if (const pugi::xml_attribute file = trophy.attribute(key))
        sprite.SetTextureName(file.value());
    sprite.AcquireTexture();
}

} // namespace

void G_TROPHY::Load(const pugi::xml_node& element)
{
    name = element.attribute("name").value();
    gc_id = element.attribute("gc_id").value();
    desc = element.attribute("desc").value();
    const pugi::xml_attribute points = element.attribute("bonus");
    bonus = points ? ParseInt(points.value()) : 0;
    LoadPicture(m_openImage, element, "image_open");
    LoadPicture(m_closedImage, element, "image_close");
    m_conditions.clear();
    for (pugi::xml_node node = element.child("condition"); node; node = node.next_sibling())
    {
        if (node.type() != pugi::node_element)
            continue;
        TrophyCondition condition;
        if (condition.Load(node))
            m_conditions.push_back(std::move(condition));
    }
}

// Returns true only for the call that opens the trophy; one already open answers false. A trophy
// with no condition or with several is not opened here.
bool G_TROPHY::Check(const TrophyValue& value)
{
    if (m_opened || m_conditions.size() != 1)
        return false;
    if (EvaluateTrophyCondition(m_conditions.front(), value) >= 1.0)
        m_opened = true;
    return m_opened;
}

ZCTrophyList::~ZCTrophyList() = default;

bool ZCTrophyList::LoadXml(const pugi::xml_node& node)
{
    if (!node)
        return false;
    // Built aside and moved in at the end; a null node leaves the old list in place. Pointers from
    // an earlier Find die with the old trophies.
    std::vector<std::unique_ptr<G_TROPHY>> read;
    for (const pugi::xml_node& child : node.children())
    {
        if (child.type() != pugi::node_element)
            continue;
        auto trophy = std::make_unique<G_TROPHY>();
        trophy->Load(child);
        read.push_back(std::move(trophy));
    }
    m_trophies = std::move(read);
    return true;
}

G_TROPHY* ZCTrophyList::Find(const std::string& name) const
{
    for (const auto& trophy : m_trophies)
    {
        // With duplicate names the first in document order is found.
        if (trophy->name == name)
            return trophy.get();
    }
    return nullptr;
}

bool ZCTrophyList::Check(const std::string& name, const TrophyValue& value)
{
    G_TROPHY* trophy = Find(name);
    if (trophy == nullptr || !trophy->Check(value))
        return false;
    // The trophy is already marked open here, so a listener that checks it again gets false.
    if (m_hub != nullptr)
        m_hub->FireTrophy(EVENT_TROPHY_OPENED, trophy);
    return true;
}

void ZCTrophyList::ResetOpened()
{
    for (const auto& trophy : m_trophies)
        trophy->SetOpened(false);
}

} // namespace ZOR
