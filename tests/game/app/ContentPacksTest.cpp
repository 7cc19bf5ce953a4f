// The packs shipped in content/Resources: they load through the catalogue, every level file
// passes the level-file reader and starts on a real board, the covering lists mirror each
// other, the faces come from the deal, a simple player clears most deals of every level, a
// shuffle deals new faces, and every trophy can be won with what the packs and the shop hold.

#include "game/play/PlayTestSupport.h"

#include "app/PackCatalogue.h"
#include "core/Player.h"
#include "core/ResourceRepository.h"
#include "core/StoreItem.h"
#include "play/Board.h"
#include "play/GameplayHost.h"
#include "play/LevelFile.h"
#include "play/Pile.h"
#include "play/PileSet.h"
#include "play/TrophyRules.h"
#include "presentation/Trophy.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace
{

const std::string kContent = std::string(ZOR_TEST_DATA_DIR) + "/../../content/Resources/";

constexpr const char* kSettings = R"(<settings>
  <cards_board><fly_pair time="0.1"/><fly_all time="0.1"/></cards_board>
  <cards_deck>
    <property pos="500 700" offset_slots="100 0" offset_between_slots="90 0"/>
    <deck><fly_property time="0.1"/></deck>
    <slot><fly_property time="0.1"/></slot>
    <abyss><fly_property time="0.1"/></abyss>
  </cards_deck>
</settings>)";

// Deals per level for the share a simple player clears.
constexpr int kDeals = 200;
constexpr double kLeastShareCleared = 0.8;

enum class Outcome
{
    kStrike, // every goal card gone in the first pass through the stock
    kWon,
    kLost,
};

// How each shipped level went over many deals.
struct LevelRecord
{
    std::string name;
    int deals = 0;
    int won = 0;
    int strikes = 0;
};

class ContentPacks : public playtest::PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(settings.load_string(kSettings));
        host.values["player_slots_amount"] = 2; // a new profile's slots
        ASSERT_GE(catalogue.Load(), 1);
    }

    // The bytes of a level as the game reads them: the entry of the mounted pack folder.
    void ReadLevel(const gPack& pack, int index, pugi::xml_document& level)
    {
        ZOR::ZCResourceEntry* entry = repository.FindEntry(pack.GetLevelResourceName(index));
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->Load(kContent), 1);
        std::string error;
        ASSERT_TRUE(gcLevelFile::Parse(entry->GetData(), entry->GetSize(), level, error)) << error;
    }

    std::unique_ptr<gcBoard> MakeBoard()
    {
        auto board = std::make_unique<gcBoard>(atlas, gcDeck::kPairs, hub, &host);
        board->LoadResources(settings.child("settings"));
        hub.FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, "player_slots_amount", nullptr);
        return board;
    }

    // Frames until every card has landed (a new pass returns the slots one after another).
    static void Land(gcBoard& board)
    {
        for (int i = 0; i < 400; ++i) {
            board.Update();
            gcPileSet& set = board.GetPileSet();
            bool piles = set.IsReturning() || set.GetStock().GetFlightGroup().GetFlyingCount() > 0;
            for (std::size_t s = 0; s < set.GetSlotCount(); ++s)
                piles = piles || set.GetSlot(s).GetFlightGroup().GetFlyingCount() > 0;
            if (!board.IsFlying() && !piles)
                return;
        }
        ADD_FAILURE() << "cards still flying";
    }

    // Plays a started board as a simple player does, without jokers or shuffles: a pair of open
    // table cards if there is one (the first in drawing order), else a reserve slot card with an
    // open table card or with another slot card, else a deal from the stock, else a new pass.
    // Each move goes through the deck and the piles as the game's commands do.
    static Outcome PlaySimply(gcBoard& board)
    {
        gcDeck& deck = board.GetDeck();
        gcPileSet& piles = board.GetPileSet();
        for (int step = 0; step < 100000; ++step) {
            if (board.CountRemovedSpecials() == board.GetSpecialCount())
                return piles.GetPass() == 1 ? Outcome::kStrike : Outcome::kWon;
            std::map<int, gcCard*> open; // rank: the first open table card of it
            gcCard* first = nullptr;
            gcCard* second = nullptr;
            for (gcCard* card : board.GetBoardCards()) {
                const gcCardState& state = card->GetState();
                if (state.removed || !state.over.empty())
                    continue;
                const auto [found, fresh] = open.emplace(state.value % 13, card);
                if (!fresh) {
                    first = found->second;
                    second = card;
                    break;
                }
            }
            const std::vector<gcCard*> tops = piles.GetSlotTopCards();
            for (std::size_t i = 0; first == nullptr && i < tops.size(); ++i) {
                const int rank = tops[i]->GetState().value % 13;
                if (const auto found = open.find(rank); found != open.end()) {
                    first = found->second;
                    second = tops[i];
                }
                for (std::size_t j = i + 1; first == nullptr && j < tops.size(); ++j)
                    if (tops[j]->GetState().value % 13 == rank) {
                        first = tops[i];
                        second = tops[j];
                    }
            }
            if (first != nullptr) {
                EXPECT_TRUE(deck.RemovePair(first, second));
                continue;
            }
            const bool stockEmpty = piles.GetStock().GetCount() == 0;
            piles.TakeFromStock(); // an empty stock ends the pass
            if (stockEmpty) {
                if (!piles.NextPass())
                    return Outcome::kLost;
                Land(board);
            }
        }
        ADD_FAILURE() << "the simple player never ended";
        return Outcome::kLost;
    }

    // Every shipped level played from many deals by the simple player.
    std::vector<LevelRecord> PlayEveryLevel(int deals)
    {
        std::vector<LevelRecord> records;
        std::unique_ptr<gcBoard> board = MakeBoard();
        for (int p = 0; p < catalogue.GetPackCount(); ++p) {
            const gPack& pack = *catalogue.GetPack(p);
            for (int l = 0; l < pack.GetLevelCount(); ++l) {
                pugi::xml_document level;
                ReadLevel(pack, l, level);
                LevelRecord record{pack.GetLevelResourceName(l)};
                for (int deal = 0; deal < deals; ++deal) {
                    std::string error;
                    if (!board->StartLevel(level.child("level"), nullptr, &error)) {
                        ADD_FAILURE() << record.name << ": " << error;
                        break;
                    }
                    Land(*board);
                    const Outcome outcome = PlaySimply(*board);
                    ++record.deals;
                    record.won += outcome != Outcome::kLost ? 1 : 0;
                    record.strikes += outcome == Outcome::kStrike ? 1 : 0;
                }
                records.push_back(record);
            }
        }
        return records;
    }

    ZOR::ZCResourceRepository repository{kContent};
    ZOR::ZCPlayerList players;
    gPackCatalogue catalogue{repository, &players, false};
    pugi::xml_document settings;
    playtest::FakeHost host;
    ZOR::gEventHub hub;
};

