#pragma once

#include "core/PropertyMap.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace ZOR
{

// Advertising provider ids.
enum : int
{
    AD_PROVIDER_IAD = 0,
    AD_PROVIDER_IAD_FS = 1,
    AD_PROVIDER_ADMOB = 2,
    AD_PROVIDER_CHARTBOOST = 3,
    AD_PROVIDER_ADBUDDIZ = 4,
    AD_PROVIDER_ADCOLONY = 5,
    AD_PROVIDER_QUELLBROOK = 6,
    AD_PROVIDER_FLURRY = 7,
    AD_PROVIDER_SPONSORPAY = 8,
    AD_PROVIDER_TAPJOY = 9,
    AD_PROVIDER_ALL = 10,
    AD_PROVIDER_UNKNOWN = 11,
};

// The order in which a request for every provider visits them.
inline constexpr std::array<int, 10> AD_PROVIDER_ORDER{0, 1, 3, 4, 5, 6, 7, 8, 9, 2};

// What advertising providers report back to the game.
class ZIAdDelegate
{
public:
    virtual ~ZIAdDelegate() = default;
    virtual void OnAdReward(int amount) = 0;
    virtual void PreloadInterstitials() = 0;
    virtual void PreloadVideos() = 0;
    virtual void OnAdShown() = 0;
    virtual void OnProviderState(int provider, int state) = 0;
    virtual void ShowNextAd() = 0;
    virtual void OnOfferwallRequested(int provider) = 0;
    virtual void OnAdEvent(int provider, int event) = 0;
};

// One advertising provider's platform binding.
class ZIAdWrapper
{
public:
    virtual ~ZIAdWrapper() = default;
    // Starts the provider with its settings; false when it cannot run.
    virtual bool Init(const ZCPropertyMap& settings) = 0;
    virtual void ShowOfferwall() = 0;
    virtual bool ShowAd(int kind, const std::string& placement) = 0;
    virtual bool Slot4(int kind, const std::string& text) = 0;
    virtual bool Slot5(int kind, const std::string& text) = 0;
    virtual int Slot6() = 0;
    virtual void Slot7(const std::string& text) = 0;
    virtual void Slot8(const std::string& text) = 0;
};

// The only binding on this platform: does nothing, and never starts.
class ZCAdWrapperTest final : public ZIAdWrapper
{
public:
    bool Init(const ZCPropertyMap&) override { return false; }
    void ShowOfferwall() override {}
    bool ShowAd(int, const std::string&) override { return false; }
    bool Slot4(int, const std::string&) override { return false; }
    bool Slot5(int, const std::string&) override { return false; }
    int Slot6() override { return 0; }
    void Slot7(const std::string&) override {}
    void Slot8(const std::string&) override {}
};

// The advertising providers that started, by id, and the delegate they report
// to (not owned). Every provider fails to start on this platform, so the
// manager keeps none and every request answers that nothing was done. One
// instance, made on first use, living until the process ends.
class ZCAdManager
{
public:
    // Makes the binding for a provider id; ZCAdWrapperTest unless replaced.
    using WrapperFactory = std::function<std::unique_ptr<ZIAdWrapper>(int provider)>;

    static ZCAdManager& Instance();
    // A provider's id by name; AD_PROVIDER_UNKNOWN for other names.
    static int ProviderId(std::string_view name);

    void SetDelegate(ZIAdDelegate* delegate) { mDelegate = delegate; }
    ZIAdDelegate* GetDelegate() const { return mDelegate; }
    void SetWrapperFactory(WrapperFactory factory);

    // Each child element's key/value settings are one provider's.
    void Load(const pugi::xml_node& node);
    // Starts the provider named by "name" unless one runs for that id; kept
    // only when it starts.
    void AddProvider(const ZCPropertyMap& settings);
    bool HasProvider(int provider) const;
    // Drops every provider (a fresh start, as at process start).
    void Clear() { mProviders.clear(); }

    bool ShowAd(int provider, int kind, const std::string& placement);
    void ShowOfferwall(int provider);
    bool CallSlot4(int provider, int kind, const std::string& text);
    // AD_PROVIDER_ALL visits every kept provider in AD_PROVIDER_ORDER; true
    // when one answered true.
    bool CallSlot5(int provider, int kind, const std::string& text);
    int CallSlot6(int provider);
    void CallSlot7(int provider, const std::string& text);
    void CallSlot8(int provider, const std::string& text);

private:
    ZCAdManager();
    ZIAdWrapper* Kept(int provider) const;

    std::map<int, std::unique_ptr<ZIAdWrapper>> mProviders;
    ZIAdDelegate* mDelegate = nullptr;
    WrapperFactory mFactory;
};

} // namespace ZOR
