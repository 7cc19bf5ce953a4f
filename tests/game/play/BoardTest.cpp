// The board with a level file: layout, bonus cards, fly-in, presses, the goal and the balls,
// shuffles and undo flights, restarts, the chain variant, the order in which the piles, the
// board and a later listener (the game process) react, and damaged level files.

#include "PlayTestSupport.h"

#include "play/Board.h"
#include "play/LevelFile.h"
#include "play/XmlNumbers.h"

#include <fstream>
#include <numbers>
#include <sstream>

#include <pugixml.hpp>

namespace playtest
{
namespace
{

// Runs gcBoard on level fixtures and small inline levels, with a fake host in place of the game,
// and checks card states, positions, recorded balls and the exact order of events. A typical test
// builds the board, starts a level, ticks it until the flights end, then acts on the deck or the
// piles and lands the cards again. Flights matter throughout: the board ignores shuffles and
// refuses to leave while cards fly, and the goal counts on landing. Queued events reach the
// recorder through FlushQueue, so the tests flush before they compare level or goal events.
constexpr const char* kSettings = R"(<settings>
  <gameprocess><transform>10 20 0 0 0 0 0 0 0 1 1 1</transform></gameprocess>
  <cards_board><fly_pair time="0.2"/><fly_all time="0.2" delayminmax="0 0.1"/></cards_board>
  <cards_deck>
    <property pos="500 700" offset_slots="100 0" offset_between_slots="90 0"/>
    <deck><fly_property time="0.1"/></deck>
    <slot><fly_property time="0.1"/><params><p key="is_face" value="true"/></params></slot>
    <abyss><fly_property time="0.1"/></abyss>
  </cards_deck>
</settings>)";

// Reads the bytes unchanged, so the parser sees the file as stored. A file that can't be opened
// gives an empty string, which gcLevelFile::Parse refuses as "empty", and Start then reports that
// error.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(ZOR_TEST_DATA_DIR) + "/levels/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Holds the documents and the host that a board works with. A test keeps its board in a local
// variable, so the board is destroyed before these members are.
class BoardFixture : public PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(settings.load_string(kSettings));
        // The event fired in MakeBoard names this value but carries no number, so the host must
        // hold it beforehand. With two slots, the five stock cards of pairs_stock.xml are dealt as
        // 2, 2 and 1.
        host.values["player_slots_amount"] = 2;
    }

    // Builds a board ready for StartLevel. The order counts: the board has to exist before the
    // slot event is fired, or it could not hear it.
    std::unique_ptr<gcBoard> MakeBoard(int mode = gcDeck::kPairs)
    {
        auto board = std::make_unique<gcBoard>(atlas, mode, hub, &host);
        board->LoadResources(settings.child("settings"));
        // The game process announces the profile's slot count when a level opens.
        hub.FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, "player_slots_amount", nullptr);
        return board;
    }

    // Parses the fixture into the member document and starts the board on it. The node handed to
    // StartLevel is a handle into that document, so the document is a member and outlives this
    // call.
    void Start(gcBoard& board, const std::string& fixture)
    {
        const std::string bytes = ReadFixture(fixture);
        std::string error;
        ASSERT_TRUE(gcLevelFile::Parse(bytes.data(), bytes.size(), level, error)) << error;
        ASSERT_TRUE(board.StartLevel(level.child("level")));
    }

    // Ticks until nothing flies on the board or in the piles.
    void Land(gcBoard& board)
    {
        // The limit of 200 ticks turns a flight that never ends into a failure instead of a hang.
        // Update runs before the check, so even a board at rest gets one tick.
        for (int i = 0; i < 200; ++i) {
            board.Update();
            bool piles = false;
            gcPileSet& set = board.GetPileSet();
            for (std::size_t s = 0; s < set.GetSlotCount(); ++s)
                piles = piles || set.GetSlot(s).GetFlightGroup().GetFlyingCount() > 0;
            // The piles fly their cards in groups of their own, which the board's IsFlying is not
            // relied on to cover. Slots, stock and the return of cards to the stock must all be at
            // rest as well.
            piles = piles || set.GetStock().GetFlightGroup().GetFlyingCount() > 0 || set.IsReturning();
            if (!board.IsFlying() && !piles)
                return;
        }
        ADD_FAILURE() << "cards still flying";
    }

    gcCard* Card(gcBoard& board, int id) { return board.GetDeck().FindCard(id); }

    pugi::xml_document settings;
    pugi::xml_document level;
    FakeHost host;
};

