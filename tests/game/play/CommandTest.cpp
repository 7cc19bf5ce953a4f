// The move commands against a real board: each command's execute and undo, run through the
// command history, must give back the exact board, piles, counters and selection; refused
// moves are neither recorded nor counted; a short deal's undo returns only its own cards; a
// joker is refunded once; undoing the end of a pass takes back the pass and its ball.

#include "PlayTestSupport.h"

#include "core/CommandHistory.h"
#include "play/Board.h"
#include "play/Commands.h"
#include "play/Pile.h"
#include "play/PileSet.h"

#include <algorithm>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>

#include <pugixml.hpp>

namespace playtest
{
namespace
{

constexpr const char* kSettings = R"(<settings>
  <cards_board><fly_pair time="0.1"/><fly_all time="0.1" turnover="0 0 2"/></cards_board>
  <cards_deck>
    <property pos="500 700" offset_slots="100 0" offset_between_slots="90 0"/>
    <deck><fly_property time="0.1"/><params><p key="is_face" value="false"/></params></deck>
    <slot><fly_property time="0.1"/><params><p key="is_face" value="true"/></params></slot>
    <abyss><fly_property time="0.1"/></abyss>
  </cards_deck>
</settings>)";

// Six dealt cards (so a shuffle moves values) in two layers, and a stock of two.
constexpr const char* kShuffleLevel =
    R"(<level levelNumber="1" numberOfCardsInStockPile="2" numberOfReservePiles="1">
  <card id="1" zLayer="2" x="100" y="100" assignedValue="-1" isSpecial="1"><under>4</under></card>
  <card id="2" zLayer="2" x="200" y="100" assignedValue="-1"><under>4</under><under>5</under></card>
  <card id="3" zLayer="2" x="300" y="100" assignedValue="-1"/>
  <card id="4" zLayer="1" x="150" y="150" assignedValue="-1"><over>1</over><over>2</over></card>
  <card id="5" zLayer="1" x="250" y="150" assignedValue="-1"><over>2</over></card>
  <card id="6" zLayer="1" x="400" y="150" assignedValue="-1" isSpecial="1"/>
</level>)";

// Stands in for the game process: turns the deck's choices into commands run through the
// history, counts the actions the history reports, and starts the next pass when the stock is
// found empty. Built after the board, so it hears every event after the board and its piles.
class Mover : public ZOR::gListener, public ZOR::ZICommandDelegate
{
public:
    Mover(gcBoard& board, ZOR::gEventHub& hub) : m_board(board)
    {
        Listen<ZOR::EVENT_PAIR_MATCHED, &Mover::OnPairChosen>(this);
        Listen<ZOR::EVENT_CHAIN_CARD_ADDED, &Mover::OnChainChosen>(this);
        Listen<ZOR::EVENT_STOCK_EMPTY, &Mover::OnRoundEnd>(this);
        Listen<ZOR::EVENT_SHUFFLE_USED, &Mover::OnShuffle>(this);
        Listen<ZOR::EVENT_JOKER_USED, &Mover::OnJoker>(this);
        Listen<ZOR::EVENT_ADD_DECK_UNDONE, &Mover::OnDealUndone>(this);
        hub.AddListener(this);
        history.SetDelegate(this);
    }

    void OnCommandExecuted(ZOR::ZICommandBase* command) override
    {
        ++actions;
        names.push_back(command->GetName());
    }
    void OnCommandUndone(ZOR::ZICommandBase*) override { --actions; }

