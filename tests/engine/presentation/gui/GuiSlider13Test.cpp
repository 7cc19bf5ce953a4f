/*
 * Checks the slider cut from a strip of 13 cells: its geometry between two end points, its value
 * range and steps, dragging, the end buttons, the per-frame poll, its rotation and its drawn
 * pieces. The fixture writes the strip, builds and loads five sliders from an XML layout and
 * zeroes a change counter. Tests set a value, then move a simulated cursor and press or release
 * through the tree, and read back events, part states and world positions. The cases of one test
 * often run on the same slider, so they first bring it back to a known value and hover state.
 */
#include "engine/presentation/gui/WidgetTestSupport.h"

#include "presentation/GuiBuilder.h"
#include "presentation/GuiSlider13.h"
#include "presentation/Quad.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace ZOR::testing
{
namespace
{

constexpr float kPi = std::numbers::pi_v<float>;

// strip.png holds 13 cells of 20 x 20. Each horizontal slider runs from
// x 100 to 280: its ends move inward by half a cell (110 and 270, the widget
// in the middle at 190), and each end button takes 1.5 cells, so the usable
// track runs from 140 to 240, one point per unit for 0..100.
constexpr const char* kLayout = R"(<GUI>
  <SLIDER13 ID="1" TEXTURE="strip.png" START="100 300" END="280 300">
    <POSITION>900 900</POSITION>
    <SCRIPTS><SCRIPT EVENT="CLICKED">not_this</SCRIPT><SCRIPT EVENT="VALUE_CHANGED">on_volume</SCRIPT></SCRIPTS>
  </SLIDER13>
  <SLIDER13 ID="2" TEXTURE="strip.png" START="500 100" END="500 280" VALUE="30"/>
  <SLIDER13 ID="3" TEXTURE="strip.png" START="100 500" END="280 500" MAX="98"/>
  <SLIDER13 ID="4" TEXTURE="strip.png" START="100 600" END="280 600" MIN="10" MAX="20" VALUE="15"/>
  <SLIDER13 ID="5" TEXTURE="strip.png" START="100 700" END="280 700" MIN="7" MAX="7" STEP="0.5"/>
  <SLIDER13 ID="6" TEXTURE="strip.png" END="280 300"/>
  <SLIDER13 ID="7" TEXTURE="strip.png" START="100" END="280 300"/>
  <SLIDER13 ID="8" START="100 300" END="280 300"/>
  <SLIDER13 TEXTURE="strip.png" START="100 300" END="280 300"/>
</GUI>)";

// Filled by CountChange, a plain function that can capture nothing, and read by the tests after a
// drag.
int g_changes = 0;
void* g_changeArgument = nullptr;

// The argument is the one stored in the callback record. The tests expect the slider there.
int CountChange(void* argument)
{
    ++g_changes;
    g_changeArgument = argument;
    return 0;
}

class GuiSlider13Test : public WidgetFixture
{
protected:
    // The strip must exist before BuildAndLoad, because the cell size comes from it: 260 / 13 = 20
    // points.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        WriteImage("strip.png", 260, 20);
        BuildAndLoad(kLayout);
        g_changes = 0;
        g_changeArgument = nullptr;
    }

    // The id must be one of 1 to 5, the sliders that kLayout really builds, since the cast result
    // is dereferenced unchecked.
    ZC_GUI_SLIDER13& Slider(std::int32_t id) { return *dynamic_cast<ZC_GUI_SLIDER13*>(tree.FindById(id)); }

    // Part positions in the coordinates the cursor uses, so that a test can aim at a part and
    // compare the two.
    static ZS_VECTOR2f World(const ZC_BASESLIDER& slider, ZC_BASESLIDER::Part part)
    {
        return slider.GetPartTransform(part).GetWorld().GetPositionVec2();
    }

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
    // Hovered parts leave one per move: moves to a point on the track that
    // lies in no part until nothing is left to report.
    void Rest(int y)
    {
        // At 22 below the middle the distances to the ends add up to about 166, within the 168
        // that count as on the track, while the 20-high parts reach only 10 down. The limit of
        // four moves covers one leave for each of the three parts and keeps a slider that goes on
        // answering from hanging the test.
        for (int i = 0; i < 4 && MoveTo(190, y + 22) != nullptr; ++i)
        {
        }
    }

};