TEST_F(BoardFixture, CardsLieWhereTheLevelFilePutsThemAndOpenWhenUncovered)
{
    auto board = MakeBoard();
    EventRecorder events(hub);
    Start(*board, "pairs_stock.xml");
    EXPECT_TRUE(board->IsFlying());
    // One sound for the whole deal, not one for each card.
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"card_fly"}));
    Land(*board);
    hub.FlushQueue();
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"level_started", "level_opened", "level_shown"}));

    struct Expect
    {
        int id;
        float x;
        float y;
        bool open;
    };
    // Cards 1 and 2 cover 3 and 4, so those two start closed and face down.
    // UndoFlightsReleaseEachCardAsItLandsAndOnlyThenReclose relies on the same layout.
    for (const Expect e : {Expect{1, 110, 120, true}, Expect{2, 210, 120, true}, Expect{3, 160, 170, false},
                           Expect{4, 260, 170, false}, Expect{5, 410, 320, true}}) {
        gcCard* card = Card(*board, e.id);
        ASSERT_NE(card, nullptr) << e.id;
        EXPECT_FLOAT_EQ(card->GetTransform().position.x, e.x) << e.id;
        EXPECT_FLOAT_EQ(card->GetTransform().position.y, e.y) << e.id;
        EXPECT_EQ(card->GetState().open != 0, e.open) << e.id;
        EXPECT_EQ(card->ShowsFace(), e.open) << e.id;
    }
    // Rotation is held in radians, so a quarter turn is about 1.5708; the tolerance absorbs float
    // rounding.
    EXPECT_NEAR(Card(*board, 5)->GetTransform().rotation.z, std::numbers::pi_v<float> / 2, 1e-5f);
    EXPECT_EQ(board->GetSpecialCount(), 2);
    EXPECT_EQ(board->GetLevelNumber(), 3);
    // The flag is 0 or 1, so the sum counts bonus cards. Which plain card gets the bonus is left
    // open; it must be exactly one and not a special card.
    int bonus = 0;
    for (const gcCard* card : board->GetAllCards()) {
        bonus += card->GetState().bonus;
        EXPECT_FALSE(card->GetState().bonus && card->GetState().special);
    }
    EXPECT_EQ(bonus, 1);
    // Assigned values stay through the level's shuffle.
    EXPECT_EQ(Card(*board, 1)->GetState().value, 0);
    EXPECT_EQ(Card(*board, 3)->GetState().value, 5);
    // Drawing order: lower layers first.
    const auto& cards = board->GetBoardCards();
    for (std::size_t i = 1; i < cards.size(); ++i)
        EXPECT_LE(cards[i - 1]->GetState().zLayer, cards[i]->GetState().zLayer);
    // The stock: five cards, the deck list's two on top.
    gcPile& stock = board->GetPileSet().GetStock();
    // Index 0 is the bottom of the pile: with five cards the top is index 4, and index 3 is the
    // card dealt after it.
    ASSERT_EQ(stock.GetCount(), 5u);
    EXPECT_EQ(stock.GetTop()->GetState().value, 13);
    EXPECT_EQ(stock.GetCard(3)->GetState().value, 26);
}

// The choice of bonus cards has to stop when the plain cards run out, and it must not spill over
// onto the special ones.
TEST_F(BoardFixture, MoreBonusCardsThanPlainCardsMakesEveryPlainCardABonusCard)
{
    auto board = MakeBoard();
    Start(*board, "bonus.xml");
    for (const gcCard* card : board->GetAllCards())
        EXPECT_EQ(card->GetState().bonus, card->GetState().special ? 0 : 1) << card->GetState().id;
}

