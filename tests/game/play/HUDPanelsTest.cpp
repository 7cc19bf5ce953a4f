/*
 * Drives the HUD panels through the event hub and checks their state, without rendering. Create
 * builds a panel from layout text through CreateHUDWindow. Report and ReportFloat store a value in
 * the fake host's dictionaries and announce it, while card and level events are fired on the hub
 * directly. Effects that take time advance through Tick, one Update per frame of an eighth of a
 * second. The panels, the deck and the tests share one hub, so the deck counts as a listener too.
 */
#include "play/HUDPanels.h"
#include "play/HUDBonus.h"
#include "play/HUDManager.h"

#include "HUDTestSupport.h"
#include "PlayTestSupport.h"
#include "presentation/GuiLabel.h"
#include "presentation/Sprite.h"

#include <gtest/gtest.h>

namespace
{

// Panels over the play fixture: a hub, a host, cards to remove and a frame of an eighth of a
// second, so sums of frames are exact.
class HUDPanelsTest : public playtest::PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        frameTime.Set(0.125f);
    }

    // Hands over the panel as its concrete type. A layout the factory refuses gives null without a
    // failure, whereas a panel of another type is reported as one.
    template <typename Panel = ZOR::ZCWindow> std::unique_ptr<Panel> Create(const std::string& layout)
    {
        auto document = hudtest::ParseXml(layout.c_str());
        std::unique_ptr<ZOR::ZCWindow> window = CreateHUDWindow(document->document_element(), services);
        if (window == nullptr)
            return nullptr;
        auto* panel = dynamic_cast<Panel*>(window.get());
        EXPECT_NE(panel, nullptr) << layout;
        if (panel == nullptr)
            return nullptr;
        // Released only now that the cast has succeeded; on the early returns the window still
        // owns and destroys the object.
        window.release();
        return std::unique_ptr<Panel>(panel);
    }

    void Report(const char* key, int value)
    {
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // player_money goes to the profile, multipler_percent to the level values.
        ZOR::gPlist& dictionary = std::string(key).rfind("player_", 0) == 0 ? host.profile : host.level;
        // Stored before the event is fired, so that a panel reading the dictionary in its handler
        // sees the new value.
        dictionary.SetInt(key, value);
        hub.FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, key, &dictionary);
    }

    void ReportFloat(const char* key, float value)
    {
        host.level.SetFloat(key, value);
        hub.FireText(ZOR::EVENT_PLAYER_VALUE_CHANGED, key, &host.level);
    }

    // Four frames make half a second, the length of one counter effect. Nothing is drawn here.
    static void Tick(ZOR::ZCWindow& window, int frames)
    {
        for (int i = 0; i < frames; ++i)
            window.Update();
    }

    hudtest::FakeHUDHost host;
    gcHUDServices services{hub, &host};
    // Joins the hub on its own account, so one listener remains after the last panel is gone.
    gcDeck deck{atlas, gcDeck::kPairs, hub};
};

// Builds a whole window around the given widgets and settings. The attributes go on the settings
// tag itself, where the bowling panel reads score_shift.
std::string Layout(const char* type, const std::string& gui, const std::string& settings,
                   const std::string& settingsAttributes = "")
{
    return std::string("<WINDOW _name=\"panel\" _type=\"") + type +
           "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"><GUI>" + gui + "</GUI><settings " +
           settingsAttributes + ">" + settings + "</settings></WINDOW>";
}

