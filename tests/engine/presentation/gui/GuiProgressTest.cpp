/*
 * Checks progress bars and sliders with a runner, both built from a small XML layout: how a value
 * is held to its range, where the fill and the runner end up, which events a drag answers and how
 * many texture references are held. The fixture writes images of known size, builds and loads the
 * widget tree from them, then zeroes the callback counters. The tests find widgets by id, set
 * values or move a simulated cursor through the tree, and compare values, world positions and
 * drawn vertices with numbers worked out from the image sizes.
 */
#include "engine/presentation/gui/WidgetTestSupport.h"

#include "presentation/GuiBuilder.h"
#include "presentation/GuiProgress.h"
#include "presentation/Quad.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace ZOR::testing
{
namespace
{

// Compares false with every number, so a plain clamp would let it through. The bar has to read it
// as 0, while the slider has to keep its former value.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Bars: bar.png is 200 x 20, so a bar is 100 x 20 unless its element sizes
// the sprite. Sliders: track.png gives a 200 x 20 bar, runner.png a 20 x 20
// runner (track 180); narrow.png a 20-point bar, as wide as runner.png
// (track 0) and narrower than wide.png (track -10).
constexpr const char* kLayout = R"(<GUI>
  <PROGRESS_BAR ID="1" TEXTURE="bar.png"><POSITION>300 100</POSITION></PROGRESS_BAR>
  <PROGRESS_BAR TEXTURE="bar.png"/>
  <PROGRESS_BAR ID="2" TEXTURE="bar.png"><SIZE>300 30</SIZE><POSITION>300 200</POSITION></PROGRESS_BAR>
  <SIMPLESLIDER ID="10" PROGRESS="track.png" RUNNER="runner.png"><POSITION>500 300</POSITION></SIMPLESLIDER>
  <SIMPLESLIDER ID="11" PROGRESS="track.png"/>
  <SIMPLESLIDER ID="12" PROGRESS="narrow.png" RUNNER="runner.png"><POSITION>500 500</POSITION></SIMPLESLIDER>
  <SIMPLESLIDER ID="13" PROGRESS="narrow.png" RUNNER="wide.png"><POSITION>500 600</POSITION></SIMPLESLIDER>
</GUI>)";

// Globals, because the callback is a plain function passed by address and can capture nothing.
int g_fullCalls = 0;
void* g_fullSender = nullptr;

// Keeps the sender so that a test can tell that the bar itself arrives here, although its record
// is created without an argument.
int CountFull(void* sender)
{
    ++g_fullCalls;
    g_fullSender = sender;
    return 0;
}

class GuiProgressTest : public WidgetFixture
{
protected:
    // The images must exist before BuildAndLoad, since the widgets take their sizes from them. The
    // counters outlive the fixture, so they are zeroed for the next test.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        WriteImage("bar.png", 200, 20);
        WriteImage("track.png", 400, 20);
        WriteImage("runner.png", 20, 20);
        WriteImage("narrow.png", 40, 20);
        WriteImage("wide.png", 30, 20);
        BuildAndLoad(kLayout);
        g_fullCalls = 0;
        g_fullSender = nullptr;
    }

    // The id must be that of a bar kLayout builds: the result of the lookup and cast is
    // dereferenced unchecked. Ids that may be absent go through tree.FindById instead.
    ZC_GUI_PROGRESS_BAR& Bar(std::int32_t id) { return *dynamic_cast<ZC_GUI_PROGRESS_BAR*>(tree.FindById(id)); }
    ZC_GUI_SIMPLE_SLIDER& Slider(std::int32_t id)
    {
        return *dynamic_cast<ZC_GUI_SIMPLE_SLIDER*>(tree.FindById(id));
    }
    // World x of the runner's centre, not of its left edge: at 455 the 20-point runner is drawn
    // from 445 to 465.
    static float RunnerX(const ZC_GUI_SIMPLE_SLIDER& slider)
    {
        return slider.GetRunner()->transform->GetWorld().position.x;
    }

    // The cursor moved to (x, y) through the move walk.
    ZS_GUI_EVENT* MoveTo(int x, int y)
    {
        input.MoveTo(x, y);
        return tree.OnMouseMove();
    }
    // Acts at the point of the last MoveTo. NextFrame comes first so that the button change
    // belongs to a new frame.
    ZS_GUI_EVENT* Press()
    {
        input.NextFrame();
        input.Button(1, true);
        return tree.OnMouseDown();
    }
    ZS_GUI_EVENT* Release()
    {
        input.NextFrame();
        input.Button(1, false);
        return tree.OnMouseUp();
    }

};

