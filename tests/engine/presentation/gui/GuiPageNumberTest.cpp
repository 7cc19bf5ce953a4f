#include "engine/presentation/gui/WidgetTestSupport.h"

#include "presentation/GuiBuilder.h"
#include "presentation/GuiPageNumber.h"
#include "presentation/PageDots.h"
#include "presentation/Quad.h"

#include <gmock/gmock.h>

#include <vector>

namespace ZOR::testing
{
namespace
{

// dots.png holds two 16 x 16 dots; the buttons are strips of five 20 x 20
// frames, previous at (40, 300) and next at (160, 300).
constexpr const char* kLayout = R"(<GUI>
  <PAGE_NUMBER ID="1" FILE="dots.png">
    <POSITION>100 300</POSITION>
    <BUTTONS>
      <PREV ID="11" TEXTURE="prev.png"><TRANSFORM>-60 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></PREV>
      <!-- the next button is the next element -->
      <NEXT ID="12" TEXTURE="next.png"><TRANSFORM>60 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></NEXT>
    </BUTTONS>
  </PAGE_NUMBER>
  <PAGE_NUMBER FILE="dots.png"/>
  <PAGE_NUMBER ID="2"><POSITION>500 500</POSITION></PAGE_NUMBER>
</GUI>)";

struct Owner
{
    std::vector<std::int32_t> pagesSeen; // the current page at each call
    ZCGUI_PageNumber* pages = nullptr;

    static void OnPageChange(void* context)
    {
        auto* owner = static_cast<Owner*>(context);
        owner->pagesSeen.push_back(owner->pages->GetCurrentPage());
    }
};

class GuiPageNumberTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        WriteImage("dots.png", 32, 16);
        WriteImage("prev.png", 100, 20);
        WriteImage("next.png", 100, 20);
        BuildAndLoad(kLayout);
        owner.pages = &Pages();
        Pages().SetPageChangeCallback(&owner, &Owner::OnPageChange);
    }

    ZCGUI_PageNumber& Pages(std::int32_t id = 1)
    {
        return *dynamic_cast<ZCGUI_PageNumber*>(tree.FindById(id));
    }

    // A left click at (x, y) through the move, press and release walks;
    // each answer must be the page number's own, never a click.
    void ClickAt(int x, int y)
    {
        input.MoveTo(x, y);
        tree.OnMouseMove();
        input.NextFrame();
        input.Button(1, true);
        const ZS_GUI_EVENT* pressed = tree.OnMouseDown();
        input.NextFrame();
        input.Button(1, false);
        const ZS_GUI_EVENT* released = tree.OnMouseUp();
        for (const ZS_GUI_EVENT* answer : {pressed, released})
        {
            if (answer != nullptr)
            {
                EXPECT_EQ(answer->id, 1);
                EXPECT_EQ(answer->code, kGuiEventNone);
            }
        }
    }
    void ClickNext() { ClickAt(160, 300); }
    void ClickPrev() { ClickAt(40, 300); }

    // The left edges of the dots drawn in one frame and the cell each shows
    // (0 current, 1 other).
    std::vector<std::pair<float, int>> Dots()
    {
        const auto v = DrawnWith("dots.png");
        std::vector<std::pair<float, int>> out;
        for (std::size_t i = 0; i + 3 < v.size(); i += 4)
            out.emplace_back(v[i].x, v[i].u < 0.25f ? 0 : 1);
        return out;
    }

    Owner owner;
};

TEST_F(GuiPageNumberTest, BuildsTheDotsAndBothButtonsFromTheElement)
{
    ASSERT_EQ(tree.GetRoot().GetChildren().size(), 2u); // not without ID
    EXPECT_EQ(Pages().GetType(), kGuiTypeNone);
    EXPECT_EQ(Pages().GetPrevButton().GetId(), 11);
    EXPECT_EQ(Pages().GetNextButton().GetId(), 12);
    EXPECT_EQ(Pages().GetPrevButton().GetTextureName(), "prev.png");
    EXPECT_EQ(Pages().GetDots().GetCount(), 0u);
    // The buttons sit relative to the page number and are not in the tree.
    EXPECT_EQ(tree.FindById(11), nullptr);
    EXPECT_FLOAT_EQ(Pages().GetPrevButton().GetTransform().GetWorld().position.x, 40.0f);
    EXPECT_FLOAT_EQ(Pages().GetNextButton().GetTransform().GetWorld().position.x, 160.0f);
    EXPECT_FLOAT_EQ(Pages().GetDots().GetTransform().GetWorld().position.y, 300.0f);

    // Without "BUTTONS": two buttons with id 0 showing the default texture.
    ZCGUI_PageNumber& bare = Pages(2);
    EXPECT_EQ(bare.GetPrevButton().GetId(), 0);
    EXPECT_EQ(bare.GetNextButton().GetTextureName(), "");
    ASSERT_NE(bare.GetNextButton().GetQuad(), nullptr);
    EXPECT_EQ(bare.GetNextButton().GetQuad()->texture, renderer->GetDefaultTexture());
}