    ZOR::ZCCommandHistory history;
    int actions = 0;
    std::vector<std::string> names;
    std::vector<std::string> events;

private:
    void OnPairChosen(gcCard* a, gcCard* b)
    {
        history.Execute(std::make_unique<sgCommand_RemovePair>(m_board.GetDeck(), a, b));
    }
    void OnChainChosen(gcCard* card)
    {
        history.Execute(std::make_unique<sgCommand_RemoveChain>(m_board.GetDeck(), card));
    }
    void OnRoundEnd()
    {
        events.push_back("round_end balls " + std::to_string(m_board.GetBalls().size()));
        m_board.GetPileSet().NextPass();
    }
    void OnShuffle(std::vector<int>* values)
    {
        events.push_back(values == nullptr ? "shuffle" : "shuffle " + std::to_string(values->size()));
    }
    void OnJoker() { events.push_back("joker"); }
    void OnDealUndone() { events.push_back("deal_undone"); }

    gcBoard& m_board;
};

class CommandFixture : public PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(settings.load_string(kSettings));
        host.values["player_slots_amount"] = 2;
    }

    void Open(int mode, const std::function<bool(pugi::xml_document&)>& load)
    {
        board = std::make_unique<gcBoard>(atlas, mode, hub, &host);
        board->LoadSettings(settings.document_element());
        board->GetPileSet().LoadLayout(settings.document_element().child("cards_deck"));
        board->GetPileSet().CreateSlots();
        mover = std::make_unique<Mover>(*board, hub);
        ASSERT_TRUE(load(level));
        ASSERT_TRUE(board->StartLevel(level.child("level")));
        Land();
        host.sounds.clear();
    }
    void OpenFile(int mode, const std::string& name)
    {
        const std::string path = std::string(ZOR_TEST_DATA_DIR) + "/levels/" + name;
        Open(mode, [&](pugi::xml_document& doc) { return static_cast<bool>(doc.load_file(path.c_str())); });
    }
    void OpenText(int mode, const char* text)
    {
        Open(mode, [&](pugi::xml_document& doc) { return static_cast<bool>(doc.load_string(text)); });
    }

    // Frames until every flight (board and piles) has landed and the queued events are out.
    void Land()
    {
        for (int i = 0; i < 80; ++i)
        {
            board->Update();
            hub.FlushQueue();
        }
        ASSERT_FALSE(board->IsFlying());
        ASSERT_FALSE(board->GetPileSet().IsReturning());
    }

    gcCard* Card(int id) const { return board->GetDeck().FindCard(id); }
    gcDeck& Deck() const { return board->GetDeck(); }
    gcPileSet& Piles() const { return board->GetPileSet(); }

    bool Run(std::unique_ptr<ZOR::ZICommandBase> command)
    {
        return mover->history.Execute(std::move(command));
    }
    bool Deal() { return Run(std::make_unique<sgCommand_TakeFromAddDeck>(*board)); }
    bool Undo()
    {
        const bool undone = mover->history.Undo();
        Land();
        return undone;
    }

    static std::string Ids(const gcPile& pile)
    {
        std::string out;
        for (std::size_t i = 0; i < pile.GetCount(); ++i)
            out += " " + std::to_string(pile.GetCard(i)->GetState().id);
        return out;
    }

    // Everything a move may change, one line per item, so that a failed comparison names it.
    // The covering lists are compared as sets: a card covered again after an undo is listed
    // in landing order.
    std::string Dump() const
    {
        std::ostringstream out;
        out << std::fixed << std::setprecision(2);
        for (const auto& card : Deck().GetCards())
        {
            const gcCardState& s = card->GetState();
            std::vector<int> over(s.over.begin(), s.over.end());
            std::sort(over.begin(), over.end());
            out << "card " << s.id << " value " << s.value << " layer " << s.zLayer << " flags "
                << int(s.special) << int(s.bonus) << int(s.joker) << int(s.selected) << int(s.hovered)
                << int(s.locked) << int(s.removed) << int(s.open) << " at " << card->GetTransform().position.x
                << "," << card->GetTransform().position.y << " over";
            for (const int id : over)
                out << " " << id;
            out << "\n";
        }
        gcPileSet& piles = Piles();
        out << "pass " << piles.GetPass() << "\nstock" << Ids(piles.GetStock()) << "\nwaste"
            << Ids(piles.GetWaste()) << "\n";
        for (std::size_t i = 0; i < piles.GetSlotCount(); ++i)
            out << "slot " << i << Ids(piles.GetSlot(i)) << "\n";
        // The board cards as a set in drawing order: cards of one layer may change places
        // among themselves when one of them is restored, which draws and presses alike.
        std::vector<const gcCard*> cards(board->GetBoardCards().begin(), board->GetBoardCards().end());
        std::sort(cards.begin(), cards.end(),
                  [](const gcCard* a, const gcCard* b)
                  {
                      return gcCard::CompareDrawOrder(a, b) ||
                             (!gcCard::CompareDrawOrder(b, a) && a->GetState().id < b->GetState().id);
                  });
        out << "board";
        for (const gcCard* card : cards)
            out << " " << card->GetState().id;
        out << "\nballs";
        for (const int ball : board->GetBalls())
            out << " " << ball;
        out << "\ncleared " << board->IsCleared() << "\nselected "
            << (Deck().GetSelected() ? Deck().GetSelected()->GetState().id : 0) << "\n";
        // Only the chain variant reads the tail.
        if (Deck().GetMode() == gcDeck::kChain)
            out << "tail " << (Deck().GetChainTail() ? Deck().GetChainTail()->GetState().id : 0) << "\n";
        // A counter never set reads 0, like one set to 0.
        for (const auto& [key, value] : host.values)
            if (value != 0)
                out << key << " " << value << "\n";
        return out.str();
    }

    pugi::xml_document settings;
    pugi::xml_document level;
    FakeHost host;
    std::unique_ptr<gcBoard> board;
    std::unique_ptr<Mover> mover;
};

