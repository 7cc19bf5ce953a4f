// The card: its level record, reading a "card" element, the atlas frames, the side it shows,
// hover and press answers, and the hint shake.

#include "PlayTestSupport.h"

#include <clocale>
#include <cmath>
#include <limits>
#include <numbers>

#include <pugixml.hpp>

#include "play/XmlNumbers.h"

namespace playtest
{
namespace
{

constexpr float kPi = std::numbers::pi_v<float>;

// A source value of -1 means no value, so the target keeps its own, while 0 is a real value and
// overwrites 7 like any other. The id and the covering list are copied in both cases.
TEST(CardStateTest, CopyKeepsTheValueOnlyWhenTheSourceHasNone)
{
    struct Case
    {
        int target;
        int source;
        int expected;
    };
    for (const Case c : {Case{7, -1, 7}, Case{7, 12, 12}, Case{-1, -1, -1}, Case{7, 0, 0}}) {
        gcCardState target;
        target.value = c.target;
        gcCardState source;
        source.value = c.source;
        source.id = 42;
        source.over = {1, 2};
        target.CopyFrom(source);
        EXPECT_EQ(target.value, c.expected) << c.target << " <- " << c.source;
        EXPECT_EQ(target.id, 42);
        EXPECT_EQ(target.over, (std::vector<int>{1, 2}));
    }
}

// Uses EXPECT because ASSERT works only in functions returning void. After a parse error the
// reading therefore goes on with whatever the document holds, and the test is marked as failed.
gcCardState Read(const char* xml)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml));
    gcCardState state;
    gcCard::ReadFromXml(doc.child("card"), state);
    return state;
}

TEST(CardReadTest, ReadsEveryAttributeAndTheCoveringLists)
{
    const gcCardState s = Read(R"(<card id="5" zLayer="3" x="120.5" y="-40" angle="90" assignedValue="24"
                                        isSpecial="true"><under>1</under><over>9</over><under>2</under></card>)");
    EXPECT_EQ(s.id, 5);
    EXPECT_EQ(s.zLayer, 3);
    EXPECT_FLOAT_EQ(s.x, 120.5f);
    EXPECT_FLOAT_EQ(s.y, -40.0f);
    // The attribute is in degrees and the record keeps radians, so 90 becomes half of pi.
    EXPECT_NEAR(s.angle, kPi / 2.0f, 1e-6f);
    EXPECT_EQ(s.value, 24);
    EXPECT_EQ(s.special, 1);
    EXPECT_EQ(s.under, (std::vector<int>{1, 2}));
    EXPECT_EQ(s.over, (std::vector<int>{9}));
    // No attribute sets this: the card is closed because its over list names card 9. The cards of
    // the next test have no such entry and read as open.
    EXPECT_EQ(s.open, 0);
}

TEST(CardReadTest, ValuesAbsentDealtOrOffTheSheet)
{
    struct Case
    {
        const char* xml;
        // 51 is the last value kept and 52 already turns into -1. A number too large for an int
        // must end as -1 too, not wrap round to some valid face. Text that holds no number reads
        // as 0, like a missing attribute.
        int value;
    };
    // Without the attribute the card is an Ace of the first row (0), kept through shuffles;
    // -1 and values the sheet has no face for are dealt from the deck.
    for (const Case c : {Case{R"(<card/>)", 0}, Case{R"(<card assignedValue="-1"/>)", -1},
                         Case{R"(<card assignedValue="51"/>)", 51}, Case{R"(<card assignedValue="52"/>)", -1},
                         Case{R"(<card assignedValue="-7"/>)", -1}, Case{R"(<card assignedValue="99999999999"/>)", -1},
                         Case{R"(<card assignedValue="abc"/>)", 0}}) {
        const gcCardState s = Read(c.xml);
        EXPECT_EQ(s.value, c.value) << c.xml;
        EXPECT_EQ(s.open, 1) << c.xml;
        EXPECT_EQ(s.id, 0) << c.xml;
    }
}

// German number format uses a comma as the decimal sign, so a reader that followed the process
// locale would stop at 12 in "12.75" and take "1,5" as 1.5.
TEST(CardReadTest, NumbersIgnoreTheProcessLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because the next setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string saved = old != nullptr ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const gcCardState s = Read(R"(<card x="12.75" y="1,5" angle="45.5"/>)");
    // Put back before the checks, so that later tests in this process run under the locale they
    // started with. The skip above needs no such step, since a failed setlocale changes nothing.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_FLOAT_EQ(s.x, 12.75f);
    EXPECT_FLOAT_EQ(s.y, 1.0f); // "1,5" is 1 followed by text
    EXPECT_NEAR(s.angle, 45.5f * kPi / 180.0f, 1e-6f);
}