TEST_F(BoardFixture, PilesReactBeforeTheBoardAndTheBoardBeforeALaterListener)
{
    auto board = MakeBoard();
    // The order in which listeners are made is what this test depends on. A recorder made before
    // the board could see the state before the board has reacted.
    EventRecorder gameProcess(hub); // made after the board, as the game process is
    Start(*board, "pairs_stock.xml");
    Land(*board);
    board->GetPileSet().TakeFromStock();
    Land(*board);
    gcCard* slotCard = board->GetPileSet().GetSlot(0).GetTop();
    gcCard* boardCard = Card(*board, 2);
    // The expectations sit inside a callback, which would pass silently if its event never came.
    // These flags prove that both branches ran.
    bool checkedRemoval = false;
    bool checkedEmpty = false;
    // Stays 0, since no ball is recorded before the stock runs out. The emptied stock ends the
    // pass and adds the first entry, so the expected size is 0 + 1.
    std::size_t ballsBefore = 0;
    gameProcess.onEvent = [&](const std::string& event) {
        if (event.rfind("removed:", 0) == 0) {
            EXPECT_EQ(board->GetPileSet().GetWaste().GetTop(), slotCard) << "the piles have moved it";
            EXPECT_EQ(boardCard->GetState().zLayer, 500) << "the board has sent it off";
            EXPECT_TRUE(board->GetFlightGroup().IsFlying(boardCard));
            checkedRemoval = true;
        }
        if (event == "stock_empty") {
            EXPECT_EQ(board->GetBalls().size(), ballsBefore + 1) << "the board has recorded its ball";
            checkedEmpty = true;
        }
    };
    // Called straight on the deck, so the two cards need not match; the value of card 2 is dealt
    // and not known here.
    board->GetDeck().RemovePair(boardCard, slotCard);
    EXPECT_TRUE(checkedRemoval);
    Land(*board);
    while (!board->GetPileSet().TakeFromStock().empty())
        Land(*board);
    EXPECT_TRUE(checkedEmpty);
}

TEST_F(BoardFixture, GoalIsReachedWhenTheLastFlyingSpecialCardLands)
{
    auto board = MakeBoard();
    EventRecorder events(hub);
    Start(*board, "pairs_stock.xml");
    Land(*board);
    hub.FlushQueue();
    events.Take();
    // Cards 1 and 5 are the level's two special cards. Both go in the first pass, which gives the
    // single ball {2} and the frame result 0.
    board->GetDeck().RemovePair(Card(*board, 1), Card(*board, 5));
    // A single tick is too short for the 0.2 flight, so the goal must still be open here.
    board->Update();
    EXPECT_FALSE(board->IsCleared()) << "still flying";
    Land(*board);
    EXPECT_TRUE(board->IsCleared());
    EXPECT_TRUE(board->IsFlying() == false);
    hub.FlushQueue();
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"removed:1,5", "board_cleared"}));
    EXPECT_EQ(board->GetBalls(), (std::vector<int>{2}));
    EXPECT_EQ(board->GetFrameResult(), 0) << "a strike";
    // The goal is already reached, so asking again must not announce it a second time.
    board->CheckSpecialCleared();
    hub.FlushQueue();
    EXPECT_TRUE(events.Take().empty()) << "once per play";
}

TEST_F(BoardFixture, SpecialsRemovedInALaterPassMakeASpare)
{
    auto board = MakeBoard();
    Start(*board, "pairs_stock.xml");
    Land(*board);
    gcPileSet& set = board->GetPileSet();
    // Empties the stock without removing anything, which closes the pass with a ball of 0. The
    // pair removed after NextPass adds 2, giving {0, 2} and the frame result 1.
    while (!set.TakeFromStock().empty())
        Land(*board);
    EXPECT_EQ(board->GetBalls(), (std::vector<int>{0}));
    EXPECT_TRUE(set.NextPass()); // the game process starts the next pass
    Land(*board);
    board->GetDeck().RemovePair(Card(*board, 1), Card(*board, 5));
    Land(*board);
    EXPECT_EQ(board->GetBalls(), (std::vector<int>{0, 2}));
    EXPECT_EQ(board->GetFrameResult(), 1);
}