TEST_F(CommandFixture, PairWithASlotCardAndItsUndoGiveBackTheBoard)
{
    OpenFile(gcDeck::kPairs, "pairs_stock.xml");
    ASSERT_TRUE(Deal()); // 10001 (13) and 10002 (26) onto the slots
    Land();
    const std::string before = Dump();

    // Card 1 (value 0, covers 3) and the slot's 13: same rank.
    EXPECT_TRUE(Deck().OnCardClicked(Card(1)));
    EXPECT_TRUE(Deck().OnCardClicked(Card(10001)));
    EXPECT_EQ(mover->actions, 2);
    EXPECT_EQ(mover->names, (std::vector<std::string>{"take_from_add_deck", "remove_pair"}));
    EXPECT_TRUE(Card(1)->GetState().removed);
    EXPECT_EQ(Card(3)->GetState().over, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(Piles().GetWaste().GetTop(), Card(10001));
    Land();
    EXPECT_FALSE(board->IsCleared()) << "one of the two goal cards is left";

    EXPECT_TRUE(Undo());
    EXPECT_EQ(mover->actions, 1);
    EXPECT_EQ(Dump(), before);
}

TEST_F(CommandFixture, RefusedRemovalsAreNeitherRecordedNorCounted)
{
    struct Case
    {
        const char* name;
        int mode;
        std::function<std::unique_ptr<ZOR::ZICommandBase>(gcDeck&, gcCard*, gcCard*)> make;
        bool nullFirst;
        bool nullSecond;
        bool same;
    };
    const auto pair = [](gcDeck& d, gcCard* a, gcCard* b)
    { return std::make_unique<sgCommand_RemovePair>(d, a, b); };
    const auto chain = [](gcDeck& d, gcCard* a, gcCard*)
    { return std::make_unique<sgCommand_RemoveChain>(d, a); };
    const Case cases[] = {
        {"pair of one card twice", gcDeck::kPairs, pair, false, false, true},
        {"pair without its first card", gcDeck::kPairs, pair, true, false, false},
        {"pair without its second card", gcDeck::kPairs, pair, false, true, false},
        {"chain without a card", gcDeck::kChain, chain, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenFile(c.mode, c.mode == gcDeck::kChain ? "chain.xml" : "pairs_stock.xml");
        const std::string before = Dump();
        gcCard* first = c.nullFirst ? nullptr : Card(1);
        gcCard* second = c.nullSecond ? nullptr : (c.same ? Card(1) : Card(5));
        EXPECT_FALSE(Run(c.make(Deck(), first, second)));
        EXPECT_TRUE(mover->history.IsEmpty());
        EXPECT_EQ(mover->actions, 0);
        hub.FlushQueue();
        EXPECT_EQ(Dump(), before);
        mover.reset();
        board.reset();
    }
}

TEST_F(CommandFixture, ChainCardOnAJokerTailAndBothUndos)
{
    OpenFile(gcDeck::kChain, "chain.xml");
    host.values["player_joker_amount"] = 1;
    gcCard* tail = Piles().GetSlot(0).GetTop();
    ASSERT_NE(tail, nullptr);
    ASSERT_EQ(Deck().GetChainTail(), tail);
    const std::string before = Dump();

    ASSERT_TRUE(Run(std::make_unique<sgCommand_JokerUse>(tail)));
    EXPECT_EQ(host.values["player_joker_amount"], 0);
    EXPECT_EQ(host.values["player_joker_counter"], 1);
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"joker_use"}));
    EXPECT_TRUE(mover->events.empty()) << "the joker event is queued";
    hub.FlushQueue();
    EXPECT_EQ(mover->events, (std::vector<std::string>{"joker"}));

    // Card 3 is open and matches the joker on the tail.
    EXPECT_TRUE(Deck().OnCardClicked(Card(3)));
    EXPECT_EQ(mover->actions, 2);
    EXPECT_EQ(Deck().GetChainTail(), Card(3));
    EXPECT_EQ(Piles().GetSlot(0).GetTop(), Card(3));
    Land();
    EXPECT_EQ(std::count(board->GetBoardCards().begin(), board->GetBoardCards().end(), Card(3)), 0);

    EXPECT_TRUE(Undo());
    EXPECT_EQ(Deck().GetChainTail(), tail);
    EXPECT_TRUE(tail->GetState().joker) << "only the chain card was taken back";
    EXPECT_TRUE(Undo());
    EXPECT_EQ(mover->actions, 0);
    EXPECT_EQ(Dump(), before);
}

