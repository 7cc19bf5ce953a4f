#include "engine/presentation/gui/WidgetTestSupport.h"

#include "core/StringTable.h"
#include "presentation/GuiBuilder.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/Quad.h"
#include "presentation/Sprite.h"

#include <gmock/gmock.h>

namespace ZOR::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kLayout = R"(<WINDOW>
  <GUI>
    <IMAGE ID="1" TEXTURE="bg.png"><POSITION>512 384</POSITION></IMAGE>
    <BUTTON5 ID="10" TEXTURE="strip.png">
      <POSITION>100 100</POSITION>
      <CONTEXT>
        <WLABEL ID="11" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="btn_ok" FONT_COLOR="ffff0000"/>
      </CONTEXT>
    </BUTTON5>
    <BUTTON5 ID="20" TEXTURE="strip.png"><POSITION>105 100</POSITION></BUTTON5>
    <BUTTON5 ID="30" TEXTURE="strip.png" ENABLE="false"><POSITION>300 100</POSITION></BUTTON5>
    <WLABEL ID="40" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="title" HOT_SPOT="0" FONT_COLOR="ff00ff00">
      <POSITION>10 10</POSITION>
    </WLABEL>
    <IMAGE ID="50" TEXTURE="icon.png"><POSITION>600 20</POSITION></IMAGE>
    <MYSTERY ID="60"/>
    <BUTTON5 TEXTURE="strip.png"/>
    <WLABEL ID="70" FONT="font.xml" TEXT="no texture named"/>
  </GUI>
</WINDOW>)";

constexpr const char* kStrings = R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="strings"><Table>
  <Row><Cell><Data ss:Type="String">btn_ok</Data></Cell><Cell><Data ss:Type="String">OK</Data></Cell></Row>
  <Row><Cell><Data ss:Type="String">title</Data></Cell><Cell><Data ss:Type="String">Überschrift</Data></Cell></Row>
 </Table></Worksheet>
</Workbook>)";

std::vector<std::string> g_callbacks;

int RecordCallback(void* sender)
{
    auto* widget = static_cast<ZC_GUI_OBJECT*>(sender);
    g_callbacks.push_back(std::to_string(widget->GetId()));
    return 0;
}

class GuiLayoutTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        WriteImage("strip.png", 100, 20);
        WriteImage("bg.png", 64, 32);
        WriteImage("icon.png", 16, 16);
        WriteImage("font.png", 64, 64);
        WriteFile("font.xml", SimpleFontXml(U"0123456789%ABCKOT_abcdefghijklmnopqrstuvwxyz"));
        AddFiles();
        ASSERT_TRUE(layout.load_string(kLayout));
        ::testing::internal::CaptureStderr();
        BuildGui(tree, layout.child("WINDOW").child("GUI"), nullptr, "screen_test.xml");
        buildMessages = ::testing::internal::GetCapturedStderr();
        tree.LoadResources();
        tree.RebuildLayers(); // group by the textures now taken
        gFrameTime = 0.0f;
        g_callbacks.clear();
    }

    ZC_GUI_BUTTON5& Button(std::int32_t id) { return *dynamic_cast<ZC_GUI_BUTTON5*>(tree.FindById(id)); }
    ZC_GUI_WLABEL& Label(std::int32_t id) { return *dynamic_cast<ZC_GUI_WLABEL*>(tree.FindById(id)); }

    // The frame a button shows, from its quad's left texture coordinate.
    int Frame(std::int32_t id)
    {
        const ZCQuad* quad = Button(id).GetQuad();
        return quad == nullptr ? -1 : static_cast<int>(quad->vertices[0].u * 5.0f + 0.5f);
    }

    void WatchCallbacks(std::int32_t id)
    {
        for (auto slot : {ZC_GUI_OBJECT::kOnEnter, ZC_GUI_OBJECT::kOnLeave, ZC_GUI_OBJECT::kOnPress,
                          ZC_GUI_OBJECT::kOnClick})
        {
            static const char* names[] = {"enter", "leave", "press", "click"};
            Button(id).SetCallback(slot, CreateCallback(&RecordCallback, names[slot]));
        }
    }

    // The texture of every draw of one frame of the tree, by resource name.
    std::vector<std::string> DrawnTextures()
    {
        DrawFrame();
        std::map<platform::TextureId, std::string> names;
        for (const char* name : {"strip.png", "bg.png", "icon.png", "font.png"})
            names[TextureId(name)] = name;
        std::vector<std::string> out;
        platform::TextureId bound = 0;
        for (const auto& call : device->calls)
        {
            if (call.kind == CallKind::BindTexture)
                bound = call.value;
            else if (call.kind == CallKind::DrawIndexed)
                out.push_back(names.count(bound) != 0 ? names[bound] : "other");
        }
        return out;
    }

    std::string buildMessages;
};