TEST_F(GuiProgressTest, BuildsBarsAndSlidersWithTheirRequiredKeys)
{
    ASSERT_EQ(tree.GetRoot().GetChildren().size(), 5u); // no bar without ID, no slider without RUNNER
    EXPECT_EQ(Bar(1).GetType(), kGuiTypeProgressBar);
    EXPECT_EQ(tree.FindById(11), nullptr);
    // The slider reports no type of its own, so Slider() finds it by its C++ class.
    EXPECT_EQ(Slider(10).GetType(), kGuiTypeNone);
    // The bar's size is half the texture, or half the size its sprite keys give.
    EXPECT_EQ(Bar(1).GetSize(), (ZS_VECTOR2f{100.0f, 20.0f}));
    // Only the width is halved: 300 x 30 gives a bar of 150 x 30.
    EXPECT_EQ(Bar(2).GetSize(), (ZS_VECTOR2f{150.0f, 30.0f}));
    EXPECT_EQ(Slider(10).GetBarSize(), (ZS_VECTOR2f{200.0f, 20.0f}));
    EXPECT_EQ(Slider(10).GetRunnerSize(), (ZS_VECTOR2f{20.0f, 20.0f}));
    // The track is the bar's width less the runner's: 200 - 20 = 180, 20 - 20 = 0 and 20 - 30 =
    // -10. A negative result is kept, not raised to zero.
    EXPECT_FLOAT_EQ(Slider(10).GetTrack(), 180.0f);
    EXPECT_FLOAT_EQ(Slider(12).GetTrack(), 0.0f);
    EXPECT_FLOAT_EQ(Slider(13).GetTrack(), -10.0f);
}

TEST_F(GuiProgressTest, PercentGivesTheFractionTheValueAndTheFill)
{
    struct Case
    {
        float percent;
        float fraction;
        bool full;
        float fillWidth;
    };
    // The order matters for the last case: the bar stands at 99.5 when the NaN arrives, so a
    // fraction of 0 shows that the NaN was taken as zero and not skipped.
    const Case cases[] = {
        {150.0f, 1.0f, true, 100.0f}, {-20.0f, 0.0f, false, 0.0f}, {50.0f, 0.5f, false, 50.0f},
        {100.0f, 1.0f, true, 100.0f}, {99.5f, 0.995f, false, 99.5f}, {kNaN, 0.0f, false, 0.0f},
    };
    ZC_GUI_PROGRESS_BAR& bar = Bar(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.percent);
        bar.SetPercent(c.percent);
        EXPECT_FLOAT_EQ(bar.GetFraction(), c.fraction);
        EXPECT_FLOAT_EQ(bar.GetPercent(), c.fraction * 100.0f);
        EXPECT_FLOAT_EQ(bar.GetValue(), c.fraction * 100.0f);
        EXPECT_EQ(bar.IsFull(), c.full);
        EXPECT_FLOAT_EQ(bar.GetFill().GetWidth(), c.fillWidth);
        float texel[4];
        bar.GetFill().GetTexelRect(texel);
        EXPECT_FLOAT_EQ(texel[0], 0.5f);
        // The fill uncovers the right half of the texture instead of squeezing it: at 50 percent
        // its right edge is at 0.5 + 0.25 = 0.75.
        EXPECT_FLOAT_EQ(texel[2], 0.5f + 0.5f * c.fraction);

        // Drawn: the empty left half, 100 wide around x = 300, then the
        // fill from the same left edge.
        const auto v = DrawnWith("bar.png");
        // Two quads of four vertices, asserted because the indices below need them. A fill of zero
        // width must still give its quad. Bar 2 shares the texture, so this is a lower bound.
        ASSERT_GE(v.size(), 8u);
        EXPECT_FLOAT_EQ(v[0].x, 250.0f);
        EXPECT_FLOAT_EQ(v[1].x, 350.0f);
        EXPECT_FLOAT_EQ(v[1].u, 0.5f);
        EXPECT_FLOAT_EQ(v[0].y, 90.0f);
        EXPECT_FLOAT_EQ(v[4].x, 250.0f);
        EXPECT_FLOAT_EQ(v[5].x, 250.0f + c.fillWidth);
        EXPECT_FLOAT_EQ(v[6].y, 110.0f);
    }
}

