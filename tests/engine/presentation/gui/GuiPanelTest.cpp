/*
 * Exercises plain panels and nine-piece frames from layout text to drawn vertices. The fixture
 * writes small images of known size, builds and loads the layout, and the tests then move the
 * mouse, press and release, or draw one frame and read back the recorded device calls. Because
 * sizes, positions and images are fixed, the expected edges can be worked out by hand from centre
 * and half size. Mouse callbacks report through one shared log, which has to be emptied before a
 * sequence is compared.
 */
#include "engine/presentation/gui/WidgetTestSupport.h"

#include "presentation/GuiBuilder.h"
#include "presentation/GuiPanel.h"
#include "presentation/Quad.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace ZOR::testing
{
namespace
{

// bg.png is 100 x 60. The frame: 20 x 20 corners, top and bottom edges
// 10 x 20, side edges 20 x 10, centre 8 x 8; its minimum is 40 wide (the
// corners) and 20 high (the side edges).
constexpr const char* kLayout = R"(<GUI>
  <PANEL ID="1" TEXTURE="bg.png">
    <POSITION>200 200</POSITION>
    <SCRIPTS><ON EVENT="CLICK">not_a_grab</ON><ON EVENT="GRAB">first</ON><ON EVENT="GRAB">on_grab</ON><ON EVENT="GRAB"/></SCRIPTS>
  </PANEL>
  <PANEL ID="2" TEXTURE="bg.png" MOVABLE="false"><POSITION>600 200</POSITION></PANEL>
  <PANEL TEXTURE="bg.png"/>
  <PANEL ID="3"/>
  <PANEL ID="4" TEXTURE="bg.png"><SIZE>10 10</SIZE><POSITION>200 500</POSITION></PANEL>
  <PANEL9 ID="5" TX_1_1="c.png" TX_1_2="h.png" TX_1_3="c.png" TX_2_1="v.png" TX_2_2="m.png" TX_2_3="v.png"
          TX_3_1="c.png" TX_3_2="h.png" TX_3_3="c.png" MOVABLE="yes">
    <SIZE>300 100</SIZE><POSITION>600 500</POSITION>
  </PANEL9>
  <PANEL9 TX_1_1="c.png"/>
</GUI>)";

// Shared by the callbacks below, which are plain functions and have no fixture to write to. SetUp
// empties it, so entries from one test do not reach the next.
std::vector<std::string> g_log;

int LogEnter(void*)
{
    g_log.push_back("enter");
    return 0;
}
int LogLeave(void*)
{
    g_log.push_back("leave");
    return 0;
}
int LogPress(void*)
{
    g_log.push_back("press");
    return 0;
}
int LogClick(void*)
{
    g_log.push_back("click");
    return 0;
}
// Logs a different word when no sender arrives, so an expected "grab" also proves that the
// record's argument was passed on.
int LogGrab(void* sender)
{
    g_log.push_back(sender != nullptr ? "grab" : "grab?");
    return 0;
}

// Edges in screen coordinates with y growing downwards, so top is the smaller value.
struct Rect
{
    float left, top, right, bottom;
};

class GuiPanelTest : public WidgetFixture
{
protected:
    // The images must exist before BuildAndLoad, because loading takes the panel sizes and the
    // frame's minimum from them. The log is cleared last, so a test starts with it empty.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        WriteImage("bg.png", 100, 60);
        WriteImage("c.png", 20, 20);
        WriteImage("h.png", 10, 20);
        WriteImage("v.png", 20, 10);
        WriteImage("m.png", 8, 8);
        BuildAndLoad(kLayout);
        g_log.clear();
    }

    // The id must belong to a built widget of the matching type: the cast result is dereferenced
    // unchecked. In this layout that means 1, 2 and 4 for panels and 5 for the frame.
    ZC_GUI_PANEL& Panel(std::int32_t id) { return *dynamic_cast<ZC_GUI_PANEL*>(tree.FindById(id)); }
    ZC_GUI_PANEL9& Frame() { return *dynamic_cast<ZC_GUI_PANEL9*>(tree.FindById(5)); }


    // The rectangles of the quads drawn with a texture in one frame.
    std::vector<Rect> Quads(const std::string& texture)
    {
        const auto v = DrawnWith(texture);
        std::vector<Rect> out;
        // Four vertices make a quad, with the top-left at i and the bottom-right at i + 2. The
        // order is the drawing order, which the tests use to tell widgets or pieces sharing a
        // texture apart.
        for (std::size_t i = 0; i + 3 < v.size(); i += 4)
            out.push_back({v[i].x, v[i].y, v[i + 2].x, v[i + 2].y});
        return out;
    }

    // Installs the four mouse callbacks but not the grab one, which belongs to a separate record.
    // A test that wants drag steps in the log must set that record itself.
    static void Log(ZC_GUI_OBJECT& widget)
    {
        widget.SetCallback(ZC_GUI_OBJECT::kOnEnter, CreateCallback(&LogEnter));
        widget.SetCallback(ZC_GUI_OBJECT::kOnLeave, CreateCallback(&LogLeave));
        widget.SetCallback(ZC_GUI_OBJECT::kOnPress, CreateCallback(&LogPress));
        widget.SetCallback(ZC_GUI_OBJECT::kOnClick, CreateCallback(&LogClick));
    }

};

