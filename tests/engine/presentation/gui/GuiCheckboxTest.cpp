/*
 * Drives two kinds of checkbox through a loaded layout: a framed box that toggles when the button
 * is released, and a switch that toggles on the press and then glides its knob across. The fixture
 * writes the images, builds and loads the layout, and clears the shared callback log and the
 * global frame time. Tests then send mouse moves and presses through the tree, or advance time
 * with Tick. Results are read from the returned event codes, the widget state, the log and the
 * vertices of the quads drawn.
 */
#include "engine/presentation/gui/WidgetTestSupport.h"

#include "presentation/GuiBuilder.h"
#include "presentation/GuiCheckbox.h"
#include "presentation/Quad.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace ZOR::testing
{
namespace
{

// box.png: five 20 x 20 frames. panel.png 80 x 30 with knob.png 30 x 30:
// the knob's centre is 25 left (on) or right (off) of the panel's.
constexpr const char* kLayout = R"(<GUI>
  <CHECKBOX ID="1" TEXTURE="box.png"><POSITION>100 100</POSITION></CHECKBOX>
  <CHECKBOX TEXTURE="box.png"/>
  <CHECKBOX ID="2"/>
  <CHECKBOX_IOS ID="3" TX_PANEL="panel.png" TX_BTN="knob.png"><POSITION>300 100</POSITION></CHECKBOX_IOS>
  <CHECKBOX_IOS ID="4" TX_PANEL="panel.png"/>
  <CHECKBOX_IOS TX_PANEL="panel.png" TX_BTN="knob.png"/>
  <CHECKBOX ID="5" TEXTURE="box.png"><SIZE>40 40</SIZE><POSITION>100 300</POSITION></CHECKBOX>
</GUI>)";

// Each callback appends one letter, so a single string comparison checks both which callbacks ran
// and in what order.
std::string g_calls;

// A null sender is logged as "?", which makes the comparison of the log fail.
int OnEnter(void* sender)
{
    g_calls += sender != nullptr ? "E" : "?";
    return 0;
}
int OnLeave(void*)
{
    g_calls += "L";
    return 0;
}
int OnPress(void*)
{
    g_calls += "P";
    return 0;
}
int OnClick(void*)
{
    g_calls += "C";
    return 0;
}

class GuiCheckboxTest : public WidgetFixture
{
protected:
    // The images have to exist before BuildAndLoad, because the widgets take their sizes from
    // them: 100 x 20 split into five gives 20 x 20 frames.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        WriteImage("box.png", 100, 20);
        WriteImage("panel.png", 80, 30);
        WriteImage("knob.png", 30, 30);
        BuildAndLoad(kLayout);
        g_calls.clear();
        gFrameTime = 0.0f;
    }

    ZC_GUI_CHECKBOX5& Box(std::int32_t id) { return *dynamic_cast<ZC_GUI_CHECKBOX5*>(tree.FindById(id)); }
    ZC_GUI_CHECKBOX_IOS& Switch() { return *dynamic_cast<ZC_GUI_CHECKBOX_IOS*>(tree.FindById(3)); }
    // World position, so the panel's own place is included: 300 - 25 = 275 at the on end.
    float KnobX() { return Switch().GetKnob()->transform->GetWorld().position.x; }

    // One frame of the given seconds through the update walk.
    void Tick(float seconds)
    {
        // The update takes its time step from this global, so it must be set before the walk.
        gFrameTime = seconds;
        tree.Update();
    }

    // The u range of each quad drawn with a texture in one frame.
    std::vector<std::pair<float, float>> Frames(const std::string& texture)
    {
        const auto v = DrawnWith(texture);
        std::vector<std::pair<float, float>> out;
        // Each quad has four vertices, with the left edge at the first and the right edge at the
        // second.
        for (std::size_t i = 0; i + 3 < v.size(); i += 4)
            out.emplace_back(v[i].u, v[i + 1].u);
        return out;
    }

};

