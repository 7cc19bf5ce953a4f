#include "engine/presentation/gui/WidgetTestSupport.h"

#include "presentation/GuiBuilder.h"
#include "presentation/GuiListBox.h"
#include "presentation/GuiPanel.h"
#include "presentation/Quad.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace ZOR::testing
{
namespace
{

using ::testing::ElementsAre;

// panel.png is 200 x 90, so three shown rows of 30 from y 155 to 245 around
// the list at (300, 200); list.png and row.png are 200 x 30 strips.
constexpr const char* kLayout = R"(<GUI>
  <LISTBOX ID="7" LIST_TEXTURE="list.png" PANEL_TEXTURE="panel.png" SLIDER12_TEXTURE="slider.png" FONT="font.xml"
           FONT_TEXTURE="font.png" FONT_COLOR="255 0 0 255" FONT_SELECTED_COLOR="255 255 0 0" LEFT_MARGIN="2"
           UPPER_MARGIN="1" MAX_ROW="3" SLIDER_DISTANCE="9">
    <POSITION>300 200</POSITION>
    <ITEMS><i>A</i><i>B</i><i>C</i><i>AB</i></ITEMS>
  </LISTBOX>
  <LISTBOX ID="8" LIST_TEXTURE="list.png" PANEL_TEXTURE="panel.png" SLIDER12_TEXTURE="slider.png" FONT="font.xml"
           FONT_TEXTURE="font.png" ROW_TEXTURE="row.png" DRAW_COUNT="0" FONT_COLOR="1 2 3" SLIDER_BTN_DIST="2.5">
    <POSITION>700 400</POSITION>
    <ITEMS><i>A</i><i>B</i><i>C</i><i>A</i></ITEMS>
  </LISTBOX>
  <LISTBOX ID="9" LIST_TEXTURE="list.png" PANEL_TEXTURE="panel.png" SLIDER12_TEXTURE="slider.png"
           FONT="missing.xml" FONT_TEXTURE="font.png"><POSITION>700 100</POSITION></LISTBOX>
</GUI>)";

// The vertices left of x 400: those of list 7.
std::vector<RecordingGraphicsDevice::Vertex> OfFirstList(const std::vector<RecordingGraphicsDevice::Vertex>& all)
{
    std::vector<RecordingGraphicsDevice::Vertex> out;
    for (std::size_t i = 0; i + 3 < all.size(); i += 4)
    {
        if (all[i].x < 400.0f)
            out.insert(out.end(), all.begin() + static_cast<std::ptrdiff_t>(i),
                       all.begin() + static_cast<std::ptrdiff_t>(i + 4));
    }
    return out;
}

class GuiListBoxTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        WriteImage("panel.png", 200, 90);
        WriteImage("list.png", 200, 30);
        WriteImage("row.png", 200, 30);
        WriteImage("font.png", 64, 64);
        WriteFile("font.xml", SimpleFontXml(U"ABC?"));
        BuildAndLoad(kLayout);
    }

    ZC_GUI_LISTBOX& List(std::int32_t id = 7) { return *dynamic_cast<ZC_GUI_LISTBOX*>(tree.FindById(id)); }

    // Hover at (x, y), then a press and a release of the button; answers
    // the press walk's record.
    const ZS_GUI_EVENT* ClickAt(int x, int y, int button = 1)
    {
        input.MoveTo(x, y);
        tree.OnMouseMove();
        input.NextFrame();
        input.Button(button, true);
        const ZS_GUI_EVENT* pressed = tree.OnMouseDown();
        input.NextFrame();
        input.Button(button, false);
        tree.OnMouseUp();
        input.NextFrame();
        return pressed;
    }

    // A key pressed and released; the release walk sees it.
    void Key(int code)
    {
        platform::Event down;
        down.type = platform::EventType::KeyDown;
        down.code = code;
        input.input.HandleKeyDown(down);
        tree.OnMouseDown();
        input.NextFrame();
        input.input.HandleKeyUp(code);
        tree.OnMouseUp();
        input.NextFrame();
    }

};

