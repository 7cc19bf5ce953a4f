/*
 * Turns small layout strings into widget trees and checks what was built. For the length of each
 * fixture test the PROBE tag is bound to BuildProbe, so BuildGui creates probes that record what
 * the layout code told them. Build parses the text into the fixture's document and fills the
 * fixture's tree, and the test then looks widgets up by id. The real BUTTON5 element and the plain
 * value readers are tested the same way, from text to result.
 */
#include "engine/core/CommaLocale.h"
#include "engine/presentation/gui/GuiTestSupport.h"

#include "presentation/GuiBuilder.h"
#include "presentation/GuiButton.h"

#include <gmock/gmock.h>

namespace ZOR::testing
{
namespace
{

using ::testing::HasSubstr;

// A probe that keeps the size the layout gives it.
class SizedProbe : public ProbeWidget
{
public:
    using ProbeWidget::ProbeWidget;
    // Only records the call, so a test can tell a SetSize that never came (-1, sized false) from
    // one that came with zeros.
    void SetSize(std::int32_t w, std::int32_t h) override
    {
        width = w;
        height = h;
        sized = true;
    }
    std::int32_t width = -1;
    std::int32_t height = -1;
    bool sized = false;
};

// Stands in for a real element's factory. Returning null for an element without ID makes the
// builder leave it out, which the nested layout below relies on for its bare PROBE.
std::unique_ptr<ZC_GUI_OBJECT> BuildProbe(const pugi::xml_node& element)
{
    if (!element.attribute("ID"))
        return nullptr;
    auto probe = std::make_unique<SizedProbe>(GuiInt(element.attribute("ID").value()));
    ApplyCommonKeys(*probe, element);
    return probe;
}

class GuiBuilderTest : public ::testing::Test
{
protected:
    // The binding lives outside the fixture object, so TearDown has to replace it with null or it
    // would outlast the test.
    void SetUp() override { RegisterGuiBuilder("PROBE", &BuildProbe); }
    void TearDown() override { RegisterGuiBuilder("PROBE", nullptr); }

    // A failed parse ends only this helper, not the calling test. The document is a member so that
    // a test can call BuildGui again on the same elements.
    void Build(const char* xml, const char* name = nullptr)
    {
        ASSERT_TRUE(doc.load_string(xml));
        BuildGui(tree, doc.first_child(), name, "layout.xml");
    }
    // The id must belong to a probe that was built, because the cast result is dereferenced
    // without a check.
    SizedProbe& Probe(std::int32_t id) { return *dynamic_cast<SizedProbe*>(tree.FindById(id)); }

