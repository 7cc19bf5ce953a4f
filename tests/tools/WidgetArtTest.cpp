/*
 * Builds a small GUI layout from the staged widget pictures and checks the geometry the widgets
 * derive from them. The fixture sets up the repository and its texture loaders, registers the
 * repository with the presentation code, builds the tree and loads its resources, in that order.
 * The tests then fetch widgets by their layout ids, confirm that they hold real pictures, and
 * compare sizes and positions. Teardown releases the tree's resources while the repository is
 * still registered.
 */
#include "ContentFiles.h"

#include "core/ResourceRepository.h"
#include "presentation/GuiBuilder.h"
#include "presentation/GuiCheckbox.h"
#include "presentation/GuiPageNumber.h"
#include "presentation/GuiPanel.h"
#include "presentation/Presentation.h"
#include "presentation/Quad.h"
#include "presentation/Renderer.h"
#include "presentation/TextureLoaders.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace
{

using namespace contenttest;

// The generated widget pictures in the layouts that use them: each widget
// finds its pictures and the pictures fit the widgets' geometry.
constexpr const char* kLayout = R"(<GUI>
  <CHECKBOX ID="1" TEXTURE="checkbox.png"/>
  <CHECKBOX_IOS ID="2" TX_PANEL="switch_panel.png" TX_BTN="switch_knob.png"/>
  <PANEL9 ID="3" TX_1_1="panel9_1_1.png" TX_1_2="panel9_1_2.png" TX_1_3="panel9_1_3.png"
          TX_2_1="panel9_2_1.png" TX_2_2="panel9_2_2.png" TX_2_3="panel9_2_3.png"
          TX_3_1="panel9_3_1.png" TX_3_2="panel9_3_2.png" TX_3_3="panel9_3_3.png"><SIZE>300 200</SIZE></PANEL9>
  <PANEL9 ID="4" TX_1_1="panel9_dark_1_1.png" TX_1_2="panel9_dark_1_2.png" TX_1_3="panel9_dark_1_3.png"
          TX_2_1="panel9_dark_2_1.png" TX_2_2="panel9_dark_2_2.png" TX_2_3="panel9_dark_2_3.png"
          TX_3_1="panel9_dark_3_1.png" TX_3_2="panel9_dark_3_2.png" TX_3_3="panel9_dark_3_3.png"/>
  <PANEL ID="5" TEXTURE="listbox_panel.png"/>
  <PAGE_NUMBER ID="6" FILE="page_dots.png">
    <BUTTONS>
      <PREV ID="61" TEXTURE="button_prev.png"><TRANSFORM>-100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></PREV>
      <NEXT ID="62" TEXTURE="button_next.png"><TRANSFORM>100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></NEXT>
    </BUTTONS>
  </PAGE_NUMBER>
</GUI>)";

class StagedWidgetArt : public testing::Test
{
protected:
    void SetUp() override
    {
        repository.SetLoaders(&loaders);
        ASSERT_EQ(repository.AddGroup(""), 1);
        ASSERT_EQ(repository.AddGroup("data/share/image/gui"), 1);
        ZOR::SetPresentationRepository(&repository);
        ASSERT_TRUE(layout.load_string(kLayout));
        ZOR::BuildGui(tree, layout.child("GUI"));
        tree.LoadResources();
    }

    void TearDown() override
    {
        tree.ReleaseResources();
        tree.RemoveAll();
        // The global pointer must be cleared before the fixture's repository is destroyed, or it
        // would dangle into the next test.
        ZOR::SetPresentationRepository(nullptr);
    }

    // The id must be one from kLayout, since the result is dereferenced directly. A widget of
    // another type makes the reference cast throw std::bad_cast, which fails the test.
    template <class T> T& Widget(std::int32_t id) { return dynamic_cast<T&>(*tree.FindById(id)); }

    // A quad that holds the renderer's default texture does not count as having a picture of its
    // own.
    static bool Real(const ZOR::ZCQuad* quad)
    {
        return quad != nullptr && quad->texture != nullptr &&
               quad->texture != TestRenderer().GetDefaultTexture();
    }

    // Members are destroyed in reverse order: the tree goes first, then the layout and the
    // repository, and last the loaders that the repository points to.
    ZOR::ZCTextureResourceLoaders loaders{&TestRenderer()};
    ZOR::ZCResourceRepository repository{Resources().string() + "/"};
    pugi::xml_document layout;
    ZOR::ZCGuiTree tree;
};