TEST_F(GuiLayoutTest, BuildsTheKnownElementsAndNamesTheFileOfAnUnknownOne)
{
    ASSERT_EQ(tree.GetRoot().GetChildren().size(), 6u);
    EXPECT_EQ(tree.FindById(1)->GetType(), kGuiTypeImage);
    EXPECT_EQ(tree.FindById(10)->GetType(), kGuiTypeButton5);
    EXPECT_EQ(tree.FindById(11)->GetParent(), tree.FindById(10));
    EXPECT_EQ(tree.FindById(40)->GetType(), kGuiTypeLabel);
    EXPECT_EQ(tree.FindById(60), nullptr);
    EXPECT_EQ(tree.FindById(70), nullptr); // a label needs its font texture
    EXPECT_THAT(buildMessages, HasSubstr("MYSTERY"));
    EXPECT_THAT(buildMessages, HasSubstr("screen_test.xml"));
    // Elements lacking a required key are skipped without a word.
    EXPECT_THAT(buildMessages, ::testing::Not(HasSubstr("BUTTON5")));
    EXPECT_EQ(Label(40).GetColor(), 0xFF00FF00u);
    EXPECT_EQ(Label(11).GetText(), L"btn_ok");
    ASSERT_NE(Button(10).GetQuad(), nullptr);
    EXPECT_FLOAT_EQ(Button(10).GetQuad()->GetWidth(), 20.0f);
    EXPECT_FLOAT_EQ(Button(10).GetQuad()->GetHeight(), 20.0f);
}

TEST_F(GuiLayoutTest, DrawsLayerByLayerWithEqualTexturesTogether)
{
    // Depth 0: the background, the three buttons in one batch, the title,
    // the icon; then depth 1: the button's label, though it comes earlier in
    // the layout than the title and the icon.
    EXPECT_THAT(DrawnTextures(), ElementsAre("bg.png", "strip.png", "font.png", "icon.png", "font.png"));

    // Three button quads; the disabled one shows the fifth frame.
    const auto strip = DrawnWith("strip.png");
    ASSERT_EQ(strip.size(), 12u);
    EXPECT_FLOAT_EQ(strip[0].u, 0.0f);
    EXPECT_FLOAT_EQ(strip[4].u, 0.0f);
    EXPECT_FLOAT_EQ(strip[8].u, 0.8f);
    // Centred on its position: the 20 x 20 frame of button 10 spans 90..110.
    EXPECT_FLOAT_EQ(strip[0].x, 90.0f);
    EXPECT_FLOAT_EQ(strip[2].y, 110.0f);

    Button(20).SetVisible(false);
    EXPECT_EQ(DrawnWith("strip.png").size(), 8u);
}

TEST_F(GuiLayoutTest, MouseWalksReportEnterPressClickAndLeave)
{
    WatchCallbacks(10);
    input.MoveTo(100, 100);
    ZS_GUI_EVENT* moved = tree.OnMouseMove();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->id, 10);
    EXPECT_EQ(moved->code, kGuiEventEnter);
    EXPECT_EQ(Frame(10), 1);
    // The walk ended at the front button: the one under it was not asked.
    EXPECT_EQ(Button(20).GetState(), ZC_GUI_BUTTON5::kNormal);

    input.NextFrame();
    input.Button(1, true);
    ZS_GUI_EVENT* pressed = tree.OnMouseDown();
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->id, 10);
    EXPECT_EQ(pressed->code, kGuiEventPress);
    EXPECT_EQ(Frame(10), 2);
    EXPECT_TRUE(tree.GetRoot().HasFocus());

    input.NextFrame();
    input.Button(1, false);
    ZS_GUI_EVENT* clicked = tree.OnMouseUp();
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->id, 10);
    EXPECT_EQ(clicked->code, kGuiEventClick);
    EXPECT_EQ(Frame(10), 1);
    EXPECT_EQ(tree.GetLastEvent(), clicked);

    input.NextFrame();
    input.MoveTo(400, 400);
    ZS_GUI_EVENT* left = tree.OnMouseMove();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->id, 10);
    EXPECT_EQ(left->code, kGuiEventLeave);
    EXPECT_EQ(Frame(10), 0);
    EXPECT_FALSE(Button(10).HasFocus());
    EXPECT_EQ(tree.OnMouseMove(), nullptr);
    EXPECT_THAT(g_callbacks, ElementsAre("10", "10", "10", "10"));
}

