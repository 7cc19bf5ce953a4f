#include "engine/presentation/gui/WidgetTestSupport.h"

#include "presentation/GuiBuilder.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiPageNumber.h"
#include "presentation/Pages.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace ZOR::testing
{
namespace
{

using ::testing::ElementsAre;

constexpr float kFrame = 1.0f / 60.0f;

// Items of 100 x 80 with gaps of 10 and 20, three columns and two rows a
// page, the list centred on the screen, pages one screen apart, and a slide
// rectangle over the whole screen (its inner band runs from 256 to 768).
std::string PagesLayout(int items, const std::string& extra = "")
{
    std::string xml = "<pages cols=\"3\" rows=\"2\" interval_x=\"10\" interval_y=\"20\" pos=\"512 384\" "
                      "turn_offset=\"1024 768\" slide_rect=\"0 0 1024 768\" turn_speed=\"2\" " +
                      extra + ">";
    for (int i = 0; i < items; ++i)
    {
        xml += "<item size=\"100 80\"><GUI><IMAGE ID=\"" + std::to_string(100 + i) +
               "\" TEXTURE=\"item.png\"/></GUI><property><p key=\"name\" value=\"item" + std::to_string(i) +
               "\"/></property></item>";
    }
    return xml + "</pages>";
}

// Counts the live widgets of the probe kind, to see that nothing is
// deleted twice or left behind.
std::unique_ptr<ZC_GUI_OBJECT> BuildProbe(const pugi::xml_node& element)
{
    return std::make_unique<ProbeWidget>(GuiInt(element.attribute("ID").value()));
}

class CountingItem : public ZCPagesItem
{
public:
    explicit CountingItem(std::int32_t index) : ZCPagesItem(index) { ++live; }
    ~CountingItem() override { --live; }
    static inline int live = 0;
};

struct Delegate : ZIPagesDelegate
{
    std::unique_ptr<ZCPagesItem> CreatePagesItem(const pugi::xml_node& element, std::int32_t index) override
    {
        indices.push_back(index);
        if (index == refused)
            return nullptr;
        auto item = std::make_unique<CountingItem>(index);
        item->Load(element);
        return item;
    }
    void OnPagesItemClick(ZCPagesItem& item) override { clicks.push_back(item.GetIndex()); }
    void OnPagesSlideStart() override { ++slideStarts; }
    void OnPagesPageChanged(std::int32_t page) override { pagesSeen.push_back(page); }

    std::int32_t refused = -1;
    std::vector<std::int32_t> indices;
    std::vector<std::int32_t> clicks;
    std::vector<std::int32_t> pagesSeen;
    int slideStarts = 0;
};

class PagesTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        WriteImage("item.png", 100, 80);
        WriteImage("strip.png", 100, 20);
        AddFiles();
        gFrameTime = kFrame;
    }

    // A list with the delegate, loaded and its resources taken.
    std::unique_ptr<ZCPages> Make(const std::string& xml, bool withDelegate = true)
    {
        EXPECT_TRUE(document.load_string(xml.c_str()));
        auto pages = std::make_unique<ZCPages>();
        if (withDelegate)
            pages->SetDelegate(&delegate);
        pages->Load(document.document_element());
        pages->SetSlideEnabled(true);
        pages->Message(kMsgLoadResources);
        return pages;
    }

    static void Tick(ZCPages& pages, int frames)
    {
        for (int i = 0; i < frames; ++i)
            pages.Message(kMsgTick);
    }

    // A left-button drag from (x, y) by dx over the given frames, one cursor
    // step a frame; answers the release's answer.
    int Drag(ZCPages& pages, int x, int y, int dx, int frames, int dy = 0)
    {
        input.MoveTo(x, y);
        input.Button(1, true);
        pages.Message(kMsgInputDown, 0, 0, 0, 1);
        for (int i = 1; i <= frames; ++i)
        {
            input.NextFrame();
            input.MoveTo(x + dx * i / frames, y + dy * i / frames);
            pages.Message(kMsgInputMove, 0, 0, 0, 1);
            pages.Message(kMsgTick);
        }
        input.NextFrame();
        input.Button(1, false);
        return pages.Message(kMsgInputUp, 0, 0, 0, 1);
    }

    pugi::xml_document document;
    Delegate delegate;
};