TEST_F(ContentPacks, EveryPackFolderLoadsAndEveryLevelStartsWithMirroredCoversAndDealtFaces)
{
    int folders = 0;
    for (char name[8]; std::snprintf(name, sizeof name, "Pack%02d", folders + 1) > 0 &&
                       std::filesystem::is_directory(kContent + name);)
        ++folders;
    ASSERT_EQ(catalogue.GetPackCount(), folders);
    std::unique_ptr<gcBoard> board = MakeBoard();
    for (int p = 0; p < catalogue.GetPackCount(); ++p) {
        const gPack& pack = *catalogue.GetPack(p);
        SCOPED_TRACE(pack.GetFolder());
        EXPECT_FALSE(pack.GetName().empty());
        EXPECT_GT(pack.GetTargetScore(), 0);
        EXPECT_LE(pack.GetTargetScore(), pack.GetSpecialCardTotal());
        // The bowling variant reads levels 1 to 10 of a pack as its frames.
        EXPECT_EQ(pack.GetLevelCount(), 10);
        for (int l = 0; l < pack.GetLevelCount(); ++l) {
            SCOPED_TRACE(pack.GetLevelResourceName(l));
            pugi::xml_document level;
            ASSERT_NO_FATAL_FAILURE(ReadLevel(pack, l, level));
            EXPECT_GT(pack.GetLevel(l)->specialCards, 0);

            // Covers mirror each other; faces are left to the deal but for the tutorial's
            // first level, whose fixed faces pair up among themselves.
            std::map<int, std::pair<std::set<int>, std::set<int>>> lists;
            std::map<int, int> fixedRanks;
            const pugi::xml_node root = level.child("level");
            for (pugi::xml_node card : root.children("card")) {
                auto& [under, over] = lists[card.attribute("id").as_int()];
                for (pugi::xml_node u : card.children("under"))
                    under.insert(u.text().as_int());
                for (pugi::xml_node o : card.children("over"))
                    over.insert(o.text().as_int());
                if (const int fixed = card.attribute("assignedValue").as_int(); fixed != -1)
                    ++fixedRanks[fixed % 13];
            }
            for (const auto& [id, both] : lists) {
                for (const int u : both.first)
                    EXPECT_EQ(lists[u].second.count(id), 1u) << id << " under " << u;
                for (const int o : both.second)
                    EXPECT_EQ(lists[o].first.count(id), 1u) << id << " over " << o;
            }
            std::istringstream deck(root.attribute("deck").as_string());
            for (int value = 0; deck >> value;)
                ++fixedRanks[value % 13];
            const bool tutorial = p == 0 && l == 0;
            EXPECT_EQ(fixedRanks.empty(), !tutorial);
            for (const auto& [rank, count] : fixedRanks)
                EXPECT_EQ(count % 2, 0) << "fixed rank " << rank;

            std::string error;
            ASSERT_TRUE(board->StartLevel(root, nullptr, &error)) << error;
            EXPECT_EQ(board->GetSpecialCount(), pack.GetLevel(l)->specialCards);
            std::map<int, int> ranks;
            for (const auto& card : board->GetDeck().GetCards())
                ++ranks[card->GetState().value % 13];
            for (const auto& [rank, count] : ranks)
                EXPECT_EQ(count % 2, 0) << "rank " << rank << " comes " << count << " times";
        }
    }
}