TEST_F(GuiPanelTest, BuildsPanelsWithTheirKeys)
{
    // Not built: a panel without ID or TEXTURE, a frame without ID.
    ASSERT_EQ(tree.GetRoot().GetChildren().size(), 4u);
    EXPECT_EQ(tree.FindById(3), nullptr);
    EXPECT_EQ(Panel(1).GetType(), kGuiTypePanel);
    EXPECT_EQ(Frame().GetType(), kGuiTypePanel9);
    EXPECT_TRUE(Panel(1).IsMovable());
    EXPECT_FALSE(Panel(2).IsMovable());
    EXPECT_TRUE(Frame().IsMovable());
    // The last non-empty GRAB script names the grab record, which has no
    // function and the panel as its argument.
    ASSERT_NE(Panel(1).GetGrabRecord(), nullptr);
    // Of the four scripts, the CLICK one does not count, "first" is overwritten by "on_grab", and
    // the empty last one leaves that name in place.
    EXPECT_EQ(Panel(1).GetGrabRecord()->name, "on_grab");
    EXPECT_EQ(Panel(1).GetGrabRecord()->fn, nullptr);
    EXPECT_EQ(Panel(1).GetGrabRecord()->arg, &Panel(1));
    EXPECT_EQ(Panel(2).GetGrabRecord(), nullptr);

    // A frame without the MOVABLE key is not movable, a panel is.
    pugi::xml_document doc;
    // The frame in the layout sets MOVABLE to "yes", so the default needs elements of its own.
    // They are built straight from their nodes and never join the tree.
    ASSERT_TRUE(doc.load_string(R"(<G><PANEL9 ID="8"/><PANEL ID="9" TEXTURE="bg.png"/></G>)"));
    auto frame = BuildPanel9(doc.child("G").child("PANEL9"));
    auto panel = BuildPanel(doc.child("G").child("PANEL"));
    EXPECT_FALSE(dynamic_cast<ZC_GUI_PANEL9&>(*frame).IsMovable());
    EXPECT_TRUE(dynamic_cast<ZC_GUI_PANEL&>(*panel).IsMovable());
}

