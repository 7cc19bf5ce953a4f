// The packs shipped in content/Resources: they load through the catalogue, every level file
// passes the level-file reader and starts on a real board, the covering lists mirror each
// other, and each level can be cleared by pairs, as the shipped edition plays it, from the
// cards the board deals over several shuffles.

#include "game/play/PlayTestSupport.h"

#include "app/PackCatalogue.h"
#include "core/Player.h"
#include "core/ResourceRepository.h"
#include "play/Board.h"
#include "play/LevelFile.h"
#include "play/Pile.h"
#include "play/PileSet.h"

#include <algorithm>
#include <map>
#include <set>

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

// What the solver needs of a started board: the cards with their dealt values and covers,
// and the stock in dealing order.
struct Table
{
    struct Card
    {
        int id;
        int rank;
        bool special;
        std::vector<int> over;
    };
    std::vector<Card> cards;
    std::vector<int> stock; // ranks, next card first
    int passes = 1;
};

Table ReadTable(gcBoard& board)
{
    Table table;
    for (const gcCard* card : board.GetAllCards())
        table.cards.push_back({card->GetState().id, card->GetState().value % 13,
                               card->GetState().special != 0, card->GetState().over});
    gcPile& stock = board.GetPileSet().GetStock();
    for (std::size_t i = stock.GetCount(); i-- > 0;)
        table.stock.push_back(stock.GetCard(i)->GetState().value % 13);
    table.passes = board.GetPileSet().GetPassCount();
    return table;
}

bool IsOpen(const Table::Card& card, const std::set<int>& removed)
{
    return std::all_of(card.over.begin(), card.over.end(), [&](int id) { return removed.count(id) != 0; });
}

bool AllSpecialsRemoved(const Table& table, const std::set<int>& removed)
{
    return std::all_of(table.cards.begin(), table.cards.end(),
                       [&](const Table::Card& c) { return !c.special || removed.count(c.id) != 0; });
}

// Greedy play of a pair level: remove a pair of open cards (board cards first, preferring
// special ones and those that lie over others), else deal a card onto each slot, else start
// the next pass with the slot cards back in the stock. Clearing this way proves the level
// can be cleared.
bool SolvePairs(const Table& table, int slots)
{
    std::set<int> removed;
    std::vector<std::vector<int>> slotCards(static_cast<std::size_t>(slots));
    std::vector<int> stock = table.stock;
    std::size_t next = 0;
    int pass = 1;
    for (int step = 0; step < 10000; ++step)
    {
        if (AllSpecialsRemoved(table, removed))
            return true;
        // Open board cards by rank, then the slot tops.
        std::map<int, std::vector<const Table::Card*>> open;
        for (const Table::Card& card : table.cards)
            if (!removed.count(card.id) && IsOpen(card, removed))
                open[card.rank].push_back(&card);
        bool moved = false;
        for (auto& [rank, cards] : open)
        {
            if (cards.size() >= 2)
            {
                std::sort(cards.begin(), cards.end(),
                          [](const Table::Card* a, const Table::Card* b) {
                              return a->special != b->special ? a->special : a->over.size() < b->over.size();
                          });
                removed.insert(cards[0]->id);
                removed.insert(cards[1]->id);
                moved = true;
                break;
            }
        }
        if (moved)
            continue;
        for (auto& slot : slotCards)
        {
            if (slot.empty())
                continue;
            const auto found = open.find(slot.back());
            if (found != open.end() && !found->second.empty())
            {
                removed.insert(found->second.front()->id);
                slot.pop_back();
                moved = true;
                break;
            }
        }
        if (moved)
            continue;
        if (next < stock.size())
        {
            for (auto& slot : slotCards)
                if (next < stock.size())
                    slot.push_back(stock[next++]);
            // Two equal slot tops match each other.
            for (std::size_t a = 0; a < slotCards.size(); ++a)
                for (std::size_t b = a + 1; b < slotCards.size(); ++b)
                    if (!slotCards[a].empty() && !slotCards[b].empty() &&
                        slotCards[a].back() == slotCards[b].back())
                    {
                        slotCards[a].pop_back();
                        slotCards[b].pop_back();
                    }
            continue;
        }
        if (pass >= table.passes)
            return false;
        ++pass;
        std::vector<int> back;
        for (auto& slot : slotCards)
        {
            back.insert(back.end(), slot.begin(), slot.end());
            slot.clear();
        }
        stock = back;
        next = 0;
    }
    return false;
}

class ContentPacks : public playtest::PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(settings.load_string(kSettings));
        host.values["player_slots_amount"] = 2;
    }

    ZOR::ZCResourceRepository repository{kContent};
    ZOR::ZCPlayerList players;
    pugi::xml_document settings;
    playtest::FakeHost host;
    ZOR::gEventHub hub;
};

TEST_F(ContentPacks, LoadAndEveryLevelStartsOnABoardAndCanBeCleared)
{
    gPackCatalogue catalogue(repository, &players, false);
    ASSERT_GE(catalogue.Load(), 2);
    for (int p = 0; p < catalogue.GetPackCount(); ++p)
    {
        const gPack& pack = *catalogue.GetPack(p);
        SCOPED_TRACE(pack.GetFolder());
        EXPECT_FALSE(pack.GetName().empty());
        ASSERT_GE(pack.GetLevelCount(), 3);
        EXPECT_GT(pack.GetTargetScore(), 0);
        EXPECT_LE(pack.GetTargetScore(), pack.GetSpecialCardTotal());
        for (int l = 0; l < pack.GetLevelCount(); ++l)
        {
            const std::string name = pack.GetLevelResourceName(l);
            SCOPED_TRACE(name);
            // The bytes as the game reads them: the entry of the mounted pack folder.
            ZOR::ZCResourceEntry* entry = repository.FindEntry(name);
            ASSERT_NE(entry, nullptr);
            ASSERT_EQ(entry->Load(kContent), 1);
            pugi::xml_document level;
            std::string error;
            ASSERT_TRUE(gcLevelFile::Parse(entry->GetData(), entry->GetSize(), level, error)) << error;
            EXPECT_GT(pack.GetLevel(l)->specialCards, 0);

            // Covers mirror each other and something is open at the start.
            std::map<int, std::pair<std::set<int>, std::set<int>>> lists;
            for (pugi::xml_node card : level.child("level").children("card"))
            {
                auto& [under, over] = lists[card.attribute("id").as_int()];
                for (pugi::xml_node u : card.children("under"))
                    under.insert(u.text().as_int());
                for (pugi::xml_node o : card.children("over"))
                    over.insert(o.text().as_int());
            }
            for (const auto& [id, both] : lists)
            {
                for (const int u : both.first)
                    EXPECT_EQ(lists[u].second.count(id), 1u) << id << " under " << u;
                for (const int o : both.second)
                    EXPECT_EQ(lists[o].first.count(id), 1u) << id << " over " << o;
            }

            gcBoard board(atlas, gcDeck::kPairs, hub, &host);
            board.LoadResources(settings.child("settings"));
            hub.FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, "player_slots_amount", nullptr);
            // Several starts: each shuffles the cards anew.
            for (int start = 0; start < 8; ++start)
            {
                SCOPED_TRACE(start);
                ASSERT_TRUE(board.StartLevel(level.child("level"), nullptr, &error)) << error;
                EXPECT_EQ(board.GetSpecialCount(), pack.GetLevel(l)->specialCards);
                const Table table = ReadTable(board);
                EXPECT_TRUE(SolvePairs(table, 2));
            }
        }
    }
}

} // namespace