TEST_F(GuiLayoutTest, TheEarlierOfTwoOverlappingSiblingsTakesThePress)
{
    input.MoveTo(106, 100); // inside both 90..110 and 95..115
    tree.OnMouseMove();
    gFrameTime = 0.1f;
    EXPECT_EQ(tree.Update(), nullptr);                        // the poll reports nothing...
    EXPECT_EQ(Button(20).GetState(), ZC_GUI_BUTTON5::kHover); // ...but hovers the other one
    EXPECT_EQ(Frame(20), 1);

    input.Button(1, true);
    ZS_GUI_EVENT* pressed = tree.OnMouseDown();
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->id, 10);
    EXPECT_EQ(Button(20).GetState(), ZC_GUI_BUTTON5::kHover);
    EXPECT_FALSE(Button(20).HasFocus());
}

TEST_F(GuiLayoutTest, PressesThatAreNotLeftOrLeaveTheButtonGiveNoClick)
{
    input.MoveTo(100, 100);
    tree.OnMouseMove();
    // The right button never presses.
    input.Button(2, true);
    EXPECT_EQ(tree.OnMouseDown(), nullptr);
    EXPECT_EQ(Frame(10), 1);
    input.NextFrame();
    input.Button(2, false);
    EXPECT_EQ(tree.OnMouseUp(), nullptr);

    // A left press dragged off: back to normal, and the release is no click.
    input.NextFrame();
    input.Button(1, true);
    ASSERT_NE(tree.OnMouseDown(), nullptr);
    input.MoveTo(150, 150);
    ZS_GUI_EVENT* left = tree.OnMouseMove();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->code, kGuiEventLeave);
    input.NextFrame();
    input.Button(1, false);
    EXPECT_EQ(tree.OnMouseUp(), nullptr);
    EXPECT_EQ(Frame(10), 0);

    // A press in the frame the cursor arrives, before any move walk or poll.
    input.NextFrame();
    input.MoveTo(100, 100);
    input.Button(1, true);
    EXPECT_EQ(tree.OnMouseDown(), nullptr);
}

TEST_F(GuiLayoutTest, DisabledButtonsShowTheFifthFrameAndNeverPress)
{
    // Disabled by the layout: not walked at all.
    EXPECT_FALSE(Button(30).IsEnabled());
    EXPECT_EQ(Frame(30), 4);
    input.MoveTo(300, 100);
    EXPECT_EQ(tree.OnMouseMove(), nullptr);
    gFrameTime = 0.2f;
    tree.Update();
    EXPECT_EQ(Frame(30), 4);

    // Disabled by look only: walked, keeps frame 4 through enter and leave.
    Button(10).Disable();
    EXPECT_TRUE(Button(10).IsEnabled());
    input.MoveTo(92, 100); // over button 10 only
    ZS_GUI_EVENT* moved = tree.OnMouseMove();
    EXPECT_EQ(moved, nullptr);
    input.Button(1, true);
    EXPECT_EQ(tree.OnMouseDown(), nullptr);
    input.MoveTo(400, 400);
    tree.OnMouseMove();
    EXPECT_EQ(Frame(10), 4);

    // Enabled again under the cursor: frame 0 until the next poll.
    input.MoveTo(300, 100);
    EnableGuiButton(tree, 30);
    EXPECT_EQ(Frame(30), 0);
    gFrameTime = 0.05f;
    tree.Update();
    EXPECT_EQ(Frame(30), 0);
    tree.Update();
    EXPECT_EQ(Frame(30), 1);

    HideGuiButton(tree, 30);
    EXPECT_FALSE(Button(30).IsVisible());
    EXPECT_EQ(Frame(30), 4);
    DisableGuiButton(tree, 40); // a label: left alone
    EXPECT_TRUE(tree.FindById(40)->IsEnabled());
}

