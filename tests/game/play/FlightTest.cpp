// Card flights with a fixed frame time: flight descriptions, locking, the per-card and the
// all-landed callbacks of a flight group, and the off-screen corners.

#include "PlayTestSupport.h"

#include "core/Application.h"
#include "play/Flight.h"

#include <numbers>

#include <pugixml.hpp>

namespace playtest
{
namespace
{

// Exercises card flights by stepping cards one frame at a time, each `Update` standing for 0.1 s.
// The first two tests look at a flight description and the off-screen corners alone. The fixture
// tests then hand descriptions to a card, directly or through a flight group, and read lock state,
// transform and callback log between frames. Descriptions start from the card's current transform,
// so a card is placed before its description is built.
constexpr float kPi = std::numbers::pi_v<float>;

TEST(FlyParamsTest, ReadsItsAttributesAndAddsOrTakesOffTheTurnover)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<fly time="0.5" turnover="1 0 2" delayminmax="0.1 0.3"/><empty/>)"));
    gcFlyParams fly;
    fly.Load(doc.child("fly"));
    EXPECT_FLOAT_EQ(fly.GetTime(), 0.5f);
    EXPECT_EQ(fly.GetDelayRange(), (ZOR::ZS_VECTOR2f{0.1f, 0.3f}));
    // The delay is drawn anew on each call, so one value inside the range would prove little;
    // twenty draws check both bounds.
    for (int i = 0; i < 20; ++i) {
        const float d = fly.GetDelay();
        EXPECT_GE(d, 0.1f);
        EXPECT_LE(d, 0.3f);
    }
    ZOR::ZS_TRANSFORM from;
    ZOR::ZS_TRANSFORM to;
    to.rotation = {0.0f, 0.0f, 0.25f};
    fly.SetFromTo(from, to);
    // Turnover counts half turns: 1 about x adds pi, and 2 about z adds 2 pi to the 0.25 already
    // in the target.
    EXPECT_NEAR(fly.GetTo().rotation.x, kPi, 1e-6f);
    EXPECT_NEAR(fly.GetTo().rotation.z, 0.25f + 2 * kPi, 1e-5f);
    fly.SetFromToReverse(from, to);
    EXPECT_NEAR(fly.GetTo().rotation.x, -kPi, 1e-6f);
    // The turns passed here replace the loaded turnover: z gains 6 pi, while x stays 0 although
    // the element asked for one half turn.
    fly.SetFromToTurned(from, to, {0, 0, 6});
    EXPECT_NEAR(fly.GetTo().rotation.z, 0.25f + 6 * kPi, 1e-5f);
    EXPECT_NEAR(fly.GetTo().rotation.x, 0.0f, 1e-6f);

    gcFlyParams empty;
    empty.Load(doc.child("empty"));
    EXPECT_FLOAT_EQ(empty.GetTime(), 0.0f);
    EXPECT_EQ(empty.GetTurnover(), (ZOR::ZS_VECTOR3f{}));
}

TEST(OffscreenCornerTest, FourCornersAndARandomOneOfTheFirstThree)
{
    const ZOR::ZS_VECTOR2i size = ZOR::ZCApplication::GetInstance().GetLogicalSize();
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    // Each corner lies 400 units outside the logical screen. Bit 0 of the index picks the x side
    // and bit 1 the y side.
    EXPECT_EQ(GetOffscreenCorner(0), (ZOR::ZS_VECTOR2f{-400, -400}));
    EXPECT_EQ(GetOffscreenCorner(1), (ZOR::ZS_VECTOR2f{w + 400, -400}));
    EXPECT_EQ(GetOffscreenCorner(2), (ZOR::ZS_VECTOR2f{-400, h + 400}));
    EXPECT_EQ(GetOffscreenCorner(3), (ZOR::ZS_VECTOR2f{w + 400, h + 400}));
    for (int i = 0; i < 100; ++i)
        EXPECT_NE(GetOffscreenCorner(static_cast<unsigned>(-1)), GetOffscreenCorner(3));
}

class FlightFixture : public PlayFixture
{
protected:
    // The flight callbacks are plain functions with a void pointer, so these static members cast
    // it back to the log. A log must stay alive as long as its address is registered.
    struct Log
    {
        std::vector<std::string> entries;
        static void Card(void* self, gcCard* card)
        {
            static_cast<Log*>(self)->entries.push_back("card:" + std::to_string(card->GetState().id));
        }
        static void All(void* self) { static_cast<Log*>(self)->entries.push_back("all"); }
    };

    // Both ends come from the card's transform at the time of the call, so only x and y differ.
    // Two descriptions built before the first flight lands therefore share one start.
    gcFlyParams Description(gcCard& card, float x, float y, float time = 0.2f)
    {
        gcFlyParams fly;
        fly.SetTime(time);
        ZOR::ZS_TRANSFORM to = card.GetTransform();
        to.position.x = x;
        to.position.y = y;
        fly.SetFromTo(card.GetTransform(), to);
        return fly;
    }
};