TEST_F(GuiListBoxTest, BuildsFromTheElementAndSkipsOneLackingARequiredKey)
{
    EXPECT_EQ(List().GetType(), kGuiTypeListbox);
    // MAX_ROW comes after ITEMS: the four rows stay, a fifth is refused.
    EXPECT_EQ(List().GetRows().size(), 4u);
    List().AddItem(L"D");
    EXPECT_EQ(List().GetRows().size(), 4u);
    EXPECT_EQ(List().GetTextColor(), 0xFF0000FFu);
    EXPECT_EQ(List().GetSelectedColor(), 0xFFFF0000u);
    EXPECT_EQ(List().GetShownRows(), 3);
    EXPECT_EQ(List().GetRowHeight(), 30);
    EXPECT_EQ(List().GetSliderTextureName(), "slider.png");
    EXPECT_FLOAT_EQ(List().GetSliderButtonDistance(), 1.5f);
    EXPECT_EQ(List(8).GetShownRows(), ZC_GUI_LISTBOX::kAllRows);
    EXPECT_EQ(List(8).GetTextColor(), 0xFF000000u); // three numbers leave the default
    EXPECT_FLOAT_EQ(List(8).GetSliderButtonDistance(), 2.5f);
    // The panel is the list's own, not a widget of the tree.
    EXPECT_EQ(tree.FindById(1), nullptr);
    EXPECT_FALSE(List().GetPanel().IsMovable());

    const char* required[] = {"ID", "LIST_TEXTURE", "PANEL_TEXTURE", "SLIDER12_TEXTURE", "FONT", "FONT_TEXTURE"};
    for (const char* missing : required)
    {
        SCOPED_TRACE(missing);
        pugi::xml_document doc;
        pugi::xml_node element = doc.append_child("LISTBOX");
        for (const char* key : required)
        {
            if (std::string(key) != missing)
                element.append_attribute(key) = "1";
        }
        EXPECT_EQ(CreateWidget(element), nullptr);
    }
}

TEST_F(GuiListBoxTest, RowsSelectionAndTheirEdges)
{
    ZC_GUI_LISTBOX fresh(1, "list.png", "panel.png", "", "font.png", "font.xml", 1.5f);
    EXPECT_EQ(fresh.GetSelected(), 0);
    EXPECT_EQ(fresh.GetSelectedText(), nullptr); // row 0 does not exist yet
    fresh.AddItemNarrow("A");
    fresh.AddItem(L"B");
    fresh.AddItemNarrow("A");
    ASSERT_NE(fresh.GetSelectedText(), nullptr);
    EXPECT_EQ(*fresh.GetSelectedText(), L"A");
    fresh.SelectItem(L"A");
    EXPECT_EQ(fresh.GetSelected(), 2);
    fresh.SelectItem(L"Z");
    EXPECT_EQ(fresh.GetSelected(), 2);
    fresh.SelectItem(L"B");
    EXPECT_EQ(fresh.GetSelected(), 1);
    for (const std::int32_t index : {-1, 3, 100})
        EXPECT_EQ(fresh.GetItem(index), L"") << index;
    EXPECT_EQ(fresh.GetItem(1), L"B");
    fresh.SetSelected(3);
    EXPECT_EQ(fresh.GetSelectedText(), nullptr);
    fresh.Clear();
    EXPECT_EQ(fresh.GetSelected(), -1);
    EXPECT_EQ(fresh.GetSelectedText(), nullptr);
    fresh.SetMaxRows(3);
    for (const char* text : {"1", "2", "3", "4"})
        fresh.AddItemNarrow(text);
    EXPECT_EQ(fresh.GetRows().size(), 3u);
    // UTF-8 rows become code points.
    ZC_GUI_LISTBOX wide(1, "", "", "", "", "", 1.5f);
    wide.AddItemNarrow("\xC3\xA9\xF0\x9F\x82\xA1");
    EXPECT_EQ(wide.GetItem(0), std::wstring({L'\u00E9', static_cast<wchar_t>(0x1F0A1)}));
}