TEST_F(HUDPanelsTest, PanelTypesAreMatchedExactly)
{
    struct TypeCase
    {
        std::string layout;
        bool made;
    };
    // The refused layouts cover a corrected spelling, another letter case, a trailing space, an
    // empty type, a missing name and a missing type. The type is compared as it stands, so
    // HUD_MULTIPLER must keep its spelling here and in the data.
    const TypeCase cases[] = {
        {Layout("SG_HUD_BASE", "", ""), true},
        {Layout("SG_HUD_LEVEL_PROGRESS", "", ""), true},
        {Layout("HUD_MULTIPLER", "", ""), true},
        {Layout("SG_HUD_LEVEL_PROGRESS_BOWLING", "", ""), true},
        {Layout("HUD_LEVEL_PROGRESS_BONUS", "", ""), true},
        {Layout("HUD_COUNTER", "", ""), true},
        {Layout("HUD_MULTIPLIER", "", ""), false},
        {Layout("sg_hud_base", "", ""), false},
        {Layout("SG_HUD_BASE ", "", ""), false},
        {Layout("", "", ""), false},
        {"<WINDOW _type=\"SG_HUD_BASE\"/>", false},
        {"<WINDOW _name=\"panel\"/>", false},
    };
    for (const TypeCase& c : cases)
    {
        SCOPED_TRACE(c.layout);
        auto document = hudtest::ParseXml(c.layout.c_str());
        EXPECT_EQ(CreateHUDWindow(document->document_element(), services) != nullptr, c.made);
    }
    auto document = hudtest::ParseXml(Layout("HUD_MULTIPLER", "", "").c_str());
    EXPECT_NE(dynamic_cast<gcHUD_Multipler*>(CreateHUDWindow(document->document_element(), services).get()),
              nullptr);
}

TEST_F(HUDPanelsTest, BasePanelBindsThroughTheHubAndSendsActions)
{
    auto panel =
        Create<gcHUD_Base>(Layout("SG_HUD_BASE", R"(<BUTTON5 ID="3" TEXTURE="b.png"/>)",
                                  R"(<elements><e id="3"><i key="enable" value="player_joker_amount"/>
                                              <i key="action" value="level_use_joker"/></e></elements>)"));
    ASSERT_NE(panel, nullptr);
    // The enable binding treats the number as a condition: 0 greys the button out, 2 brings it
    // back.
    Report("player_joker_amount", 0);
    EXPECT_FALSE(panel->GetTree().FindById(3)->IsEnabled());
    Report("player_joker_amount", 2);
    EXPECT_TRUE(panel->GetTree().FindById(3)->IsEnabled());
    // The click sends the value of the action entry to the host as a command.
    panel->OnGuiClick(3);
    EXPECT_EQ(host.commands, std::vector<std::string>{"level_use_joker"});
    // A panel leaves the hub with its destruction.
    panel.reset();
    // Reported once more after the destruction: a panel still on the hub would be called through a
    // dead pointer.
    Report("player_joker_amount", 1);
    EXPECT_EQ(hub.ListenerCount(), 1u); // the deck
}

// The label's position, (100, 50), is the base from which each queued text starts its flight.
constexpr const char* kCounterGui = R"(<WLABEL ID="4" FONT="f.xml" FONT_TEXTURE="f.png" TEXT="">
    <POSITION>100 50</POSITION></WLABEL>)";
// A flight lasts 0.5 seconds, four frames, and moves the label by (0, -40), so y runs from 50 to
// 10 while the colour goes from opaque white to transparent red.
constexpr const char* kCounterProperties = R"(<properties>
    <i key="effect_link" value="player_money"/><i key="effect_text" value="+%i"/>
    <i key="effect_time" value="0.5"/><i key="effect_shift" value="0 -40"/>
    <i key="effect_color_start" value="FFFFFFFF"/><i key="effect_color_end" value="00FF0000"/></properties>)";