TEST_F(GuiSlider13Test, BuildsWithItsRequiredKeysAndSitsBetweenItsPoints)
{
    ASSERT_EQ(tree.GetRoot().GetChildren().size(), 5u); // no START, one number, no TEXTURE, no ID
    // The fourth refused element has no id to look up, so the child count above is what shows its
    // absence.
    for (const std::int32_t id : {6, 7, 8})
        EXPECT_EQ(tree.FindById(id), nullptr) << id;

    ZC_GUI_SLIDER13& slider = Slider(1);
    EXPECT_EQ(slider.GetType(), kGuiTypeSlider13);
    EXPECT_TRUE(slider.IsLoaded());
    EXPECT_FLOAT_EQ(slider.GetCellWidth(), 20.0f);
    EXPECT_FLOAT_EQ(slider.GetCellHeight(), 20.0f);
    EXPECT_FLOAT_EQ(slider.GetRadius(), 20.0f);
    EXPECT_FLOAT_EQ(slider.GetButtonOffset(), 30.0f);
    // Slider 1 names no MIN, MAX or STEP, so these are the defaults, which the drag and button
    // cases below count on.
    EXPECT_FLOAT_EQ(slider.GetMinimum(), 0.0f);
    EXPECT_FLOAT_EQ(slider.GetMaximum(), 100.0f);
    EXPECT_FLOAT_EQ(slider.GetStep(), 5.0f);
    // From 110 to 270 is 160, less 30 for the button at each end.
    EXPECT_FLOAT_EQ(slider.GetTrackLength(), 100.0f);
    // "POSITION" has no lasting effect: the widget is in the middle.
    EXPECT_EQ(slider.GetTransform().GetPositionVec2(), (ZS_VECTOR2f{190.0f, 300.0f}));
    EXPECT_EQ(World(slider, ZC_BASESLIDER::kMinus), (ZS_VECTOR2f{110.0f, 300.0f}));
    EXPECT_EQ(World(slider, ZC_BASESLIDER::kPlus), (ZS_VECTOR2f{270.0f, 300.0f}));
    // Value 0 puts the knob at the start of the usable track.
    EXPECT_EQ(World(slider, ZC_BASESLIDER::kKnob), (ZS_VECTOR2f{140.0f, 300.0f}));

    // The record of the "VALUE_CHANGED" script, with the slider as its argument.
    const ZS_CALLBACK* record = slider.GetValueChangedRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "on_volume");
    EXPECT_EQ(record->arg, &slider);
    // The layout supplies just the name. The function stays null until someone sets it, as the
    // drag tests do.
    EXPECT_EQ(record->fn, nullptr);
    EXPECT_EQ(Slider(2).GetValueChangedRecord(), nullptr);
    slider.SetValue(20.0f); // a record without function does nothing
}

TEST_F(GuiSlider13Test, SetValueHoldsTheValueToTheRangeAndPlacesTheKnob)
{
    struct Case
    {
        std::int32_t id;
        float value;
        float held;
        float knobX; // world
    };
    // The knob stands at 140 + 100 * (value - min) / (max - min): 15 in the range 10 to 20 gives
    // 190. SetValue does not snap, so 37.4 stays although the step is 5. The NaN case relies on
    // the one before it, whose 20 must be kept.
    const Case cases[] = {
        {1, 50.0f, 50.0f, 190.0f}, {1, 150.0f, 100.0f, 240.0f},
        {1, -3.0f, 0.0f, 140.0f},  {1, 37.4f, 37.4f, 177.4f},
        {4, 10.0f, 10.0f, 140.0f}, {4, 20.0f, 20.0f, 240.0f},
        {4, 15.0f, 15.0f, 190.0f}, {4, 9.0f, 10.0f, 140.0f},
        {4, 21.0f, 20.0f, 240.0f}, {4, std::numeric_limits<float>::quiet_NaN(), 20.0f, 240.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "slider " << c.id << " value " << c.value);
        ZC_GUI_SLIDER13& slider = Slider(c.id);
        slider.SetValue(c.value);
        EXPECT_FLOAT_EQ(slider.GetValue(), c.held);
        EXPECT_NEAR(World(slider, ZC_BASESLIDER::kKnob).x, c.knobX, 1e-4f);
        // The fill runs from the start of the usable track to the knob.
        EXPECT_NEAR(slider.GetFillLength(), c.knobX - 140.0f, 1e-4f);
    }
}