TEST_F(GuiCheckboxTest, BuildsBothKindsWithTheirRequiredKeysAndStartingStates)
{
    // Without ID, TEXTURE, TX_BTN or ID nothing is built.
    ASSERT_EQ(tree.GetRoot().GetChildren().size(), 3u);
    // Ids 2 and 4 each lack a texture key, and two more elements have no ID, so ids 1, 3 and 5
    // remain of the seven.
    EXPECT_EQ(tree.FindById(2), nullptr);
    EXPECT_EQ(tree.FindById(4), nullptr);
    EXPECT_EQ(Box(1).GetType(), kGuiTypeCheckbox5);
    EXPECT_EQ(Switch().GetType(), kGuiTypeCheckboxIos);
    // Both are read and set through the interface.
    auto* box = dynamic_cast<ZC_GUI_CHECKBOX_INTERFACE*>(tree.FindById(1));
    auto* toggle = dynamic_cast<ZC_GUI_CHECKBOX_INTERFACE*>(tree.FindById(3));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(toggle, nullptr);
    // The two kinds start out differently: the box unchecked, the switch checked.
    EXPECT_FALSE(box->IsChecked());
    EXPECT_TRUE(toggle->IsChecked());
    box->SetChecked(true, false);
    EXPECT_EQ(Box(1).GetState(), ZC_GUI_CHECKBOX5::kChecked);
    toggle->SetChecked(false, true);
    EXPECT_FALSE(toggle->IsChecked());
    // A box is one frame of its strip; the SIZE of the element came before
    // loading and was ignored.
    EXPECT_FLOAT_EQ(Box(1).GetQuad()->GetWidth(), 20.0f);
    EXPECT_FLOAT_EQ(Box(5).GetQuad()->GetWidth(), 20.0f);
}

TEST_F(GuiCheckboxTest, SetSizeAfterLoadingResizesTheBoxAndItsHitArea)
{
    // This box is not in the tree, so the test has to load and release it itself.
    ZC_GUI_CHECKBOX5 unloaded(9, "box.png");
    unloaded.SetSize(40, 40); // nothing to size yet
    unloaded.LoadResources();
    EXPECT_FLOAT_EQ(unloaded.GetQuad()->GetWidth(), 20.0f);
    unloaded.ReleaseResources();

    ZC_GUI_CHECKBOX5& box = Box(5);
    // The cursor is 15 to the right of the centre: outside a half width of 10, but inside the 20
    // that SetSize (40, 40) gives.
    EXPECT_EQ(MoveTo(115, 300), -1); // outside the 20-point box around (100, 300)
    box.SetSize(40, 40);
    EXPECT_FLOAT_EQ(box.GetQuad()->GetWidth(), 40.0f);
    EXPECT_FLOAT_EQ(box.GetQuad()->GetHeight(), 40.0f);
    EXPECT_EQ(MoveTo(115, 300), kGuiEventEnter);
    const auto v = DrawnWith("box.png");
    ASSERT_EQ(v.size(), 8u); // box 1, then box 5
    // Vertices 4 to 7 belong to box 5: 100 - 20 = 80, 100 + 20 = 120 and 300 - 20 = 280.
    EXPECT_FLOAT_EQ(v[4].x, 80.0f);
    EXPECT_FLOAT_EQ(v[5].x, 120.0f);
    EXPECT_FLOAT_EQ(v[4].y, 280.0f);
}