TEST_F(HUDPanelsTest, CounterEffectSequence)
{
    auto panel = Create<gcHUD_Counter>(Layout("HUD_COUNTER", kCounterGui, kCounterProperties));
    ASSERT_NE(panel, nullptr);
    ZOR::ZC_GUI_WLABEL* label = panel->GetEffectLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->IsVisible());

    Report("player_money", 100); // closed: nothing, not even the last value
    EXPECT_EQ(panel->GetLastValue(), 0);
    panel->Show(true);
    Report("player_money", 100); // the first report shows nothing
    EXPECT_TRUE(panel->GetQueue().empty());
    EXPECT_EQ(panel->GetLastValue(), 100);

    // 125 - 100 gives "+25". The text stays at the front of the queue while it is being shown and
    // leaves when its flight lands.
    Report("player_money", 125);
    ASSERT_EQ(panel->GetQueue().size(), 1u);
    EXPECT_EQ(panel->GetQueue().front(), L"+25");
    EXPECT_TRUE(label->IsVisible());
    EXPECT_EQ(label->GetText(), L"+25");
    EXPECT_EQ(label->GetColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(label->GetTransform().position.x, 100.0f);
    EXPECT_FLOAT_EQ(label->GetTransform().position.y, 50.0f);

    Report("player_money", 130); // two increases in one frame wait their turn
    Report("player_money", 140);
    // The last value follows decreases too, so a later rise is measured from 120 and not from the
    // peak of 140.
    Report("player_money", 120); // a decrease queues nothing
    // Not the linked key, so neither the queue nor the last value changes.
    Report("player_joker_amount", 500);
    EXPECT_EQ(panel->GetQueue(), (std::deque<std::wstring>{L"+25", L"+5", L"+10"}));
    EXPECT_EQ(panel->GetLastValue(), 120);

    Tick(*panel, 3); // start, then two eighths of the half second
    // Two eighths of the half second are half the way: 50 - 40 / 2 = 30.
    EXPECT_FLOAT_EQ(label->GetTransform().position.y, 30.0f);
    // These two frames complete the four eighths. In the frame of the landing the front text is
    // dropped and the next one starts, which is why the label is back at 50.
    Tick(*panel, 2);
    // The first flight landed; the second starts from the base in the start colour.
    EXPECT_EQ(panel->GetQueue(), (std::deque<std::wstring>{L"+5", L"+10"}));
    EXPECT_TRUE(label->IsVisible());
    EXPECT_EQ(label->GetText(), L"+5");
    EXPECT_FLOAT_EQ(label->GetTransform().position.y, 50.0f);
    EXPECT_EQ(label->GetColor(), 0xFFFFFFFFu) << "the last fade of the first text painted over the second";
    // One flight holds two entries in the list, its move and its fade. Waiting texts hold none.
    EXPECT_EQ(panel->GetMainList().Size(), 2u);

    // More than enough frames for the two flights left, so the queue runs dry and the label is
    // hidden.
    Tick(*panel, 20);
    EXPECT_TRUE(panel->GetQueue().empty());
    EXPECT_FALSE(label->IsVisible());
    EXPECT_FALSE(panel->IsEffectRunning());
    EXPECT_EQ(panel->GetMainList().Size(), 0u);

    // A last value of 0 stands for no report so far, as in a new panel, so the rise to 50 only
    // sets the value and "+50" is not shown.
    Report("player_money", 0); // reaching 0 shows nothing and the next rise from 0 neither
    Report("player_money", 50);
    EXPECT_TRUE(panel->GetQueue().empty());
    EXPECT_EQ(panel->GetLastValue(), 50);
}

TEST_F(HUDPanelsTest, CounterDropsItsEffectsWhenShownAgain)
{
    auto panel = Create<gcHUD_Counter>(Layout("HUD_COUNTER", kCounterGui, kCounterProperties));
    ASSERT_NE(panel, nullptr);
    panel->Show(true);
    Report("player_money", 10);
    Report("player_money", 20);
    // The first report, 10, is silent; the two after it queue "+10" twice, so one text is in
    // flight and one waits when the panel closes.
    Report("player_money", 30);
    Tick(*panel, 2);
    EXPECT_EQ(panel->GetMainList().Size(), 2u);
    panel->Hide(true);
    // Frames for the closing to finish; the panel has to be closed before it is shown again.
    Tick(*panel, 2);
    ASSERT_FALSE(panel->IsOpen());
    panel->Show(true);
    // Showing the panel clears the queue, the label and the running flight together. A flight left
    // in the list would otherwise land with no text to drop.
    EXPECT_TRUE(panel->GetQueue().empty());
    EXPECT_FALSE(panel->GetEffectLabel()->IsVisible());
    EXPECT_EQ(panel->GetMainList().Size(), 0u);
    Tick(*panel, 10); // no flight is left to land on an empty queue
    EXPECT_FALSE(panel->GetEffectLabel()->IsVisible());
    // The last value lives on: the next increase shows at once.
    Report("player_money", 45);
    // Measured from the 30 reported before the panel closed: 45 - 30 = 15.
    EXPECT_EQ(panel->GetQueue(), std::deque<std::wstring>{L"+15"});
}

