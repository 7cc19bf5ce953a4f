/*
 * Drives the bonus panel purely through events on the hub and checks its meter, labels, win image
 * and payments. Removed pairs and cards add points to the bar and to the current run, a stock take
 * ends the run and keeps or drops its points, and the undo events reverse these steps. A full bar
 * announces a bonus on the same hub, where a recorder collects it. The visible bar follows
 * separately, moving toward the meter's percentage with each Update.
 */
#include "play/HUDBonus.h"
#include "play/HUDManager.h"

#include "HUDTestSupport.h"
#include "PlayTestSupport.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiProgress.h"
#include "presentation/Sprite.h"

#include <gtest/gtest.h>

namespace
{

class BonusRecorder : public ZOR::gListener
{
public:
    explicit BonusRecorder(ZOR::gEventHub& hub)
    {
        // The handler is bound before the listener joins the hub, so no event can arrive without
        // it.
        Listen<ZOR::EVENT_BONUS_EARNED, &BonusRecorder::Earned>(this);
        hub.AddListener(this);
    }
    std::vector<unsigned> bonuses;

private:
    void Earned(unsigned bonus) { bonuses.push_back(bonus); }
};

// Wraps the given settings in a complete window. Label 0 shows the current run, label 1 the bonus
// on offer, 2 is the moving bar, and image 3 replaces label 0 once the bar is full.
std::string BonusLayout(const std::string& settings)
{
    return R"(<WINDOW _name="bonus" _type="HUD_LEVEL_PROGRESS_BONUS"><GUI>
        <WLABEL ID="0" FONT="f.xml" FONT_TEXTURE="f.png" TEXT=""/>
        <WLABEL ID="1" FONT="f.xml" FONT_TEXTURE="f.png" TEXT=""/>
        <PROGRESS_BAR ID="2" TEXTURE="bar.png"/>
        <IMAGE ID="3" TEXTURE="win.png"><ANIMATION grid="4 1" frames="4" fps="8"/></IMAGE>
        </GUI><settings>)" +
           settings + "</settings></WINDOW>";
}

// Ten points fill the bar. A run of 3 is still lost at a stock take, while a run of 5 is kept.
constexpr const char* kSettings = R"(<i key="max_point" value="10"/><i key="save_point" value="3"/>
    <i key="fill_time" value="0.5"/><i key="bonus" value="150"/><i key="particle_win" value=""/>)";

class HUDBonusTest : public playtest::PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // With an eighth of a second per frame, the fill time of 0.5 lasts four frames, which
        // keeps the percentages below exact.
        frameTime.Set(0.125f);
        Load(kSettings);
    }

    void Load(const std::string& settings)
    {
        // Tests may load a second layout; the old panel goes first so that two panels never answer
        // the same hub events.
        panel.reset();
        auto document = hudtest::ParseXml(BonusLayout(settings).c_str());
        std::unique_ptr<ZOR::ZCWindow> window = CreateHUDWindow(document->document_element(), services);
        panel.reset(dynamic_cast<gcHUD_LevelProgress_Bonus*>(window.release()));
        ASSERT_NE(panel, nullptr);
        card = MakeCard(deck, 1, 1);
        // The meter starts from an empty bar at a level start, so each load ends with one.
        hub.Notify(ZOR::EVENT_LEVEL_STARTED);
    }

    // The same card stands in for both halves, as only the number of events matters here; each
    // pair is worth one point.
    void Pairs(int count)
    {
        for (int i = 0; i < count; ++i)
            hub.FireCardPair(ZOR::EVENT_PAIR_REMOVED, card, card);
    }

    std::wstring Label(int id)
    {
        return dynamic_cast<ZOR::ZC_GUI_WLABEL&>(*panel->GetTree().FindById(id)).GetText();
    }
    bool Visible(int id) { return panel->GetTree().FindById(id)->IsVisible(); }
    ZOR::ZC_BASEPROGRESS& Bar2()
    {
        return dynamic_cast<ZOR::ZC_BASEPROGRESS&>(*panel->GetTree().FindById(2));
    }
    // Points in the bar, including those of the run still open.
    unsigned Bar() const { return panel->GetMeter().GetBar(); }
    unsigned Run() const { return panel->GetMeter().GetRun(); }

    hudtest::FakeHUDHost host;
    gcHUDServices services{hub, &host};
    gcDeck deck{atlas, gcDeck::kPairs, hub};
    BonusRecorder recorder{hub};
    // Declared after the services, host and recorder, so it is destroyed before them.
    std::unique_ptr<gcHUD_LevelProgress_Bonus> panel;
    gcCard* card = nullptr;
};

TEST_F(HUDBonusTest, StockTakesKeepLongRunsAndUndoRestoresThem)
{
    EXPECT_EQ(Label(1), L"150");
    Pairs(5);
    hub.Notify(ZOR::EVENT_STOCK_TAKEN);
    EXPECT_EQ(Bar(), 5u);
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(Label(0), L"0");
    Pairs(3);
    // The run of 3 is dropped, taking the bar from 8 back to 5; undoing the stock take returns
    // both the points and the run.
    hub.Notify(ZOR::EVENT_STOCK_TAKEN);
    EXPECT_EQ(Bar(), 5u);
    hub.Notify(ZOR::EVENT_ADD_DECK_UNDONE);
    EXPECT_EQ(Bar(), 8u);
    EXPECT_EQ(Run(), 3u);
    EXPECT_EQ(Label(0), L"3");
    // A restored pair and a restored card each take one point back: the bar goes from 8 to 6 and
    // the run from 3 to 1.
    hub.FireCardPair(ZOR::EVENT_PAIR_RESTORED, card, card);
    hub.FireCard(ZOR::EVENT_CARD_RESTORED, card);
    EXPECT_EQ(Bar(), 6u);
    // This undoes the first stock take. Its run of 5 was kept and is already in the bar, so only
    // the run count changes.
    hub.Notify(ZOR::EVENT_ADD_DECK_UNDONE);
    EXPECT_EQ(Bar(), 6u);
    EXPECT_EQ(Run(), 5u);
    EXPECT_TRUE(recorder.bonuses.empty());
}

