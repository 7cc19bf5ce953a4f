// The piles: places of cards in a pile, the stock's deals onto the reserve slots, passes, the
// waste, undo of deals, clicks, the chain pile and the drawing order.

#include "PlayTestSupport.h"

#include "play/PileSet.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiObject.h"

#include <cmath>

#include <pugixml.hpp>

namespace playtest
{
namespace
{

// The numbers are picked so places can be worked out by hand: with two slots the row is 100 + 2 *
// 90 = 280 wide and centred on x = 500. Both fly times equal the fixture's 0.1 frame time, so
// flights are short. The stock has no back picture here, which the click test on an emptied stock
// depends on.
constexpr const char* kLayout = R"(<cards_deck>
  <property pos="500 700" offset_slots="100 0" offset_between_slots="90 0"/>
  <deck><fly_property time="0.1"/><params><p key="is_face" value="false"/></params></deck>
  <slot><fly_property time="0.1"/><params><p key="is_face" value="true"/></params></slot>
  <abyss><fly_property time="0.1"/></abyss>
</cards_deck>)";

class PileFixture : public PlayFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: it creates the renderer, binds the card sheet to the atlas and sets
        // the global input, and the decks and cursor moves in the tests need all three.
        PlayFixture::SetUp();
        ASSERT_TRUE(layout.load_string(kLayout));
        // CreateSlots takes the number of slots from this profile value, so a test that wants
        // another number must change it before that call. The fake host answers 0 for a key that
        // is not set.
        host.values["player_slots_amount"] = 2;
    }

    // Ticks every pile until nothing flies (at most n frames).
    void Land(gcPileSet& set, int n = 40)
    {
        // Runs all n frames with no early stop; 40 frames of 0.1 are 4 seconds, far longer than a
        // 0.1 flight. That leaves room for work that starts after a landing, such as the chain
        // pile's new deal after a reset.
        for (int i = 0; i < n; ++i)
            set.Update();
    }

    // Keeps the order of the cards, so a comparison also checks the order of dealing. A null card
    // is not allowed.
    std::vector<int> Ids(const std::vector<gcCard*>& cards)
    {
        std::vector<int> ids;
        for (const gcCard* c : cards)
            ids.push_back(c->GetState().id);
        return ids;
    }

    // Kept in the fixture because the nodes passed to LoadLayout are just handles into this
    // document and are valid only while it lives.
    pugi::xml_document layout;
    FakeHost host;
};

TEST_F(PileFixture, PlacesStepUpToMaxDrawCards)
{
    gcPile pile("test");
    // The limit counts steps, not places: indices 0 to 3 get four different places, and from index
    // 3 on the cards share the last one. Index 3 gives x = 100 + 1 + 3 * 20 = 161, and index 5
    // gives 161 too.
    pile.SetUInt("max_draw_cards", 3);
    pile.SetVector("shift_one", {20, 0});
    pile.SetVector("shift_first", {1, 2});
    pile.SetPosition({100, 50});
    const float expected[] = {0, 20, 40, 60, 60, 60};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(pile.GetSlotPosition(i), (ZOR::ZS_VECTOR2f{101 + expected[i], 52})) << i;
}

TEST_F(PileFixture, EmptyPileIsHitWithinItsBackPictureBoundsIncluded)
{
    gcPile pile("test");
    pile.GetBackSprite().SetSize(40, 60);
    pile.SetPosition({100, 100});
    struct Case
    {
        float x;
        float y;
        bool hit;
    };
    // The 40 x 60 picture is centred on (100, 100), so it spans 80 to 120 across and 70 to 130
    // down. The hits lie at the centre and on two corners, the misses one pixel beyond an edge.
    for (const Case c : {Case{100, 100, true}, Case{120, 130, true}, Case{80, 70, true}, Case{121, 100, false},
                         Case{100, 131, false}, Case{79, 100, false}}) {
        MoveCursor(c.x, c.y);
        EXPECT_EQ(pile.HitTest(), c.hit) << c.x << "," << c.y;
    }
    // With a card the top card's own rectangle counts.
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    pile.PlaceCard(MakeCard(deck, 1, 0));
    MoveCursor(139, 100); // inside the 80-wide card, outside the picture
    EXPECT_TRUE(pile.HitTest());
}