TEST_F(HUDPanelsTest, CounterFormatFromDataTakesOneNumberAtMost)
{
    struct FormatCase
    {
        const char* format;
        const wchar_t* expected;
    };
    // A text is used as a format when it holds a single %i or %d, possibly with a zero and a
    // width, and %% for a percent sign. The others appear letter for letter, because a second
    // number or a string specifier would make the formatting read an argument that was not passed.
    const FormatCase cases[] = {
        {"+%i", L"+7"},
        {"%d coins", L"7 coins"},
        {"%03i%%", L"007%"},
        {"%u", L"%u"},
        {"%-3d", L"%-3d"},
        {"%ld", L"%ld"},
        {"plain", L"plain"},
        {"%s", L"%s"},
        {"%i and %i", L"%i and %i"},
        {"%ls", L"%ls"},
        {"100%", L"100%"},
    };
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(c.format);
        const std::string properties = std::string(R"(<properties><i key="effect_link" value="player_money"/>
            <i key="effect_text" value=")") +
                                       c.format + R"("/></properties>)";
        auto panel = Create<gcHUD_Counter>(Layout("HUD_COUNTER", kCounterGui, properties));
        ASSERT_NE(panel, nullptr);
        panel->Show(true);
        // The first report only sets the last value. The second raises it by 8 - 1 = 7, the number
        // in the expected texts.
        Report("player_money", 1);
        Report("player_money", 8);
        ASSERT_EQ(panel->GetQueue().size(), 1u);
        EXPECT_EQ(panel->GetQueue().front(), c.expected);
        Report("player_money", 0);
    }
}

TEST_F(HUDPanelsTest, MultiplierGaugeFrame)
{
    auto panel = Create<gcHUD_Multipler>(Layout(
        "HUD_MULTIPLER", R"(<IMAGE ID="1" TEXTURE="gauge.png"><ANIMATION grid="10 1" frames="10"/></IMAGE>)",
        kCounterProperties));
    ASSERT_NE(panel, nullptr);
    ZOR::G_ANIMATION* gauge = panel->GetGauge();
    ASSERT_NE(gauge, nullptr);
    // A frame other than 0 shows that loading the resources rewinds the gauge.
    gauge->SetFrame(7);
    panel->LoadResources();
    EXPECT_EQ(gauge->GetCurrentFrame(), 0);
    struct GaugeCase
    {
        float percent;
        int frame;
    };
    // The frame is the percentage times ten, cut down: 0.55 gives 5. Values outside the range from
    // 0 up to but not including 1 leave the frame as it was, so the order of the cases matters:
    // 1.0 keeps the 5 before it, and -0.5 and 1.5 keep the 3.
    const GaugeCase cases[] = {{0.55f, 5}, {1.0f, 5},  {0.99f, 9}, {0.0f, 0},
                               {0.31f, 3}, {-0.5f, 3}, {1.5f, 3}};
    for (const GaugeCase& c : cases)
    {
        SCOPED_TRACE(c.percent);
        // The panel was not shown, yet its gauge follows the reports, unlike the counter, which
        // ignores them while closed.
        ReportFloat("multipler_percent", c.percent);
        EXPECT_EQ(gauge->GetCurrentFrame(), c.frame);
    }
    ReportFloat("multipler_value", 0.2f); // another key leaves it
    EXPECT_EQ(gauge->GetCurrentFrame(), 3);
}