TEST_F(PagesTest, PageCountFollowsTheGridAndTheItems)
{
    struct Case
    {
        const char* grid;
        int items;
        std::int32_t pages;
        std::int32_t perPage;
    };
    const Case cases[] = {
        {"cols=\"3\" rows=\"2\"", 7, 2, 6},
        {"cols=\"3\" rows=\"2\"", 6, 1, 6},
        {"cols=\"3\" rows=\"2\"", 0, 0, 6},
        {"cols=\"3\"", 7, 0, 0},
        {"", 7, 0, 0},
        {"cols=\"-3\" rows=\"-2\"", 7, 0, 0},
        // A grid too large for an int is one page, not an overflow.
        {"cols=\"100000\" rows=\"100000\"", 7, 1, 2147483647},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.grid) + " items " + std::to_string(c.items));
        std::string xml = "<pages " + std::string(c.grid) + " slide_rect=\"0 0 1024 768\">";
        for (int i = 0; i < c.items; ++i)
            xml += "<item size=\"100 80\"/>";
        xml += "</pages>";
        auto pages = Make(xml, false);
        EXPECT_EQ(pages->GetItems().size(), static_cast<std::size_t>(c.items));
        EXPECT_EQ(pages->GetPageCount(), c.pages);
        EXPECT_EQ(pages->GetItemsPerPage(), c.perPage);
        EXPECT_EQ(pages->GetSlideEffect().GetPageCount(), c.pages);
        EXPECT_EQ(pages->HasNextPage(), c.pages > 1);
        EXPECT_FALSE(pages->HasPrevPage());
        if (c.pages == 0)
        {
            // Nothing to turn to: every turn is refused and nothing moves.
            EXPECT_FALSE(pages->GoToPage(0));
            EXPECT_FALSE(pages->NextPage());
            EXPECT_EQ(Drag(*pages, 600, 300, -150, 5), 0);
            Tick(*pages, 60);
            EXPECT_FLOAT_EQ(pages->GetTransform().position.x, 0.0f);
            EXPECT_EQ(pages->GetCurrentPage(), 0);
        }
    }
}

TEST_F(PagesTest, ItemsAreLaidOutRowByRowAndPageByPage)
{
    auto pages = Make(PagesLayout(7));
    EXPECT_EQ(pages->GetBlockWidth(), 320);
    EXPECT_EQ(pages->GetBlockHeight(), 180);
    EXPECT_EQ(pages->Message(kMsgWidth), 320);
    // Cell centres relative to the list; the seventh item opens page 2 one
    // turn offset to the right.
    const float expected[7][2] = {{-110, -50}, {0, -50}, {110, -50}, {-110, 50}, {0, 50}, {110, 50}, {914, -50}};
    for (std::size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        const ZS_TRANSFORM& t = pages->GetItems()[i]->GetTransform();
        EXPECT_FLOAT_EQ(t.position.x, expected[i][0]);
        EXPECT_FLOAT_EQ(t.position.y, expected[i][1]);
        EXPECT_EQ(t.parent, &pages->GetTransform());
        EXPECT_EQ(pages->GetItems()[i]->GetProperty("name").GetString(), "item" + std::to_string(i));
    }
    EXPECT_EQ(delegate.indices, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));

    // Drawn through the list's tree: every item's image at its cell, the
    // image centred on the cell.
    platform::TextureId bound = 0; // the renderer binds only on a change
    auto lefts = [&] {
        std::vector<float> out;
        ZS_TEXTURE* texture = repository->AcquireTexture("item.png");
        const platform::TextureId id = texture->texture;
        repository->ReleaseTexture(texture);
        device->calls.clear();
        EXPECT_EQ(renderer->BeginFrame(), 1);
        pages->Message(kMsgDraw);
        renderer->EndFrame();
        for (const auto& call : device->calls)
        {
            if (call.kind == CallKind::BindTexture)
                bound = call.value;
            else if (call.kind == CallKind::DrawIndexed && bound == id)
                for (std::size_t v = 0; v + 3 < call.vertices.size(); v += 4)
                    out.push_back(call.vertices[v].x);
        }
        return out;
    };
    EXPECT_THAT(lefts(), ElementsAre(352, 462, 572, 352, 462, 572, 1376));
    pages->SetCurrentPageOnly(true);
    EXPECT_EQ(lefts().size(), 6u);
    ASSERT_TRUE(pages->GoToPage(1));
    Tick(*pages, 60);
    EXPECT_THAT(lefts(), ElementsAre(352)); // page 2 now stands where page 1 stood
}