TEST_F(GuiProgressTest, TheFullRecordRunsOncePerRiseToFull)
{
    struct Case
    {
        const char* name;
        std::vector<float> beforeLoading;
        std::vector<float> afterLoading;
        int calls;
    };
    // A call needs a rise from below full on a loaded bar. In 150, 0, 120, 99, 100 the bar rises
    // to full at 150, 120 and 100, hence 3 calls. A bar that is already full when loaded must
    // first drop, as with 50, before 100 counts.
    const Case cases[] = {
        {"full, half, full", {}, {100, 50, 100}, 2},
        {"full twice", {}, {100, 100}, 1},
        {"past full and back", {}, {150, 0, 120, 99, 100}, 3},
        {"full before loading is not armed", {100}, {}, 0},
        {"armed by a lower value", {100}, {50, 100}, 1},
        {"loading below full arms", {}, {100}, 1},
    };
    // The bars get a raw pointer to this record, so it is declared outside the loop and outlives
    // them.
    const auto record = CreateCallback(&CountFull, "full");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<PROGRESS_BAR ID="7" TEXTURE="bar.png"/>)"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh bar per case, since whether it is armed carries over from one value to the next.
        auto built = BuildProgressBar(doc.first_child());
        auto* bar = dynamic_cast<ZC_GUI_PROGRESS_BAR*>(built.get());
        ASSERT_NE(bar, nullptr);
        bar->SetFullRecord(record.get());
        // Zeroed before the values set ahead of loading, so that a call made too early would be
        // counted.
        g_fullCalls = 0;
        for (const float p : c.beforeLoading)
            bar->SetPercent(p);
        bar->LoadResources();
        for (const float p : c.afterLoading)
            bar->SetPercent(p);
        EXPECT_EQ(g_fullCalls, c.calls);
        // The sender is not reset between cases, so without a call it may still hold the bar of an
        // earlier case.
        if (c.calls > 0)
        {
            EXPECT_EQ(g_fullSender, bar);
        }
        bar->ReleaseResources();
    }
    // Without a record, reaching full is harmless.
    Bar(1).SetPercent(100);
    EXPECT_TRUE(Bar(1).IsFull());
}

TEST_F(GuiProgressTest, SetValueHoldsTheValueAndPlacesTheRunner)
{
    // Bar centre 500, track 180: the runner's centre runs from 410 to 590.
    struct Case
    {
        float value;
        float held;
        float runnerX;
    };
    // The runner stands at 410 + value * 180, so 0.25 gives 410 + 45 = 455. The NaN case relies on
    // the one before it: value and runner must stay at 0.25 and 455.
    const Case cases[] = {
        {0.5f, 0.5f, 500.0f}, {1.5f, 1.0f, 590.0f}, {-1.0f, 0.0f, 410.0f},
        {0.25f, 0.25f, 455.0f}, {kNaN, 0.25f, 455.0f}, {1.0f, 1.0f, 590.0f},
    };
    ZC_GUI_SIMPLE_SLIDER& slider = Slider(10);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        slider.SetValue(c.value);
        EXPECT_FLOAT_EQ(slider.GetValue(), c.held);
        EXPECT_FLOAT_EQ(RunnerX(slider), c.runnerX);
    }
    // A runner x is held to the track and truncated to a whole point.
    EXPECT_EQ(slider.SetRunnerX(1000), 590);
    EXPECT_EQ(slider.SetRunnerX(-5), 410);
    EXPECT_EQ(slider.SetRunnerX(437), 437);
    // Moving the runner sets the value as well: 437 - 410 = 27 points of the 180.
    EXPECT_FLOAT_EQ(slider.GetValue(), 27.0f / 180.0f);
}