TEST_F(PileFixture, StockOfFiveOnTwoSlotsDealsTwoTwoOneThenIsEmpty)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub, &host);
    gcPileSet set(deck, &host);
    // Records from here on. Take empties the log, so each later check sees just the events since
    // the one before.
    EventRecorder events(hub);
    set.LoadLayout(layout.child("cards_deck"));
    // Slots are made after the layout is loaded, and Setup follows both, as the places and the
    // number of slots must be known before cards are dealt.
    set.CreateSlots();
    ASSERT_EQ(set.GetSlotCount(), 2u);
    set.Setup(5, {}, 1);
    ASSERT_EQ(set.GetStock().GetCount(), 5u);
    EXPECT_EQ(set.GetStock().GetTop()->GetState().id, 10001) << "the first card made lies on top";

    EXPECT_EQ(Ids(set.TakeFromStock()), (std::vector<int>{10001, 10002}));
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"stock_taken"}));
    // stock_taken is heard during the deal itself, while add_deck_used waits in the hub's queue
    // until it is flushed. The later deals are not flushed, so their queued events stay out of the
    // checks below.
    hub.FlushQueue();
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"add_deck_used"}));
    EXPECT_EQ(Ids(set.TakeFromStock()), (std::vector<int>{10003, 10004}));
    EXPECT_EQ(Ids(set.TakeFromStock()), (std::vector<int>{10005}));
    events.Take();
    EXPECT_TRUE(set.TakeFromStock().empty());
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"stock_empty"}));

    Land(set);
    // Each deal starts again at slot 0: it gets cards 1, 3 and 5, and slot 1 gets 2 and 4. The
    // short last deal leaves slot 1 without a third card.
    EXPECT_EQ(set.GetSlot(0).GetCount(), 3u);
    EXPECT_EQ(set.GetSlot(1).GetCount(), 2u);
    // Slot cards land face up at the slot's place.
    gcCard* top = set.GetSlot(0).GetTop();
    EXPECT_EQ(top->GetState().open, 1);
    EXPECT_EQ(top->GetState().locked, 0);
    // Index 2 is the place of the third card, the top one of the three on this slot.
    const ZOR::ZS_VECTOR2f place = set.GetSlot(0).GetSlotPosition(2);
    EXPECT_FLOAT_EQ(top->GetTransform().position.x, place.x);
    // Layout: w = 100 + 2 * 90; the stock at 500 - 140, the slots 100 + 90 further on each.
    EXPECT_EQ(set.GetStock().GetPosition(), (ZOR::ZS_VECTOR2f{360, 700}));
    EXPECT_EQ(set.GetSlot(0).GetPosition(), (ZOR::ZS_VECTOR2f{550, 700}));
    EXPECT_EQ(set.GetSlot(1).GetPosition(), (ZOR::ZS_VECTOR2f{640, 700}));
}

TEST_F(PileFixture, DeckListGivesTheTopCardsTheirValues)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub, &host);
    gcPileSet set(deck, &host);
    // Two listed values for four cards: the list covers the top two and the others keep what the
    // deck gave them. GetCard counts from the bottom, so 3 - i reads from the top down.
    set.Setup(4, {50, 49}, 1);
    std::vector<int> values;
    for (std::size_t i = 0; i < 4; ++i)
        values.push_back(set.GetStock().GetCard(3 - i)->GetState().value);
    // Top first: the listed values, then the deck's own (0, 13 of a fresh deck).
    EXPECT_EQ(values, (std::vector<int>{50, 49, 26, 39}));
    deck.Shuffle(nullptr);
    EXPECT_EQ(set.GetStock().GetTop()->GetState().value, 50) << "listed values are assigned";
}

TEST_F(PileFixture, PassesSendSlotCardsBackWithinTheLevelsPasses)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub, &host);
    gcPileSet set(deck, &host);
    set.LoadLayout(layout.child("cards_deck"));
    set.CreateSlots();
    set.Setup(3, {}, 2);
    set.TakeFromStock();
    set.TakeFromStock();
    Land(set);
    // The deals took two cards and then one, so the stock is now empty and the pass can end.
    EXPECT_TRUE(set.TakeFromStock().empty());
    EXPECT_TRUE(set.NextPass());
    EXPECT_EQ(set.GetPass(), 2);
    // The cards are still flying back here. The set counts as returning until they have landed,
    // which is why the same question is asked again after Land.
    EXPECT_TRUE(set.IsReturning());
    Land(set);
    EXPECT_FALSE(set.IsReturning());
    EXPECT_EQ(set.GetStock().GetCount(), 3u);
    EXPECT_EQ(set.GetSlot(0).GetCount() + set.GetSlot(1).GetCount(), 0u);
    EXPECT_EQ(set.GetStock().GetTop()->GetState().open, 0) << "face down again";
    EXPECT_FALSE(set.NextPass()) << "the level allows two passes";

    // Undoing the pass puts the three cards back on the slots and the pass number back to 1.
    set.UndoPass();
    Land(set);
    EXPECT_EQ(set.GetPass(), 1);
    EXPECT_EQ(set.GetSlot(0).GetCount() + set.GetSlot(1).GetCount(), 3u);
}

