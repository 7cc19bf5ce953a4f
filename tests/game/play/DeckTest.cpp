// The deck: the matching rules, selection and its events, removing and restoring with the
// covering links, handing out values, dealing and shuffling.

#include "PlayTestSupport.h"

#include "play/Rand.h"

#include <algorithm>
#include <numeric>

namespace playtest
{
namespace
{

// Pins exact numbers, so a change to the generator or to the swap order fails here even when the
// result still looks random.
TEST(RandTest, ProcessGeneratorSequenceAndShuffleAreFixed)
{
    gcRand r;
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(r.Next());
    EXPECT_EQ(first, (std::vector<std::uint32_t>{41, 18467, 6334, 26500, 19169}));

    // A second generator starts from the same state, because r has already spent five draws. The
    // expected order fits a walk upwards that swaps place i with draw % (i + 1): 41 % 2 = 1 and
    // 18467 % 3 = 2 change nothing, 6334 % 4 = 2 swaps places 3 and 2, and 26500 % 5 = 0 brings
    // the 4 to the front.
    gcRand fresh;
    std::vector<int> values(10);
    std::iota(values.begin(), values.end(), 0);
    gcRandomShuffle(values, fresh);
    EXPECT_EQ(values, (std::vector<int>{8, 1, 9, 2, 0, 5, 7, 3, 4, 6}));
}

TEST(RandTest, RangesBeyondFifteenBitsUseSeveralDraws)
{
    gcRand r;
    // Copied before the draw, so that the copy can be stepped by hand and compared afterwards. One
    // 15-bit draw reaches 32767 at most, too little to cover a range of 40000.
    gcRand copy = r;
    const std::uint32_t k = r.Below(40000);
    EXPECT_LT(k, 40000u);
    // Two 15-bit draws were shifted together.
    copy.Next();
    copy.Next();
    EXPECT_EQ(r.GetState(), copy.GetState());
    // A range of one has a single outcome. It comes after the state check, so it cannot disturb
    // that comparison.
    EXPECT_EQ(r.Below(1), 0u);
}

// Adds nothing to PlayFixture. googletest takes the suite name from the fixture class, so this
// groups the deck tests under their own name.
class DeckFixture : public PlayFixture
{
};

TEST_F(DeckFixture, PairAndChainRules)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    struct Case
    {
        int a;
        int b;
        bool pair;
        bool chain;
    };
    // A value is rank + 13 * suit. 11 and 24 are both rank 11, so they pair; 11 and 25 are ranks
    // 11 and 12, so they chain. 0 and 51 are ranks 0 and 12, which are neighbours because the
    // ranks wrap round. 3 and 5 are two ranks apart and match under neither rule.
    for (const Case c : {Case{11, 24, true, false}, Case{0, 13, true, false}, Case{0, 51, false, true},
                         Case{11, 25, false, true}, Case{12, 0, false, true}, Case{3, 5, false, false},
                         Case{5, 4, false, true}, Case{26, 39, true, false}}) {
        gcCard* a = MakeCard(deck, 1, c.a);
        gcCard* b = MakeCard(deck, 2, c.b);
        EXPECT_EQ(gcDeck::IsPairMatch(a, b), c.pair) << c.a << " " << c.b;
        // Asked in both orders because the rules must be symmetric: a player may click either card
        // first.
        EXPECT_EQ(gcDeck::IsPairMatch(b, a), c.pair) << c.b << " " << c.a;
        EXPECT_EQ(gcDeck::IsChainMatch(a, b), c.chain) << c.a << " " << c.b;
        EXPECT_EQ(gcDeck::IsChainMatch(b, a), c.chain) << c.b << " " << c.a;
    }
    gcCard* joker = MakeCard(deck, 3, 3);
    gcCard* plain = MakeCard(deck, 4, 8);
    joker->SetJoker();
    // Both rules are static with the same signature, so plain function pointers let one loop check
    // the joker and null cases for the two of them.
    for (auto rule : {&gcDeck::IsPairMatch, &gcDeck::IsChainMatch}) {
        EXPECT_TRUE(rule(joker, plain));
        EXPECT_TRUE(rule(plain, joker));
        EXPECT_FALSE(rule(joker, joker)) << "a joker never matches itself";
        // One card passed twice is no pair, although its rank naturally equals itself.
        EXPECT_FALSE(rule(plain, plain));
        EXPECT_FALSE(rule(plain, nullptr));
        EXPECT_FALSE(rule(nullptr, plain));
    }
    // The mode of the deck that is asked picks the rule, not the deck that made the cards: both
    // cards come from the pairs deck. Values 0 and 1 are neighbouring ranks, so they chain but do
    // not pair.
    gcDeck chain(atlas, gcDeck::kChain, hub);
    gcCard* a = MakeCard(deck, 5, 0);
    gcCard* b = MakeCard(deck, 6, 1);
    EXPECT_FALSE(deck.IsMatch(a, b));
    EXPECT_TRUE(chain.IsMatch(a, b));
}

TEST_F(DeckFixture, PairSelectionSequencesAndTheirEvents)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    EventRecorder events(hub);
    // 6 and 19 (6 + 13) share rank 6 and form the pair; 7 is the odd one out.
    gcCard* sevenA = MakeCard(deck, 1, 6);
    gcCard* eight = MakeCard(deck, 2, 7);
    gcCard* sevenB = MakeCard(deck, 3, 19);