TEST_F(PagesTest, ButtonsTurnByTheSlideAndTheNewPageCountsOnlyWhenItArrives)
{
    struct Case
    {
        const char* type;
        bool animated;
    };
    for (const Case& c : {Case{"SLIDE_HORIZONTAL", true}, Case{"MOMENTAL", false}, Case{"whatever", false}})
    {
        SCOPED_TRACE(c.type);
        delegate.pagesSeen.clear();
        auto pages = Make(PagesLayout(13, std::string("turn_type=\"") + c.type + "\"")); // 3 pages
        ASSERT_EQ(pages->GetPageCount(), 3);
        EXPECT_TRUE(pages->NextPage());
        if (c.animated)
        {
            // 1024 units at 1500 a second: 41 frames of 1/60 s.
            EXPECT_EQ(pages->GetCurrentPage(), 0);
            EXPECT_TRUE(delegate.pagesSeen.empty());
            Tick(*pages, 40);
            EXPECT_EQ(pages->GetCurrentPage(), 0);
            EXPECT_GT(pages->GetTransform().position.x, -512.0f);
            EXPECT_LT(pages->GetTransform().position.x, 0.0f);
            Tick(*pages, 2);
        }
        EXPECT_EQ(pages->GetCurrentPage(), 1);
        EXPECT_FLOAT_EQ(pages->GetTransform().position.x, 512.0f - 1024.0f);
        EXPECT_FLOAT_EQ(pages->GetTransform().position.y, 384.0f);
        EXPECT_THAT(delegate.pagesSeen, ElementsAre(1));

        // To the last page and against the end: refused, nothing changes.
        EXPECT_TRUE(pages->GoToPage(2));
        Tick(*pages, 90);
        EXPECT_FALSE(pages->HasNextPage());
        EXPECT_FALSE(pages->NextPage());
        EXPECT_FALSE(pages->GoToPage(5));
        EXPECT_FALSE(pages->GoToPage(-1));
        Tick(*pages, 90);
        EXPECT_EQ(pages->GetCurrentPage(), 2);
        EXPECT_FLOAT_EQ(pages->GetTransform().position.x, 512.0f - 2048.0f);
        // Back to the first and against that end.
        EXPECT_TRUE(pages->PrevPage());
        Tick(*pages, 60);
        EXPECT_TRUE(pages->PrevPage());
        Tick(*pages, 60);
        EXPECT_FALSE(pages->HasPrevPage());
        EXPECT_FALSE(pages->PrevPage());
        EXPECT_FLOAT_EQ(pages->GetTransform().position.x, 512.0f);
        EXPECT_THAT(delegate.pagesSeen, ElementsAre(1, 2, 1, 0));
    }
}

TEST_F(PagesTest, ATurnStartedDuringAnotherReplacesIt)
{
    auto pages = Make(PagesLayout(13));
    EXPECT_TRUE(pages->NextPage());
    Tick(*pages, 10);
    // The slide's own current page is still 0, so this asks for page 1
    // again; GoToPage names the page outright.
    EXPECT_TRUE(pages->GoToPage(2));
    Tick(*pages, 120);
    EXPECT_EQ(pages->GetCurrentPage(), 2);
    EXPECT_FLOAT_EQ(pages->GetTransform().position.x, 512.0f - 2048.0f);
    EXPECT_THAT(delegate.pagesSeen, ElementsAre(2));
}