TEST_F(HUDPanelsTest, SpecialCardCount)
{
    auto panel = Create<gcHUD_LevelProgress>(
        Layout("SG_HUD_LEVEL_PROGRESS",
               R"(<IMAGE ID="1" TEXTURE="star.png"><ANIMATION grid="4 1" frames="4" fps="8" loop="0"/></IMAGE>
           <IMAGE ID="2" TEXTURE="anchor.png"/>)",
               ""));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetAnimation(), nullptr);
    gcCard* special1 = MakeCard(deck, 1, 3);
    gcCard* special2 = MakeCard(deck, 2, 3);
    gcCard* plain = MakeCard(deck, 3, 5);
    gcCardState state = special1->GetState();
    state.special = 1;
    special1->SetState(state);
    state = special2->GetState();
    state.special = 1;
    special2->SetState(state);

    // A pair without special cards neither counts nor starts the animation.
    hub.FireCardPair(ZOR::EVENT_PAIR_REMOVED, plain, plain);
    EXPECT_EQ(panel->GetCount(), 0);
    EXPECT_FALSE(panel->GetAnimation()->IsPlaying());
    // Both cards of a pair are looked at, so this one adds 2.
    hub.FireCardPair(ZOR::EVENT_PAIR_REMOVED, special1, special2);
    EXPECT_EQ(panel->GetCount(), 2);
    EXPECT_TRUE(panel->GetAnimation()->IsPlaying());
    hub.FireCard(ZOR::EVENT_CARD_REMOVED, special1);
    hub.FireCard(ZOR::EVENT_CARD_REMOVED, plain);
    EXPECT_EQ(panel->GetCount(), 3);
    // Restoring takes back what removing added: 3 - 1 for the single special card, nothing for the
    // plain one, then 1 more for the mixed pair, which leaves 1.
    hub.FireCard(ZOR::EVENT_CARD_RESTORED, special1);
    hub.FireCard(ZOR::EVENT_CARD_RESTORED, plain);
    hub.FireCardPair(ZOR::EVENT_PAIR_RESTORED, special1, plain);
    EXPECT_EQ(panel->GetCount(), 1);
    // The second argument queues the event, so the count stays until FlushQueue delivers it and
    // the level start sets it to 0.
    hub.Notify(ZOR::EVENT_LEVEL_STARTED, true);
    EXPECT_EQ(panel->GetCount(), 1);
    hub.FlushQueue();
    EXPECT_EQ(panel->GetCount(), 0);
    panel->Draw(); // without a score font only the window draws
}

TEST_F(HUDPanelsTest, BowlingBallsAndPins)
{
    std::vector<int> boardBalls;
    // Captures by reference, so later changes to boardBalls are what the panel gets at the next
    // level start.
    services.frameBalls = [&boardBalls] { return boardBalls; };
    auto panel = Create<gcHUD_LevelProgress_Bowling>(
        Layout("SG_HUD_LEVEL_PROGRESS_BOWLING",
               R"(<IMAGE ID="1" TEXTURE="pins.png"><ANIMATION grid="11 1" frames="11"/></IMAGE>
           <BUTTON5 ID="5" TEXTURE="b.png"/><IMAGE ID="2" TEXTURE="box.png"><POS>10 20</POS></IMAGE>)",
               R"(<elements><e id="5"><i key="action" value="level_pause"/></e></elements>)",
               R"(score_shift="30 0")"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetPins(), nullptr);
    // The box is hidden as soon as the panel is made.
    EXPECT_FALSE(panel->GetTree().FindById(2)->IsVisible());
    EXPECT_FLOAT_EQ(panel->GetStep().x, 30.0f);
    // The layout binds an action to this button, but the bowling panel sends no command for it.
    panel->OnGuiClick(5);
    EXPECT_TRUE(host.commands.empty());

    gcCard* cards[4];
    for (int i = 0; i < 4; ++i)
    {
        cards[i] = MakeCard(deck, i + 1, 2);
        gcCardState state = cards[i]->GetState();
        // Three special cards and one plain: the pair of cards 0 and 1 is worth two pins, the pair
        // of cards 2 and 3 one.
        state.special = i < 3 ? 1 : 0;
        cards[i]->SetState(state);
    }
    // With no balls on the board, the frame starts with a single ball at 0.
    hub.Notify(ZOR::EVENT_LEVEL_STARTED);
    EXPECT_EQ(panel->GetBalls(), std::vector<int>{0});
    EXPECT_EQ(panel->GetPins()->GetCurrentFrame(), 0);
    hub.FireCardPair(ZOR::EVENT_PAIR_REMOVED, cards[0], cards[1]);
    hub.FireCardPair(ZOR::EVENT_PAIR_REMOVED, cards[2], cards[3]);
    EXPECT_EQ(panel->GetBalls(), std::vector<int>{3});
    EXPECT_EQ(panel->GetPins()->GetCurrentFrame(), 3);
    hub.FireCardPair(ZOR::EVENT_PAIR_RESTORED, cards[2], cards[3]);
    EXPECT_EQ(panel->GetBalls(), std::vector<int>{2});
    EXPECT_EQ(panel->GetPins()->GetCurrentFrame(), 2);
    // An empty stock ends the ball and opens the next at 0. The one pin then goes to the second
    // ball, and the second empty stock opens a third: {2, 1, 0}.
    hub.Notify(ZOR::EVENT_STOCK_EMPTY);
    hub.FireCardPair(ZOR::EVENT_PAIR_REMOVED, cards[2], cards[3]);
    hub.Notify(ZOR::EVENT_STOCK_EMPTY);
    EXPECT_EQ(panel->GetBalls(), (std::vector<int>{2, 1, 0}));
    // The pins show the sum over the balls of the frame, 2 + 1, and not just the current ball.
    EXPECT_EQ(panel->GetPins()->GetCurrentFrame(), 3);
    // Stays at two although the frame now has three balls.
    EXPECT_EQ(panel->GetSlotCount(), 2);
    panel->Draw();
    EXPECT_FALSE(panel->GetTree().FindById(2)->IsVisible());
    // Drawing places the box in each slot, so its own position and hidden state must be back
    // afterwards, or the next draw would start from a shifted place.
    EXPECT_FLOAT_EQ(panel->GetTree().FindById(2)->GetTransform().position.x, 10.0f);

    // The board restarts the level for the next ball and keeps the balls played so far.
    boardBalls = {7};
    hub.Notify(ZOR::EVENT_LEVEL_STARTED);
    EXPECT_EQ(panel->GetBalls(), (std::vector<int>{7, 0}));
    EXPECT_EQ(panel->GetPins()->GetCurrentFrame(), 7);
    // The pair adds 2 to the new ball, and with the 7 kept from the board the pins stand at frame
    // 9.
    hub.FireCardPair(ZOR::EVENT_PAIR_REMOVED, cards[0], cards[1]);
    EXPECT_EQ(panel->GetPins()->GetCurrentFrame(), 9);
    // A new frame: the board has no balls.
    boardBalls.clear();
    hub.Notify(ZOR::EVENT_LEVEL_STARTED);
    EXPECT_EQ(panel->GetBalls(), std::vector<int>{0});
    // An undo the frame never counted shows no pins down rather than a frame off the strip.
    hub.FireCardPair(ZOR::EVENT_PAIR_RESTORED, cards[0], cards[1]);
    EXPECT_EQ(panel->GetPins()->GetCurrentFrame(), 0);
}