    EXPECT_FALSE(deck.OnCardClicked(nullptr));
    EXPECT_TRUE(deck.OnCardClicked(sevenA));
    // Take returns what was recorded since the previous Take and empties the record, so this check
    // covers the latest click alone.
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"selected:1"}));
    EXPECT_EQ(deck.GetSelected(), sevenA);

    // No match: the selection moves, one event.
    EXPECT_TRUE(deck.OnCardClicked(eight));
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"selected:2"}));
    EXPECT_EQ(sevenA->GetState().selected, 0);
    EXPECT_EQ(eight->GetState().selected, 1);

    EXPECT_TRUE(deck.OnCardClicked(sevenA));
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"selected:1"}));
    // The same card again keeps it selected and fires nothing.
    EXPECT_TRUE(deck.OnCardClicked(sevenA));
    EXPECT_TRUE(events.Take().empty());

    EXPECT_TRUE(deck.OnCardClicked(sevenB));
    // The match event names the card selected first and then the clicked one. It takes the place
    // of a selection event for card 3.
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"matched:1,3"}));
    EXPECT_EQ(deck.GetSelected(), nullptr);
    EXPECT_EQ(sevenA->GetState().selected, 1) << "both keep their flags until removed";
    EXPECT_EQ(sevenB->GetState().selected, 1);

    // The match has already emptied the selection, so clearing it again must stay silent.
    deck.ClearSelection();
    EXPECT_TRUE(events.Take().empty());
}

TEST_F(DeckFixture, AllowedIdsRestrictSelection)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    EventRecorder events(hub);
    MakeCard(deck, 7, 0);
    gcCard* eight = MakeCard(deck, 8, 1);
    gcCard* nine = MakeCard(deck, 9, 2);
    // AllowCard returns the card with that id, or null when the deck has none. The unknown id 77
    // below does not lift the restriction.
    EXPECT_NE(deck.AllowCard(7), nullptr);
    EXPECT_EQ(deck.AllowCard(9), nine);
    EXPECT_EQ(deck.AllowCard(77), nullptr);
    // A refused click returns false and sends no event, so listeners do not learn of it.
    EXPECT_FALSE(deck.OnCardClicked(eight));
    EXPECT_TRUE(events.Take().empty());
    EXPECT_TRUE(deck.OnCardClicked(nine));
    deck.ClearAllowedCards();
    EXPECT_TRUE(deck.OnCardClicked(eight));
}