TEST_F(GuiListBoxTest, APressSelectsTheRowUnderTheCursorOrTheLastRow)
{
    struct Case
    {
        int rows;
        int x;
        int y;
        int button;
        std::int32_t selected; // starting from row 1
        bool answers;
    };
    const Case cases[] = {
        {4, 300, 160, 1, 0, true},   {4, 300, 190, 1, 1, true},  {4, 300, 244, 1, 2, true},
        {4, 300, 156, 1, 0, true},   {2, 300, 230, 1, 1, true},  // below the last of two rows
        {0, 300, 160, 1, -1, true},                              // an empty list selects none
        {4, 300, 150, 1, 1, false},  {4, 199, 200, 1, 1, false}, // outside the panel
        {4, 300, 160, 2, 1, false},                              // not the left button
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rows) + " rows at " + std::to_string(c.x) + "," + std::to_string(c.y));
        ZC_GUI_LISTBOX& list = List();
        list.Clear();
        list.SetMaxRows(ZC_GUI_LISTBOX::kNoMaxRows);
        for (int i = 0; i < c.rows; ++i)
            list.AddItem(std::wstring(1, static_cast<wchar_t>(L'A' + i)));
        list.SetSelected(1);
        const ZS_GUI_EVENT* answer = ClickAt(c.x, c.y, c.button);
        EXPECT_EQ(list.GetSelected(), c.selected);
        ASSERT_EQ(answer != nullptr, c.answers);
        if (answer != nullptr)
        {
            // A press, never a click: windows get no click from a list.
            EXPECT_EQ(answer->id, 7);
            EXPECT_EQ(answer->code, kGuiEventPress);
        }
    }
}

TEST_F(GuiListBoxTest, ArrowKeysMoveTheSelectionWithinTheRowsWhileTheCursorIsOver)
{
    struct Case
    {
        std::int32_t start;
        std::vector<int> keys;
        std::int32_t selected;
    };
    const Case cases[] = {
        {0, {40}, 1},
        {0, {40, 40, 40, 40, 40}, 3}, // the fourth row is not shown but can be selected
        {3, {40}, 3},
        {2, {38, 38}, 0},
        {0, {38}, 0},
        {-1, {38}, -1},
        {-1, {40}, 0},
        {1, {37, 39, 13}, 1}, // other keys do nothing
    };
    input.MoveTo(300, 200);
    tree.OnMouseMove();
    ASSERT_TRUE(List().HasFocus());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start);
        List().SetSelected(c.start);
        for (const int key : c.keys)
            Key(key);
        EXPECT_EQ(List().GetSelected(), c.selected);
    }
    // With the cursor elsewhere the keys are not the list's.
    input.MoveTo(10, 10);
    tree.OnMouseMove();
    EXPECT_FALSE(List().HasFocus());
    List().SetSelected(1);
    Key(40);
    EXPECT_EQ(List().GetSelected(), 1);
}

TEST_F(GuiListBoxTest, DrawsTheShownRowsWithTheSelectionHighlighted)
{
    ZC_GUI_LISTBOX& list = List();
    list.SetSelected(1);
    // The panel, then one highlight behind the selected row.
    EXPECT_THAT(LeftEdges(DrawnWith("panel.png")), ElementsAre(200.0f, 600.0f));
    const auto highlight = OfFirstList(DrawnWith("list.png"));
    ASSERT_EQ(highlight.size(), 4u);
    EXPECT_FLOAT_EQ(highlight[0].x, 200.0f);
    EXPECT_FLOAT_EQ(highlight[0].y, 185.0f);
    EXPECT_FLOAT_EQ(highlight[2].y, 215.0f);
    // Three of the four rows, one glyph each, 30 apart, 10 in from the left
    // edge plus the margins; the selected row in the selected colour.
    const auto glyphs = OfFirstList(DrawnWith("font.png"));
    std::vector<std::pair<float, float>> places;
    std::vector<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < glyphs.size(); i += 4)
    {
        places.emplace_back(glyphs[i].x, glyphs[i].y);
        colours.push_back(glyphs[i].colour);
    }
    EXPECT_THAT(places, ElementsAre(std::pair{212.0f, 166.0f}, std::pair{212.0f, 196.0f}, std::pair{212.0f, 226.0f}));
    EXPECT_THAT(colours, ElementsAre(0xFF0000FFu, 0xFFFF0000u, 0xFF0000FFu));
}