TEST_F(GuiProgressTest, DraggingTheRunnerSetsTheValueAndStopsAtTheEnds)
{
    ZC_GUI_SIMPLE_SLIDER& slider = Slider(10);
    // Puts the runner at 490 to 510, so that 560 is on the bar but beside the runner.
    slider.SetValue(0.5f);
    // A press on the bar beside the runner does nothing.
    MoveTo(560, 300);
    EXPECT_EQ(Press(), nullptr);
    EXPECT_FALSE(slider.IsDragging());
    EXPECT_EQ(Release(), nullptr);

    // Hovering answers no event. The runner is gripped 5 points right of its centre, but that
    // offset is not kept: with the cursor at 455 the centre goes to 455.
    EXPECT_EQ(MoveTo(505, 305), nullptr);
    ZS_GUI_EVENT* pressed = Press();
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->id, 10);
    EXPECT_EQ(pressed->code, kGuiEventPress);
    struct Step
    {
        int x;
        float value;
        float runnerX;
    };
    // The cursor may leave the runner and the bar: the drag goes on.
    const Step steps[] = {{455, 0.25f, 455.0f}, {700, 1.0f, 590.0f}, {100, 0.0f, 410.0f}, {500, 0.5f, 500.0f}};
    // All steps belong to one drag. The last one returns to 0.5, which the check after the release
    // counts on.
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.x);
        ZS_GUI_EVENT* dragged = MoveTo(s.x, 900);
        ASSERT_NE(dragged, nullptr);
        EXPECT_EQ(dragged->code, kGuiEventDrag);
        EXPECT_FLOAT_EQ(slider.GetValue(), s.value);
        EXPECT_FLOAT_EQ(RunnerX(slider), s.runnerX);
    }
    // The cursor is at y 900, far off the runner, yet the release still ends the drag with a
    // click.
    ZS_GUI_EVENT* released = Release();
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(released->code, kGuiEventClick);
    // With the drag still on, this move would take the value to 1.
    EXPECT_EQ(MoveTo(590, 300), nullptr);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.5f);
}

// A value read from the runner's place is a share of the track, which has no meaning for a track
// of 0 or -10. Such a slider takes values through SetValue alone, and its runner stays in the
// middle of the bar.
TEST_F(GuiProgressTest, ASliderWithoutRoomForItsRunnerKeepsItsValueAndRefusesDrags)
{
    for (const std::int32_t id : {12, 13})
    {
        SCOPED_TRACE(id);
        ZC_GUI_SIMPLE_SLIDER& slider = Slider(id);
        slider.SetValue(0.7f);
        EXPECT_FLOAT_EQ(slider.GetValue(), 0.7f);
        EXPECT_FLOAT_EQ(RunnerX(slider), 500.0f);
        const int y = id == 12 ? 500 : 600;
        MoveTo(500, y);
        // The cursor is right on the runner's centre, so it is the missing track that refuses the
        // press.
        EXPECT_EQ(Press(), nullptr);
        EXPECT_FALSE(slider.IsDragging());
        EXPECT_EQ(MoveTo(450, y), nullptr);
        slider.SetRunnerX(450);
        EXPECT_FLOAT_EQ(slider.GetValue(), 0.7f);
        EXPECT_FALSE(std::isnan(slider.GetValue()));
        // Lets the button go so that the next slider starts with it up.
        Release();
        // Drawn without a fill of no number.
        for (const auto& v : DrawnWith("narrow.png"))
            EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.u));
    }
}