TEST_F(ContentPacks, ASimplePlayerClearsMostDealsOfEveryLevelWithoutJokersOrShuffles)
{
    const std::vector<LevelRecord> records = PlayEveryLevel(kDeals);
    ASSERT_FALSE(records.empty());
    std::printf("%-24s %8s %8s\n", "level", "cleared", "strikes");
    for (const LevelRecord& record : records) {
        const double share = static_cast<double>(record.won) / record.deals;
        std::printf("%-24s %7.1f%% %7.1f%%\n", record.name.c_str(), 100.0 * share,
                    100.0 * record.strikes / record.deals);
        EXPECT_GE(share, kLeastShareCleared) << record.name;
    }
}

TEST_F(ContentPacks, AShuffleDealsNewFacesOnEveryLevelAndKeepsTheRanksInPlay)
{
    std::unique_ptr<gcBoard> board = MakeBoard();
    for (int p = 0; p < catalogue.GetPackCount(); ++p) {
        const gPack& pack = *catalogue.GetPack(p);
        for (int l = 0; l < pack.GetLevelCount(); ++l) {
            SCOPED_TRACE(pack.GetLevelResourceName(l));
            pugi::xml_document level;
            ASSERT_NO_FATAL_FAILURE(ReadLevel(pack, l, level));
            ASSERT_TRUE(board->StartLevel(level.child("level")));
            Land(*board);
            const auto faces = [&] {
                std::map<int, int> byId;
                for (const gcCard* card : board->GetBoardCards())
                    byId[card->GetState().id] = card->GetState().value;
                return byId;
            };
            const auto ranks = [&] {
                std::multiset<int> all;
                for (const auto& card : board->GetDeck().GetCards())
                    all.insert(card->GetState().value % 13);
                return all;
            };
            const std::map<int, int> before = faces();
            const std::multiset<int> ranksBefore = ranks();
            hub.FireShuffle(ZOR::EVENT_SHUFFLE_USED, nullptr);
            Land(*board);
            EXPECT_NE(faces(), before);
            EXPECT_EQ(ranks(), ranksBefore);
        }
    }
}

// The most each profile value the trophies look at can reach with the shipped content, and the
// pack counts that follow from the packs' goal cards and targets. A value the player can raise
// without end (money by replaying levels, counters by what the shop sells endlessly) is INT_MAX.
class BestReachable : public gcGameplayHost
{
public:
    int GetProfileValue(const char* key) const override
    {
        const auto found = values.find(key);
        return found != values.end() ? found->second : 0;
    }
    int CountPacksWithScore(int score, bool hard) const override
    {
        if (hard && !hardOpens)
            return 0;
        int count = 0;
        for (const int total : goalTotals)
            count += total >= score ? 1 : 0;
        return count;
    }
    int CountFullPacks(bool hard) const override { return hard && !hardOpens ? 0 : fullPacks; }
    bool AllPacksReachTarget(bool hard) const override { return (!hard || hardOpens) && targetsReachable; }

    std::map<std::string, int> values;
    std::vector<int> goalTotals; // per pack: its goal cards, the most the pack can score
    int fullPacks = 0;           // packs whose every level can be cleared
    bool targetsReachable = false;
    bool hardOpens = false;
};

