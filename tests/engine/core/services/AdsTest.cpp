/*
 * These tests drive the ad manager singleton through two setups. With no wrapper factory set,
 * loading a provider list keeps nothing, and each call is answered with false, zero or silence.
 * With a factory that makes recording wrappers, Load starts the listed providers and later calls
 * are forwarded to the ones kept. The wrappers write what they receive into a log owned by the
 * test, so the order of strings in it shows the order of the manager's calls.
 */
#include "core/Ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZOR
{
namespace
{

// The manager is one object for the whole process, so whatever a test leaves in it would be seen
// by the next one. The recording test's log is a local of its body and is gone by now, so the
// factory and the kept wrappers that refer to it must be dropped here.
class AdManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ZCAdManager::Instance().SetWrapperFactory(nullptr);
        ZCAdManager::Instance().Clear();
        ZCAdManager::Instance().SetDelegate(nullptr);
    }
};

TEST_F(AdManagerTest, ProviderIdsByName)
{
    // Matching is by exact spelling: "admob" gives 2 but "AdMob" gives 11, the same as an empty
    // name. The word "all" is no provider name either.
    const std::vector<std::pair<const char*, int>> ids{
        {"iad", 0},      {"iad_fs", 1},     {"admob", 2},  {"chartboost", 3}, {"adbuddiz", 4},
        {"adcolony", 5}, {"quellbrook", 6}, {"flurry", 7}, {"sponsorpay", 8}, {"tapjoy", 9},
        {"AdMob", 11},   {"", 11},          {"all", 11}};
    for (const auto& [name, id] : ids)
    {
        EXPECT_EQ(id, ZCAdManager::ProviderId(name)) << name;
    }
}

TEST_F(AdManagerTest, OnThisPlatformNoProviderStartsAndNothingIsShown)
{
    ZCAdManager& manager = ZCAdManager::Instance();
    EXPECT_EQ(&manager, &ZCAdManager::Instance());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<ads>
      <provider><s key="name" value="chartboost"/><s key="app_id" value="x"/></provider>
      <provider><s key="name" value="sponsorpay"/></provider>
      <provider><s key="name" value="admob"/></provider>
    </ads>)"));
    manager.Load(document.document_element());
    for (int id = 0; id <= AD_PROVIDER_UNKNOWN; ++id)
    {
        SCOPED_TRACE(id);
        EXPECT_FALSE(manager.HasProvider(id));
        EXPECT_FALSE(manager.ShowAd(id, 0, "BeforeMainMenu"));
        manager.ShowOfferwall(id);
        EXPECT_FALSE(manager.CallSlot4(id, 1, "x"));
        EXPECT_FALSE(manager.CallSlot5(id, 1, "x"));
        EXPECT_EQ(0, manager.CallSlot6(id));
        manager.CallSlot7(id, "x");
        manager.CallSlot8(id, "");
    }
    ZCAdWrapperTest wrapper;
    EXPECT_FALSE(wrapper.Init(ZCPropertyMap()));
}

// A provider that starts, to check what the manager forwards.
class RecordingWrapper : public ZIAdWrapper
{
public:
    RecordingWrapper(int id, std::vector<std::string>& log) : mId(id), mLog(log) {}
    bool Init(const ZCPropertyMap& settings) override
    {
        mLog.push_back("init " + std::to_string(mId) + " " + settings.Get("app").GetString());
        // The log line is written before the result is decided, so a provider that fails still
        // leaves a trace. A missing "fail" setting reads as empty and means success.
        return settings.Get("fail").GetString().empty();
    }
    void ShowOfferwall() override { mLog.push_back("offerwall " + std::to_string(mId)); }
    bool ShowAd(int kind, const std::string& placement) override
    {
        mLog.push_back("ad " + std::to_string(mId) + " " + std::to_string(kind) + " " + placement);
        return true;
    }
    bool Slot4(int, const std::string&) override { return true; }
    bool Slot5(int, const std::string& text) override
    {
        mLog.push_back("slot5 " + std::to_string(mId) + " " + text);
        // Providers 0 and 3 answer false and 2 answers true, so a call to all providers can return
        // true only if it goes on past the first refusals.
        return mId == 2;
    }
    int Slot6() override { return 40 + mId; }
    void Slot7(const std::string&) override {}
    void Slot8(const std::string&) override {}

private:
    int mId;
    // Held by reference: the vector must outlive every call made to the wrapper.
    std::vector<std::string>& mLog;
};

TEST_F(AdManagerTest, KeepsStartedProvidersAndVisitsAllInTheFixedOrder)
{
    std::vector<std::string> log;
    ZCAdManager& manager = ZCAdManager::Instance();
    manager.SetWrapperFactory([&log](int id) { return std::make_unique<RecordingWrapper>(id, log); });
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<ads>
      <p><s key="name" value="admob"/><s key="app" value="one"/></p>
      <p><s key="name" value="tapjoy"/><s key="fail" value="1"/></p>
      <p><s key="name" value="chartboost"/></p>
      <p><s key="name" value="admob"/><s key="app" value="again"/></p>
      <p><s key="name" value="iad"/></p>
    </ads>)"));
    manager.Load(document.document_element());
    // A second "admob" is not started while one is kept; the failed one is dropped.
    EXPECT_EQ((std::vector<std::string>{"init 2 one", "init 9 ", "init 3 ", "init 0 "}), log);
    EXPECT_TRUE(manager.HasProvider(AD_PROVIDER_ADMOB));
    EXPECT_FALSE(manager.HasProvider(AD_PROVIDER_TAPJOY));
    EXPECT_TRUE(manager.ShowAd(AD_PROVIDER_CHARTBOOST, 1, "LevelGameToMainMenu"));
    EXPECT_FALSE(manager.ShowAd(AD_PROVIDER_TAPJOY, 1, "LevelGameToMainMenu"));
    EXPECT_EQ(43, manager.CallSlot6(AD_PROVIDER_CHARTBOOST));

    log.clear();
    // Loading started them as 2, 3, 0 (9 failed), so this expected order cannot be mistaken for
    // the order in the document.
    EXPECT_TRUE(manager.CallSlot5(AD_PROVIDER_ALL, 0, "go"));
    // 0, 1, 3, ..., 9, then 2: admob comes last.
    EXPECT_EQ((std::vector<std::string>{"slot5 0 go", "slot5 3 go", "slot5 2 go"}), log);
}

} // namespace
} // namespace ZOR