TEST_F(FlightFixture, GroupCallsPerCardOnEachLandingAndAllLandedOnce)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* a = MakeCard(deck, 1, 0);
    gcCard* b = MakeCard(deck, 2, 1);
    gcFlightGroup group;
    Log log;
    group.SetCallbacks(&log, &Log::All, &log, &Log::Card);
    // At 0.1 s a frame the 0.15 s flight lands on the second frame and the 0.35 s flight on the
    // fourth, which fixes the order of the log below.
    group.Add(*a, Description(*a, 50, 60, 0.15f));
    group.Add(*b, Description(*b, 70, 80, 0.35f));
    EXPECT_EQ(a->GetState().locked, 1) << "no delay: locked at once";
    EXPECT_FALSE(group.TryFinish());
    for (int frame = 0; frame < 10; ++frame) {
        a->Update();
        b->Update();
    }
    EXPECT_EQ(log.entries, (std::vector<std::string>{"card:1", "card:2", "all"}));
    EXPECT_EQ(a->GetState().locked, 0);
    EXPECT_FLOAT_EQ(a->GetTransform().position.x, 50.0f);
    EXPECT_FLOAT_EQ(b->GetTransform().position.y, 80.0f);
    EXPECT_EQ(group.GetFlyingCount(), 0u);

    // Between batches the last all-landed function runs again on each question; the batch's
    // per-card entry is gone, so a later batch without one calls nothing per card.
    EXPECT_TRUE(group.TryFinish());
    EXPECT_EQ(log.entries.back(), "all");
    group.SetCallbacks(nullptr, nullptr, nullptr, nullptr);
    group.Add(*a, Description(*a, 10, 10, 0.0f));
    log.entries.clear();
    a->Update();
    a->Update();
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FlightFixture, AnEmptyBatchFinishesAtOnce)
{
    gcFlightGroup group;
    Log log;
    group.SetCallbacks(&log, &Log::All, &log, &Log::Card);
    // With nothing added no landing can trigger the end, so the question itself has to run the
    // all-landed function.
    EXPECT_TRUE(group.TryFinish());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"all"}));
}

TEST_F(FlightFixture, StartDelayLocksTheCardOnlyWhenItRunsOut)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* card = MakeCard(deck, 1, 0);
    card->SetPosition(5, 5);
    gcFlyParams fly = Description(*card, 100, 100, 0.1f);
    // Equal bounds make the random delay exactly 0.25 s: two frames (0.2 s) fall short of it and
    // the third passes it.
    fly.SetDelayRange({0.25f, 0.25f});
    Log log;
    // The first callback runs when the flight starts and the second when it lands. Both write the
    // same entry, so one entry means started and two mean landed.
    card->FlyTo(fly, &log, &Log::Card, &log, &Log::Card);
    EXPECT_EQ(card->GetState().locked, 0);
    card->Update();
    card->Update();
    EXPECT_EQ(card->GetState().locked, 0);
    EXPECT_TRUE(log.entries.empty());
    card->Update(); // 0.3 s: the delay is over
    EXPECT_EQ(card->GetState().locked, 1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"card:1"}));
    for (int i = 0; i < 5; ++i)
        card->Update();
    EXPECT_EQ(card->GetState().locked, 0);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"card:1", "card:1"}));
}

TEST_F(FlightFixture, FlightsOfOneCardRunOneAfterAnother)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* card = MakeCard(deck, 1, 0);
    gcFlightGroup group;
    Log log;
    group.SetCallbacks(&log, &Log::All, &log, &Log::Card);
    group.Add(*card, Description(*card, 100, 0, 0.15f));
    // Had both flights run side by side, two frames (0.2 s) would have landed both. The group
    // counts flights, not cards, so "all" waits for the second one.
    group.Add(*card, Description(*card, 100, 200, 0.15f));
    for (int i = 0; i < 2; ++i)
        card->Update();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"card:1"}));
    for (int i = 0; i < 2; ++i)
        card->Update();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"card:1", "card:1", "all"}));
    EXPECT_FLOAT_EQ(card->GetTransform().position.y, 200.0f);
}

TEST_F(FlightFixture, ClearingFlightsFromALandingCallbackIsSafe)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* card = MakeCard(deck, 1, 0);
    struct Clearer
    {
        // Empties the card's flight queue from inside the landing of one of its own flights, so
        // the card's update must not rely on that queue after the callback. The waiting second
        // flight goes too, and the lock must still be released.
        static void Land(void*, gcCard* c) { c->ClearFlights(); }
    };
    card->FlyTo(Description(*card, 10, 10, 0.0f), nullptr, nullptr, nullptr, &Clearer::Land);
    card->FlyTo(Description(*card, 20, 20, 0.0f), nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 4; ++i)
        card->Update();
    EXPECT_FALSE(card->HasFlights());
    EXPECT_EQ(card->GetState().locked, 0);
}

TEST_F(FlightFixture, LandingOpensAnUncoveredCardFaceUp)
{
    gcDeck deck(atlas, gcDeck::kPairs, hub);
    gcCard* card = MakeCard(deck, 1, 0);
    gcFlightGroup group;
    group.SetCallbacks(nullptr, nullptr, nullptr, nullptr);
    gcFlyParams fly = Description(*card, 10, 10, 0.1f);
    fly.SetTurnover({1, 0, 0});
    // The turnover is applied when the ends are set, and `Description` set them before there was
    // one. Without this second call the target would lack the half turn.
    fly.SetFromTo(card->GetTransform(), fly.GetTo());
    group.Add(*card, fly);
    for (int i = 0; i < 3; ++i)
        card->Update();
    // The flight aims at a rotation of pi about x, yet the landed card reads 0: landing turns it
    // face up and resets the angle.
    EXPECT_FLOAT_EQ(card->GetTransform().rotation.x, 0.0f);
    EXPECT_TRUE(card->ShowsFace());
}

} // namespace
} // namespace playtest
