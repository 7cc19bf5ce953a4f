#pragma once

// Trophies: achievements read from the edition's trophy file, each with a
// name, a description key, an opened and a closed picture, bonus points and
// one condition on a named game value (core/Trophy.h). ZCTrophyList owns the
// trophies in file order and opens them as the game hands in values; an
// attached event hub hears EVENT_TROPHY_OPENED for each one that opens. A
// trophy opens once; only ResetOpened closes it again (opened flags are
// rebuilt from the profile, never stored). Main thread only, apart from the
// start-up load.

#include "core/Trophy.h"
#include "presentation/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace ZOR
{

class gEventHub;

class G_TROPHY
{
public:
    G_TROPHY() = default;
    virtual ~G_TROPHY() = default;
    G_TROPHY(const G_TROPHY&) = delete;
    G_TROPHY& operator=(const G_TROPHY&) = delete;

    // Reads one trophy element: its attributes, the sprite descriptions of
    // its "image_open" and "image_close" children, and its conditions (the
    // first "condition" child and every element after it). The pictures'
    // textures are taken from the resource repository.
    void Load(const pugi::xml_node& element);

    // True when this value opened the trophy now. An opened trophy and one
    // without exactly one condition never open.
    bool Check(const TrophyValue& value);

    bool IsOpened() const { return m_opened; }
    void SetOpened(bool opened) { m_opened = opened; }
    const G_SPRITE& GetOpenImage() const { return m_openImage; }
    const G_SPRITE& GetClosedImage() const { return m_closedImage; }
    const std::vector<TrophyCondition>& GetConditions() const { return m_conditions; }

    std::string name;
    std::string gc_id; // platform achievement id; kept, unused here
    std::string desc;  // string-table key of the description
    std::int32_t bonus = 0;

private:
    G_SPRITE m_openImage;
    G_SPRITE m_closedImage;
    bool m_opened = false;
    std::vector<TrophyCondition> m_conditions;
};

class ZCTrophyList
{
public:
    ZCTrophyList() = default;
    ~ZCTrophyList();
    ZCTrophyList(const ZCTrophyList&) = delete;
    ZCTrophyList& operator=(const ZCTrophyList&) = delete;

    // One trophy per child element (element names are not checked), in
    // order, replacing any trophies read before. False, changing nothing,
    // for an empty node.
    bool LoadXml(const pugi::xml_node& node);

    // Exact name comparison; the first of equal names.
    G_TROPHY* Find(const std::string& name) const;
    // True when the named trophy opened by this call; fires
    // EVENT_TROPHY_OPENED through the attached hub when it did.
    bool Check(const std::string& name, const TrophyValue& value);
    void ResetOpened();

    // Observed, not owned; null detaches.
    void AttachEventHub(gEventHub* hub) { m_hub = hub; }

    std::size_t GetCount() const { return m_trophies.size(); }
    const std::vector<std::unique_ptr<G_TROPHY>>& GetTrophies() const { return m_trophies; }

private:
    std::vector<std::unique_ptr<G_TROPHY>> m_trophies;
    gEventHub* m_hub = nullptr;
};

} // namespace ZOR