TEST_F(GuiPanelTest, APanelTakesItsTexturesSizeAtLoadingAndASizeAfterwards)
{
    // The SIZE of the element came before loading and was replaced.
    EXPECT_FLOAT_EQ(Panel(4).GetPanelWidth(), 100.0f);
    EXPECT_FLOAT_EQ(Panel(4).GetPanelHeight(), 60.0f);
    auto quads = Quads("bg.png");
    // Panels 1, 2 and 4 share the texture and are drawn in that order. Entry 0 is therefore panel
    // 1, 100 x 60 around (200, 200), and entry 2 is panel 4.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[0].left, 150.0f);
    EXPECT_FLOAT_EQ(quads[0].top, 170.0f);
    EXPECT_FLOAT_EQ(quads[0].right, 250.0f);
    EXPECT_FLOAT_EQ(quads[0].bottom, 230.0f);

    struct Case
    {
        std::int32_t w, h;
        float width, height;
    };
    // A negative size from a layout holds at 0 instead of turning the quad
    // inside out.
    const Case cases[] = {{40, 20, 40.0f, 20.0f}, {-30, 10, 0.0f, 10.0f}, {200, 100, 200.0f, 100.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.w);
        Panel(4).SetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(Panel(4).GetPanelWidth(), c.width);
        quads = Quads("bg.png");
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_FLOAT_EQ(quads[2].left, 200.0f - c.width / 2.0f);
        EXPECT_FLOAT_EQ(quads[2].right, 200.0f + c.width / 2.0f);
        EXPECT_FLOAT_EQ(quads[2].top, 500.0f - c.height / 2.0f);
        EXPECT_FALSE(std::isnan(quads[2].left));
    }
    // The hit area follows: 200 x 100 around (200, 500).
    EXPECT_EQ(MoveTo(290, 540), kGuiEventEnter);

    // A hidden panel is not drawn.
    Panel(4).SetVisible(false);
    EXPECT_EQ(Quads("bg.png").size(), 2u);
}

TEST_F(GuiPanelTest, AMovablePanelKeepsTheGrabbedPointUnderTheCursor)
{
    ZC_GUI_PANEL& panel = Panel(1);
    Log(panel);
    // Replaces the record made from the layout, which has a name but no function to call.
    panel.SetGrabRecord(CreateCallback(&LogGrab, "on_grab", &panel));
    EXPECT_EQ(MoveTo(210, 205), kGuiEventEnter); // 10 right of the centre, 5 down
    EXPECT_EQ(Press(2), -1);                     // only the left button grabs
    EXPECT_EQ(Press(), kGuiEventPress);
    EXPECT_TRUE(panel.IsDragging());
    struct Step
    {
        int x, y;
        float px, py;
        bool hovered;
    };
    // Each step is tested against the panel's place before it moves: a jump
    // off the panel leaves it (still dragged), the next step over it enters.
    const Step steps[] = {{230, 215, 220.0f, 210.0f, true},
                          {260, 230, 250.0f, 225.0f, true},
                          {290, 250, 280.0f, 245.0f, true},
                          {600, 600, 590.0f, 595.0f, false},
                          {605, 600, 595.0f, 595.0f, true}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.x);
        // The answer is the drag event even on the steps that also leave or enter. Those show only
        // in the hover state and in the log.
        EXPECT_EQ(MoveTo(s.x, s.y), kGuiEventDrag);
        EXPECT_FLOAT_EQ(panel.GetTransform().position.x, s.px);
        EXPECT_FLOAT_EQ(panel.GetTransform().position.y, s.py);
        EXPECT_EQ(panel.IsHovered(), s.hovered);
        if (s.x == 600)
        {
            // A release while not hovered does not end the drag.
            EXPECT_EQ(Release(), -1);
            EXPECT_TRUE(panel.IsDragging());
        }
    }
    EXPECT_EQ(Release(), kGuiEventClick);
    EXPECT_FALSE(panel.IsDragging());
    EXPECT_EQ(MoveTo(620, 600), -1); // still over the panel, no longer dragged
    EXPECT_FLOAT_EQ(panel.GetTransform().position.x, 595.0f);
    // There is one "grab" for each of the five steps. "leave" and "enter" come before the grab of
    // their own step because hovering is tested first, and neither the right button press nor the
    // release while not hovered adds an entry.
    EXPECT_THAT(g_log, ::testing::ElementsAre("enter", "press", "grab", "grab", "grab", "leave", "grab",
                                              "enter", "grab", "click"));
    // Drawn where it was dropped.
    const auto quads = Quads("bg.png");
    ASSERT_FALSE(quads.empty());
    EXPECT_FLOAT_EQ(quads[0].left, 545.0f);
}