TEST_F(PileFixture, UndoingAShortDealReturnsOnlyTheCardsItDealt)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub, &host);
    gcPileSet set(deck, &host);
    set.LoadLayout(layout.child("cards_deck"));
    set.CreateSlots();
    set.Setup(3, {}, 1);
    set.TakeFromStock();
    const std::vector<gcCard*> shortDeal = set.TakeFromStock();
    ASSERT_EQ(Ids(shortDeal), (std::vector<int>{10003}));
    Land(set);
    // The set hears the undo through the hub, with no direct call. The last deal was one card on
    // slot 0; taking one card from each slot instead would also pull 10002, which belongs to the
    // first deal.
    hub.Notify(ZOR::EVENT_ADD_DECK_UNDONE);
    Land(set);
    EXPECT_EQ(set.GetStock().GetCount(), 1u);
    EXPECT_EQ(set.GetSlot(0).GetCount(), 1u);
    EXPECT_EQ(set.GetSlot(1).GetTop()->GetState().id, 10002) << "the earlier deal's card stays";
    hub.Notify(ZOR::EVENT_ADD_DECK_UNDONE);
    Land(set);
    EXPECT_EQ(set.GetStock().GetCount(), 3u);
    // The first deal's cards must go back in reverse order, 10002 and then 10001, so that the next
    // deal would repeat the first one.
    EXPECT_EQ(set.GetStock().GetTop()->GetState().id, 10001);
    EXPECT_EQ(set.GetStock().GetTop()->GetState().open, 0);
    hub.Notify(ZOR::EVENT_ADD_DECK_UNDONE); // nothing left to undo
    EXPECT_EQ(set.GetStock().GetCount(), 3u);
}

TEST_F(PileFixture, MatchedSlotCardGoesToTheWasteAndUndoBringsItBack)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub, &host);
    gcPileSet set(deck, &host);
    set.LoadLayout(layout.child("cards_deck"));
    set.CreateSlots();
    set.Setup(2, {}, 1);
    set.TakeFromStock();
    Land(set);
    gcCard* second = set.GetSlot(1).GetTop();
    gcCard* board = MakeCard(deck, 1, 13);
    // The test calls just the deck; the set follows the removal by itself. The piles change owner
    // at once, before any flight ends, so the counts are checked without Land.
    deck.RemovePair(board, second);
    EXPECT_EQ(set.GetSlot(1).GetCount(), 0u);
    EXPECT_EQ(set.GetWaste().GetTop(), second);
    deck.RestorePair(board, second);
    EXPECT_EQ(set.GetWaste().GetCount(), 0u);
    EXPECT_EQ(set.GetSlot(1).GetTop(), second) << "back to the same slot";
    Land(set);
    EXPECT_EQ(second->GetState().open, 1);
}

TEST_F(PileFixture, OnlyTheLeftButtonOnTheStockDeals)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub, &host);
    gcPileSet set(deck, &host);
    set.LoadLayout(layout.child("cards_deck"));
    set.CreateSlots();
    set.Setup(2, {}, 1);
    const ZOR::ZS_VECTOR2f stock = set.GetStock().GetPosition();
    MoveCursor(stock.x, stock.y);
    EXPECT_FALSE(set.OnMouseDown(2));
    EXPECT_FALSE(set.OnMouseDown(0x20));
    EXPECT_TRUE(host.commands.empty());
    // A busy set refuses even the button that would otherwise deal.
    set.SetBusy(true);
    EXPECT_FALSE(set.OnMouseDown(1));
    set.SetBusy(false);
    EXPECT_TRUE(set.OnMouseDown(1));
    // A click does not deal by itself but sends the host a command. The single entry also shows
    // that the refused presses sent nothing.
    EXPECT_EQ(host.commands, (std::vector<std::string>{"level_take_from_add_deck"}));
}