// The highest count the shop lets a player buy a counter up to; INT_MAX for an endless item.
int HighestShopCount(const ZOR::ZCStoreCatalogue& shop, const char* name)
{
    int count = 0;
    for (int i = 0; i < 1000; ++i) {
        const ZOR::ZCStoreItem* item = shop.Find(name, count);
        if (item == nullptr)
            return count;
        if (item->IsEndless())
            return INT_MAX;
        count = item->GetValue();
    }
    return count;
}

TEST_F(ContentPacks, EveryTrophyCanBeWonInEveryDifficultyWithTheShippedContent)
{
    const std::string resources = std::string(ZOR_RESOURCES_DIR) + "/";
    pugi::xml_document trophiesFile;
    pugi::xml_document shopFile;
    pugi::xml_document gameplayFile;
    ASSERT_TRUE(trophiesFile.load_file((resources + "data/share/main/other/trophies.xml").c_str()));
    ASSERT_TRUE(shopFile.load_file((resources + "data/share/main/other/shop_items.xml").c_str()));
    ASSERT_TRUE(gameplayFile.load_file((resources + "data/share/main/other/gameplay_settings.xml").c_str()));
    ZOR::ZCTrophyList trophies;
    ASSERT_TRUE(trophies.LoadXml(trophiesFile.document_element()));
    ZOR::ZCStoreCatalogue shop;
    ASSERT_TRUE(shop.Load(shopFile.document_element()));
    ASSERT_FALSE(catalogue.IsBowling());

    // What a few deals of every level show: which levels can be cleared, and whether one can
    // be cleared in its first pass, which a player can then do again and again for a streak.
    const std::vector<LevelRecord> played = PlayEveryLevel(20);
    BestReachable best;
    bool anyStrike = false;
    std::size_t level = 0;
    for (int p = 0; p < catalogue.GetPackCount(); ++p) {
        const gPack& pack = *catalogue.GetPack(p);
        bool everyLevelCleared = true;
        for (int l = 0; l < pack.GetLevelCount(); ++l, ++level) {
            ASSERT_LT(level, played.size());
            everyLevelCleared = everyLevelCleared && played[level].won > 0;
            anyStrike = anyStrike || played[level].strikes > 0;
        }
        best.goalTotals.push_back(pack.GetSpecialCardTotal());
        best.fullPacks += everyLevelCleared ? 1 : 0;
    }
    best.targetsReachable = true;
    for (int p = 0; p < catalogue.GetPackCount(); ++p)
        best.targetsReachable = best.targetsReachable &&
                                catalogue.GetPack(p)->GetTargetScore() <= catalogue.GetPack(p)->GetSpecialCardTotal();
    // Hard mode opens with the second pack, which the first pack's target opens.
    best.hardOpens = catalogue.GetPackCount() >= 2 && best.targetsReachable;

    // Pairs score, levels can be played again: money has no ceiling, and buys what the shop has.
    const pugi::xml_node score = gameplayFile.document_element().child("gameprocess").child("score");
    const bool pairsPay = score.attribute("no_special").as_int() > 0;
    best.values["player_money"] = pairsPay ? INT_MAX : 0;
    best.values["player_slots_amount"] = pairsPay ? HighestShopCount(shop, "player_slots_amount") : 2;
    // Counters of use grow with what the shop sells (or the bonuses give) one at a time.
    for (const auto& [counter, item] : {std::pair{"player_joker_counter", "player_joker_amount"},
                                        std::pair{"player_shuffle_counter", "player_shuffle_amount"},
                                        std::pair{"player_undo_bought", "player_undo_amount"}})
        best.values[counter] = pairsPay ? HighestShopCount(shop, item) : 0;
    best.values["player_strike_counter_max"] = anyStrike ? INT_MAX : 0;

    std::set<std::string> checked;
    ForEachTrophyRule(best, [&](const char* trophy, const ZOR::TrophyValue& value) {
        checked.insert(trophy);
        trophies.Check(trophy, value);
    });
    int count = 0;
    for (pugi::xml_node trophy : trophiesFile.document_element().children()) {
        const std::string name = trophy.attribute("name").as_string();
        SCOPED_TRACE(name);
        ++count;
        EXPECT_EQ(checked.count(name), 1u) << "no rule opens it";
        ASSERT_NE(trophies.Find(name), nullptr);
        EXPECT_TRUE(trophies.Find(name)->IsOpened()) << "cannot be won with the shipped content";
    }
    EXPECT_GT(count, 0);
}

} // namespace