TEST_F(BoardFixture, TenthBowlingFrameSetsThePinsUpAgain)
{
    // Ten special cards and no stock, so a ball ends by clearing the cards and not by running out
    // of stock.
    std::string xml = R"(<level levelNumber="10" numberOfCardsInStockPile="0" numberOfReservePiles="3">)";
    for (int i = 1; i <= 10; ++i)
        xml += "<card id=\"" + std::to_string(i) + "\" zLayer=\"1\" x=\"" + std::to_string(60 * i) +
               "\" y=\"100\" assignedValue=\"" + std::to_string(i % 2) + "\" isSpecial=\"1\"/>";
    xml += "</level>";
    ASSERT_TRUE(level.load_string(xml.c_str()));
    auto board = MakeBoard();
    board->SetBowling(true);
    ASSERT_TRUE(board->StartLevel(level.child("level")));
    // Lands first because it follows a start or a NextBall, which may leave cards in flight. The
    // loop removes 1 with 2, 3 with 4 and so on: five pairs, ten special cards, hence a ball of
    // 10.
    const auto clearAll = [&] {
        Land(*board);
        for (int i = 1; i <= 10; i += 2)
            board->GetDeck().RemovePair(Card(*board, i), Card(*board, i + 1));
        Land(*board);
    };
    clearAll();
    EXPECT_EQ(board->GetBalls(), (std::vector<int>{10}));
    ASSERT_TRUE(board->NextBall());
    // The cards are back in play, so the goal is open again while the balls so far are kept.
    EXPECT_FALSE(board->IsCleared());
    clearAll();
    EXPECT_EQ(board->GetBalls(), (std::vector<int>{10, 10}));
    EXPECT_EQ(board->GetFrameResult(), 0);
    ASSERT_TRUE(board->NextBall());
    clearAll();
    EXPECT_EQ(board->GetBalls(), (std::vector<int>{10, 10, 10}));
    // The result moves from 0 to 2 once the third ball is recorded.
    EXPECT_EQ(board->GetFrameResult(), 2);
    // Unlike NextBall, a restart drops the recorded balls as well as bringing back every card.
    ASSERT_TRUE(board->Restart());
    EXPECT_TRUE(board->GetBalls().empty());
    Land(*board);
    for (const gcCard* card : board->GetAllCards())
        EXPECT_EQ(card->GetState().removed, 0);
}

TEST_F(BoardFixture, PressesGoToCardsAndAClickOnTheTableClearsTheSelection)
{
    auto board = MakeBoard();
    EventRecorder events(hub);
    Start(*board, "pairs_stock.xml");
    Land(*board);
    hub.FlushQueue();
    events.Take();
    gcCard* card = Card(*board, 5);
    MoveCursor(card->GetTransform().position.x, card->GetTransform().position.y);
    board->OnMouseMove();
    // The return value tells the cases apart: -109 for a press a card takes, 1 for one on the
    // table or on a blocked board, 0 when the board is inactive.
    EXPECT_EQ(board->OnMouseDown(1), -109);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"selected:5"}));
    MoveCursor(900, 50);
    board->OnMouseMove();
    EXPECT_EQ(board->OnMouseDown(1), 1);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"board_clicked"}));
    EXPECT_EQ(card->GetState().selected, 0);

    // A closed card takes no press.
    gcCard* closed = Card(*board, 3);
    // Aims 40 below the centre, away from cards 1 and 2 that lie over the upper part, so that the
    // closed state is what decides.
    MoveCursor(closed->GetTransform().position.x, closed->GetTransform().position.y + 40);
    board->OnMouseMove();
    EXPECT_EQ(closed->GetState().hovered, 0);

    board->SetInputBlocked(true);
    MoveCursor(card->GetTransform().position.x, card->GetTransform().position.y);
    board->OnMouseMove();
    // The cursor is on an open card, yet the result is that of the bare table: blocked input keeps
    // the press from the card.
    EXPECT_EQ(board->OnMouseDown(1), 1);
    board->SetActive(false);
    EXPECT_EQ(board->OnMouseDown(1), 0);
}