TEST_F(CommandFixture, RefusedJokerCostsNothing)
{
    OpenFile(gcDeck::kPairs, "pairs_stock.xml");
    host.values["player_joker_amount"] = 1;
    ASSERT_TRUE(Run(std::make_unique<sgCommand_JokerUse>(Card(2))));
    hub.FlushQueue();
    host.sounds.clear();
    mover->events.clear();
    const std::string before = Dump();

    host.values["player_joker_amount"] = 3;
    EXPECT_FALSE(Run(std::make_unique<sgCommand_JokerUse>(Card(2)))) << "already a joker";
    host.values["player_joker_amount"] = 0;
    EXPECT_FALSE(Run(std::make_unique<sgCommand_JokerUse>(Card(5)))) << "no joker left";
    EXPECT_FALSE(Run(std::make_unique<sgCommand_JokerUse>(nullptr)));
    hub.FlushQueue();
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(mover->actions, 1);
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_TRUE(mover->events.empty());
}

// A shuffle deals new values over a joker and refunds it; a second joker on the same card is
// then used and undone. Undoing all of it must give back each joker once: the first one's undo
// finds it refunded already.
TEST_F(CommandFixture, JokerIsRefundedOnce)
{
    OpenFile(gcDeck::kPairs, "pairs_stock.xml");
    host.values["player_joker_amount"] = 2;
    host.values["player_shuffle_amount"] = 1;
    const std::string before = Dump();

    ASSERT_TRUE(Run(std::make_unique<sgCommand_JokerUse>(Card(2))));
    ASSERT_TRUE(Run(std::make_unique<sgCommand_ShuffleUse>(*board)));
    Land();
    EXPECT_FALSE(Card(2)->GetState().joker);
    EXPECT_EQ(host.values["player_joker_amount"], 2) << "the deal refunded the joker";
    EXPECT_EQ(host.values["player_joker_counter"], 0);

    ASSERT_TRUE(Run(std::make_unique<sgCommand_JokerUse>(Card(2))));
    EXPECT_EQ(host.values["player_joker_amount"], 1);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(host.values["player_joker_amount"], 2);
    EXPECT_TRUE(Undo()); // the shuffle
    EXPECT_TRUE(Undo()); // the first joker: refunded by the deal already
    EXPECT_EQ(host.values["player_joker_amount"], 2);
    EXPECT_EQ(host.values["player_joker_counter"], 0);
    EXPECT_EQ(Dump(), before);
}

