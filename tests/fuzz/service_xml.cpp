// Arbitrary bytes as the engine's small service files: "sound.xml" through
// the sound library, "shop_items.xml" through the store catalogue, the
// leaderboard XML and the advertising settings.

#include "core/Ads.h"
#include "core/Leaderboard.h"
#include "core/StoreItem.h"
#include "presentation/SoundLibrary.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>

namespace
{

// Hands out no sounds: the library's own bookkeeping is what is exercised.
class NoSounds final : public ZOR::ZISoundProvider
{
public:
    ZOR::ZCSound* AcquireSound(const std::string&, int, bool) override { return nullptr; }
    void ReleaseSound(const std::string&, ZOR::ZCSound*) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
    {
        return 0;
    }
    const pugi::xml_node root = document.document_element();

    NoSounds provider;
    ZOR::ZCSoundLibrary library(provider);
    library.Load(root);
    for (const char* group : {"music", "sounds"})
    {
        library.LoadGroup(group);
        library.SetGroupVolume(group, 0.5f);
        library.Play(group, "click");
        library.StartPlaylist(group, 1.0f);
        library.Update(2.0f);
        library.UnloadGroup(group);
    }

    ZOR::ZCStoreCatalogue catalogue;
    catalogue.Load(root);
    catalogue.Find("player_undo_amount", 2);
    catalogue.GetProperty("player_slots", "price");

    ZOR::ZCLeaderboardTable table;
    table.Read(document);
    table.GetId("money");

    ZOR::ZCAdManager::Instance().Load(root);
    return 0;
}