// Entries beyond the limit are dropped without failing the read, and the card still counts as
// covered.
TEST(CardReadTest, CoveringListsAreBounded)
{
    std::string xml = "<card>";
    for (int i = 0; i < 1000; ++i)
        xml += "<over>" + std::to_string(i) + "</over>";
    xml += "</card>";
    const gcCardState s = Read(xml.c_str());
    EXPECT_EQ(s.over.size(), gcLevelLimits::kMaxLinks);
    EXPECT_EQ(s.open, 0);
}

class CardFixture : public PlayFixture
{
};

// The sheet is cut into 13 columns and 6 rows: 1040 / 13 = 80 and 624 / 6 = 104. The odd sheet
// gives the same frames because 1049 / 13 and 629 / 6 are rounded down.
TEST_F(CardFixture, SheetOf1040By624GivesFramesOf80By104AndRebindingChangesNothing)
{
    EXPECT_FLOAT_EQ(atlas.GetFrameWidth(), 80.0f);
    EXPECT_FLOAT_EQ(atlas.GetFrameHeight(), 104.0f);
    ZOR::ZS_TEXTURE* odd = renderer->CreateTexture(1049, 629);
    atlas.SetTexture(odd);
    EXPECT_FLOAT_EQ(atlas.GetFrameWidth(), 80.0f); // integer division
    EXPECT_FLOAT_EQ(atlas.GetFrameHeight(), 104.0f);
    // If the width were read again, a frame would now be 13 / 13 = 1 wide.
    odd->width = 13;
    atlas.SetTexture(odd); // the same record: the size is not read again
    EXPECT_FLOAT_EQ(atlas.GetFrameWidth(), 80.0f);
}

TEST_F(CardFixture, AssignedValueSurvivesShufflesAndDealtValuesChange)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<level><card id="1"/><card id="2" assignedValue="-1"/></level>)"));
    std::vector<gcCard*> cards;
    for (pugi::xml_node node : doc.child("level").children("card")) {
        gcCard* card = deck.CreateCard();
        card->LoadState(node);
        cards.push_back(card);
    }
    EXPECT_EQ(cards[0]->GetState().value, 0);
    EXPECT_EQ(cards[1]->GetState().value, 13); // the deck's second value
    // The list has one entry per card, in creation order. The first card keeps its assigned 0 but
    // still uses up the 30, so the second card gets 31.
    deck.DealValues({30, 31}, nullptr);
    EXPECT_EQ(cards[0]->GetState().value, 0);
    EXPECT_EQ(cards[1]->GetState().value, 31);
}

TEST_F(CardFixture, SideShownAndHoverFollowOpenAndTurn)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* card = MakeCard(deck, 1, 5);
    card->SetPosition(200, 300);
    // The cursor lies 10 off the centre both ways, inside the 80 by 104 frame, so in the table
    // hover depends only on the side shown.
    MoveCursor(210, 310);
    struct Case
    {
        bool open;
        float rotationY;
        bool face;
        int hover;
    };
    // The face shows when exactly one of open and the half turn holds, and a card showing its back
    // refuses hover even under the cursor.
    for (const Case c : {Case{true, 0.0f, true, 1}, Case{true, kPi, false, 0}, Case{false, 0.0f, false, 0},
                         Case{false, kPi, true, 1}}) {
        card->SetOpen(c.open);
        card->GetTransform().rotation.y = c.rotationY;
        EXPECT_EQ(card->ShowsFace(), c.face) << c.open << " " << c.rotationY;
        EXPECT_EQ(card->OnMouseMove(), c.hover) << c.open << " " << c.rotationY;
    }
    // Back to a side that accepts hover, so that the 0 below can come only from the cursor's
    // position.
    card->GetTransform().rotation.y = 0.0f;
    card->SetOpen(true);
    MoveCursor(200 + 41, 300); // outside the 80-wide frame centred on the card
    EXPECT_EQ(card->OnMouseMove(), 0);
}

// The side shown is worked out from the rotation, so a half turn left behind by Draw would show
// the back from then on. Checking inside the loop matters because two leftover turns would cancel
// out.
TEST_F(CardFixture, DrawingATurnedFaceDoesNotChangeTheSideShown)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* card = MakeCard(deck, 1, 5, {2});
    card->GetTransform().rotation.y = kPi; // closed and turned: the face shows
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(renderer->BeginFrame(), 1);
        card->Draw();
        renderer->EndFrame();
        EXPECT_TRUE(card->ShowsFace()) << frame;
        EXPECT_FLOAT_EQ(card->GetTransform().rotation.y, kPi);
    }
}