TEST_F(GuiSlider13Test, DraggingTheKnobSnapsToTheStepAndStopsAtTheEnds)
{
    struct Case
    {
        std::int32_t id;
        int cursorX;
        float value;
        float knobX;   // while dragging
        float settled; // the knob once released
    };
    // The value is rounded down to a step while the knob follows the cursor, and the knob moves to
    // the value on release: 177 is 37 points along, giving 35, and settles at 175. A value above
    // maximum less one step jumps to the maximum: on slider 3, 238 gives 96.04, rounded down to
    // 95, which is above 93, so 98. On slider 1, 95 is not above 95 and stays. Below the first
    // step the knob waits at the start.
    const Case cases[] = {
        {1, 177, 35.0f, 177.0f, 175.0f},
        {1, 239, 95.0f, 239.0f, 235.0f},
        {1, 240, 100.0f, 240.0f, 240.0f},
        {1, 249, 100.0f, 240.0f, 240.0f},
        {1, 141, 0.0f, 140.0f, 140.0f},
        {1, 144, 0.0f, 140.0f, 140.0f}, // below the first step
        {1, 130, 0.0f, 140.0f, 140.0f},
        {1, 145, 5.0f, 145.0f, 145.0f},
        {1, 146, 5.0f, 146.0f, 145.0f},
        {3, 238, 98.0f, 240.0f, 240.0f}, // 95 is above 98 - 5
        {3, 231, 85.0f, 231.0f, 140.0f + 85.0f * 100.0f / 98.0f},
        {5, 200, 7.0f, 140.0f, 140.0f}, // an empty range stays at its minimum
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "slider " << c.id << " cursor " << c.cursorX);
        ZC_GUI_SLIDER13& slider = Slider(c.id);
        const int y = static_cast<int>(slider.GetTransform().GetPositionVec2().y);
        // Brings the knob back to 140, where the move below expects to enter it.
        slider.SetValue(slider.GetMinimum());
        Rest(y);
        // Zeroed after SetValue and Rest so that the drag alone is counted.
        g_changes = 0;
        // Sliders 3 and 5 have no script and get a whole record here. Slider 1 has one with a name
        // but no function, which the line after this fills in.
        if (slider.GetValueChangedRecord() == nullptr)
            slider.SetValueChangedRecord(CreateCallback(&CountChange, "changed", &slider));
        slider.GetValueChangedRecord()->fn = &CountChange;

        ZS_GUI_EVENT* entered = MoveTo(140, y);
        ASSERT_NE(entered, nullptr);
        EXPECT_EQ(entered->code, kGuiEventEnter);
        ZS_GUI_EVENT* pressed = Press();
        ASSERT_NE(pressed, nullptr);
        EXPECT_EQ(pressed->id, c.id);
        EXPECT_EQ(pressed->code, kGuiEventPress);
        EXPECT_EQ(slider.GetState(ZC_BASESLIDER::kKnob), ZC_BASESLIDER::kPressed);

        ZS_GUI_EVENT* dragged = MoveTo(c.cursorX, y);
        ASSERT_NE(dragged, nullptr);
        // The answer is the same where the value stays put, as with the cursor at 141 and the
        // value still 0.
        EXPECT_EQ(dragged->code, kGuiEventChanged);
        EXPECT_FLOAT_EQ(slider.GetValue(), c.value);
        EXPECT_NEAR(World(slider, ZC_BASESLIDER::kKnob).x, c.knobX, 1e-3f);
        EXPECT_EQ(g_changes, 0); // not during the drag

        ZS_GUI_EVENT* released = Release();
        ASSERT_NE(released, nullptr);
        EXPECT_EQ(released->code, kGuiEventChanged);
        EXPECT_FALSE(slider.IsDragging());
        // Hovered even if the cursor is elsewhere: on slider 5 it is at 200 while the knob stays
        // at 140.
        EXPECT_EQ(slider.GetState(ZC_BASESLIDER::kKnob), ZC_BASESLIDER::kHover);
        EXPECT_FLOAT_EQ(slider.GetValue(), c.value);
        EXPECT_NEAR(World(slider, ZC_BASESLIDER::kKnob).x, c.settled, 1e-3f);
        // One call per finished drag, even if the value ends where it began.
        EXPECT_EQ(g_changes, 1);
        EXPECT_EQ(g_changeArgument, &slider);
    }
}