TEST_F(GuiPageNumberTest, ClicksMoveThePageByOneAndDisableTheButtonAtEachEnd)
{
    ZCGUI_PageNumber& pages = Pages();
    pages.SetPageCount(5);
    EXPECT_EQ(pages.GetPrevButton().GetState(), ZC_GUI_BUTTON5::kDisabled);
    EXPECT_EQ(pages.GetNextButton().GetState(), ZC_GUI_BUTTON5::kNormal);
    for (int i = 0; i < 5; ++i)
        ClickNext(); // the fifth on a disabled button
    EXPECT_EQ(pages.GetCurrentPage(), 4);
    EXPECT_THAT(owner.pagesSeen, ::testing::ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(pages.GetNextButton().GetState(), ZC_GUI_BUTTON5::kDisabled);
    EXPECT_EQ(pages.GetPrevButton().GetState(), ZC_GUI_BUTTON5::kNormal);

    ClickPrev();
    EXPECT_EQ(pages.GetCurrentPage(), 3);
    EXPECT_EQ(owner.pagesSeen.back(), 3);
    // The previous button is still under the cursor: its hover frame shows
    // at once; the next button is enabled again.
    EXPECT_EQ(pages.GetPrevButton().GetState(), ZC_GUI_BUTTON5::kHover);
    EXPECT_EQ(pages.GetNextButton().GetState(), ZC_GUI_BUTTON5::kNormal);
    for (int i = 0; i < 4; ++i)
        ClickPrev();
    EXPECT_EQ(pages.GetCurrentPage(), 0);
    EXPECT_EQ(owner.pagesSeen.size(), 8u); // the last of the four on a disabled button
    EXPECT_EQ(pages.GetPrevButton().GetState(), ZC_GUI_BUTTON5::kDisabled);

    // Set by the owner: the buttons follow, the owner is not called.
    pages.SetCurrentPage(4);
    EXPECT_EQ(pages.GetNextButton().GetState(), ZC_GUI_BUTTON5::kDisabled);
    EXPECT_EQ(owner.pagesSeen.size(), 8u);
    // A click beside the buttons does nothing.
    ClickAt(100, 300);
    EXPECT_EQ(pages.GetCurrentPage(), 4);
}

TEST_F(GuiPageNumberTest, PageIndicesOutsideTheCountAreIgnored)
{
    struct Case
    {
        std::uint32_t count;
        std::int32_t start;
        std::int32_t set;
        std::int32_t current;
        bool prevEnabled;
        bool nextEnabled;
    };
    const Case cases[] = {
        {5, 2, 7, 2, true, true},
        {5, 2, -1, 2, true, true},
        {5, 2, 5, 2, true, true},
        {5, 2, 4, 4, true, false},
        {1, 0, 1, 0, false, false},
        // No pages: both buttons disabled (next would otherwise stay
        // enabled against a last page of -1).
        {0, 0, 0, 0, false, false},
    };
    ZCGUI_PageNumber& pages = Pages();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count * 100 + static_cast<std::uint32_t>(c.set + 10));
        pages.SetPageCount(c.count);
        pages.SetCurrentPage(c.start);
        pages.SetCurrentPage(c.set);
        EXPECT_EQ(pages.GetCurrentPage(), c.current);
        EXPECT_EQ(pages.GetPrevButton().GetState() != ZC_GUI_BUTTON5::kDisabled, c.prevEnabled);
        EXPECT_EQ(pages.GetNextButton().GetState() != ZC_GUI_BUTTON5::kDisabled, c.nextEnabled);
    }
    // Nothing to turn to: clicks change nothing and tell nobody.
    ClickNext();
    ClickPrev();
    EXPECT_EQ(pages.GetCurrentPage(), 0);
    EXPECT_TRUE(owner.pagesSeen.empty());

    // A list that loses pages takes the current page back within them.
    pages.SetPageCount(5);
    pages.SetCurrentPage(4);
    pages.SetPageCount(2);
    EXPECT_EQ(pages.GetCurrentPage(), 1);
    EXPECT_EQ(pages.GetNextButton().GetState(), ZC_GUI_BUTTON5::kDisabled);
    EXPECT_NE(pages.GetPrevButton().GetState(), ZC_GUI_BUTTON5::kDisabled);
    ClickPrev();
    EXPECT_EQ(pages.GetCurrentPage(), 0);
}

