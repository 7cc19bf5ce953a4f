// The bowling panel beside the real board: the board restarts the level for the next ball of a
// frame (which announces a level start) and keeps the balls played so far; the panel shows them.

#include "HUDTestSupport.h"
#include "PlayTestSupport.h"

#include "play/Board.h"
#include "play/HUDManager.h"
#include "play/HUDPanels.h"
#include "presentation/Sprite.h"

namespace
{

constexpr const char* kSettings = R"(<settings>
  <cards_board><fly_pair time="0.2"/><fly_all time="0.2" delayminmax="0 0.1"/></cards_board>
  <cards_deck>
    <property pos="500 700" offset_slots="100 0" offset_between_slots="90 0"/>
    <deck><fly_property time="0.1"/></deck>
    <slot><fly_property time="0.1"/></slot>
    <abyss><fly_property time="0.1"/></abyss>
  </cards_deck>
</settings>)";

// The pins picture has eleven frames, one for each count from 0 to 10, so the frame index is the
// number of pins down.
constexpr const char* kPanel = R"(<WINDOW _name="hud_bowling" _type="SG_HUD_LEVEL_PROGRESS_BOWLING"><GUI>
    <IMAGE ID="1" TEXTURE="pins.png"><ANIMATION grid="11 1" frames="11"/></IMAGE>
    <IMAGE ID="2" TEXTURE="box.png"/></GUI><settings score_shift="30 0"/></WINDOW>)";

// Joins a real board and the panel on one hub. Cards removed from the board's deck reach the panel
// as events, while the balls already finished are read from the board through a callback.
class HUDBowlingBoardTest : public playtest::PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(settings.load_string(kSettings));
        std::string xml = R"(<level levelNumber="3" numberOfCardsInStockPile="0" numberOfReservePiles="0">)";
        // Ten cards with ids 1 to 10, one for each pin, in a row 60 apart and with values
        // alternating between 1 and 0.
        for (int i = 1; i <= 10; ++i)
            xml += "<card id=\"" + std::to_string(i) + "\" zLayer=\"1\" x=\"" + std::to_string(60 * i) +
                   "\" y=\"100\" assignedValue=\"" + std::to_string(i % 2) + "\" isSpecial=\"1\"/>";
        xml += "</level>";
        ASSERT_TRUE(level.load_string(xml.c_str()));
        // As in the game process: the board first, the display after it.
        board = std::make_unique<gcBoard>(atlas, gcDeck::kPairs, hub, &host);
        board->LoadResources(settings.child("settings"));
        board->SetBowling(true);
        // Set before the window is built from these services. The callback reads the board at the
        // time of the call, so it sees balls recorded later.
        services.frameBalls = [this] { return board->GetBalls(); };
        auto document = hudtest::ParseXml(kPanel);
        panel.reset(dynamic_cast<gcHUD_LevelProgress_Bowling*>(
            CreateHUDWindow(document->document_element(), services).release()));
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->GetPins(), nullptr);
    }

    // Runs the board until no card flies, then delivers the queued events so that the panel is
    // current before a check. The limit of 200 updates keeps a flight that never ends from hanging
    // the test.
    void Land()
    {
        for (int i = 0; i < 200 && board->IsFlying(); ++i)
            board->Update();
        hub.FlushQueue();
    }

    // Takes neighbouring ids from first on: RemovePairs(1, 3) removes 1 and 2, 3 and 4, 5 and 6,
    // which makes six pins.
    void RemovePairs(int first, int pairs)
    {
        for (int i = 0; i < pairs; ++i)
            board->GetDeck().RemovePair(board->GetDeck().FindCard(first + 2 * i),
                                        board->GetDeck().FindCard(first + 2 * i + 1));
        Land();
    }

    int Pins() const { return panel->GetPins()->GetCurrentFrame(); }

    pugi::xml_document settings;
    // Kept for the whole test, because the same level node is started twice.
    pugi::xml_document level;
    playtest::FakeHost host;
    std::unique_ptr<gcBoard> board;
    gcHUDServices services{hub};
    std::unique_ptr<gcHUD_LevelProgress_Bowling> panel;
};

TEST_F(HUDBowlingBoardTest, TheNextBallKeepsTheFrameTheBoardHolds)
{
    ASSERT_TRUE(board->StartLevel(level.child("level")));
    Land();
    // The last entry is the ball in play, so a fresh frame shows one ball with no pins.
    EXPECT_EQ(panel->GetBalls(), std::vector<int>{0});
    RemovePairs(1, 3);
    EXPECT_EQ(panel->GetBalls(), std::vector<int>{6});
    EXPECT_EQ(Pins(), 6);

    hub.Notify(ZOR::EVENT_STOCK_EMPTY); // the pass ends: the board records the ball
    ASSERT_EQ(board->GetBalls(), std::vector<int>{6});
    ASSERT_TRUE(board->NextBall());
    Land();
    // The restart announces a level start, yet the 6 survives because the panel takes the finished
    // balls from the board and adds a 0 for the new one.
    EXPECT_EQ(panel->GetBalls(), (std::vector<int>{6, 0}));
    // The picture shows the sum of the frame, 6 + 0, not just the current ball.
    EXPECT_EQ(Pins(), 6);

    // A new frame starts from nothing.
    ASSERT_TRUE(board->StartLevel(level.child("level")));
    // StartLevel, unlike NextBall, drops the recorded balls, so the panel falls back to a single
    // 0.
    Land();
    EXPECT_EQ(panel->GetBalls(), std::vector<int>{0});
    EXPECT_EQ(Pins(), 0);
}

} // namespace