TEST_F(DeckFixture, ChainSelectionNeedsATailAndANeighbour)
{
    gcDeck deck(atlas, gcDeck::kChain, hub);
    EventRecorder events(hub);
    // 12 is rank 12 and 13 is rank 0 of the next suit, so this match depends on the ranks wrapping
    // round.
    gcCard* tail = MakeCard(deck, 1, 12);
    gcCard* ace = MakeCard(deck, 2, 13);
    gcCard* five = MakeCard(deck, 3, 4);
    EXPECT_FALSE(deck.OnCardClicked(ace)) << "no tail yet";
    EXPECT_TRUE(events.Take().empty());
    deck.SetChainTail(tail);
    // With a tail set, a click is reported as tapped whether or not it fits. Rank 4 is no
    // neighbour of rank 12, so no added event follows and the result is false.
    EXPECT_FALSE(deck.OnCardClicked(five));
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"tapped:3"}));
    EXPECT_TRUE(deck.OnCardClicked(ace)) << "King and Ace are neighbours";
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"tapped:2", "added:2"}));

    // The removed card becomes the new tail, which the next clicked card has to neighbour.
    deck.RemoveChainCard(ace);
    EXPECT_EQ(deck.GetChainTail(), ace);
    EXPECT_EQ(ace->GetState().removed, 1);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"chain_removed:2"}));
    // The left_board event waits in the hub's queue, unlike chain_removed, which arrives during
    // the call. Without the flush it would not show up here.
    hub.FlushQueue();
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"left_board"}));
    deck.RestoreChainCard(ace);
    EXPECT_EQ(ace->GetState().removed, 0);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"chain_restored:2"}));

    deck.Clear();
    // Clear must reset the tail as well as the cards, or later clicks would be matched against a
    // card no longer in the deck.
    EXPECT_EQ(deck.GetChainTail(), nullptr);
    EXPECT_FALSE(deck.OnCardClicked(nullptr));
}

TEST_F(DeckFixture, RemovingUncoversAndRestoringRecoversOnlyOnRelease)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    EventRecorder events(hub);
    // 3 lies under 1 and 2; 4 lies under 1 only.
    gcCard* top1 = MakeCard(deck, 1, 0, {}, {3, 4});
    // Id 99 belongs to no card. Removing and restoring must cope with a link that leads nowhere.
    gcCard* top2 = MakeCard(deck, 2, 13, {}, {3, 99});
    gcCard* low3 = MakeCard(deck, 3, 5, {1, 2});
    gcCard* low4 = MakeCard(deck, 4, 6, {1});
    EXPECT_EQ(low3->GetState().open, 0);
    EXPECT_EQ(low4->GetState().open, 0);

    // The same card twice, or a null partner, is refused before anything changes, so no event goes
    // out.
    EXPECT_FALSE(deck.RemovePair(top1, top1));
    EXPECT_FALSE(deck.RemovePair(top1, nullptr));
    EXPECT_TRUE(events.Take().empty());

    EXPECT_TRUE(deck.RemovePair(top1, top2));
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"removed:1,2"}));
    // Card 3 had two covers and opens because both went in this one call; card 4 needed only card
    // 1 gone.
    EXPECT_EQ(low3->GetState().open, 1);
    EXPECT_EQ(low4->GetState().open, 1);
    EXPECT_EQ(top1->GetState().removed, 1);

    EXPECT_TRUE(deck.RestorePair(top1, top2));
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"restored:1,2"}));
    EXPECT_EQ(top1->GetState().removed, 0);
    EXPECT_EQ(low3->GetState().open, 1) << "still open until the restored cards land";

    // The release event puts the covering links back, one card at a time. Card 1 alone closes 3
    // and 4 again, and card 2 then joins the list of card 3 while card 4 keeps its single cover.
    hub.FireCard(ZOR::EVENT_CARD_RELEASED, top1);
    EXPECT_EQ(low3->GetState().open, 0);
    EXPECT_EQ(low4->GetState().open, 0);
    EXPECT_EQ(low3->GetState().over, (std::vector<int>{1}));
    hub.FireCard(ZOR::EVENT_CARD_RELEASED, top2);
    EXPECT_EQ(low3->GetState().over, (std::vector<int>{1, 2}));
    EXPECT_EQ(low4->GetState().over, (std::vector<int>{1}));
}