TEST_F(GuiPageNumberTest, DotsLieAroundTheRowsPositionWithTheCurrentOneHighlighted)
{
    struct Case
    {
        std::uint32_t count;
        std::int32_t current;
        std::vector<std::pair<float, int>> dots;
    };
    const Case cases[] = {
        {0, 0, {}},
        {1, 0, {}},
        {2, 1, {{84.0f, 1}, {100.0f, 0}}},
        {3, 0, {{84.0f, 0}, {100.0f, 1}, {116.0f, 1}}},
        {4, 2, {{68.0f, 1}, {84.0f, 1}, {100.0f, 0}, {116.0f, 1}}},
    };
    ZCGUI_PageNumber& pages = Pages();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        pages.SetPageCount(c.count);
        pages.SetCurrentPage(c.current);
        EXPECT_EQ(Dots(), c.dots);
    }
    // Each dot is as high as the texture, centred on the row.
    const auto v = DrawnWith("dots.png");
    ASSERT_FALSE(v.empty());
    EXPECT_FLOAT_EQ(v[0].y, 292.0f);
    EXPECT_FLOAT_EQ(v[2].y, 308.0f);
    EXPECT_FLOAT_EQ(v[1].x - v[0].x, 16.0f);

    // Hidden: neither the dots nor the buttons.
    pages.SetVisible(false);
    EXPECT_TRUE(Dots().empty());
    EXPECT_TRUE(DrawnWith("next.png").empty());
}

TEST_F(GuiPageNumberTest, TheButtonsTakeTheAlphaAndTheDotsKeepFullOpacity)
{
    ZCGUI_PageNumber& pages = Pages();
    pages.SetPageCount(3);
    tree.SetAlpha(0.5f);
    const auto next = DrawnWith("next.png");
    ASSERT_EQ(next.size(), 4u);
    EXPECT_EQ(next[0].colour >> 24, 0x80u);
    EXPECT_FLOAT_EQ(next[0].x, 150.0f);
    const auto dots = DrawnWith("dots.png");
    ASSERT_FALSE(dots.empty());
    EXPECT_EQ(dots[0].colour >> 24, 0xFFu);
}

TEST_F(GuiPageNumberTest, TexturesAreTakenOnceAndGivenBack)
{
    EXPECT_EQ(References("dots.png"), 1);
    EXPECT_EQ(References("prev.png"), 1);
    tree.LoadResources();
    EXPECT_EQ(References("dots.png"), 1);
    EXPECT_EQ(References("next.png"), 1);
    tree.ReleaseResources();
    for (const char* name : {"dots.png", "prev.png", "next.png"})
        EXPECT_EQ(References(name), 0) << name;
    tree.LoadResources();
    EXPECT_EQ(References("dots.png"), 1);
    Pages().SetPageCount(2);
    EXPECT_EQ(Dots().size(), 2u);
}

TEST_F(GuiPageNumberTest, PageDotsStandAloneFollowTheirParent)
{
    ZS_TRANSFORM parent;
    parent.SetPosition(200.0f, 100.0f, 0.0f);
    ZCPageDots dots("dots.png");
    dots.SetParent(&parent);
    dots.SetPosition(10.0f, 20.0f);
    dots.LoadResources();
    EXPECT_FLOAT_EQ(dots.GetSprite().GetWidth(), 16.0f);
    dots.SetCount(2);
    dots.Next();
    dots.Next(); // past the last page: nothing
    EXPECT_EQ(dots.GetCurrent(), 1);
    device->calls.clear();
    ASSERT_EQ(renderer->BeginFrame(), 1);
    dots.Draw();
    renderer->EndFrame();
    std::vector<float> lefts;
    for (const auto& call : device->calls)
    {
        if (call.kind == CallKind::DrawIndexed)
        {
            for (std::size_t i = 0; i + 3 < call.vertices.size(); i += 4)
                lefts.push_back(call.vertices[i].x);
        }
    }
    EXPECT_THAT(lefts, ::testing::ElementsAre(194.0f, 210.0f));
    dots.Prev();
    dots.Prev();
    EXPECT_EQ(dots.GetCurrent(), 0);
    dots.ReleaseResources();
    EXPECT_EQ(References("dots.png"), 1); // the page number's
}

} // namespace
} // namespace ZOR::testing