TEST_F(GuiSlider13Test, LeavingTheTrackEndsTheDragWithTheValueReached)
{
    ZC_GUI_SLIDER13& slider = Slider(1);
    slider.GetValueChangedRecord()->fn = &CountChange;
    MoveTo(140, 300);
    Press();
    MoveTo(200, 300);
    EXPECT_FLOAT_EQ(slider.GetValue(), 60.0f);
    // 100 points below the track, well outside the area that counts as on it. The button is never
    // released in this test, so leaving is what ends the drag.
    ZS_GUI_EVENT* left = MoveTo(200, 400);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->code, kGuiEventChanged);
    EXPECT_FALSE(slider.IsDragging());
    EXPECT_FALSE(slider.HasFocus());
    EXPECT_EQ(slider.GetState(ZC_BASESLIDER::kKnob), ZC_BASESLIDER::kHover);
    EXPECT_EQ(g_changes, 1);
    // Back on the track the knob no longer follows.
    MoveTo(220, 300);
    // The button is still down here. Holding it is not enough to resume: a drag needs a new press
    // on the knob.
    EXPECT_FLOAT_EQ(slider.GetValue(), 60.0f);
    EXPECT_NEAR(World(slider, ZC_BASESLIDER::kKnob).x, 200.0f, 1e-4f);
}

TEST_F(GuiSlider13Test, EndButtonsStepTheValueAndHoldItToTheRange)
{
    struct Case
    {
        std::int32_t id;
        float start;
        bool plus;
        float value;
    };
    // A step is 5 and the result is held to the range: 97 + 5 gives 100, 3 - 5 gives 0, and on
    // slider 4 12 - 5 gives 10.
    const Case cases[] = {
        {1, 50.0f, true, 55.0f},  {1, 97.0f, true, 100.0f}, {1, 100.0f, true, 100.0f},
        {1, 50.0f, false, 45.0f}, {1, 3.0f, false, 0.0f},   {1, 0.0f, false, 0.0f},
        {4, 15.0f, true, 20.0f},  {4, 12.0f, false, 10.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << "slider " << c.id << " from " << c.start << (c.plus ? " plus" : " minus"));
        ZC_GUI_SLIDER13& slider = Slider(c.id);
        const int y = static_cast<int>(slider.GetTransform().GetPositionVec2().y);
        slider.SetValue(c.start);
        Rest(y);
        const ZC_BASESLIDER::Part part = c.plus ? ZC_BASESLIDER::kPlus : ZC_BASESLIDER::kMinus;
        // The centres of the two end buttons, half a cell inside the end points.
        ZS_GUI_EVENT* entered = MoveTo(c.plus ? 270 : 110, y);
        ASSERT_NE(entered, nullptr);
        EXPECT_EQ(entered->code, kGuiEventEnter);
        EXPECT_EQ(slider.GetState(part), ZC_BASESLIDER::kHover);
        ASSERT_NE(Press(), nullptr);
        EXPECT_EQ(slider.GetState(part), ZC_BASESLIDER::kPressed);
        // The press alone does not step; the release does.
        EXPECT_FLOAT_EQ(slider.GetValue(), c.start);
        ZS_GUI_EVENT* released = Release();
        ASSERT_NE(released, nullptr);
        // Also answered at the limit, where plus at 100 leaves the value at 100.
        EXPECT_EQ(released->code, kGuiEventChanged);
        EXPECT_FLOAT_EQ(slider.GetValue(), c.value);
        EXPECT_EQ(slider.GetState(part), ZC_BASESLIDER::kHover);
        // The frames follow the states: the hovered button shows its cell 1.
        float u = slider.GetPiece(c.plus ? ZC_GUI_SLIDER13::kPlusButton : ZC_GUI_SLIDER13::kMinusButton)
                      ->vertices[0]
                      .u;
        // The minus button's frames begin at cell 0 and those of the plus button at cell 3, with
        // the hover frame one further. A hovered plus therefore starts at 4 / 13 of the strip's
        // width.
        EXPECT_NEAR(u, ((c.plus ? 3.0f : 0.0f) + 1.0f) / 13.0f, 1e-5f);
    }
}