TEST_F(PileFixture, TheEmptiedStockStillTakesTheClickThatEndsThePass)
{
    // The shipped layout gives the stock no back picture: its place is a card's size.
    gcDeck deck(atlas, gcDeck::kPairs, hub, &host);
    gcPileSet set(deck, &host);
    set.LoadLayout(layout.child("cards_deck"));
    set.CreateSlots();
    // One deal empties the stock, and the second allowed pass gives a click on the empty place
    // something to do.
    set.Setup(2, {}, 2);
    set.TakeFromStock();
    Land(set);
    ASSERT_EQ(set.GetStock().GetCount(), 0u);
    const ZOR::ZS_VECTOR2f stock = set.GetStock().GetPosition();
    // With the 80 x 104 frames the halves are 40 and 52: an offset of 39 across hits and 42
    // misses, and so does 54 upwards.
    const float halfW = atlas.GetFrameWidth() / 2.0f;
    const float halfH = atlas.GetFrameHeight() / 2.0f;
    ASSERT_GT(halfW, 2.0f);
    struct Case { float dx, dy; bool hit; };
    for (const Case& c : {Case{0, 0, true}, Case{halfW - 1, halfH - 1, true}, Case{-halfW + 1, 0, true},
                          Case{halfW + 2, 0, false}, Case{0, -halfH - 2, false}}) {
        host.commands.clear();
        MoveCursor(stock.x + c.dx, stock.y + c.dy);
        EXPECT_EQ(set.OnMouseDown(1), c.hit) << c.dx << " " << c.dy;
        EXPECT_EQ(host.commands.size(), c.hit ? 1u : 0u) << c.dx << " " << c.dy;
    }
}

TEST_F(PileFixture, SetupForgetsThePreviousLevelsFlights)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub, &host);
    gcPileSet set(deck, &host);
    set.LoadLayout(layout.child("cards_deck"));
    set.CreateSlots();
    set.Setup(2, {}, 1);
    // Left in the air on purpose, with no Land, so that the flight groups still hold cards when
    // the deck is cleared.
    set.TakeFromStock(); // in flight
    ASSERT_GT(set.GetSlot(0).GetFlightGroup().GetFlyingCount(), 0u);
    deck.Clear();
    set.Setup(2, {}, 1);
    for (std::size_t i = 0; i < set.GetSlotCount(); ++i)
        EXPECT_EQ(set.GetSlot(i).GetFlightGroup().GetFlyingCount(), 0u);
    EXPECT_EQ(set.GetStock().GetFlightGroup().GetFlyingCount(), 0u);
    // Ticks the new level as well, so a leftover of the old flights would be met during an update.
    Land(set);
}

TEST_F(PileFixture, ChainPileDealsTheFirstCardAndFollowsRemovals)
{
    gcDeck deck(atlas, gcDeck::kChain, hub, &host);
    gcPileSet set(deck, &host);
    set.LoadLayout(layout.child("cards_deck"));
    set.CreateSlots();
    ASSERT_EQ(set.GetSlotCount(), 1u) << "one chain pile whatever the profile says";
    set.Setup(3, {}, 1);
    // Setup deals the first chain card without a call to TakeFromStock; here it lands.
    Land(set);
    gcCard* first = set.GetSlot(0).GetTop();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(deck.GetChainTail(), first);
    EXPECT_FALSE(set.NextPass()) << "no passes in the chain variant";

    // The next value up, wrapping from 51 to 0 so that it stays within the 52 cards.
    gcCard* board = MakeCard(deck, 1, (first->GetState().value + 1) % 52);
    deck.RemoveChainCard(board);
    EXPECT_EQ(set.GetSlot(0).GetTop(), board);
    EXPECT_EQ(deck.GetChainTail(), board);
    Land(set);
    // A cosine near 1 means the angle is a multiple of a full turn, so the card lies upright. The
    // next check excludes zero turns, as one turn is about 6.28.
    EXPECT_NEAR(std::cos(board->GetTransform().rotation.z), 1.0f, 1e-4f) << "whole spins";
    EXPECT_GT(board->GetTransform().rotation.z, 6.0f);
    deck.RestoreChainCard(board);
    EXPECT_EQ(set.GetSlot(0).GetTop(), first);
    EXPECT_EQ(deck.GetChainTail(), first);

    // A restart drops the cards laid on the chain pile, sends the dealt ones back and deals
    // the first chain card again once they are in.
    deck.RemoveChainCard(board);
    Land(set);
    // The laid card leaves the pile at once, but the dealt card has to fly back first. The one
    // Land below covers both that flight and the new deal, which leaves 3 - 1 = 2 cards in the
    // stock.
    set.Reset();
    EXPECT_FALSE(set.GetSlot(0).Holds(board));
    Land(set);
    EXPECT_FALSE(set.IsReturning());
    EXPECT_EQ(set.GetSlot(0).GetCount(), 1u);
    EXPECT_EQ(deck.GetChainTail(), set.GetSlot(0).GetTop());
    EXPECT_EQ(set.GetStock().GetCount(), 2u);
}

