// Arbitrary bytes as a heads-up-display panel layout: the panel of the layout's "_type" is
// made and loaded, its bindings are told of value changes of every key its layout names,
// the board's events reach it, it is shown, ticked, clicked and hidden. No renderer or
// repository: the panels' reading of their settings and their reactions are what is exercised.

#include "core/EventHub.h"
#include "core/Plist.h"
#include "play/HUDHost.h"
#include "play/HUDManager.h"
#include "presentation/Window.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

class Host : public gcHUDHost
{
public:
    void HandleCommand(const std::string&) override {}
    const ZOR::ZCProperty* ResolveLink(const std::string&) override { return nullptr; }
    const ZOR::gPlist* GetProfileValues() const override { return &profile; }
    const ZOR::gPlist* GetLevelValues() const override { return &level; }

    ZOR::gPlist profile;
    ZOR::gPlist level;
};

// Every attribute value of the document, as keys to report.
void CollectValues(const pugi::xml_node& node, std::vector<std::string>& out, int depth)
{
    if (depth > 8 || out.size() > 64)
        return;
    for (const pugi::xml_attribute attribute : node.attributes())
        out.emplace_back(attribute.value());
    for (const pugi::xml_node child : node.children())
        CollectValues(child, out, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
        return 0;
    const pugi::xml_node root = document.document_element();

    ZOR::gEventHub hub;
    Host host;
    gcHUDServices services(hub, &host);
    services.frameBalls = [] { return std::vector<int>{4, 6}; };
    std::unique_ptr<ZOR::ZCWindow> window = CreateHUDWindow(root, services);
    if (window == nullptr)
        return 0;

    std::vector<std::string> keys;
    CollectValues(root, keys, 0);
    window->Show(true);
    hub.Notify(ZOR::EVENT_LEVEL_STARTED);
    int value = 0;
    for (const std::string& key : keys)
    {
        ZOR::gPlist& dictionary = key.rfind("player_", 0) == 0 ? host.profile : host.level;
        for (const int step : {0, 5, 12, -3})
        {
            value += step;
            dictionary.SetInt(key.c_str(), value);
            hub.FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, key.c_str(), &dictionary);
        }
        dictionary.SetFloat(key.c_str(), 0.55f);
        hub.FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, key.c_str(), &dictionary);
        window->Update();
    }
    for (int i = 0; i < 12; ++i)
    {
        hub.FireCardPair(ZOR::EVENT_PAIR_REMOVED, nullptr, nullptr);
        hub.FireCard(ZOR::EVENT_CARD_REMOVED, nullptr);
        hub.Notify(i % 3 == 0 ? ZOR::EVENT_STOCK_TAKEN : ZOR::EVENT_ADD_DECK_UNDONE);
        hub.Notify(ZOR::EVENT_STOCK_EMPTY);
        hub.FireCardPair(ZOR::EVENT_PAIR_RESTORED, nullptr, nullptr);
        window->Update();
    }
    for (std::int32_t id = 0; id < 8; ++id)
        window->OnGuiClick(id);
    hub.Notify(ZOR::EVENT_BOARD_CLEARED);
    window->Hide(true);
    window->Update();
    window->Show(true);
    window->Update();
    return 0;
}