TEST_F(PagesTest, ReleasedDragsTurnOrSpringBack)
{
    struct Case
    {
        const char* name;
        const char* type;
        int startX;
        int dx;
        int frames; // 1/60 s each
        std::int32_t page;
        int slideStarts;
    };
    const Case cases[] = {
        {"quick left drag of 150", "SLIDE_HORIZONTAL", 600, -150, 6, 1, 1},
        {"quick right drag of 150 on the first page", "SLIDE_HORIZONTAL", 400, 150, 6, 0, 1},
        {"quick drag of 99", "SLIDE_HORIZONTAL", 600, -99, 6, 0, 1},
        {"slow drag released inside the inner band", "SLIDE_HORIZONTAL", 600, -150, 60, 0, 1},
        {"slow drag released left of the band", "SLIDE_HORIZONTAL", 350, -150, 60, 1, 1},
        {"slow right drag released right of the band", "SLIDE_HORIZONTAL", 700, 150, 60, 0, 1},
        {"drag of 3", "SLIDE_HORIZONTAL", 600, -3, 3, 0, 1},
        {"drag of 4", "SLIDE_HORIZONTAL", 600, -4, 4, 0, 1},
        {"momental lists do not drag", "MOMENTAL", 600, -150, 6, 0, 0},
        {"press on the rectangle's edge", "SLIDE_HORIZONTAL", 0, 150, 6, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        delegate.slideStarts = 0;
        auto pages = Make(PagesLayout(13, std::string("turn_type=\"") + c.type + "\""));
        // No item lies under the cursor: the list answers 0 either way.
        EXPECT_EQ(Drag(*pages, c.startX, 700, c.dx, c.frames), 0);
        EXPECT_EQ(delegate.slideStarts, c.slideStarts);
        Tick(*pages, 90);
        EXPECT_EQ(pages->GetCurrentPage(), c.page);
        EXPECT_FLOAT_EQ(pages->GetTransform().position.x, 512.0f - 1024.0f * static_cast<float>(c.page));
        EXPECT_FALSE(pages->GetSlideEffect().IsMoving());
    }
}

TEST_F(PagesTest, ASlowDragFromTheLastPageTurnsBackAndDisabledSlidesDoNotDrag)
{
    auto pages = Make(PagesLayout(13));
    ASSERT_TRUE(pages->GoToPage(2));
    Tick(*pages, 120);
    // Right of the band: the previous page. Past the last one: back.
    EXPECT_EQ(Drag(*pages, 700, 700, 150, 60), 0);
    Tick(*pages, 90);
    EXPECT_EQ(pages->GetCurrentPage(), 1);
    EXPECT_EQ(Drag(*pages, 700, 700, -400, 6), 0);
    Tick(*pages, 90);
    EXPECT_EQ(pages->GetCurrentPage(), 2);
    EXPECT_EQ(Drag(*pages, 700, 700, -400, 6), 0);
    Tick(*pages, 90);
    EXPECT_EQ(pages->GetCurrentPage(), 2);
    EXPECT_FLOAT_EQ(pages->GetTransform().position.x, 512.0f - 2048.0f);

    // Either flag off stops the drag; buttons still turn.
    for (const bool inputOff : {true, false})
    {
        pages->SetInputEnabled(!inputOff);
        pages->SetSlideEnabled(inputOff);
        EXPECT_FALSE(pages->GetSlideEffect().IsEnabled());
        EXPECT_EQ(Drag(*pages, 700, 700, 300, 6), 0);
        EXPECT_FLOAT_EQ(pages->GetTransform().position.x, 512.0f - 2048.0f);
    }
    EXPECT_TRUE(pages->PrevPage());
    Tick(*pages, 60);
    EXPECT_EQ(pages->GetCurrentPage(), 1);
}

TEST_F(PagesTest, VerticalListsTurnAlongY)
{
    auto pages = Make(PagesLayout(7, "turn_type=\"SLIDE_VERTICAL\""));
    EXPECT_FLOAT_EQ(pages->GetItems()[6]->GetTransform().position.x, -110.0f);
    EXPECT_FLOAT_EQ(pages->GetItems()[6]->GetTransform().position.y, -50.0f + 768.0f);
    // A quick upward drag turns to the next page, which then stands where
    // the first stood.
    EXPECT_EQ(Drag(*pages, 500, 600, 0, 6, -150), 0);
    Tick(*pages, 90);
    EXPECT_EQ(pages->GetCurrentPage(), 1);
    EXPECT_FLOAT_EQ(pages->GetTransform().position.x, 512.0f);
    EXPECT_FLOAT_EQ(pages->GetTransform().position.y, 384.0f - 768.0f);
}

TEST_F(PagesTest, AReleaseOnAnItemIsItsClickUnlessADragEnded)
{
    auto pages = Make(PagesLayout(7));
    // Item 4 is centred on (512, 434): 100 x 80, edges included.
    struct Case
    {
        int x;
        int y;
        int answer;
        std::vector<std::int32_t> clicks;
    };
    const Case cases[] = {
        {512, 434, 1, {4}}, {462, 394, 1, {4}}, {562, 474, 1, {4}}, {563, 434, 0, {}},
        {512, 475, 0, {}},  {402, 334, 1, {0}}, {957, 334, 0, {}}, // page 2's item is not on the page
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        delegate.clicks.clear();
        EXPECT_EQ(Drag(*pages, c.x, c.y, 0, 1), c.answer);
        EXPECT_EQ(delegate.clicks, c.clicks);
    }
    // A drag of 3 still clicks the item under the cursor; 4 swallows it.
    delegate.clicks.clear();
    EXPECT_EQ(Drag(*pages, 512, 434, 3, 3), 1);
    Tick(*pages, 30);
    EXPECT_EQ(Drag(*pages, 512, 434, 4, 4), 0);
    EXPECT_THAT(delegate.clicks, ElementsAre(4));
    // Other buttons are not for the list.
    input.MoveTo(512, 434);
    EXPECT_EQ(pages->Message(kMsgInputUp, 0, 0, 0, 4), 0);
    EXPECT_EQ(pages->Message(kMsgInputDown, 0, 0, 0, 3), 0);
}

int g_clicks = 0;

int CountClick(void*)
{
    ++g_clicks;
    return 0;
}

// Windows send their moves with no button (0). The list hands every move on, so a button of an
// item hovers as the cursor arrives, takes a press that follows at once, and a press dragged off
// it releases as no click.
TEST_F(PagesTest, MovesWithoutAButtonReachTheButtonsOfTheItems)
{
    // One item in the middle of the screen, its 20 x 20 button at its centre; no drag starts.
    auto pages = Make("<pages cols=\"1\" rows=\"1\" pos=\"512 384\"><item size=\"100 80\"><GUI>"
                      "<BUTTON5 ID=\"7\" TEXTURE=\"strip.png\"/></GUI></item></pages>");
    ASSERT_EQ(pages->GetItems().size(), 1u);
    auto* button = dynamic_cast<ZC_GUI_BUTTON5*>(pages->GetItems()[0]->GetTree()->FindById(7));
    ASSERT_NE(button, nullptr);
    g_clicks = 0;
    button->SetCallback(ZC_GUI_OBJECT::kOnClick, CreateCallback(&CountClick, "click"));

    const auto press = [&](bool down)
    {
        input.NextFrame();
        input.Button(1, down);
        pages->Message(down ? kMsgInputDown : kMsgInputUp, 0, 0, 0, 1);
    };
    input.MoveTo(512, 384);
    pages->Message(kMsgInputMove);
    EXPECT_EQ(button->GetState(), ZC_GUI_BUTTON5::kHover);
    press(true);
    EXPECT_EQ(button->GetState(), ZC_GUI_BUTTON5::kPressed);
    press(false);
    EXPECT_EQ(g_clicks, 1);

    press(true);
    ASSERT_EQ(button->GetState(), ZC_GUI_BUTTON5::kPressed);
    input.MoveTo(700, 384);
    pages->Message(kMsgInputMove);
    EXPECT_EQ(button->GetState(), ZC_GUI_BUTTON5::kNormal);
    press(false);
    EXPECT_EQ(g_clicks, 1) << "a press dragged off the button is no click";
}

TEST_F(PagesTest, DelegateMakesTheItemsAndWithoutOneThePlainItemsAreLoaded)
{
    delegate.refused = 1;
    {
        auto pages = Make(PagesLayout(4));
        EXPECT_EQ(pages->GetItems().size(), 3u);
        EXPECT_EQ(CountingItem::live, 3);
        EXPECT_EQ(pages->GetItems()[1]->GetIndex(), 2);
        EXPECT_TRUE(pages->AddItem(std::make_unique<CountingItem>(9)));
        EXPECT_FALSE(pages->AddItem(nullptr));
        EXPECT_EQ(pages->GetItems().back()->GetTransform().parent, &pages->GetTransform());
    }
    EXPECT_EQ(CountingItem::live, 0);

    auto plain = Make(PagesLayout(2), false);
    ASSERT_EQ(plain->GetItems().size(), 2u);
    EXPECT_EQ(CountingItem::live, 0);
    EXPECT_EQ(plain->GetItems()[1]->GetWidth(), 100);
    ASSERT_NE(plain->GetItems()[1]->GetTree(), nullptr);
    EXPECT_NE(plain->GetItems()[1]->GetTree()->FindById(101), nullptr);
    EXPECT_EQ(plain->GetTurnSpeed(), 2.0f);
    EXPECT_EQ(References("item.png"), 2);
    plain->Message(kMsgReleaseResources);
    EXPECT_EQ(References("item.png"), 0);
}

TEST_F(PagesTest, AttachedItemRootsAreShownButDeletedOnlyByTheirItems)
{
    RegisterGuiBuilder("PROBE", &BuildProbe);
    const int before = ProbeWidget::live;
    {
        std::string xml = "<pages cols=\"2\" rows=\"1\">";
        for (int i = 0; i < 5; ++i)
            xml += "<item size=\"10 10\"><GUI><PROBE ID=\"" + std::to_string(i + 1) + "\"/></GUI></item>";
        xml += "</pages>";
        auto pages = Make(xml);
        EXPECT_EQ(ProbeWidget::live, before + 5);
        EXPECT_EQ(pages->GetTree().GetRoot().GetChildren().size(), 5u);
        EXPECT_NE(pages->GetTree().FindById(5), nullptr);
        // Rebuilt again and again: the roots are detached, never deleted.
        for (const bool only : {true, false, true})
            pages->SetCurrentPageOnly(only);
        EXPECT_EQ(pages->GetTree().GetRoot().GetChildren().size(), 2u);
        EXPECT_EQ(ProbeWidget::live, before + 5);
        // The roots also shown by a window's tree.
        tree.AttachWidget(pages->GetTree().GetRoot());
        tree.RebuildLayers();
    }
    EXPECT_EQ(ProbeWidget::live, before);
    EXPECT_TRUE(tree.GetRoot().GetChildren().empty());
    tree.RebuildLayers();
    tree.Draw();
    RegisterGuiBuilder("PROBE", nullptr);
}

TEST_F(PagesTest, PageNumberShowsForTwoPagesAndTurnsTheList)
{
    WriteImage("dots.png", 32, 16);
    WriteImage("next.png", 100, 20);
    AddFiles();
    pugi::xml_document gui;
    ASSERT_TRUE(gui.load_string(R"(<GUI><PAGE_NUMBER ID="1" FILE="dots.png"><POSITION>512 700</POSITION>
      <BUTTONS><P ID="11" TEXTURE="next.png"><TRANSFORM>-60 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></P>
      <N ID="12" TEXTURE="next.png"><TRANSFORM>60 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></N></BUTTONS>
      </PAGE_NUMBER></GUI>)"));
    BuildGui(tree, gui.child("GUI"));
    tree.LoadResources();
    auto& number = *dynamic_cast<ZCGUI_PageNumber*>(tree.FindById(1));

    auto one = Make(PagesLayout(6));
    one->SetPageNumber(&number);
    EXPECT_FALSE(number.IsVisible());
    EXPECT_EQ(number.GetDots().GetCount(), 1u);
    one->SetPageNumber(nullptr);

    auto pages = Make(PagesLayout(13));
    pages->SetPageNumber(&number);
    EXPECT_TRUE(number.IsVisible());
    EXPECT_EQ(number.GetDots().GetCount(), 3u);
    auto clickNext = [&] {
        input.MoveTo(572, 700);
        tree.OnMouseMove();
        input.NextFrame();
        input.Button(1, true);
        tree.OnMouseDown();
        input.NextFrame();
        input.Button(1, false);
        tree.OnMouseUp();
        input.NextFrame();
    };
    clickNext();
    Tick(*pages, 60);
    EXPECT_EQ(pages->GetCurrentPage(), 1);
    EXPECT_EQ(number.GetCurrentPage(), 1);
    // A turn by the list moves the dots.
    EXPECT_TRUE(pages->PrevPage());
    Tick(*pages, 60);
    EXPECT_EQ(number.GetCurrentPage(), 0);
    // Input off: the click is refused and the dots stay on the list's page.
    pages->SetInputEnabled(false);
    clickNext();
    Tick(*pages, 60);
    EXPECT_EQ(pages->GetCurrentPage(), 0);
    EXPECT_EQ(number.GetCurrentPage(), 0);
    pages.reset();
    // The list is gone: a click reaches nobody.
    clickNext();
    EXPECT_EQ(number.GetCurrentPage(), 1);
}

TEST_F(PagesTest, DegenerateLayoutsStayFinite)
{
    // No slide rectangle (no drag can start), turn offset 0 (every page in
    // one place) and items of size 0.
    const char* xml = "<pages cols=\"1\" rows=\"1\" turn_offset=\"0 0\"><i size=\"0 0\"/><i/><i/></pages>";
    auto pages = Make(xml);
    EXPECT_EQ(pages->GetPageCount(), 3);
    EXPECT_EQ(Drag(*pages, 0, 0, 0, 1), 0);
    EXPECT_EQ(Drag(*pages, 10, 10, 200, 5), 0);
    EXPECT_EQ(delegate.slideStarts, 0);
    // A turn of no distance arrives at once.
    EXPECT_TRUE(pages->NextPage());
    EXPECT_EQ(pages->GetCurrentPage(), 1);
    for (const auto& item : pages->GetItems())
    {
        EXPECT_TRUE(std::isfinite(item->GetTransform().position.x));
        EXPECT_TRUE(std::isfinite(item->GetTransform().position.y));
    }
    EXPECT_TRUE(std::isfinite(pages->GetTransform().position.x));

    // Sizes and gaps whose block would overflow an int: held to its range.
    auto huge = Make("<pages cols=\"2000000000\" rows=\"2\" interval_x=\"2000000000\" interval_y=\"-2000000000\">"
                     "<i size=\"2000000000 2000000000\"/><i/></pages>");
    EXPECT_EQ(huge->GetPageCount(), 1);
    EXPECT_EQ(huge->GetBlockWidth(), 2147483647);
    EXPECT_TRUE(std::isfinite(huge->GetItems()[1]->GetTransform().position.x));

    // A slide rectangle of no width: no drag starts, no NaN.
    ZCSlideEffect slide;
    ZS_TRANSFORM target;
    slide.SetTarget(&target);
    slide.SetPageCount(-4);
    EXPECT_EQ(slide.GetPageCount(), 0);
    slide.SetPageCount(2);
    slide.SetSlideRect({100, 100, 100, 300});
    input.MoveTo(100, 200);
    EXPECT_EQ(slide.Message(kMsgInputDown), 0);
    EXPECT_FALSE(slide.IsDragging());
}

TEST_F(PagesTest, LoadsFromAFileByResourceName)
{
    WriteFile("list.xml", PagesLayout(7));
    AddFiles();
    ZCPages pages;
    EXPECT_FALSE(pages.LoadFromFile("missing.xml"));
    EXPECT_TRUE(pages.GetItems().empty());
    EXPECT_TRUE(pages.LoadFromFile("list.xml"));
    EXPECT_EQ(pages.GetPageCount(), 2);
    EXPECT_FLOAT_EQ(pages.GetTransform().position.x, 512.0f);
}

} // namespace
} // namespace ZOR::testing