TEST_F(PileFixture, PilesWithAFlyingTopCardAreDrawnLast)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub, &host);
    gcPileSet set(deck, &host);
    set.LoadLayout(layout.child("cards_deck"));
    host.values["player_slots_amount"] = 3;
    set.CreateSlots();
    set.Setup(4, {}, 1);
    std::vector<gcPile*> order = set.GetDrawList();
    ASSERT_EQ(order.size(), 5u);
    // Four cards on three slots leave one in the stock.
    set.TakeFromStock(); // three slots get flying cards, the stock keeps a resting one
    const std::vector<gcPile*>& sorted = set.GetDrawList();
    EXPECT_EQ(sorted[0], &set.GetStock());
    // Index 0 is the stock and 2 to 4 have a flying top card, which leaves index 1 for the
    // remaining pile, the empty waste. A card in flight is locked until it lands.
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_TRUE(sorted[i]->GetTop() != nullptr && sorted[i]->GetTop()->GetState().locked) << i;
}

TEST_F(PileFixture, SignsAndTheCounterHangOnTheStockAndTheCounterShowsWhatIsLeft)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<cards_deck>
      <property pos="500 700" offset_slots="100 0" offset_between_slots="90 0"/>
      <GUI_Finish><WLABEL ID="7" FONT="f.fnt" FONT_TEXTURE="f.png" TEXT="done"/></GUI_Finish>
      <GUI_Shuffle><WLABEL ID="8" FONT="f.fnt" FONT_TEXTURE="f.png" TEXT="again"/></GUI_Shuffle>
      <WLABEL ID="9" FONT="f.fnt" FONT_TEXTURE="f.png" TEXT="?"/>
    </cards_deck>)"));
    for (const int mode : {gcDeck::kPairs, gcDeck::kChain}) {
        gcDeck deck(atlas, mode, hub, &host);
        gcPileSet set(deck, &host);
        set.LoadLayout(doc.child("cards_deck"));
        set.CreateSlots();
        ASSERT_NE(set.GetFinishSign().FindById(7), nullptr);
        ASSERT_NE(set.GetShuffleSign().FindById(8), nullptr);
        ASSERT_NE(set.GetLabel(), nullptr);
        // Four cards and three passes make the two counters differ: pairs shows 3 - 1 = 2 passes
        // left, chain shows 4 - 1 = 3 cards, one being dealt at setup.
        set.Setup(4, {}, 3);
        if (mode == gcDeck::kPairs) {
            EXPECT_EQ(set.GetLabel()->GetText(), L"2") << "passes left";
            set.TakeFromStock();
            set.TakeFromStock();
            ASSERT_TRUE(set.NextPass());
            EXPECT_EQ(set.GetLabel()->GetText(), L"1");
        } else {
            EXPECT_EQ(set.GetLabel()->GetText(), L"3") << "cards left in the stock";
        }
        const ZOR::ZS_VECTOR2f stock = set.GetStock().GetPosition();
        // The world transform includes the parent's. The label has no position of its own in this
        // layout, so it must lie exactly on the stock.
        const ZOR::ZS_TRANSFORM world = set.GetLabel()->GetTransform().GetWorld();
        EXPECT_FLOAT_EQ(world.position.x, stock.x) << "the label moves with the stock";
        EXPECT_FLOAT_EQ(world.position.y, stock.y);
        Land(set);
    }
}

} // namespace
} // namespace playtest