TEST_F(GuiPanelTest, APanelThatIsNotMovableReportsButStaysInPlace)
{
    ZC_GUI_PANEL& panel = Panel(2);
    Log(panel);
    EXPECT_EQ(MoveTo(600, 200), kGuiEventEnter);
    // A move within a panel that is already hovered reports nothing. This is the reference for the
    // same answer with the button held two lines further on.
    EXPECT_EQ(MoveTo(610, 200), -1);
    EXPECT_EQ(Press(), kGuiEventPress);
    EXPECT_EQ(MoveTo(620, 210), -1); // no drag step
    EXPECT_EQ(Release(), kGuiEventClick);
    EXPECT_EQ(MoveTo(900, 210), kGuiEventLeave);
    // The cursor is at (900, 210), well to the right of the panel's edge at 650, so this press
    // belongs to no widget and leaves the panel without focus.
    EXPECT_EQ(Press(), -1);
    EXPECT_FALSE(panel.HasFocus());
    EXPECT_EQ(panel.GetTransform().position, (ZS_VECTOR3f{600.0f, 200.0f, 0.0f}));
    EXPECT_THAT(g_log, ::testing::ElementsAre("enter", "press", "click", "leave"));
}

TEST_F(GuiPanelTest, BeforeLoadingAPanelIgnoresTheMouseAndDrawsNothing)
{
    ZC_GUI_PANEL panel(20, "bg.png");
    // No piece has a name, and before loading no piece size is known. The frame can therefore hold
    // a width of 0 here, and its minimum takes effect only at loading.
    ZC_GUI_PANEL9 frame(21, {});
    panel.SetSize(30, 30);
    frame.SetSize(-5, 70);
    EXPECT_FLOAT_EQ(frame.GetFrameWidth(), 0.0f);
    EXPECT_FLOAT_EQ(frame.GetFrameHeight(), 70.0f);
    input.MoveTo(0, 0);
    input.Button(1, true);
    // Neither widget is in the tree, so the events are dispatched to them directly.
    for (ZC_GUI_OBJECT* widget : {static_cast<ZC_GUI_OBJECT*>(&panel), static_cast<ZC_GUI_OBJECT*>(&frame)})
    {
        EXPECT_EQ(widget->DispatchMouseMove(), nullptr);
        EXPECT_EQ(widget->DispatchMouseDown(), nullptr);
        EXPECT_EQ(widget->DispatchMouseUp(), nullptr);
    }
    // Calls recorded earlier would hide the result, so the list is emptied and just this one frame
    // is inspected.
    device->calls.clear();
    ASSERT_EQ(renderer->BeginFrame(), 1);
    panel.Draw();
    frame.Draw();
    renderer->EndFrame();
    for (const auto& call : device->calls)
        EXPECT_NE(call.kind, CallKind::DrawIndexed);
    // The frame keeps a size given before loading; unnamed pieces take the
    // default texture (16 x 16), so the width is the corners' minimum.
    frame.LoadResources();
    // The two corners give 16 + 16 = 32, which replaces the width of 0. The height of 70 is above
    // the minimum and stays.
    EXPECT_FLOAT_EQ(frame.GetFrameWidth(), 32.0f);
    EXPECT_FLOAT_EQ(frame.GetFrameHeight(), 70.0f);
    EXPECT_EQ(frame.GetPiece(0)->texture, renderer->GetDefaultTexture());
}