    pugi::xml_document doc;
    ZCGuiTree tree;
};

TEST_F(GuiBuilderTest, PlacementKeysApplyInOrderAndShortPairsGiveZero)
{
    Build(R"(<GUI>
      <PROBE ID="1"><TRANSFORM>5 6 0 1 2 0 0 0 0.5 2 3 1</TRANSFORM><SIZE>40 20</SIZE></PROBE>
      <PROBE ID="2"><TRANSFORM>5 6 0 0 0 0 0 0 0 1 1 1</TRANSFORM><POSITION>70 80</POSITION></PROBE>
      <PROBE ID="3"><SIZE>40</SIZE><POSITION>9</POSITION></PROBE>
      <PROBE ID="4"><TRANSFORM>1 2 3</TRANSFORM></PROBE>
      <PROBE ID="5x"/>
    </GUI>)");
    // The twelve numbers are read in threes: position 5 6 0, origin 1 2 0, rotation 0 0 0.5, scale
    // 2 3 1.
    const ZS_TRANSFORM& t1 = Probe(1).GetTransform();
    EXPECT_EQ(t1.position, (ZS_VECTOR3f{5, 6, 0}));
    EXPECT_EQ(t1.origin, (ZS_VECTOR3f{1, 2, 0}));
    EXPECT_FLOAT_EQ(t1.rotation.z, 0.5f);
    EXPECT_EQ(t1.scale, (ZS_VECTOR3f{2, 3, 1}));
    EXPECT_EQ(Probe(1).width, 40);
    EXPECT_EQ(Probe(1).height, 20);
    // POSITION follows TRANSFORM here, so 70 80 replaces the 5 6 set first.
    EXPECT_EQ(Probe(2).GetTransform().position, (ZS_VECTOR3f{70, 80, 0}));
    // A pair with one number is dropped as a whole: the 40 does not survive as a width, yet
    // SetSize is still called, with zeros.
    EXPECT_EQ(Probe(3).width, 0);
    EXPECT_EQ(Probe(3).height, 0);
    EXPECT_EQ(Probe(3).GetTransform().position, (ZS_VECTOR3f{0, 0, 0}));
    // Three numbers are too few for a TRANSFORM, so not even the 1 2 is used.
    EXPECT_EQ(Probe(4).GetTransform().position, (ZS_VECTOR3f{0, 0, 0}));
    EXPECT_FALSE(Probe(4).sized);
    // "5x" reads its leading digits.
    EXPECT_NE(tree.FindById(5), nullptr);
}

TEST_F(GuiBuilderTest, HiddenOrDisabledContainersCarryTheirStateIntoTheirContext)
{
    Build(R"(<GUI>
      <PROBE ID="1" VISIBLE="false" ENABLE="no">
        <POSITION>100 50</POSITION>
        <CONTEXT>
          <PROBE ID="2"><POSITION>10 5</POSITION>
            <CONTEXT><PROBE ID="3"/><UNKNOWN ID="9"/><PROBE/></CONTEXT>
          </PROBE>
        </CONTEXT>
      </PROBE>
      <PROBE ID="4" VISIBLE="Yes" ENABLE="1"/>
      <PROBE ID="5" VISIBLE="0" ENABLE="T"/>
    </GUI>)");
    // Probes 2 and 3 have no flags of their own; what they show here comes down from probe 1.
    for (std::int32_t id : {1, 2, 3})
    {
        EXPECT_FALSE(Probe(id).IsVisible()) << id;
        EXPECT_FALSE(Probe(id).IsEnabled()) << id;
    }
    EXPECT_TRUE(Probe(4).IsVisible());
    EXPECT_TRUE(Probe(4).IsEnabled());
    EXPECT_FALSE(Probe(5).IsVisible());
    EXPECT_TRUE(Probe(5).IsEnabled());
    EXPECT_EQ(Probe(2).GetParent(), &Probe(1));
    EXPECT_EQ(Probe(3).GetParent(), &Probe(2));
    // The UNKNOWN element and the PROBE without ID are both dropped, which leaves probe 3 alone.
    EXPECT_EQ(Probe(2).GetChildren().size(), 1u);
    // Positions add up along the parents: 100 + 10 = 110.
    const ZS_TRANSFORM world = Probe(2).GetTransform().GetWorld();
    EXPECT_FLOAT_EQ(world.position.x, 110.0f);
    // Depth 0, 1 and 2.
    EXPECT_EQ(tree.GetLayers().size(), 3u);
}

TEST_F(GuiBuilderTest, ANamedSourceIsChosenAndRebuildingReplacesTheWidgets)
{
    // The counter is static and may hold a value from an earlier test, so it starts again from
    // zero.
    ProbeWidget::live = 0;
    Build(R"(<GUIS>
      <SET NAME="small"><PROBE ID="1"/></SET>
      <SET NAME="big"><PROBE ID="2"/><PROBE ID="3"/></SET>
    </GUIS>)",
          "big");
    EXPECT_EQ(tree.FindById(1), nullptr);
    EXPECT_NE(tree.FindById(3), nullptr);
    EXPECT_EQ(ProbeWidget::live, 2);
    // No set has this name, so the first one is used. The count falls to 1 instead of rising to 3
    // because the old widgets go first.
    BuildGui(tree, doc.first_child(), "none of these");
    EXPECT_NE(tree.FindById(1), nullptr); // the first set
    EXPECT_EQ(ProbeWidget::live, 1);
    // The SET element itself can be the source; its children are then built directly.
    BuildGui(tree, doc.first_child().child("SET"));
    EXPECT_EQ(ProbeWidget::live, 1);
}

TEST_F(GuiBuilderTest, UnknownElementsAreReportedWithTheirLayoutName)
{
    ::testing::internal::CaptureStderr();
    // By default pugixml drops comments while parsing, so only SLIDERX is left to be reported.
    Build(R"(<GUI><PROBE ID="1"/><SLIDERX ID="2"/><!-- note --><PROBE ID="3"/></GUI>)");
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(messages, HasSubstr("SLIDERX"));
    EXPECT_THAT(messages, HasSubstr("layout.xml"));
    EXPECT_EQ(tree.GetRoot().GetChildren().size(), 2u);
    // GUI is only a container with no builder of its own, so asking for a widget from it gives
    // null.
    EXPECT_EQ(CreateWidget(doc.first_child()), nullptr);
}

TEST_F(GuiBuilderTest, NestingIsBoundedSoADamagedLayoutCannotExhaustTheStack)
{
    std::string xml = "<GUI>";
    const int levels = 5000;
    // Each level has one probe whose id is its depth plus one, so the ids show where building
    // stopped.
    for (int i = 0; i < levels; ++i)
        xml += "<PROBE ID=\"" + std::to_string(i + 1) + "\"><CONTEXT>";
    for (int i = 0; i < levels; ++i)
        xml += "</CONTEXT></PROBE>";
    xml += "</GUI>";
    ::testing::internal::CaptureStderr();
    Build(xml.c_str());
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(messages, HasSubstr("nested deeper"));
    EXPECT_THAT(messages, HasSubstr("layout.xml"));
    // Depths 0 to kMaxGuiNesting are built, one more layer than the limit. The deepest probe
    // therefore has id kMaxGuiNesting + 1, and the next id must be absent.
    ASSERT_EQ(tree.GetLayers().size(), static_cast<std::size_t>(kMaxGuiNesting + 1));
    EXPECT_NE(tree.FindById(kMaxGuiNesting + 1), nullptr);
    EXPECT_EQ(tree.FindById(kMaxGuiNesting + 2), nullptr);
    // The press walk has to get through the deepest chain that can be built and come back.
    EXPECT_EQ(tree.OnMouseDown(), nullptr);
}

TEST_F(GuiBuilderTest, AButtonDisabledByItsLayoutIsNeitherWalkedNorPressable)
{
    Build(R"(<GUI><BUTTON5 ID="1" TEXTURE="b.png" ENABLE="f"/><BUTTON5 ID="2" TEXTURE="b.png"/>
              <BUTTON5 ID="3"/></GUI>)");
    auto* off = dynamic_cast<ZC_GUI_BUTTON5*>(tree.FindById(1));
    auto* on = dynamic_cast<ZC_GUI_BUTTON5*>(tree.FindById(2));
    ASSERT_NE(off, nullptr);
    ASSERT_NE(on, nullptr);
    // TEXTURE is a required key, so the third button is not built.
    EXPECT_EQ(tree.FindById(3), nullptr);
    EXPECT_FALSE(off->IsEnabled());
    EXPECT_EQ(off->GetState(), ZC_GUI_BUTTON5::kDisabled);
    EXPECT_EQ(on->GetState(), ZC_GUI_BUTTON5::kNormal);
    // Without loaded resources a button answers nothing.
    InputScope input;
    // Neither button has a POSITION, so the cursor is put at the origin, where they would be hit
    // if they were loaded.
    input.MoveTo(0, 0);
    EXPECT_EQ(tree.OnMouseMove(), nullptr);
    // Showing the button also enables it and takes it out of the disabled state.
    ShowGuiButton(tree, 1);
    EXPECT_TRUE(off->IsEnabled());
    EXPECT_EQ(off->GetState(), ZC_GUI_BUTTON5::kNormal);
}

TEST(GuiValues, BooleansIntegersAndFloatsReadTheLayoutForms)
{
    struct Case
    {
        const char* text;
        bool value;
    };
    // Case does not matter, but a leading space does: " 1" is false.
    const Case booleans[] = {{"1", true},  {"true", true},   {"True", true}, {"yes", true}, {"Y", true},
                             {"0", false}, {"false", false}, {"no", false},  {"", false},   {" 1", false}};
    for (const Case& c : booleans)
        EXPECT_EQ(GuiBool(c.text), c.value) << c.text;
    EXPECT_FALSE(GuiBool(nullptr));
    EXPECT_EQ(GuiInt("42abc"), 42);
    EXPECT_EQ(GuiInt("abc"), 0);
    EXPECT_EQ(GuiInt(nullptr), 0);
    // Under a comma locale the C library's own float parsing would stop at the dot and read "2.5"
    // as 2. Without such a locale only the two float checks are skipped, since the others have
    // already run.
    ZOR::test::CommaLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "no comma-decimal locale";
    EXPECT_FLOAT_EQ(GuiFloat("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(GuiFloat("x"), 0.0f);
}

} // namespace
} // namespace ZOR::testing