// A look tells something while the button works on: enter, press and click as ever, with the
// look's frame shown throughout; the disabled frame still wins, and kStateLook gives the state's
// frames back.
TEST_F(GuiLayoutTest, ALookFixesTheFrameShownWhileTheButtonStillHoversPressesAndClicks)
{
    WatchCallbacks(10);
    Button(10).SetLook(ZC_GUI_BUTTON5::kPressed);
    EXPECT_EQ(Frame(10), 2);
    input.MoveTo(92, 100); // over button 10 only
    ZS_GUI_EVENT* moved = tree.OnMouseMove();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->code, kGuiEventEnter);
    EXPECT_EQ(Button(10).GetState(), ZC_GUI_BUTTON5::kHover);
    EXPECT_EQ(Frame(10), 2);
    input.NextFrame();
    input.Button(1, true);
    ASSERT_NE(tree.OnMouseDown(), nullptr);
    input.NextFrame();
    input.Button(1, false);
    ZS_GUI_EVENT* clicked = tree.OnMouseUp();
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->code, kGuiEventClick);
    EXPECT_EQ(Frame(10), 2);
    EXPECT_THAT(g_callbacks, ElementsAre("10", "10", "10"));

    Button(10).SetLook(ZC_GUI_BUTTON5::kDisabled);
    EXPECT_EQ(Button(10).GetShownFrame(), 4);
    Button(10).SetLook(ZC_GUI_BUTTON5::kStateLook);
    EXPECT_EQ(Frame(10), 1);
    Button(10).SetLook(ZC_GUI_BUTTON5::kPressed);
    Button(10).SetEnabled(false);
    EXPECT_EQ(Frame(10), 4);
    Button(10).SetEnabled(true);
    EXPECT_EQ(Frame(10), 2);
    for (const std::int32_t outside : {-2, 5, 17})
    {
        Button(10).SetLook(outside);
        EXPECT_EQ(Button(10).GetLook(), ZC_GUI_BUTTON5::kStateLook) << outside;
    }
}

TEST_F(GuiLayoutTest, LabelsDrawTheirTextLiterallyInTheirColour)
{
    Label(40).SetText(L"50%");
    const auto glyphs = DrawnWith("font.png");
    // "50%" (3 quads) and the button's "btn_ok" (6), all of the font texture.
    ASSERT_EQ(glyphs.size(), 36u);
    EXPECT_EQ(glyphs[0].colour, 0xFF00FF00u);
    // Top-left hot spot at (10, 10): the glyphs run right from there.
    EXPECT_FLOAT_EQ(glyphs[0].x, 10.0f);
    EXPECT_FLOAT_EQ(glyphs[8].x, 26.0f);

    // Longer than at load: still drawn whole.
    Label(40).SetText(L"0123456789ABC");
    EXPECT_EQ(DrawnWith("font.png").size(), (13u + 6u) * 4u);

    // Half alpha keeps the red of the button's label and halves its opacity.
    Label(11).SetAlpha(0.5f);
    EXPECT_EQ(Label(11).GetColor(), 0x80FF0000u);
    // The centred label inside the button (hot spot 4, 48 wide, 10 high).
    const auto centred = DrawnWith("font.png");
    const auto& first = centred[13u * 4u];
    EXPECT_EQ(first.colour, 0x80FF0000u);
    EXPECT_FLOAT_EQ(first.x, 100.0f - 24.0f);
    EXPECT_FLOAT_EQ(first.y, 100.0f - 5.0f);
}

TEST_F(GuiLayoutTest, ALineHeightOverrideSpacesOnlyItsOwnLabel)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<GUI>
        <WLABEL ID="1" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="A" HOT_SPOT="0" LINE_HEIGHT="30"/>
        <WLABEL ID="2" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="A" HOT_SPOT="0"><POSITION>200 0</POSITION></WLABEL>
      </GUI>)"));
    ZCGuiTree own;
    BuildGui(own, doc.child("GUI"));
    own.LoadResources();
    for (std::int32_t id : {1, 2})
        dynamic_cast<ZC_GUI_WLABEL*>(own.FindById(id))->SetText(L"A\nB");
    device->calls.clear();
    ASSERT_EQ(renderer->BeginFrame(), 1);
    own.Draw();
    renderer->EndFrame();
    const auto draws = device->CallsOf(CallKind::DrawIndexed);
    ASSERT_EQ(draws.size(), 1u);
    const auto& v = draws[0]->vertices;
    ASSERT_EQ(v.size(), 16u);
    EXPECT_FLOAT_EQ(v[4].y, 30.0f);  // B of the overridden label
    EXPECT_FLOAT_EQ(v[12].y, 10.0f); // B of the other: the file's line height
    own.ReleaseResources();
}

