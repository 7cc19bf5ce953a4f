// The controller's purchases, trophies, leaderboard scores and advertising (with the delegates
// of the advertising and game-centre services, which this platform never calls).

#include "GameState.h"

#include "app/PackCatalogue.h"
#include "app/ScreenRoles.h"
#include "core/Leaderboard.h"
#include "core/Random.h"
#include "core/Text.h"
#include "play/Gameplay.h"
#include "play/TrophyRules.h"
#include "presentation/Trophy.h"
#include "presentation/WindowManager.h"

#include <utility>

namespace
{

using gamecontroller::BeginsWith;
using gamecontroller::Current;

// The menu advertisement's providers, in the order they are put in the queue.
constexpr int kInterstitialProviders[] = {ZOR::AD_PROVIDER_CHARTBOOST, ZOR::AD_PROVIDER_SPONSORPAY};

} // namespace

// Handles commands such as "buy_thanks player_undo_amount": the first word is the mode, which only
// decides what window follows, and the second names the item. A command with fewer than two words
// is ignored.
void gcGame::Buy(const std::string& command)
{
    const std::unique_ptr<std::deque<std::string>> words = ZOR::Split(command, ' ', true);
    if (words->size() < 2)
        return;
    const std::string& mode = (*words)[0];
    const std::string& name = (*words)[1];
    const ZOR::ZCStoreItem* item = FindShopItem(name);
    gPlayer_Solitaire* player = Current();
    if (item == nullptr || player == nullptr)
        return;
    // The price is the one for the count owned now, since FindShopItem passes that count to the
    // catalogue. It is read before the purchase raises the counter.
    const int price = item->GetPrice();
    // Exactly enough money suffices: 50 coins buy an item priced 50 and leave 0.
    if (player->GetProperty("player_money") >= price) {
        // Undos bought are counted apart from undos held, which tutorial starts can also raise.
        if (name == "player_undo_amount")
            player->AddProperty("player_undo_bought", 1);
        // The item's name doubles as the key of the profile counter it raises.
        player->AddProperty(name.c_str(), 1);
        player->SubtractProperty("player_money", price);
        if (mode == "buy_thanks" && m_state->windows != nullptr)
            m_state->windows->QueueWindow("purchase_success");
        SaveAll();
    } else if (mode == "buy_fail" && m_state->windows != nullptr) {
        // Other modes refuse a purchase without opening a window.
        m_state->windows->OpenWindow("money_not_enough");
    }
}

const ZOR::ZCStoreItem* gcGame::FindShopItem(const std::string& name) const
{
    const gPlayer_Solitaire* player = Current();
    if (player == nullptr)
        return nullptr;
    // Names beginning with "player_" are profile counters, so their current value selects the
    // item; any other name is looked up with a count of 0.
    const int count = BeginsWith(name, "player_") ? player->GetProperty(name.c_str()) : 0;
    return m_state->shop.Find(name, count);
}

const ZOR::ZCProperty* gcGame::ResolveLink(const std::string& link) const
{
    // A link has the form "store.item.property". Fewer than three parts or another first word
    // gives null, and parts after the third are ignored.
    const std::unique_ptr<std::deque<std::string>> parts = ZOR::Split(link, '.', true);
    if (parts->size() < 3 || (*parts)[0] != "store")
        return nullptr;
    return m_state->shop.GetProperty((*parts)[1], (*parts)[2]);
}

void gcGame::RecheckTrophies()
{
    gcGlobals& g = gcGlobals::Get();
    ZOR::ZCTrophyList* trophies = g.GetTrophyList();
    gPlayer_Solitaire* player = g.GetCurrentPlayer();
    if (player == nullptr || trophies == nullptr)
        return;
    // The order matters: everything is closed first, then earned trophies are reopened, then the
    // rules run on what remains, and at last the open ones are recorded in the profile.
    trophies->ResetOpened();
    // Trophies the profile had earned open again without paying their bonus a second time:
    // those it keeps as earned, and those its counters reach (a profile saved before it kept
    // them), which it keeps from now on.
    for (const std::unique_ptr<ZOR::G_TROPHY>& trophy : trophies->GetTrophies())
        trophy->SetOpened(player->HasEarnedTrophy(trophy->name));
    // The rules read their values through the hosts, but the check goes straight to the list and
    // not through gcGlobals::CheckTrophy, which would show a notice and pay the bonus.
    ForEachTrophyRule(m_state->hosts, [trophies](const char* trophy, const ZOR::TrophyValue& value) {
        trophies->Check(trophy, value);
    });
    for (const std::unique_ptr<ZOR::G_TROPHY>& trophy : trophies->GetTrophies())
        if (trophy->IsOpened())
            player->MarkTrophyEarned(trophy->name);
}