TEST_F(GuiListBoxTest, RowTextureWithDrawCountZeroShowsEveryRow)
{
    ZC_GUI_LISTBOX& list = List(8);
    EXPECT_EQ(list.GetRowHeight(), 30); // the row texture's height
    ASSERT_NE(list.GetRowQuad(), nullptr);
    const auto rows = DrawnWith("row.png");
    ASSERT_EQ(rows.size(), 16u);
    std::vector<float> tops;
    for (std::size_t i = 0; i < rows.size(); i += 4)
        tops.push_back(rows[i].y);
    // From the panel's top (355) one row height apart, past the panel.
    EXPECT_THAT(tops, ElementsAre(355.0f, 385.0f, 415.0f, 445.0f));
    // Also the sizes follow: a new size with every row shown.
    list.SetSize(300, 120);
    EXPECT_EQ(list.GetRowHeight(), 0); // 120 / 99999
    EXPECT_FLOAT_EQ(list.GetRowQuad()->GetWidth(), 300.0f);
    EXPECT_FLOAT_EQ(list.GetSelectionQuad()->GetHeight(), 10.0f); // one line
    EXPECT_FLOAT_EQ(list.GetPanel().GetPanelWidth(), 300.0f);
}

TEST_F(GuiListBoxTest, NoShownRowsMeansNoRowHeightAndNoDivision)
{
    ZC_GUI_LISTBOX& list = List();
    for (const std::int32_t count : {0, -2})
    {
        SCOPED_TRACE(count);
        list.SetVisibleCount(count);
        EXPECT_EQ(list.GetRowHeight(), 0);
        list.SetSize(200, 90);
        EXPECT_EQ(list.GetRowHeight(), 0);
        EXPECT_TRUE(OfFirstList(DrawnWith("font.png")).empty());
        // A press inside counts as past the last row.
        list.SetSelected(0);
        EXPECT_NE(ClickAt(300, 160), nullptr);
        EXPECT_EQ(list.GetSelected(), 3);
    }
    list.SetVisibleCount(2);
    EXPECT_EQ(list.GetRowHeight(), 45);
    list.SetSize(200, 60);
    EXPECT_EQ(list.GetRowHeight(), 30);
    EXPECT_EQ(OfFirstList(DrawnWith("font.png")).size(), 8u);
}

TEST_F(GuiListBoxTest, WithoutItsFontTheListStaysUnloadedAndHoldsNoTexture)
{
    ZC_GUI_LISTBOX& list = List(9);
    EXPECT_FALSE(list.IsLoaded());
    list.AddItem(L"A");
    list.SetSelected(-1);
    EXPECT_EQ(ClickAt(700, 100), nullptr);
    EXPECT_EQ(list.GetSelected(), -1);
    list.SetSize(10, 10); // before loading: nothing
    EXPECT_EQ(list.GetRowHeight(), 0);
    // Only the two loaded lists hold the highlight and the font page.
    EXPECT_EQ(References("list.png"), 2);
    EXPECT_EQ(References("font.png"), 2);
    EXPECT_EQ(References("panel.png"), 3); // every panel loads itself
}

TEST_F(GuiListBoxTest, TexturesAreTakenOnceAndGivenBack)
{
    tree.LoadResources();
    EXPECT_EQ(References("list.png"), 2);
    EXPECT_EQ(References("row.png"), 1);
    tree.ReleaseResources();
    for (const char* name : {"list.png", "row.png", "font.png", "panel.png"})
        EXPECT_EQ(References(name), 0) << name;
    EXPECT_TRUE(DrawnWith("list.png").empty());
    tree.LoadResources();
    EXPECT_EQ(References("list.png"), 2);
    EXPECT_EQ(References("font.png"), 2);
    EXPECT_EQ(DrawnWith("list.png").size(), 8u);
    // A fade reaches the rows' text too.
    tree.SetAlpha(0.5f);
    for (const char* name : {"font.png", "list.png", "panel.png"})
    {
        const auto drawn = DrawnWith(name);
        ASSERT_FALSE(drawn.empty()) << name;
        EXPECT_EQ(drawn[0].colour >> 24, 0x80u) << name;
    }
}

} // namespace
} // namespace ZOR::testing