TEST_F(CommandFixture, JokerSpentOnAPairComesBackWithTheUndo)
{
    OpenFile(gcDeck::kPairs, "pairs_stock.xml");
    host.values["player_joker_amount"] = 1;
    const std::string before = Dump();

    ASSERT_TRUE(Run(std::make_unique<sgCommand_JokerUse>(Card(2))));
    EXPECT_TRUE(Deck().OnCardClicked(Card(5)));
    EXPECT_TRUE(Deck().OnCardClicked(Card(2)));
    ASSERT_EQ(mover->actions, 2);
    EXPECT_TRUE(Card(2)->GetState().removed);
    Land();

    EXPECT_TRUE(Undo());
    EXPECT_TRUE(Card(2)->GetState().joker);
    EXPECT_FALSE(Card(2)->GetState().removed);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(host.values["player_joker_amount"], 1);
    EXPECT_EQ(Dump(), before);
}

TEST_F(CommandFixture, ShuffleAndItsUndoInBothVariants)
{
    for (const int mode : {gcDeck::kPairs, gcDeck::kChain})
    {
        SCOPED_TRACE(mode == gcDeck::kChain ? "chain" : "pairs");
        OpenText(mode, kShuffleLevel);
        host.values["player_shuffle_amount"] = 1;
        host.values["player_shuffle_counter"] = 0;
        const std::string before = Dump();
        std::vector<int> values;
        board->CollectBoardValues(values);

        ASSERT_TRUE(Run(std::make_unique<sgCommand_ShuffleUse>(*board)));
        EXPECT_EQ(host.values["player_shuffle_amount"], 0);
        EXPECT_EQ(host.values["player_shuffle_counter"], 1);
        EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "reshuffle_use"), 1);
        EXPECT_EQ(mover->events, (std::vector<std::string>{"shuffle"}));
        Land();
        std::vector<int> shuffled;
        board->CollectBoardValues(shuffled);
        EXPECT_NE(shuffled, values);
        EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), values.begin(), values.end()));

        EXPECT_TRUE(Undo());
        EXPECT_EQ(mover->events, (std::vector<std::string>{"shuffle", "shuffle 6"}));
        EXPECT_EQ(Dump(), before);
        mover.reset();
        board.reset();
        host.sounds.clear();
    }
}

// In the chain variant the shuffle's undo deals onto the board cards in their drawing order,
// which a chain card taken back in between has changed: every card must still get its own
// value back.
TEST_F(CommandFixture, ChainShuffleUndoFindsEachCardAfterTheOrderChanged)
{
    OpenText(gcDeck::kChain, kShuffleLevel);
    host.values["player_shuffle_amount"] = 1;
    host.values["player_joker_amount"] = 1;
    const std::string before = Dump();

    ASSERT_TRUE(Run(std::make_unique<sgCommand_ShuffleUse>(*board)));
    Land();
    ASSERT_TRUE(Run(std::make_unique<sgCommand_JokerUse>(Deck().GetChainTail())));
    EXPECT_TRUE(Deck().OnCardClicked(Card(1)));
    ASSERT_EQ(mover->actions, 3);
    Land();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Undo());
    EXPECT_EQ(Dump(), before);
}