TEST_F(GuiPanelTest, TheNinePieceFrameFillsItsSizeAroundItsPosition)
{
    ZC_GUI_PANEL9& frame = Frame();
    EXPECT_FLOAT_EQ(frame.GetMinimumWidth(), 40.0f);
    EXPECT_FLOAT_EQ(frame.GetMinimumHeight(), 20.0f);
    // 300 x 100 around (600, 500): a 260 x 60 centre.
    const auto corners = Quads("c.png");
    ASSERT_EQ(corners.size(), 4u);
    // Left and right are 600 - 150 = 450 and 750, top and bottom 450 and 550, and a corner reaches
    // 20 inwards from them. The order is top-left, top-right, bottom-left, bottom-right, as the
    // pieces are drawn.
    const Rect expectedCorners[] = {
        {450, 450, 470, 470}, {730, 450, 750, 470}, {450, 530, 470, 550}, {730, 530, 750, 550}};
    for (std::size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(corners[i].left, expectedCorners[i].left);
        EXPECT_FLOAT_EQ(corners[i].top, expectedCorners[i].top);
        EXPECT_FLOAT_EQ(corners[i].right, expectedCorners[i].right);
        EXPECT_FLOAT_EQ(corners[i].bottom, expectedCorners[i].bottom);
    }
    // The top and bottom edges share one texture, with the top drawn first. The side edges do the
    // same, left before right.
    const auto edges = Quads("h.png");
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_FLOAT_EQ(edges[0].left, 470.0f);
    EXPECT_FLOAT_EQ(edges[0].right, 730.0f);
    EXPECT_FLOAT_EQ(edges[0].top, 450.0f);
    EXPECT_FLOAT_EQ(edges[1].bottom, 550.0f);
    const auto sides = Quads("v.png");
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_FLOAT_EQ(sides[0].left, 450.0f);
    EXPECT_FLOAT_EQ(sides[0].top, 470.0f);
    EXPECT_FLOAT_EQ(sides[0].bottom, 530.0f);
    EXPECT_FLOAT_EQ(sides[1].right, 750.0f);
    const auto centre = Quads("m.png");
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_FLOAT_EQ(centre[0].left, 470.0f);
    EXPECT_FLOAT_EQ(centre[0].right, 730.0f);
    EXPECT_FLOAT_EQ(centre[0].top, 470.0f);
    EXPECT_FLOAT_EQ(centre[0].bottom, 530.0f);

    // Stretched pieces repeat their texture at pixel scale: the top edge
    // 260 / 10 times across, once down; the centre 260 / 8 by 60 / 8.
    const auto top = DrawnWith("h.png");
    // Vertex 2 is the bottom-right one, where the texture coordinates reach the number of repeats.
    EXPECT_FLOAT_EQ(top[2].u, 26.0f);
    EXPECT_FLOAT_EQ(top[2].v, 1.0f);
    const auto middle = DrawnWith("m.png");
    EXPECT_FLOAT_EQ(middle[2].u, 32.5f);
    EXPECT_FLOAT_EQ(middle[2].v, 7.5f);
}

TEST_F(GuiPanelTest, TheNinePieceTexturesRepeatOnlyAlongTheirStretchedSides)
{
    // Addressing per texture as the device was told before each draw.
    const auto addressFor = [&](const std::string& name)
    {
        const platform::TextureId id = TextureId(name);
        DrawFrame();
        std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;
        platform::TextureId bound = 0;
        std::pair<std::uint32_t, std::uint32_t> address{0, 0};
        for (const auto& call : device->calls)
        {
            if (call.kind == CallKind::BindTexture)
                bound = call.value;
            else if (call.kind == CallKind::SetTextureAddress)
                address = {call.value, call.value2};
            else if (call.kind == CallKind::DrawIndexed && bound == id)
                seen.push_back(address);
        }
        return seen;
    };
    const auto clamp = static_cast<std::uint32_t>(platform::TextureAddress::Clamp);
    const auto repeat = static_cast<std::uint32_t>(platform::TextureAddress::Repeat);
    using ::testing::Each;
    using ::testing::Pair;
    EXPECT_THAT(addressFor("c.png"), Each(Pair(clamp, clamp)));
    EXPECT_THAT(addressFor("h.png"), Each(Pair(repeat, clamp)));
    EXPECT_THAT(addressFor("v.png"), Each(Pair(clamp, repeat)));
    EXPECT_THAT(addressFor("m.png"), Each(Pair(repeat, repeat)));
    // Each also accepts an empty list, so this confirms that the walk really finds draws of the
    // centre.
    EXPECT_FALSE(addressFor("m.png").empty());
}

TEST_F(GuiPanelTest, TheNinePieceFrameNeverShrinksBelowItsMinimum)
{
    ZC_GUI_PANEL9& frame = Frame();
    struct Case
    {
        std::int32_t w, h;
        float width, height, centreW, centreH;
    };
    // The minimum height (the side edges, 20) is less than the corners (40):
    // the centre and the side edges then stop at 0 instead of turning over.
    const Case cases[] = {
        {10, 10, 40.0f, 20.0f, 0.0f, 0.0f},
        {-100, -100, 40.0f, 20.0f, 0.0f, 0.0f},
        {41, 45, 41.0f, 45.0f, 1.0f, 5.0f},
        {300, 100, 300.0f, 100.0f, 260.0f, 60.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.w);
        frame.SetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(frame.GetFrameWidth(), c.width);
        EXPECT_FLOAT_EQ(frame.GetFrameHeight(), c.height);
        // Pieces are numbered row by row from 0, so 4 is the centre and 3 the left side edge,
        // which must always be as high as the centre.
        EXPECT_FLOAT_EQ(frame.GetPiece(4)->GetWidth(), c.centreW);
        EXPECT_FLOAT_EQ(frame.GetPiece(4)->GetHeight(), c.centreH);
        EXPECT_FLOAT_EQ(frame.GetPiece(3)->GetHeight(), c.centreH);
        // A centre of zero width or height must not put NaN into positions or texture coordinates.
        // If nothing is drawn for it, there is nothing to check.
        for (const auto& v : DrawnWith("m.png"))
            EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.u));
    }
}