// Update must find hover, press and release by itself from the input state, with no mouse handler
// called. The steps form one sequence, each starting from the state the former one left.
TEST_F(GuiSlider13Test, TheFramePollStepsTheEndButtonsWithoutMouseEvents)
{
    ZC_GUI_SLIDER13& slider = Slider(4); // 10..20, value 15
    struct Step
    {
        int x;
        bool press;   // left button goes down this frame
        bool release; // left button goes up this frame
        std::int32_t code;
        float value;
        std::int32_t plusState;
    };
    const Step steps[] = {
        {270, false, false, kGuiEventEnter, 15.0f, ZC_BASESLIDER::kHover},
        {270, true, false, kGuiEventPress, 15.0f, ZC_BASESLIDER::kPressed},
        {270, false, true, kGuiEventChanged, 20.0f, ZC_BASESLIDER::kHover},
        {270, true, false, kGuiEventPress, 20.0f, ZC_BASESLIDER::kPressed},
        // Released away from the button: no step, hovered again.
        {215, false, true, kGuiEventNone, 20.0f, ZC_BASESLIDER::kHover},
        {190, false, false, kGuiEventLeave, 20.0f, ZC_BASESLIDER::kNormal},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(::testing::Message()
                     << "x " << s.x << (s.press ? " press" : "") << (s.release ? " release" : ""));
        // The new frame comes before the cursor and button changes, so that the poll sees them as
        // belonging to this frame.
        input.NextFrame();
        input.MoveTo(s.x, 600);
        if (s.press)
            input.Button(1, true);
        if (s.release)
            input.Button(1, false);
        ZS_GUI_EVENT* answer = tree.Update();
        // No answer is expected as a null pointer, which is read here as kGuiEventNone.
        EXPECT_EQ(answer != nullptr ? answer->code : kGuiEventNone, s.code);
        EXPECT_FLOAT_EQ(slider.GetValue(), s.value);
        EXPECT_EQ(slider.GetState(ZC_BASESLIDER::kPlus), s.plusState);
    }
    // Off the track the poll answers nothing.
    input.MoveTo(270, 700 - 60);
    // At (270, 640) the distances to the ends are 40 and about 165, together well over the limit
    // of 168.
    EXPECT_EQ(slider.Update(), nullptr);
}

TEST_F(GuiSlider13Test, TheCursorIsOnTheTrackWithinFivePercentOfItsLength)
{
    // Ends at 110 and 270 (length 160): the cursor is on the track while its
    // distances to both ends add up to at most 168.
    struct Case
    {
        int x;
        int y;
        bool on;
    };
    // The limits sit between neighbouring points: in the middle, 25 off the line gives about 167.6
    // and 26 gives about 168.2. At x 106 the sum is 4 + 164 = 168, which still counts, while 105
    // gives 170.
    const Case cases[] = {
        {190, 300, true}, {190, 325, true},  {190, 326, false}, {106, 300, true},  {105, 300, false},
        {274, 300, true}, {275, 300, false}, {110, 307, true},  {110, 309, false}, {190, 275, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.y);
        // Setting the input is enough, as the check reads the cursor itself and needs no move
        // event.
        input.MoveTo(c.x, c.y);
        EXPECT_EQ(Slider(1).IsCursorOnTrack(), c.on);
    }
}