TEST_F(CardFixture, PressAnswers)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    EventRecorder events(hub);
    gcCard* card = MakeCard(deck, 1, 5);
    MoveCursor(0, 0);
    // The cursor is over the card already, but a press relies on the hover flag that OnMouseMove
    // stores, and no move has been reported yet.
    EXPECT_EQ(card->OnMouseDown(1), 0) << "not hovered";
    ASSERT_EQ(card->OnMouseMove(), 1);
    EXPECT_EQ(card->OnMouseDown(7), 1) << "any code selects";
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"selected:1"}));
    // The press is still answered with 1, but it must not announce the selection a second time.
    EXPECT_EQ(card->OnMouseDown(1), 1) << "already selected";
    EXPECT_TRUE(events.Take().empty());

    gcCard* other = MakeCard(deck, 2, 6);
    ASSERT_EQ(other->OnMouseMove(), 1);
    // Hover comes first and the lock after it, so the refused press is due to the lock and not to
    // a missing hover.
    gcCardState locked = other->GetState();
    locked.locked = 1;
    other->SetState(locked);
    EXPECT_EQ(other->OnMouseDown(1), 0) << "flying";

    gcCard* removed = MakeCard(deck, 3, 7);
    ASSERT_EQ(removed->OnMouseMove(), 1);
    removed->MarkRemoved();
    // The cursor has not moved; a removed card refuses the hover and also drops the flag it had
    // stored.
    EXPECT_EQ(removed->OnMouseMove(), 0);
    EXPECT_EQ(removed->GetState().hovered, 0);
    EXPECT_EQ(removed->OnMouseDown(1), 0) << "removed";
    EXPECT_TRUE(events.Take().empty());
}

TEST_F(CardFixture, DrawOrderPutsFlyingCardsLastThenByLayer)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* low = MakeCard(deck, 1, 0);
    gcCard* high = MakeCard(deck, 2, 0);
    gcCard* flying = MakeCard(deck, 3, 0);
    low->SetZLayer(1);
    high->SetZLayer(5);
    // The flying card gets the lowest layer, so sorting by layer alone would put it first. The
    // list also starts in the reverse of the expected order.
    flying->SetZLayer(0);
    gcCardState s = flying->GetState();
    s.locked = 1;
    flying->SetState(s);
    std::vector<gcCard*> cards{flying, high, low};
    std::sort(cards.begin(), cards.end(), &gcCard::CompareDrawOrder);
    EXPECT_EQ(cards, (std::vector<gcCard*>{low, high, flying}));
}

TEST_F(CardFixture, ShakeSwingsAlongTheAngleAndComesToRest)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* card = MakeCard(deck, 1, 0);
    card->SetPosition(100, 100);
    card->Shake({});
    ASSERT_TRUE(card->IsShaking());
    card->Update();
    EXPECT_NE(card->GetTransform().position.x, 100.0f);
    EXPECT_FLOAT_EQ(card->GetTransform().position.y, 100.0f) << "angle 0 swings along x only";
    // The bound makes a swing that never settles fail the test instead of hanging it.
    for (int i = 0; i < 50 && card->IsShaking(); ++i)
        card->Update();
    EXPECT_FALSE(card->IsShaking());
    EXPECT_FLOAT_EQ(card->GetTransform().position.x, 100.0f);
}

// Zero and negative settings are refused, and so are NaN and infinity. NaN needs care because
// every ordered comparison with it is false, and once added to a position it would stay there.
TEST_F(CardFixture, ShakeSettingsThatGiveNoFiniteSwingGiveNoSwing)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* card = MakeCard(deck, 1, 0);
    card->SetPosition(100, 100);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const gcShakeParams p : {gcShakeParams{3, 0, 100}, gcShakeParams{0, 100, 100}, gcShakeParams{3, -5, 100},
                                  gcShakeParams{nan, 100, 100}, gcShakeParams{3, nan, 100},
                                  gcShakeParams{3, 100, nan}, gcShakeParams{inf, 100, 100}}) {
        card->Shake(p);
        EXPECT_FALSE(card->IsShaking()) << p.shift << " " << p.speed << " " << p.damping;
        card->Update();
        EXPECT_FLOAT_EQ(card->GetTransform().position.x, 100.0f);
        EXPECT_FLOAT_EQ(card->GetTransform().position.y, 100.0f);
    }
}

TEST_F(CardFixture, AShakenCardThatFliesAwayStaysAway)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* card = MakeCard(deck, 1, 0);
    card->SetPosition(100, 100);
    // The swing must still be under way when the flight starts, or the test would prove nothing.
    card->Shake({3, 100, 1}); // a long swing
    card->Update();
    gcFlyParams fly;
    fly.SetTime(0.3f);
    ZOR::ZS_TRANSFORM away = card->GetTransform();
    away.position = {-400, -400, 0};
    fly.SetFromTo(card->GetTransform(), away);
    card->FlyTo(fly, nullptr, nullptr, nullptr, nullptr);
    // FlyTo ends the shake; if both went on, the swing would pull the card back towards 100, 100.
    EXPECT_FALSE(card->IsShaking());
    // Enough updates for the flight to land and for any leftover swing to show itself.
    for (int i = 0; i < 20; ++i)
        card->Update();
    EXPECT_FLOAT_EQ(card->GetTransform().position.x, -400.0f);
    EXPECT_FLOAT_EQ(card->GetTransform().position.y, -400.0f);
    card->MarkRemoved();
    card->Shake({});
    EXPECT_FALSE(card->IsShaking()) << "a removed card does not shake";
}

} // namespace
} // namespace playtest