TEST_F(BoardFixture, ShufflesAreIgnoredWhileCardsFlyAndUndoneWithTheSavedOrder)
{
    auto board = MakeBoard();
    EventRecorder events(hub);
    Start(*board, "pairs_stock.xml");
    // The board deals onto its level cards, so the saved order is theirs.
    const std::vector<gcCard*>& cards = board->GetAllCards();
    std::vector<int> before;
    board->GetDeck().CollectValues(before, &cards);
    // A null order asks for a fresh shuffle; a pointer to values, as used further down, deals that
    // order back.
    hub.FireShuffle(ZOR::EVENT_SHUFFLE_USED, nullptr);
    Land(*board);
    std::vector<int> after;
    board->GetDeck().CollectValues(after, &cards);
    EXPECT_EQ(after, before) << "ignored while the fly-in ran";
    hub.FlushQueue();
    events.Take();

    // The new order is not compared with the old one, as a random deal may repeat it. What is
    // checked is the flight out, the return home and the second level_shown.
    hub.FireShuffle(ZOR::EVENT_SHUFFLE_USED, nullptr);
    EXPECT_TRUE(board->IsFlying()) << "out";
    Land(*board);
    hub.FlushQueue();
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"level_shown"}));
    EXPECT_FLOAT_EQ(Card(*board, 1)->GetTransform().position.x, 110.0f) << "back home";

    hub.FireShuffle(ZOR::EVENT_SHUFFLE_USED, &before);
    Land(*board);
    board->GetDeck().CollectValues(after, &cards);
    EXPECT_EQ(after, before) << "the saved order dealt back";
}

TEST_F(BoardFixture, UndoFlightsReleaseEachCardAsItLandsAndOnlyThenReclose)
{
    auto board = MakeBoard();
    EventRecorder events(hub);
    Start(*board, "pairs_stock.xml");
    Land(*board);
    gcCard* one = Card(*board, 1);
    gcCard* two = Card(*board, 2);
    gcCard* three = Card(*board, 3);
    gcCard* four = Card(*board, 4);
    board->GetDeck().RemovePair(one, two);
    // Opening and closing differ in time: the cards below open as soon as the pair is removed,
    // while the cards are still flying, but close again only when the restored cards have landed.
    EXPECT_EQ(three->GetState().open, 1);
    EXPECT_EQ(four->GetState().open, 1);
    Land(*board);
    const ZOR::ZS_VECTOR3f away = one->GetTransform().position;
    EXPECT_TRUE(away.x < 0.0f || away.x > 1024.0f || away.y < 0.0f || away.y > 768.0f) << "flown away";
    events.Take();

    board->GetDeck().RestorePair(one, two);
    board->Update();
    EXPECT_EQ(three->GetState().open, 1) << "not until the restored cards land";
    Land(*board);
    // The pair is restored in one event at once, then each card is released on its own as it
    // lands.
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"restored:1,2", "released:1", "released:2"}));
    EXPECT_EQ(three->GetState().open, 0);
    EXPECT_EQ(four->GetState().open, 0);
    EXPECT_FALSE(three->ShowsFace());
    EXPECT_FLOAT_EQ(one->GetTransform().position.x, 110.0f);
    EXPECT_EQ(one->GetState().zLayer, 2) << "back on its own layer";
}