TEST_F(HUDPanelsTest, PanelsWithoutTheirWidgetsSkipTheWork)
{
    auto counter = Create<gcHUD_Counter>(Layout("HUD_COUNTER", "", kCounterProperties));
    // Id 1 exists here but is a button, not an image, so the panel ends up without a gauge just as
    // if the id were absent.
    auto gauge = Create<gcHUD_Multipler>(Layout("HUD_MULTIPLER", R"(<BUTTON5 ID="1" TEXTURE="b.png"/>)", ""));
    auto progress = Create<gcHUD_LevelProgress>(Layout("SG_HUD_LEVEL_PROGRESS", "", ""));
    auto bowling = Create<gcHUD_LevelProgress_Bowling>(Layout("SG_HUD_LEVEL_PROGRESS_BOWLING", "", ""));
    auto bonus = Create<gcHUD_LevelProgress_Bonus>(Layout("HUD_LEVEL_PROGRESS_BONUS", "", ""));
    ASSERT_TRUE(counter && gauge && progress && bowling && bonus);
    counter->Show(true);
    gauge->Show(true);
    gauge->LoadResources();
    EXPECT_EQ(gauge->GetGauge(), nullptr);
    Report("player_money", 5);
    // A rise from 5 to 9 would queue "+4" if the counter had its label; without one nothing is
    // queued that could not be shown.
    Report("player_money", 9);
    ReportFloat("multipler_percent", 0.5f);
    EXPECT_TRUE(counter->GetQueue().empty());
    gcCard* card = MakeCard(deck, 1, 1);
    // These events run the handlers for level, cards, stock and board on panels that have no
    // widgets to update. The frames and draws after them must pass without touching one.
    hub.Notify(ZOR::EVENT_LEVEL_STARTED);
    hub.FireCardPair(ZOR::EVENT_PAIR_REMOVED, card, card);
    hub.Notify(ZOR::EVENT_STOCK_TAKEN);
    hub.Notify(ZOR::EVENT_ADD_DECK_UNDONE);
    hub.Notify(ZOR::EVENT_BOARD_CLEARED);
    Tick(*counter, 3);
    Tick(*bonus, 3);
    progress->Draw();
    bowling->Draw();
    EXPECT_FLOAT_EQ(bonus->GetShownPercent(), 0.0f);
}

} // namespace