TEST_F(StagedWidgetArt, TheCheckBoxAndTheSwitchFitTheirPictures)
{
    auto& box = Widget<ZOR::ZC_GUI_CHECKBOX5>(1);
    ASSERT_TRUE(Real(box.GetQuad()));
    // Five square frames.
    EXPECT_EQ(box.GetQuad()->texture->width, 5 * box.GetQuad()->texture->height);
    // The quad shows one frame, not the whole strip: a 160 x 32 picture gives a 32 x 32 box.
    EXPECT_FLOAT_EQ(box.GetQuad()->GetWidth(), box.GetQuad()->GetHeight());

    auto& toggle = Widget<ZOR::ZC_GUI_CHECKBOX_IOS>(2);
    ASSERT_TRUE(Real(toggle.GetPanel()));
    ASSERT_TRUE(Real(toggle.GetKnob()));
    // The knob glides inside the panel, from the left end (on) to the right.
    EXPECT_LT(toggle.GetOnPosition().x, 0.0f);
    EXPECT_GT(toggle.GetOffPosition().x, 0.0f);
    EXPECT_LE(toggle.GetKnob()->GetHeight(), toggle.GetPanel()->GetHeight());
    // The knob's travel plus its own width fills the panel exactly. With a panel 100 wide and a
    // knob 40 wide, the two positions must lie 60 apart.
    EXPECT_FLOAT_EQ(toggle.GetOffPosition().x - toggle.GetOnPosition().x + toggle.GetKnob()->GetWidth(),
                    toggle.GetPanel()->GetWidth());
}

TEST_F(StagedWidgetArt, TheNinePieceFramesTileAndNeverTurnOver)
{
    for (const std::int32_t id : {3, 4})
    {
        SCOPED_TRACE(id);
        auto& frame = Widget<ZOR::ZC_GUI_PANEL9>(id);
        for (std::size_t i = 0; i < ZOR::ZC_GUI_PANEL9::kPieces; ++i)
        {
            ASSERT_TRUE(Real(frame.GetPiece(i))) << i;
            // A negative size would draw the piece mirrored; zero is allowed, as for a middle with
            // no room left.
            EXPECT_GE(frame.GetPiece(i)->GetWidth(), 0.0f) << i;
            EXPECT_GE(frame.GetPiece(i)->GetHeight(), 0.0f) << i;
        }
        // The corners are alike and the edges as thick as the corners.
        const ZOR::ZCQuad& corner = *frame.GetPiece(0);
        // Pieces are numbered row by row, so 0, 2, 6 and 8 are the corners, 1 the top edge, 3 the
        // left edge and 4 the middle.
        for (const std::size_t i : {2u, 6u, 8u})
        {
            EXPECT_FLOAT_EQ(frame.GetPiece(i)->GetWidth(), corner.GetWidth()) << i;
            EXPECT_FLOAT_EQ(frame.GetPiece(i)->GetHeight(), corner.GetHeight()) << i;
        }
        EXPECT_FLOAT_EQ(frame.GetPiece(1)->GetHeight(), corner.GetHeight());
        EXPECT_FLOAT_EQ(frame.GetPiece(3)->GetWidth(), corner.GetWidth());
    }
    auto& sized = Widget<ZOR::ZC_GUI_PANEL9>(3);
    // The middle takes what the corners leave of the 300 x 200 SIZE: with corners of 24 x 24 it is
    // 252 x 152.
    EXPECT_FLOAT_EQ(sized.GetPiece(4)->GetWidth(), 300.0f - 2.0f * sized.GetPiece(0)->GetWidth());
    EXPECT_FLOAT_EQ(sized.GetPiece(4)->GetHeight(), 200.0f - 2.0f * sized.GetPiece(0)->GetHeight());
}

TEST_F(StagedWidgetArt, ThePanelAndThePageNumberFindTheirPictures)
{
    auto& panel = Widget<ZOR::ZC_GUI_PANEL>(5);
    ASSERT_TRUE(Real(panel.GetQuad()));
    EXPECT_GT(panel.GetPanelWidth(), 0.0f);

    auto& pages = Widget<ZOR::ZCGUI_PageNumber>(6);
    ASSERT_TRUE(Real(pages.GetPrevButton().GetQuad()));
    ASSERT_TRUE(Real(pages.GetNextButton().GetQuad()));
    const ZOR::G_SPRITE& dot = pages.GetDots().GetSprite();
    // Checked before the size comparison, which would otherwise measure the default texture.
    ASSERT_NE(dot.texture, TestRenderer().GetDefaultTexture());
    // Two square dots side by side.
    EXPECT_FLOAT_EQ(dot.GetWidth(), static_cast<float>(dot.texture->width / 2));
    // Together with the line above, this needs a picture twice as wide as it is high, such as 32 x
    // 16 for two 16 x 16 dots.
    EXPECT_FLOAT_EQ(dot.GetWidth(), dot.GetHeight());
}

} // namespace