TEST_F(BoardFixture, ChainCardsLeaveTheBoardForTheChainPileAndComeBack)
{
    auto board = MakeBoard(gcDeck::kChain);
    EventRecorder events(hub);
    Start(*board, "chain.xml");
    Land(*board);
    gcPile& chain = board->GetPileSet().GetSlot(0);
    // The host still says two slots, but the chain variant uses a single pile, whose top card is
    // the chain's tail.
    ASSERT_EQ(board->GetPileSet().GetSlotCount(), 1u);
    ASSERT_EQ(chain.GetCount(), 1u);
    EXPECT_EQ(chain.GetTop()->GetState().value, 12) << "the deck list's first value";
    EXPECT_EQ(board->GetDeck().GetChainTail(), chain.GetTop());
    gcCard* one = Card(*board, 1); // value 1: King and Ace are neighbours
    hub.FlushQueue();
    events.Take();
    board->GetDeck().RemoveChainCard(one);
    // A card that joins the chain leaves the board's own list. After the restore the count must be
    // exactly 1, so it is neither lost nor listed twice.
    EXPECT_EQ(std::count(board->GetBoardCards().begin(), board->GetBoardCards().end(), one), 0);
    EXPECT_EQ(Card(*board, 2)->GetState().open, 1);
    Land(*board);
    hub.FlushQueue();
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"chain_removed:1", "left_board", "board_cleared"}));
    EXPECT_TRUE(board->IsCleared());

    board->GetDeck().RestoreChainCard(one);
    EXPECT_EQ(std::count(board->GetBoardCards().begin(), board->GetBoardCards().end(), one), 1);
    Land(*board);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"chain_restored:1", "released:1"}));
    // Card 2 is covered again after the landing, as with a restored pair.
    EXPECT_EQ(Card(*board, 2)->GetState().open, 0);
    EXPECT_FLOAT_EQ(one->GetTransform().position.x, 310.0f);
}

TEST_F(BoardFixture, LeavingAndNewBallsWaitForFlightsToEnd)
{
    auto board = MakeBoard();
    Start(*board, "pairs_stock.xml");
    EXPECT_FALSE(board->NextBall()) << "the fly-in is under way";
    // The board takes a plain function with a pointer to its data, hence the static Done that
    // casts self back.
    struct Left
    {
        int calls = 0;
        static void Done(void* self) { ++static_cast<Left*>(self)->calls; }
    } left;
    EXPECT_FALSE(board->Leave(&left, &Left::Done));
    Land(*board);
    board->GetDeck().RemovePair(Card(*board, 1), Card(*board, 5));
    Land(*board);
    ASSERT_TRUE(board->Leave(&left, &Left::Done));
    // Leave starts the flight and returns; the callback comes later, from the ticks in Land.
    EXPECT_EQ(left.calls, 0);
    Land(*board);
    EXPECT_GE(left.calls, 1);
    for (const gcCard* card : board->GetBoardCards()) {
        // The removed pair can still be in the board's list but took no part in leaving, so it is
        // passed over.
        if (card->GetState().removed)
            continue;
        const ZOR::ZS_VECTOR3f p = card->GetTransform().position;
        EXPECT_TRUE(p.x < 0.0f || p.x > 1024.0f || p.y < 0.0f || p.y > 768.0f) << card->GetState().id;
    }
    board->SetActive(false);
    const int calls = left.calls;
    EXPECT_FALSE(board->IsFlying());
    EXPECT_EQ(left.calls, calls) << "an inactive board's group has no callbacks left";
}

TEST_F(BoardFixture, GoalBonusRemovesTheSpecialCardsInPairs)
{
    auto board = MakeBoard();
    EventRecorder events(hub);
    Start(*board, "pairs_stock.xml");
    Land(*board);
    events.Take();
    // Two special cards make one pair, so a single removal is announced at once; the goal follows
    // on landing.
    board->RemoveSpecialCards();
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"removed:1,5"}));
    Land(*board);
    EXPECT_TRUE(board->IsCleared());
}