TEST_F(GuiSlider13Test, AVerticalSliderTurnsItsPartsAQuarter)
{
    ZC_GUI_SLIDER13& vertical = Slider(2);
    EXPECT_EQ(vertical.GetDirection(), (ZS_VECTOR2f{0.0f, 1.0f}));
    // The usable track starts at y 140, and value 30 of 0 to 100 lies 30 points further.
    EXPECT_NEAR(World(vertical, ZC_BASESLIDER::kKnob).y, 140.0f + 30.0f, 1e-4f);
    for (const auto part : {ZC_BASESLIDER::kMinus, ZC_BASESLIDER::kPlus, ZC_BASESLIDER::kKnob})
        EXPECT_FLOAT_EQ(vertical.GetPartTransform(part).rotation.z, kPi / 2.0f);
    EXPECT_FLOAT_EQ(vertical.GetPiece(ZC_GUI_SLIDER13::kStartCap)->transform->rotation.z, kPi / 2.0f);
    // The track and the fill are turned a quarter less than the other parts: pi / 2 - pi / 2 = 0
    // here, and 2 pi - pi / 2 = 1.5 pi on the horizontal slider below.
    EXPECT_FLOAT_EQ(vertical.GetPiece(ZC_GUI_SLIDER13::kTrack)->transform->rotation.z, 0.0f);
    EXPECT_FLOAT_EQ(vertical.GetPiece(ZC_GUI_SLIDER13::kFill)->transform->rotation.z, 0.0f);
    // A horizontal one: a full turn, so the track and the fill lie across.
    ZC_GUI_SLIDER13& horizontal = Slider(1);
    // Looks the same as no rotation, but the stored angle is 2 pi, so a comparison with 0 would
    // fail.
    EXPECT_FLOAT_EQ(horizontal.GetPartTransform(ZC_BASESLIDER::kKnob).rotation.z, 2.0f * kPi);
    EXPECT_FLOAT_EQ(horizontal.GetPiece(ZC_GUI_SLIDER13::kTrack)->transform->rotation.z, 1.5f * kPi);
}

TEST_F(GuiSlider13Test, DrawsItsSevenPiecesFromTheStrip)
{
    // The fixture's five sliders share the strip. They are released and removed so that the
    // reference and vertex counts below belong to one slider.
    tree.ReleaseResources();
    tree.RemoveAll();
    EXPECT_EQ(References("strip.png"), 0);
    pugi::xml_document one;
    ASSERT_TRUE(one.load_string(R"(<GUI><SLIDER13 ID="1" TEXTURE="strip.png" START="100 300" END="280 300"
                                   VALUE="50"/></GUI>)"));
    BuildGui(tree, one.child("GUI"));
    EXPECT_TRUE(DrawnWith("strip.png").empty()); // nothing before loading
    tree.LoadResources();
    tree.LoadResources();
    // One reference serves all seven pieces, and the second load adds none.
    EXPECT_EQ(References("strip.png"), 1);
    tree.SetAlpha(0.5f);

    const auto v = DrawnWith("strip.png");
    // Seven quads of four vertices. The count is exact because this slider is the only user of the
    // strip.
    ASSERT_EQ(v.size(), 28u);
    // From the left: minus button, start cap, track, end cap, plus button. All are one 20-point
    // cell wide except the track, which spans 100. At value 50 the fill ends at 190 and the knob
    // is centred there.
    struct Box
    {
        const char* piece;
        float left, top, right, bottom;
    };
    // Start cap, end cap, track, fill, minus, plus, knob.
    const Box boxes[] = {
        {"start cap", 120, 290, 140, 310}, {"end cap", 240, 290, 260, 310}, {"track", 140, 290, 240, 310},
        {"fill", 140, 290, 190, 310},      {"minus", 100, 290, 120, 310},   {"plus", 260, 290, 280, 310},
        {"knob", 180, 290, 200, 310},
    };
    for (std::size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(boxes[i].piece);
        // The pieces are rotated by different angles, so a given vertex is not the same corner in
        // each. The box is taken from the extremes of all four, starting from values that the
        // first vertex replaces.
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (std::size_t k = 0; k < 4; ++k)
        {
            left = std::min(left, v[i * 4 + k].x);
            right = std::max(right, v[i * 4 + k].x);
            top = std::min(top, v[i * 4 + k].y);
            bottom = std::max(bottom, v[i * 4 + k].y);
        }
        EXPECT_NEAR(left, boxes[i].left, 1e-3f);
        EXPECT_NEAR(top, boxes[i].top, 1e-3f);
        EXPECT_NEAR(right, boxes[i].right, 1e-3f);
        EXPECT_NEAR(bottom, boxes[i].bottom, 1e-3f);
        EXPECT_EQ(v[i * 4].colour >> 24, 0x80u);
    }
    // A second release must leave the count at zero.
    tree.ReleaseResources();
    tree.ReleaseResources();
    EXPECT_EQ(References("strip.png"), 0);
}

} // namespace
} // namespace ZOR::testing