TEST_F(GuiCheckboxTest, TheFramedBoxTogglesOnTheRelease)
{
    struct Step
    {
        char action; // m: move to x, p: left press, r: left release, q: right press, s: right release
        // Read only by the move action; presses and releases happen wherever the cursor was left.
        int x;
        // The event expected from the step: 3 enter, 4 leave, 7 press, 8 click, or -1 for none.
        int code;
        std::int32_t state;
    };
    constexpr std::int32_t kOff = ZC_GUI_CHECKBOX5::kUnchecked;
    constexpr std::int32_t kHover = ZC_GUI_CHECKBOX5::kHovered;
    constexpr std::int32_t kDown = ZC_GUI_CHECKBOX5::kPressed;
    constexpr std::int32_t kOn = ZC_GUI_CHECKBOX5::kChecked;
    struct Case
    {
        const char* name;
        bool checked;
        std::vector<Step> steps;
        const char* calls;
    };
    // Being checked changes how leaving works. An unchecked box that is pressed and left still
    // toggles on a release at x 500, while a checked one forgets the press and stays checked. A
    // checked box also keeps the state kChecked while pressed, so only the code 7 shows the press.
    // In "EEPCL" both moves inside log an E, the release unchecks to hovered, and the last move
    // logs the L.
    const Case cases[] = {
        {"press and release inside",
         false,
         {{'m', 100, 3, kHover}, {'m', 105, -1, kHover}, {'p', 0, 7, kDown}, {'r', 0, 8, kOn}},
         "EPC"},
        {"the cursor leaving a pressed unchecked box does not cancel it",
         false,
         {{'m', 100, 3, kHover}, {'p', 0, 7, kDown}, {'m', 500, -1, kDown}, {'r', 0, 8, kOn}},
         "EPC"},
        {"entering and leaving",
         false,
         {{'m', 100, 3, kHover}, {'m', 500, 4, kOff}, {'p', 0, -1, kOff}, {'r', 0, -1, kOff}},
         "EL"},
        {"a press without hover is not taken",
         false,
         {{'m', 500, -1, kOff}, {'p', 0, -1, kOff}, {'r', 0, -1, kOff}},
         ""},
        {"any button presses it",
         false,
         {{'m', 100, 3, kHover}, {'q', 0, 7, kDown}, {'s', 0, 8, kOn}},
         "EPC"},
        {"a checked box reports every move inside and unchecks to hovered",
         true,
         {{'m', 100, 3, kOn}, {'m', 101, 3, kOn}, {'p', 0, 7, kOn}, {'r', 0, 8, kHover}, {'m', 500, 4, kOff}},
         "EEPCL"},
        {"a checked box left while pressed stays checked",
         true,
         {{'m', 100, 3, kOn}, {'p', 0, 7, kOn}, {'m', 500, -1, kOn}, {'r', 0, -1, kOn}, {'p', 0, -1, kOn}},
         "EP"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets new widgets, so no hover or press is carried over. They must be loaded
        // before the steps, as an unloaded box ignores the mouse, and Box (1) has to be fetched
        // after the rebuild.
        tree.RemoveAll();
        BuildGui(tree, layout.child("GUI"));
        tree.LoadResources();
        ZC_GUI_CHECKBOX5& box = Box(1);
        box.SetCallback(ZC_GUI_OBJECT::kOnEnter, CreateCallback(&OnEnter, "enter"));
        box.SetCallback(ZC_GUI_OBJECT::kOnLeave, CreateCallback(&OnLeave, "leave"));
        box.SetCallback(ZC_GUI_OBJECT::kOnPress, CreateCallback(&OnPress, "press"));
        box.SetCallback(ZC_GUI_OBJECT::kOnClick, CreateCallback(&OnClick, "click"));
        box.SetChecked(c.checked, false);
        // Cleared after the starting state is set, so that the log holds the steps alone.
        g_calls.clear();
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& s = c.steps[i];
            // Adds the step's index to a failure message, since every step fails at the same two
            // lines.
            SCOPED_TRACE(i);
            int code = -1;
            switch (s.action)
            {
            case 'm':
                code = MoveTo(s.x, 100);
                break;
            case 'p':
                code = Press(1);
                break;
            case 'r':
                code = Release(1);
                break;
            case 'q':
                code = Press(2);
                break;
            default:
                code = Release(2);
                break;
            }
            EXPECT_EQ(code, s.code);
            EXPECT_EQ(box.GetState(), s.state);
        }
        EXPECT_EQ(g_calls, c.calls);
    }
}

TEST_F(GuiCheckboxTest, TheFramedBoxDrawsTheFrameOfItsStateAndTheMarkWhenChecked)
{
    ZC_GUI_CHECKBOX5& box = Box(1);
    // Box 5 draws with the same texture and would add its own quads to the list.
    Box(5).SetVisible(false);
    using FrameList = std::vector<std::pair<float, float>>;
    // Frame i covers a fifth of the strip, so the mark, frame 3, runs from 0.6 to 0.8.
    const auto frame = [](int i)
    { return std::make_pair(0.2f * static_cast<float>(i), 0.2f * static_cast<float>(i + 1)); };
    const auto expectFrames = [&](const FrameList& expected)
    {
        // The order counts as well: the box comes before the mark drawn over it. A wrong count
        // leaves only this lambda, before any missing entry is read.
        const FrameList got = Frames("box.png");
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_NEAR(got[i].first, expected[i].first, 1e-6f) << i;
            EXPECT_NEAR(got[i].second, expected[i].second, 1e-6f) << i;
        }
    };
    expectFrames({frame(0)});
    EXPECT_EQ(MoveTo(100, 100), kGuiEventEnter);
    expectFrames({frame(1)});
    Press();
    expectFrames({frame(2)});
    Release();
    // Checked: the box under the mark; hovered only from the next move.
    expectFrames({frame(0), frame(3)});
    MoveTo(101, 100);
    expectFrames({frame(1), frame(3)});
    MoveTo(500, 100);
    expectFrames({frame(0), frame(3)});
    MoveTo(100, 100);
    Press();
    // The press shows in the frame under the mark, although the state itself stays checked.
    expectFrames({frame(2), frame(3)});
    box.SetVisible(false);
    expectFrames({});

    // Placed around the widget's position, with the widget's alpha.
    box.SetVisible(true);
    tree.SetAlpha(0.5f);
    // The box is still checked, so a second quad may follow; only the first is measured, at 100 -
    // 10 and 100 + 10. Half alpha appears as 0x80 in the colour's top byte.
    const auto v = DrawnWith("box.png");
    ASSERT_GE(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, 90.0f);
    EXPECT_FLOAT_EQ(v[1].x, 110.0f);
    EXPECT_FLOAT_EQ(v[0].y, 90.0f);
    EXPECT_FLOAT_EQ(v[2].y, 110.0f);
    EXPECT_EQ(v[0].colour >> 24, 0x80u);
}