// A listener that removes cards of its own while it hears of a removal (the goal bonus) must
// find the removed cards already out of play; a chain card still sees the tail it joins.
TEST_F(DeckFixture, ListenersHearOfARemovalOnceTheCardsAreOutOfPlay)
{
    struct Listener : ZOR::gListener
    {
        explicit Listener(gcDeck& watched) : deck(watched)
        {
            Listen<ZOR::EVENT_PAIR_REMOVED, &Listener::OnPair>(this);
            Listen<ZOR::EVENT_CARD_REMOVED, &Listener::OnCard>(this);
        }
        // Stores the sum of both flags, so 2 means both cards were already out of play when the
        // event arrived.
        void OnPair(gcCard* a, gcCard* b) { seen.push_back(a->GetState().removed + b->GetState().removed); }
        void OnCard(gcCard* card)
        {
            seen.push_back(card->GetState().removed);
            // Read inside the callback, because the tail moves on to the removed card before
            // RemoveChainCard returns.
            tail = deck.GetChainTail();
        }
        gcDeck& deck;
        std::vector<int> seen;
        gcCard* tail = nullptr;
    };
    for (const int mode : {gcDeck::kPairs, gcDeck::kChain}) {
        SCOPED_TRACE(mode);
        gcDeck deck(atlas, mode, hub);
        Listener listener(deck);
        hub.AddListener(&listener);
        gcCard* a = MakeCard(deck, 1, 0);
        gcCard* b = MakeCard(deck, 2, 13);
        if (mode == gcDeck::kPairs) {
            ASSERT_TRUE(deck.RemovePair(a, b));
            EXPECT_EQ(listener.seen, std::vector<int>{2});
        } else {
            deck.SetChainTail(a);
            ASSERT_TRUE(deck.RemoveChainCard(b));
            EXPECT_EQ(listener.seen, std::vector<int>{1});
            EXPECT_EQ(listener.tail, a);
            EXPECT_EQ(deck.GetChainTail(), b);
        }
        // The hub serves both rounds while the listener lives for one, so it is taken off before
        // its scope ends.
        hub.RemoveListener(&listener);
    }
}

TEST_F(DeckFixture, StockTakenClearsTheSelection)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* card = MakeCard(deck, 1, 0);
    deck.OnCardClicked(card);
    // The deck hears this through the hub; the test calls nothing on the deck itself.
    hub.Notify(ZOR::EVENT_STOCK_TAKEN);
    EXPECT_EQ(deck.GetSelected(), nullptr);
    EXPECT_EQ(card->GetState().selected, 0);
}

TEST_F(DeckFixture, ValuesAreHandedOutByRankGroupsInPairsAndInOrderInChain)
{
    // Pairs mode runs through the four suits of a rank before the next rank: 0, 13, 26, 39, 1, 14
    // and so on. Any even number of cards dealt from the start can therefore be paired off
    // completely.
    std::vector<int> expectedPairs;
    for (int rank = 0; rank < 13; ++rank)
        for (int suit = 0; suit < 4; ++suit)
            expectedPairs.push_back(rank + 13 * suit);
    std::vector<int> expectedChain(52);
    std::iota(expectedChain.begin(), expectedChain.end(), 0);

    for (const auto& [mode, expected] : {std::pair{gcDeck::kPairs, expectedPairs}, std::pair{gcDeck::kChain, expectedChain}}) {
        gcDeck deck(atlas, mode, hub);
        std::vector<int> handed;
        // 60 cards go eight past the full 52, enough to see the list start over in the same order.
        for (int i = 0; i < 52 + 8; ++i)
            handed.push_back(deck.CreateCard()->GetState().value);
        EXPECT_EQ(std::vector<int>(handed.begin(), handed.begin() + 52), expected) << mode;
        // The list refills once it is used up.
        EXPECT_EQ(std::vector<int>(handed.begin() + 52, handed.end()),
                  std::vector<int>(expected.begin(), expected.begin() + 8))
            << mode;
    }
}