void gcGame::OnTrophyUnlocked(ZOR::G_TROPHY* trophy)
{
    if (trophy == nullptr)
        return;
    // Scores are submitted before the window checks, so they go out even when no notice can be
    // shown.
    SubmitLeaderboardScores();
    ZOR::ZCWindowManager* windows = m_state->windows;
    if (windows == nullptr)
        return;
    auto* notice = dynamic_cast<gcTrophyNotice*>(windows->FindWindow("trophy_get"));
    if (notice == nullptr)
        return;
    // The notice is given its trophy before it is queued, so it has something to show when its
    // turn comes.
    notice->AddTrophy(trophy);
    windows->QueueWindow("trophy_get");
}

void gcGame::SubmitLeaderboardScores()
{
    gcGlobals& g = gcGlobals::Get();
    const gPlayer_Solitaire* player = g.GetCurrentPlayer();
    const ZOR::ZCLeaderboardTable* table = g.GetLeaderboards();
    if (player == nullptr || table == nullptr)
        return;
    const gPackCatalogue* packs = g.GetPackCatalogue();
    const bool bowling = packs != nullptr && packs->IsBowling();
    ZOR::ZCGameCenter& center = ZOR::ZCGameCenter::Instance();
    // The leaderboard gets the separate counter "player_money_counter", not the "player_money"
    // balance that purchases reduce.
    center.SubmitScore(table->GetId("money"), player->GetProperty("player_money_counter"));
    center.SubmitScore(table->GetId("score"), player->GetEasyScoreTotal(bowling) + player->GetHardScoreTotal(bowling));
}

void gcGame::ShowMenuAd(int kind, const std::string& placement)
{
    ZOR::ZCAdManager& ads = ZOR::ZCAdManager::Instance();
    std::vector<int>& queue = m_state->interstitials;
    // The queue outlives the call and is refilled only once empty, so providers left over from one
    // request serve the next.
    if (queue.empty()) {
        for (const int provider : kInterstitialProviders)
            if (ads.HasProvider(provider))
                queue.push_back(provider);
        // With both providers present, a random draw decides whether they swap places. The queue
        // is emptied from the back, so unswapped the second one listed is tried first.
        if (queue.size() == 2 && ZOR::ZCRandom::GetGlobal().Range(0, 2) == 1)
            std::swap(queue[0], queue[1]);
    }
    while (!queue.empty()) {
        const int provider = queue.back();
        // A provider leaves the queue before it is tried, so one that shows nothing is not asked
        // again until the next refill. With no provider at all the loop does not run.
        queue.pop_back();
        if (ads.ShowAd(provider, kind, placement))
            break;
    }
}

void gcGame::OnAdReward(int amount)
{
    if (gPlayer_Solitaire* player = Current())
        player->AddProperty("player_money", amount);
    gcGlobals::Get().SaveSettings();
}

void gcGame::PreloadInterstitials() {}

void gcGame::PreloadVideos() {}

void gcGame::OnAdShown()
{
    if (m_state->gameplay)
        m_state->gameplay->Resume();
}

void gcGame::OnProviderState(int, int) {}

void gcGame::ShowNextAd()
{
    ShowMenuAd(0, std::string());
}

void gcGame::OnOfferwallRequested(int)
{
    if (m_state->windows != nullptr)
        m_state->windows->OpenWindow("offerwall");
}

void gcGame::OnAdEvent(int, int) {}

void gcGame::OnGameCenterSignedIn()
{
    // This also marks the title's own request as made, so GoToTitle does not ask a second time.
    // The other flag keeps repeated sign-in or close reports from asking again.
    m_state->titleAdAsked = true;
    if (!m_state->titleAdShown) {
        m_state->titleAdShown = true;
        ShowMenuAd(0, "BeforeMainMenu");
    }
}

void gcGame::OnGameCenterClosed()
{
    // Closing the game centre counts like signing in, so the advertisement does not depend on the
    // player's choice.
    OnGameCenterSignedIn();
}