TEST_F(GuiCheckboxTest, AFreshSwitchIsCheckedWithItsKnobAtTheOnEnd)
{
    ZC_GUI_CHECKBOX_IOS& toggle = Switch();
    EXPECT_TRUE(toggle.IsChecked());
    EXPECT_FALSE(toggle.IsGliding());
    // The ends are relative to the panel's centre and keep the knob inside it: half the panel less
    // half the knob, 40 - 15 = 25.
    EXPECT_EQ(toggle.GetOnPosition(), (ZS_VECTOR3f{-25.0f, 0.0f, 0.0f}));
    EXPECT_EQ(toggle.GetOffPosition(), (ZS_VECTOR3f{25.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(KnobX(), 275.0f);
    // The panel, then the knob; hidden or not.
    toggle.SetVisible(false);
    tree.SetAlpha(0.5f);
    const auto panel = DrawnWith("panel.png");
    ASSERT_EQ(panel.size(), 4u);
    // The panel is centred on (300, 100), so it spans 260 to 340 and starts at y 85.
    EXPECT_FLOAT_EQ(panel[0].x, 260.0f);
    EXPECT_FLOAT_EQ(panel[1].x, 340.0f);
    EXPECT_FLOAT_EQ(panel[0].y, 85.0f);
    const auto knob = DrawnWith("knob.png");
    ASSERT_EQ(knob.size(), 4u);
    // 275 - 15 = 260: at the on end the knob is flush with the panel's left edge.
    EXPECT_FLOAT_EQ(knob[0].x, 260.0f);
    EXPECT_FLOAT_EQ(knob[1].x, 290.0f);
    EXPECT_EQ(knob[0].colour >> 24, 0x80u);

    // SetChecked (false, true) puts the knob at the off end at once.
    toggle.SetChecked(false, true);
    EXPECT_FALSE(toggle.IsChecked());
    EXPECT_FALSE(toggle.IsGliding());
    EXPECT_FLOAT_EQ(KnobX(), 325.0f);
    toggle.SetChecked(false, false); // unchanged: no glide
    EXPECT_FALSE(toggle.IsGliding());
}

TEST_F(GuiCheckboxTest, APressInsideTheSwitchGlidesTheKnobAndPressesDuringTheGlideChangeNothing)
{
    ZC_GUI_CHECKBOX_IOS& toggle = Switch();
    // Outside the panel (and on its edge): nothing.
    for (const int x : {100, 340, 341})
    {
        // Places the cursor without a move walk, unlike the fixture's MoveTo. The right edge, 300
        // + 40 = 340, already counts as outside.
        input.MoveTo(x, 100);
        EXPECT_EQ(Press(), -1) << x;
    }
    // The press itself is the click; the cursor need not have moved there
    // through the move walk.
    input.MoveTo(330, 110);
    EXPECT_EQ(Press(), kGuiEventClick);
    EXPECT_FALSE(toggle.IsChecked());
    EXPECT_TRUE(toggle.IsGliding());
    EXPECT_EQ(Release(), -1);           // no release handling
    EXPECT_EQ(Press(), kGuiEventClick); // within the glide: reported, ignored
    EXPECT_FALSE(toggle.IsChecked());

    // The first update after the press only starts the glide, so its 0.15 s moves nothing. The
    // next two cover 25 each, which makes 50 in 0.3 s.
    Tick(0.15f); // starts the glide
    EXPECT_FLOAT_EQ(KnobX(), 275.0f);
    Tick(0.15f);
    EXPECT_FLOAT_EQ(KnobX(), 300.0f);
    EXPECT_TRUE(toggle.IsGliding());
    Tick(0.15f);
    EXPECT_FLOAT_EQ(KnobX(), 325.0f);
    EXPECT_FALSE(toggle.IsGliding());

    // A hidden or disabled switch: the press walk does not reach a disabled one.
    toggle.SetEnabled(false);
    EXPECT_EQ(Press(), -1);
    toggle.SetEnabled(true);
    EXPECT_EQ(Press(), kGuiEventClick);
    EXPECT_TRUE(toggle.IsChecked());
    // One update starts the glide and three of 0.1 s cover its 0.3 s; the fifth leaves room for
    // rounding.
    for (int i = 0; i < 5; ++i)
        Tick(0.1f);
    EXPECT_FLOAT_EQ(KnobX(), 275.0f);
    EXPECT_FALSE(toggle.IsGliding());
}

TEST_F(GuiCheckboxTest, BeforeLoadingTheWidgetsShowAndChangeNothing)
{
    ZC_GUI_CHECKBOX_IOS toggle(20, "panel.png", "knob.png");
    toggle.SetChecked(false, true);
    // With nothing loaded the request is ignored, and the switch keeps its checked starting state.
    EXPECT_TRUE(toggle.IsChecked());
    input.MoveTo(0, 0);
    // The button is really down at the widget's default place, so it is the lack of resources that
    // stops the press.
    input.Button(1, true);
    EXPECT_EQ(toggle.OnMouseDown(), nullptr);
    EXPECT_EQ(toggle.Update(), nullptr);

    ZC_GUI_CHECKBOX5 box(21, "box.png");
    box.DispatchMouseMove();
    EXPECT_EQ(box.GetState(), ZC_GUI_CHECKBOX5::kUnchecked);
    EXPECT_EQ(box.OnMouseDown(), nullptr);

    // Drops the calls recorded earlier, so that a draw found below can only come from this frame.
    // Other kinds of call are allowed; only an indexed draw would mean that a widget showed
    // itself.
    device->calls.clear();
    ASSERT_EQ(renderer->BeginFrame(), 1);
    toggle.Draw();
    box.Draw();
    renderer->EndFrame();
    for (const auto& call : device->calls)
        EXPECT_NE(call.kind, CallKind::DrawIndexed);
}

TEST_F(GuiCheckboxTest, TexturesAreTakenOnceAndGivenBack)
{
    // Boxes 1 and 5 hold one reference each to the shared strip.
    EXPECT_EQ(References("box.png"), 2);
    EXPECT_EQ(References("panel.png"), 1);
    EXPECT_EQ(References("knob.png"), 1);
    // Loading widgets that are already loaded must not take a second reference, or one release
    // would not bring the counts back to zero.
    tree.LoadResources();
    EXPECT_EQ(References("box.png"), 2);
    EXPECT_EQ(References("knob.png"), 1);
    tree.ReleaseResources();
    for (const char* name : {"box.png", "panel.png", "knob.png"})
        EXPECT_EQ(References(name), 0) << name;
    // The knob's quad outlives the release and falls back to the default texture, so it does not
    // keep one that was given back.
    EXPECT_EQ(Switch().GetKnob()->texture, renderer->GetDefaultTexture());
    tree.LoadResources();
    EXPECT_EQ(References("box.png"), 2);
    EXPECT_EQ(References("panel.png"), 1);
    // Reloading keeps the state and the knob's place.
    EXPECT_TRUE(Switch().IsChecked());
    // The knob is still at the on end, 300 - 25, so reloading neither resets it nor starts a
    // glide.
    EXPECT_FLOAT_EQ(KnobX(), 275.0f);
}

TEST_F(GuiCheckboxTest, AMissingStripGivesTheDefaultTexture)
{
    ZC_GUI_CHECKBOX5 box(22, "absent.png");
    box.LoadResources();
    ASSERT_NE(box.GetQuad(), nullptr);
    EXPECT_EQ(box.GetQuad()->texture, renderer->GetDefaultTexture());
    // The default texture is cut like any strip, so the box is a fifth of its width.
    EXPECT_FLOAT_EQ(box.GetQuad()->GetWidth(), 0.2f * static_cast<float>(ZCRenderer::kDefaultTextureSize));
    box.ReleaseResources();
}

} // namespace
} // namespace ZOR::testing