TEST_F(GuiPanelTest, TheNinePieceFrameIsHitAroundItsPositionAndDrags)
{
    ZC_GUI_PANEL9& frame = Frame();
    Log(frame);
    // 300 x 100 around (600, 500): x from 450 to 750, edges outside.
    struct Case
    {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{600, 500, true},  {451, 451, true},  {749, 549, true},  {450, 500, false},
                          {750, 500, false}, {600, 550, false}, {440, 440, false}, {300, 400, false}};
    for (const Case& c : cases)
    {
        // Both coordinates go into the label, because x alone repeats among the cases: (600, 500)
        // becomes 600500.
        SCOPED_TRACE(c.x * 1000 + c.y);
        MoveTo(c.x, c.y);
        EXPECT_EQ(frame.IsHovered(), c.inside);
    }
    // The cases above logged their own enters and leaves. The last one left the cursor outside, so
    // the next move enters afresh.
    g_log.clear();
    EXPECT_EQ(MoveTo(700, 520), kGuiEventEnter);
    EXPECT_EQ(Press(), kGuiEventPress);
    EXPECT_EQ(MoveTo(710, 500), kGuiEventDrag);
    // Grabbed at (100, 20) from the centre, so the cursor at (710, 500) puts the position at (610,
    // 480). The log has no "grab" because this frame was given no grab record.
    EXPECT_EQ(frame.GetTransform().position, (ZS_VECTOR3f{610.0f, 480.0f, 0.0f}));
    EXPECT_EQ(Release(), kGuiEventClick);
    EXPECT_THAT(g_log, ::testing::ElementsAre("enter", "press", "click"));
    const auto centre = Quads("m.png");
    ASSERT_EQ(centre.size(), 1u);
    // The frame's left edge is now 610 - 150 = 460, and the centre begins 20 further in, after the
    // corner.
    EXPECT_FLOAT_EQ(centre[0].left, 480.0f);
}

TEST_F(GuiPanelTest, TexturesAreTakenOnceAndGivenBackAndTheAlphaReachesEveryPiece)
{
    EXPECT_EQ(References("bg.png"), 3);
    EXPECT_EQ(References("c.png"), 4); // four corners; the frame without ID was not built
    EXPECT_EQ(References("h.png"), 2);
    // Loading again while loaded must not take further references, or the single release below
    // would not bring the counts back to 0.
    tree.LoadResources();
    EXPECT_EQ(References("bg.png"), 3);
    EXPECT_EQ(References("c.png"), 4);
    tree.ReleaseResources();
    for (const char* name : {"bg.png", "c.png", "h.png", "v.png", "m.png"})
        EXPECT_EQ(References(name), 0) << name;
    // After a release the pieces still exist and point to the default texture instead of the one
    // given back.
    EXPECT_EQ(Frame().GetPiece(4)->texture, renderer->GetDefaultTexture());
    tree.LoadResources();
    EXPECT_EQ(References("m.png"), 1);
    tree.SetAlpha(0.5f);
    for (const char* name : {"bg.png", "c.png", "h.png", "v.png", "m.png"})
    {
        const auto v = DrawnWith(name);
        ASSERT_FALSE(v.empty()) << name;
        // Alpha is the top byte of the vertex colour: half of 255 is 127.5, rounded up to 0x80.
        EXPECT_EQ(v[0].colour >> 24, 0x80u) << name;
    }
}

} // namespace
} // namespace ZOR::testing