TEST_F(DeckFixture, DealingNeedsEqualCountsAndKeepsAssignedValues)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* dealt = deck.CreateCard();
    gcCard* assigned = MakeCard(deck, 2, 40);
    std::vector<int> before;
    deck.CollectValues(before, nullptr);
    // The deck holds two cards, so three values or none are a mismatch, and the whole deal is
    // dropped instead of being applied in part.
    deck.DealValues({1, 2, 3}, nullptr);
    deck.DealValues({}, nullptr);
    std::vector<int> after;
    deck.CollectValues(after, nullptr);
    EXPECT_EQ(after, before);

    // Values go by position, and a card with an assigned value still counts: 7 reaches the dealt
    // card, while the 8 meets the assigned card and is dropped.
    deck.DealValues({7, 8}, nullptr);
    EXPECT_EQ(dealt->GetState().value, 7);
    EXPECT_EQ(assigned->GetState().value, 40);
    std::vector<gcCard*> one{dealt};
    // When a list of cards is given, the count is compared with that list and not with the deck,
    // so one value is enough.
    deck.DealValues({9}, &one);
    EXPECT_EQ(dealt->GetState().value, 9);
}

TEST_F(DeckFixture, ShuffleDrawsFromTheProcessGenerator)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    std::vector<gcCard*> cards;
    for (int i = 0; i < 8; ++i)
        cards.push_back(deck.CreateCard());
    std::vector<int> values;
    deck.CollectValues(values, nullptr);
    EXPECT_EQ(values, (std::vector<int>{0, 13, 26, 39, 1, 14, 27, 40}));

    // Copied after the cards are made and before the shuffle, so the copy predicts the deck's
    // draws. The state check further down also proves that the deck takes exactly as many draws as
    // gcRandomShuffle.
    gcRand copy = gcRand::Process();
    std::vector<int> expected = values;
    gcRandomShuffle(expected, copy);
    deck.Shuffle(nullptr);
    // CollectValues starts the vector afresh; if it appended, there would be 16 values here
    // instead of 8.
    deck.CollectValues(values, nullptr);
    EXPECT_EQ(values, expected);
    EXPECT_EQ(gcRand::Process().GetState(), copy.GetState());

    // Only the given cards take part.
    std::vector<gcCard*> two{cards[0], cards[1]};
    const int third = cards[2]->GetState().value;
    deck.Shuffle(&two);
    EXPECT_EQ(cards[2]->GetState().value, third);
}

// A level may fix some faces and leave the rest to the deal: shuffles then mix only the dealt
// faces, so the faces in play stay the same and every rank keeps its count.
TEST_F(DeckFixture, ShufflesKeepFixedFacesAndMixOnlyTheDealtOnes)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    std::vector<gcCard*> fixed;
    for (const int value : {40, 41, 42, 43})
        fixed.push_back(MakeCard(deck, static_cast<int>(fixed.size()) + 1, value));
    for (int i = 0; i < 8; ++i)
        deck.CreateCard();
    std::vector<int> before;
    deck.CollectValues(before, nullptr);
    // Sorting drops the order and leaves the set of faces with their counts, which is what a
    // shuffle must preserve.
    std::sort(before.begin(), before.end());

    bool changed = false;
    std::vector<int> previous;
    deck.CollectValues(previous, nullptr);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        deck.Shuffle(nullptr);
        for (std::size_t i = 0; i < fixed.size(); ++i)
            EXPECT_EQ(fixed[i]->GetState().value, 40 + static_cast<int>(i));
        std::vector<int> now;
        deck.CollectValues(now, nullptr);
        // Gathered over all rounds, because a single shuffle may by chance leave every card as it
        // was.
        changed = changed || now != previous;
        previous = now;
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, before);
    }
    EXPECT_TRUE(changed) << "the dealt cards were never dealt anew";
}