// Before loading there are no sizes, so the value is clamped and stored, and the runner is placed
// from it at load time.
TEST_F(GuiProgressTest, ASliderBeforeLoadingKeepsItsValueForTheLoad)
{
    ZC_GUI_SIMPLE_SLIDER slider(20, "track.png", "runner.png");
    slider.SetValue(1.5f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 1.0f);
    input.MoveTo(0, 0);
    slider.DispatchMouseMove();
    input.Button(1, true);
    EXPECT_EQ(slider.OnMouseDown(), nullptr);
    slider.Draw(); // nothing to draw yet
    slider.LoadResources();
    // Half the track from the centre: 180 / 2 = 90.
    EXPECT_FLOAT_EQ(RunnerX(slider), 90.0f); // at the right end of a bar centred on 0
    // One reference is held by slider 10 of the tree, one by this slider.
    EXPECT_EQ(References("track.png"), 2);
}

TEST_F(GuiProgressTest, TheSliderDrawsTheFillUpToTheRunner)
{
    ZC_GUI_SIMPLE_SLIDER& slider = Slider(10);
    slider.SetValue(0.25f);
    tree.SetAlpha(0.5f);
    const auto bar = DrawnWith("track.png");
    ASSERT_GE(bar.size(), 8u);
    // The empty left half over the whole bar, 400..600.
    EXPECT_FLOAT_EQ(bar[0].x, 400.0f);
    EXPECT_FLOAT_EQ(bar[1].x, 600.0f);
    EXPECT_FLOAT_EQ(bar[1].u, 0.5f);
    EXPECT_FLOAT_EQ(bar[0].y, 290.0f);
    // The filled part to the runner's centre at 455.
    EXPECT_FLOAT_EQ(bar[4].x, 400.0f);
    EXPECT_FLOAT_EQ(bar[5].x, 455.0f);
    EXPECT_FLOAT_EQ(bar[4].u, 0.5f);
    // The fill ends at the runner's centre, which starts 10 points inside the bar. A value of 0.25
    // therefore covers 10 + 45 = 55 of 200 points, not 50.
    EXPECT_FLOAT_EQ(bar[5].u, 0.5f + 0.5f * 55.0f / 200.0f);
    // The top byte is alpha: 0.5 * 255 = 127.5, rounded up to 0x80.
    EXPECT_EQ(bar[0].colour >> 24, 0x80u);
    const auto runner = DrawnWith("runner.png");
    ASSERT_GE(runner.size(), 4u);
    EXPECT_FLOAT_EQ(runner[0].x, 445.0f);
    EXPECT_FLOAT_EQ(runner[1].x, 465.0f);
}

TEST_F(GuiProgressTest, TexturesAreTakenOnceAndGivenBack)
{
    EXPECT_EQ(References("bar.png"), 4); // two sprites of two bars
    // Held by slider 10 alone, once for both the empty and the filled part, since slider 11 is
    // never built.
    EXPECT_EQ(References("track.png"), 1);
    EXPECT_EQ(References("runner.png"), 2);
    EXPECT_EQ(References("narrow.png"), 2);
    // Loading again must not add references, or a single release would leave some behind.
    tree.LoadResources();
    EXPECT_EQ(References("bar.png"), 4);
    EXPECT_EQ(References("runner.png"), 2);
    EXPECT_EQ(References("narrow.png"), 2);
    tree.ReleaseResources();
    for (const char* name : {"bar.png", "track.png", "runner.png", "narrow.png", "wide.png"})
        EXPECT_EQ(References(name), 0) << name;
    tree.LoadResources();
    EXPECT_EQ(References("runner.png"), 2);
    EXPECT_FLOAT_EQ(Slider(10).GetTrack(), 180.0f);

    // A slider gives its textures back when it goes.
    {
        ZC_GUI_SIMPLE_SLIDER slider(21, "track.png", "runner.png");
        slider.LoadResources();
        EXPECT_EQ(References("track.png"), 2);
    }
    EXPECT_EQ(References("track.png"), 1);
}

} // namespace
} // namespace ZOR::testing