TEST_F(GuiLayoutTest, AButtonWithoutItsStripWorksOnASliceOfTheDefaultTexture)
{
    auto* button = static_cast<ZC_GUI_BUTTON5*>(
        tree.AddWidget(std::make_unique<ZC_GUI_BUTTON5>(90, "missing_strip.png")));
    button->SetPosition(700, 700, 0);
    button->LoadResources();
    ASSERT_NE(button->GetQuad(), nullptr);
    EXPECT_EQ(button->GetQuad()->texture, renderer->GetDefaultTexture());
    const float width = static_cast<float>(ZCRenderer::kDefaultTextureSize) * 0.2f;
    EXPECT_FLOAT_EQ(button->GetQuad()->GetWidth(), width);
    input.MoveTo(700, 700);
    ZS_GUI_EVENT* moved = tree.OnMouseMove();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->id, 90);
    input.Button(1, true);
    ZS_GUI_EVENT* pressed = tree.OnMouseDown();
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->code, kGuiEventPress);
    // Nothing of the repository's is held, so nothing is given back.
    button->ReleaseResources();
    EXPECT_EQ(button->GetQuad()->texture, renderer->GetDefaultTexture());
}

TEST_F(GuiLayoutTest, ResourcesAreTakenOnceAndGivenBack)
{
    EXPECT_EQ(References("strip.png"), 3);
    EXPECT_EQ(References("font.png"), 2);
    EXPECT_EQ(References("bg.png"), 1);
    EXPECT_EQ(References("font.xml"), 0); // the description goes back after loading
    tree.LoadResources();
    EXPECT_EQ(References("strip.png"), 3);
    EXPECT_EQ(References("font.png"), 2);
    tree.ReleaseResources();
    for (const char* name : {"strip.png", "font.png", "bg.png", "icon.png"})
        EXPECT_EQ(References(name), 0) << name;
    // Released widgets draw with the default texture and load again.
    tree.LoadResources();
    EXPECT_EQ(References("strip.png"), 3);
    EXPECT_EQ(References("font.png"), 2);
    EXPECT_THAT(DrawnTextures(), ElementsAre("bg.png", "strip.png", "font.png", "icon.png", "font.png"));
}

TEST_F(GuiLayoutTest, ALabelWithoutItsFontDescriptionGivesItsTextureBack)
{
    auto label = std::make_unique<ZC_GUI_WLABEL>(80, "missing.xml", "font.png", L"lost");
    ZC_GUI_WLABEL* added = static_cast<ZC_GUI_WLABEL*>(tree.AddWidget(std::move(label)));
    added->LoadResources();
    EXPECT_FALSE(added->IsLoaded());
    EXPECT_EQ(References("font.png"), 2);
    tree.RebuildLayers();
    // Nothing drawn for it: the two loaded labels only.
    EXPECT_EQ(DrawnWith("font.png").size(), (5u + 6u) * 4u);
}

TEST_F(GuiLayoutTest, LocalisationReplacesLabelKeysThroughTheStringTable)
{
    pugi::xml_document strings;
    ASSERT_TRUE(strings.load_string(kStrings));
    ZCStringTable table;
    table.Load(strings);
    Label(40).SetTextNarrow("50 %");
    LocalizeGui(&tree.GetRoot(), &table);
    EXPECT_EQ(Label(11).GetText(), L"OK");   // nested in a button's context
    EXPECT_EQ(Label(40).GetText(), L"50 %"); // not a key: kept
    Label(40).SetText(L"title");
    LocalizeGui(tree.FindById(40), &table);
    EXPECT_EQ(Label(40).GetText(), L"\u00DCberschrift");
    LocalizeGui(nullptr, &table);
    LocalizeGui(&tree.GetRoot(), nullptr);
    EXPECT_EQ(Label(11).GetText(), L"OK");
}

TEST_F(GuiLayoutTest, AnInvisibleImageKeepsAnimatingButIsNotDrawn)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<GUI><IMAGE ID="5" TEXTURE="bg.png" HOT_SPOT="HS_UL" VISIBLE="no">
        <SIZE>16 32</SIZE><ANIMATION grid="4 1" frames="4" fps="10"/></IMAGE></GUI>)"));
    ZCGuiTree own;
    BuildGui(own, doc.child("GUI"));
    auto* image = dynamic_cast<ZC_GUI_IMAGE*>(own.FindById(5));
    ASSERT_NE(image, nullptr);
    own.LoadResources();
    EXPECT_EQ(image->GetTextureName(), "bg.png");
    image->GetSprite().Play();
    gFrameTime = 0.25f;
    own.Update();
    EXPECT_GT(image->GetSprite().GetCurrentFrame(), 0);
    device->calls.clear();
    ASSERT_EQ(renderer->BeginFrame(), 1);
    own.Draw();
    renderer->EndFrame();
    EXPECT_EQ(device->CountOf(CallKind::DrawIndexed), 0u);
    own.ReleaseResources();
    EXPECT_EQ(References("bg.png"), 1); // the fixture's tree still holds its own
}

} // namespace
} // namespace ZOR::testing