TEST_F(DeckFixture, RemovedCardsAreRestoredAndReshuffledTogether)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* a = MakeCard(deck, 1, 0, {}, {3});
    gcCard* b = MakeCard(deck, 2, 13);
    gcCard* c = MakeCard(deck, 3, 5, {1});
    deck.RemovePair(a, b);
    // Moves the card off its layer, so the last check can tell that RestoreAll resets it.
    c->SetZLayer(9);
    deck.RestoreAll();
    EXPECT_EQ(a->GetState().removed, 0);
    // RestoreAll puts the covering links back at once, whereas RestorePair waits for the release
    // event.
    EXPECT_EQ(c->GetState().over, (std::vector<int>{1}));
    EXPECT_EQ(c->GetState().zLayer, 0);
}

TEST_F(DeckFixture, AJokerIsRefundedOnceWhenANewValueIsDealtOverIt)
{
    FakeHost host;
    host.values["player_joker_amount"] = 0;
    host.values["player_joker_counter"] = 1;
    gcDeck deck(atlas, gcDeck::kPairs, hub, &host);
    gcCard* card = deck.CreateCard();
    // The second card makes the deck match the two values dealt below; otherwise the deal would be
    // ignored and nothing refunded.
    deck.CreateCard();
    card->SetJoker();
    EXPECT_FALSE(card->WasJokerRefunded());
    // Dealing over the joker gives it back through the host: the amount goes from 0 to 1 and the
    // counter from 1 to 0.
    deck.DealValues({3, 4}, nullptr);
    EXPECT_EQ(host.values["player_joker_amount"], 1);
    EXPECT_EQ(host.values["player_joker_counter"], 0);
    EXPECT_EQ(card->GetState().joker, 0);
    EXPECT_TRUE(card->WasJokerRefunded());
    EXPECT_FALSE(card->ClearJoker()) << "an undo of the joker's use finds nothing to give back";
    deck.DealValues({5, 6}, nullptr);
    EXPECT_EQ(host.values["player_joker_amount"], 1);
    // Using a joker again starts a new use, so the refund mark from the earlier one must be reset.
    card->SetJoker();
    EXPECT_FALSE(card->WasJokerRefunded());

    // A pair removed with the joker and put back: the removal cleared the flag, the use is
    // still outstanding, so the undo of the use gives the joker back (once).
    gcCard* partner = MakeCard(deck, 9, 44);
    deck.RemovePair(card, partner);
    EXPECT_EQ(card->GetState().joker, 0);
    deck.RestorePair(card, partner);
    EXPECT_TRUE(card->ClearJoker());
    EXPECT_FALSE(card->ClearJoker());
}

TEST_F(DeckFixture, FacesAndBacksFollowTheOptions)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* card = MakeCard(deck, 1, 5, {2}); // closed: draws its back
    // Draws one frame and returns the u coordinate of the first vertex in the first indexed draw
    // that has vertices. If nothing was drawn it returns -1, and the final shift check would then
    // fail.
    const auto backU = [&] {
        device->calls.clear();
        renderer->RedrawNextFrame(); // reaches the device even when like the last
        renderer->BeginFrame();
        card->Draw();
        renderer->EndFrame();
        for (const auto& call : device->calls)
            if (call.kind == ZOR::testing::CallKind::DrawIndexed && !call.vertices.empty())
                return call.vertices[0].u;
        return -1.0f;
    };
    const float before = backU();
    // Changing the atlas alone does not alter a card already made; it picks up the new back on the
    // option event.
    atlas.SetBackIndex(3);
    EXPECT_FLOAT_EQ(backU(), before);
    hub.Notify(ZOR::EVENT_OPTION_CARD_BACK);
    // Moving the back index from 0 to 3 shifts u by three steps of 1/13, about 0.23.
    EXPECT_NEAR(backU(), before + 3.0f / 13.0f, 1e-5f);
}

} // namespace
} // namespace playtest