TEST_F(BoardFixture, FindMatchForLooksAtOpenCardsInPlay)
{
    auto board = MakeBoard();
    Start(*board, "pairs_stock.xml");
    Land(*board);
    gcDeck& deck = board->GetDeck();
    // Without this, card 2 could be dealt rank 5 and match the first probe. The open cards then
    // have ranks 0, 7 and 0, and rank 5 lies only on closed card 3.
    deck.SetCardValue(Card(*board, 2), 7); // card 2 is dealt: pin its rank
    gcCard* probe = deck.CreateCard();
    gcCardState s;
    s.value = 5; // the rank of card 3, which lies closed
    probe->SetState(s);
    EXPECT_EQ(board->FindMatchFor(probe), nullptr);
    // Rank is the value modulo 13, so 26, 0 and 13 all give 0. Card 1 or card 5 may be returned,
    // and the last check accepts either.
    s.value = 26; // the rank of cards 1 and 5 (values 0 and 13)
    probe->SetState(s);
    gcCard* found = board->FindMatchFor(probe);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetState().value % 13, 0);
}

TEST_F(BoardFixture, DamagedLevelFilesAreRefusedAndTheBoardKeepsItsLevel)
{
    auto board = MakeBoard();
    Start(*board, "pairs_stock.xml");
    Land(*board);
    const std::size_t cards = board->GetAllCards().size();

    std::string tooManyCards = "<level>";
    // The loop includes the limit itself, so it writes one card more than allowed; the links below
    // pass their limit in the same way.
    for (std::size_t i = 0; i <= gcLevelLimits::kMaxCards; ++i)
        tooManyCards += "<card/>";
    tooManyCards += "</level>";
    std::string tooManyLinks = "<level><card>";
    for (std::size_t i = 0; i <= gcLevelLimits::kMaxLinks; ++i)
        tooManyLinks += "<under>1</under>";
    tooManyLinks += "</card></level>";
    std::string longDeck = "<level deck=\"";
    for (std::size_t i = 0; i <= gcLevelLimits::kMaxDeckValues; ++i)
        longDeck += "1 ";
    longDeck += "1\"/>";
    struct Case
    {
        std::string bytes;
        const char* says;
    };
    // Each case pairs the bytes with a fragment the error must contain, so a file refused for the
    // wrong reason fails too. The pass count 99999999999 is beyond a 32-bit integer, which tests
    // the number reading as well as the limit.
    const Case cases[] = {
        {"", "empty"},
        {"<level><card id=\"1\">", "at byte"},
        {"<levels/>", "no \"level\" element"},
        {tooManyCards, "cards"},
        {tooManyLinks, "\"under\" or \"over\""},
        {"<level numberOfCardsInStockPile=\"100000\"/>", "stock cards"},
        {"<level numberOfReservePiles=\"99999999999\"/>", "passes"},
        {longDeck, "\"deck\" values"},
        {std::string(gcLevelLimits::kMaxBytes + 1, ' '), "bytes"},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        // Gives the document known content, so a failed Parse that cleared or replaced it would be
        // noticed.
        ASSERT_TRUE(doc.load_string("<kept/>"));
        std::string error;
        EXPECT_FALSE(gcLevelFile::Parse(c.bytes.data(), c.bytes.size(), doc, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(doc.child("kept")) << "the document is left as it was";
        pugi::xml_document raw;
        // Goes around Parse to show that StartLevel applies the limits itself. The empty, cut-off,
        // blank and "levels" cases yield no level element and stop here; the other five reach the
        // board.
        if (raw.load_buffer(c.bytes.data(), c.bytes.size()) && raw.child("level")) {
            std::string why;
            EXPECT_FALSE(board->StartLevel(raw.child("level"), nullptr, &why)) << c.says;
            EXPECT_FALSE(why.empty());
        }
    }
    // After all the refusals the board still holds the cards of the level it started with.
    EXPECT_EQ(board->GetAllCards().size(), cards);
    EXPECT_NE(Card(*board, 1), nullptr);
}

} // namespace
} // namespace playtest