TEST_F(HUDBonusTest, TheFullBarPaysOnceAndHoldsUntilTheNextLevel)
{
    Pairs(9);
    hub.FireCard(ZOR::EVENT_CARD_REMOVED, card); // a chain card counts one point
    EXPECT_EQ(recorder.bonuses, std::vector<unsigned>{150});
    EXPECT_FALSE(Visible(0));
    EXPECT_TRUE(Visible(3));
    auto& win = dynamic_cast<ZOR::ZC_GUI_IMAGE&>(*panel->GetTree().FindById(3));
    EXPECT_TRUE(win.GetSprite().IsPlaying());
    // Once full, the meter ignores further events until the next level: neither the restored pair
    // nor the stock take lowers it, and the undo does not pay again.
    Pairs(2);
    hub.FireCardPair(ZOR::EVENT_PAIR_RESTORED, card, card);
    hub.Notify(ZOR::EVENT_STOCK_TAKEN);
    hub.Notify(ZOR::EVENT_ADD_DECK_UNDONE);
    EXPECT_EQ(Bar(), 10u);
    EXPECT_EQ(recorder.bonuses.size(), 1u);
    EXPECT_FLOAT_EQ(panel->GetTargetPercent(), 100.0f);

    hub.Notify(ZOR::EVENT_LEVEL_STARTED);
    EXPECT_EQ(Bar(), 0u);
    EXPECT_TRUE(Visible(0));
    EXPECT_FALSE(Visible(3));
    EXPECT_FALSE(win.GetSprite().IsPlaying());
    Pairs(10);
    EXPECT_EQ(recorder.bonuses.size(), 2u);
}

TEST_F(HUDBonusTest, UndoOfALostRunCanFillTheBar)
{
    Pairs(2);
    hub.Notify(ZOR::EVENT_STOCK_TAKEN);
    EXPECT_EQ(Bar(), 0u);
    // The 2 lost points leave the bar at 8, short of 10. The undo adds them back, so the payment
    // has to be checked on that path too.
    Pairs(8);
    EXPECT_TRUE(recorder.bonuses.empty());
    hub.Notify(ZOR::EVENT_ADD_DECK_UNDONE);
    EXPECT_EQ(Bar(), 10u);
    EXPECT_EQ(recorder.bonuses, std::vector<unsigned>{150});
}

TEST_F(HUDBonusTest, TheBarMovesTowardTheLatestFillFromWhereItStands)
{
    for (int i = 0; i < 8; ++i)
        panel->Update();
    EXPECT_FLOAT_EQ(panel->GetShownPercent(), 0.0f);
    Pairs(4);        // 40 percent over half a second
    panel->Update(); // the fill starts
    panel->Update();
    panel->Update();
    // The first Update only starts the fill; the next two cover 0.25 of 0.5 seconds, half of the
    // way to 40.
    EXPECT_FLOAT_EQ(panel->GetShownPercent(), 20.0f);
    Pairs(1); // now toward 50 from 20
    panel->Update();
    panel->Update();
    panel->Update();
    // A new target restarts the full fill time from the shown place: 20 + (50 - 20) / 2 = 35.
    EXPECT_FLOAT_EQ(panel->GetShownPercent(), 35.0f);
    // More frames than the fill needs; the bar must stop at its target.
    for (int i = 0; i < 8; ++i)
        panel->Update();
    EXPECT_FLOAT_EQ(panel->GetShownPercent(), 50.0f);
    EXPECT_FLOAT_EQ(Bar2().GetPercent(), 50.0f);
    // The bar starts from the widget's own place, whoever moved it.
    Bar2().SetPercent(90.0f);
    // Six points make 60 percent, so the bar now moves down: 90 + (60 - 90) / 2 = 75.
    Pairs(1);
    panel->Update();
    panel->Update();
    panel->Update();
    EXPECT_FLOAT_EQ(Bar2().GetPercent(), 75.0f);
}

TEST_F(HUDBonusTest, ABarWithoutASizeIsDisabled)
{
    // A maximum of zero and a missing maximum both disable the meter, and then no event may pay or
    // move the bar.
    for (const char* settings : {R"(<i key="max_point" value="0"/><i key="bonus" value="5"/>)",
                                 R"(<i key="bonus" value="5"/><i key="fill_time" value="0"/>)"})
    {
        SCOPED_TRACE(settings);
        Load(settings);
        EXPECT_FALSE(panel->GetMeter().IsEnabled());
        Pairs(3);
        hub.Notify(ZOR::EVENT_STOCK_TAKEN);
        hub.Notify(ZOR::EVENT_ADD_DECK_UNDONE);
        for (int i = 0; i < 4; ++i)
            panel->Update();
        EXPECT_TRUE(recorder.bonuses.empty());
        EXPECT_FLOAT_EQ(panel->GetShownPercent(), 0.0f);
        EXPECT_FLOAT_EQ(panel->GetTargetPercent(), 0.0f);
    }
}

} // namespace
