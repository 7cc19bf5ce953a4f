/*
 * Keeps at most one ad wrapper per provider id and passes calls on to it. Load makes a settings
 * map from each XML element, AddProvider has the factory build a wrapper and keeps it if its Init
 * succeeds, and later calls look it up through Kept. A call for an id without a wrapper does
 * nothing and gives false or 0 where it has a result. Setting a factory affects only wrappers
 * created afterwards, so it has to come before Load.
 */
#include "core/Ads.h"

namespace ZOR
{
namespace
{

std::unique_ptr<ZIAdWrapper> MakeTestWrapper(int)
{
    return std::make_unique<ZCAdWrapperTest>();
}

} // namespace

ZCAdManager::ZCAdManager() : mFactory(&MakeTestWrapper) {}

ZCAdManager& ZCAdManager::Instance()
{
    static ZCAdManager instance;
    return instance;
}

int ZCAdManager::ProviderId(std::string_view name)
{
    // The position is the id, so reordering the names renumbers the providers: "admob" gives 2.
    // The match is exact, and all other names share AD_PROVIDER_UNKNOWN.
    static constexpr std::array<std::string_view, 10> kNames{
        "iad",      "iad_fs",     "admob",  "chartboost", "adbuddiz",
        "adcolony", "quellbrook", "flurry", "sponsorpay", "tapjoy"};
    for (std::size_t i = 0; i < kNames.size(); ++i)
    {
        if (kNames[i] == name)
        {
            return static_cast<int>(i);
        }
    }
    return AD_PROVIDER_UNKNOWN;
}

void ZCAdManager::SetWrapperFactory(WrapperFactory factory)
{
    mFactory = factory ? std::move(factory) : WrapperFactory(&MakeTestWrapper);
}

void ZCAdManager::Load(const pugi::xml_node& node)
{
    for (pugi::xml_node child : node.children())
    {
        if (child.type() != pugi::node_element)
        {
            continue;
        }
        ZCPropertyMap settings;
        settings.LoadXml(child);
        AddProvider(settings);
    }
}

void ZCAdManager::AddProvider(const ZCPropertyMap& settings)
{
    const int id = ProviderId(settings.Get("name").GetString());
    // The first wrapper kept for an id wins. After a failed Init the id stays free, so a later
    // entry for it is tried again.
    if (mProviders.count(id) != 0)
    {
        return;
    }
    std::unique_ptr<ZIAdWrapper> wrapper = mFactory(id);
    if (wrapper && wrapper->Init(settings))
    {
        mProviders[id] = std::move(wrapper);
    }
}

ZIAdWrapper* ZCAdManager::Kept(int provider) const
{
    auto found = mProviders.find(provider);
    return found == mProviders.end() ? nullptr : found->second.get();
}

bool ZCAdManager::HasProvider(int provider) const
{
    return Kept(provider) != nullptr;
}

bool ZCAdManager::ShowAd(int provider, int kind, const std::string& placement)
{
    ZIAdWrapper* wrapper = Kept(provider);
    return wrapper != nullptr && wrapper->ShowAd(kind, placement);
}

void ZCAdManager::ShowOfferwall(int provider)
{
    if (ZIAdWrapper* wrapper = Kept(provider))
    {
        wrapper->ShowOfferwall();
    }
}

bool ZCAdManager::CallSlot4(int provider, int kind, const std::string& text)
{
    ZIAdWrapper* wrapper = Kept(provider);
    return wrapper != nullptr && wrapper->Slot4(kind, text);
}

bool ZCAdManager::CallSlot5(int provider, int kind, const std::string& text)
{
    if (provider != AD_PROVIDER_ALL)
    {
        ZIAdWrapper* wrapper = Kept(provider);
        return wrapper != nullptr && wrapper->Slot5(kind, text);
    }
    bool any = false;
    for (int id : AD_PROVIDER_ORDER)
    {
        if (ZIAdWrapper* wrapper = Kept(id))
        {
            // The call stands left of || so that it runs for each kept wrapper; with "any" first,
            // the wrappers after the first true answer would be skipped.
            any = wrapper->Slot5(kind, text) || any;
        }
    }
    return any;
}

int ZCAdManager::CallSlot6(int provider)
{
    ZIAdWrapper* wrapper = Kept(provider);
    return wrapper != nullptr ? wrapper->Slot6() : 0;
}

void ZCAdManager::CallSlot7(int provider, const std::string& text)
{
    if (ZIAdWrapper* wrapper = Kept(provider))
    {
        wrapper->Slot7(text);
    }
}

void ZCAdManager::CallSlot8(int provider, const std::string& text)
{
    if (ZIAdWrapper* wrapper = Kept(provider))
    {
        wrapper->Slot8(text);
    }
}

} // namespace ZOR