TEST_F(CommandFixture, RefusedShuffleCostsNothingAndFiresNothing)
{
    OpenText(gcDeck::kPairs, kShuffleLevel);
    host.values["player_shuffle_amount"] = 0;
    const std::string before = Dump();
    EXPECT_FALSE(Run(std::make_unique<sgCommand_ShuffleUse>(*board)));
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(mover->events.empty());

    // While cards fly the board would not shuffle: refused as well.
    host.values["player_shuffle_amount"] = 1;
    ASSERT_TRUE(Deal());
    ASSERT_TRUE(board->Restart());
    ASSERT_TRUE(board->IsFlying());
    EXPECT_FALSE(Run(std::make_unique<sgCommand_ShuffleUse>(*board)));
    EXPECT_EQ(host.values["player_shuffle_amount"], 1);
    EXPECT_TRUE(mover->events.empty());
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "reshuffle_use"), 0);
    EXPECT_EQ(mover->actions, 1);
    Land();
}

// Five stock cards on two slots: deals of two, two and one. Each undo gives back exactly the
// board after the deal before it; the short deal's undo leaves the second slot's earlier card.
TEST_F(CommandFixture, DealsUndoneOneByOneIncludingTheShortOne)
{
    OpenFile(gcDeck::kPairs, "pairs_stock.xml");
    std::vector<std::string> states{Dump()};
    const std::size_t sizes[] = {2, 2, 1};
    for (const std::size_t size : sizes)
    {
        EXPECT_TRUE(Deal());
        const auto* deal = dynamic_cast<const sgCommand_TakeFromAddDeck*>(mover->history.GetNewest());
        ASSERT_NE(deal, nullptr);
        EXPECT_EQ(deal->GetDealt().size(), size);
        Land();
        states.push_back(Dump());
    }
    EXPECT_EQ(Ids(Piles().GetSlot(1)), " 10002 10004");
    for (std::size_t i = states.size() - 1; i > 0; --i)
    {
        SCOPED_TRACE("undo of deal " + std::to_string(i));
        EXPECT_TRUE(Undo());
        EXPECT_EQ(Dump(), states[i - 1]);
    }
    EXPECT_EQ(std::count(mover->events.begin(), mover->events.end(), "deal_undone"), 3);
    EXPECT_EQ(mover->actions, 0);
}

// An empty stock ends the pass: the board records the ball before the game process starts the
// next pass. The undo takes back the pass (the slot cards return to their slots) and the ball,
// so that ending the pass again records one ball, not two. With no pass left nothing but the
// ball is taken back.
TEST_F(CommandFixture, UndoingTheEndOfAPassTakesBackThePassAndItsBall)
{
    OpenFile(gcDeck::kPairs, "pairs_stock.xml");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Deal());
    Land();
    const std::string emptied = Dump();

    EXPECT_TRUE(Deal());
    EXPECT_EQ(mover->events, (std::vector<std::string>{"round_end balls 1"}));
    EXPECT_EQ(Piles().GetPass(), 2);
    Land();
    EXPECT_EQ(Piles().GetStock().GetCount(), 5u);
    EXPECT_EQ(board->GetBalls(), (std::vector<int>{0}));

    EXPECT_TRUE(Undo());
    EXPECT_EQ(Dump(), emptied);
    EXPECT_TRUE(Deal());
    Land();
    EXPECT_EQ(board->GetBalls().size(), 1u);
    EXPECT_EQ(Piles().GetPass(), 2);

    mover.reset();
    board.reset();
    OpenFile(gcDeck::kPairs, "bonus.xml"); // no stock, one pass
    const std::string start = Dump();
    EXPECT_TRUE(Deal());
    EXPECT_EQ(Piles().GetPass(), 1) << "no pass left";
    EXPECT_EQ(board->GetBalls().size(), 1u);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Dump(), start);
}

} // namespace
} // namespace playtest
