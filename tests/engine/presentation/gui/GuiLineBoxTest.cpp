#include "engine/presentation/gui/WidgetTestSupport.h"

#include "presentation/GuiBuilder.h"
#include "presentation/GuiLineBox.h"
#include "presentation/Mesh.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace ZOR::testing
{
namespace
{

using ::testing::ElementsAre;

// Keys of the editing scripts below: these characters stand for edit keys.
constexpr char32_t kBack = U'\b';
constexpr char32_t kLeft = U'\x01';
constexpr char32_t kRight = U'\x02';
constexpr char32_t kHome = U'\x03';
constexpr char32_t kEnd = U'\x04';
constexpr char32_t kDel = U'\x7f';

// A 200 x 40 box centred on (100, 50); with the default margins of 4 the
// input area is 192 x 32 around the same centre.
constexpr const char* kLayout = R"(<GUI>
  <LINEBOX ID="2" TEXTURE="box.png" FONT="font.xml" FONT_TEXTURE="font.png" FONT_COLOR="255 255 0 0"
           TEXT="typed before loading" ALIGNMENT="RIGHT"><POSITION>100 50</POSITION></LINEBOX>
  <LINEBOX ID="3" TEXTURE="box.png" FONT="font.xml"/>
  <LINEBOX ID="4" FONT="font.xml" FONT_TEXTURE="font.png"/>
  <LINEBOX ID="5" TEXTURE="box.png" FONT="font.xml" FONT_TEXTURE="font.png" MAXLEN="3" MAXLENPIX="20"
           CARRY_BLINK_TIME="0.25" FONT_COLOR="1 2 3">
    <INPUT_AREA>10 2 30 6</INPUT_AREA><POSITION>100 200</POSITION>
  </LINEBOX>
  <LINEBOX ID="6" TEXTURE="box.png" FONT="font.xml" FONT_TEXTURE="font.png">
    <INPUT_AREA>10 2 30</INPUT_AREA><POSITION>500 500</POSITION>
  </LINEBOX>
</GUI>)";

class GuiLineBoxTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        WriteImage("box.png", 200, 40);
        WriteImage("font.png", 64, 64);
        WriteFile("font.xml", SimpleFontXml(U" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789|?@*\u00e9"));
        AddFiles();
        ASSERT_TRUE(layout.load_string(kLayout));
        BuildGui(tree, layout.child("GUI"), nullptr, "editbox.xml");
        tree.LoadResources();
        gFrameTime = 0.0f;
    }

    ZC_GUI_LINEBOX& Box(std::int32_t id = 2) { return *dynamic_cast<ZC_GUI_LINEBOX*>(tree.FindById(id)); }

    // A left click at (x, y) in a frame of its own: move walk, press walk,
    // then the release in the next frame.
    ZS_GUI_EVENT* Click(int x, int y)
    {
        input.NextFrame();
        input.MoveTo(x, y);
        tree.OnMouseMove();
        input.Button(1, true);
        ZS_GUI_EVENT* answer = tree.OnMouseDown();
        input.NextFrame();
        input.Button(1, false);
        tree.OnMouseUp();
        return answer;
    }

    // One key-down with the characters it typed, and the press walk it runs;
    // nextFrame false keeps it in the frame of the previous input.
    ZS_GUI_EVENT* Key(int code, std::u32string typed = {}, bool nextFrame = true)
    {
        if (nextFrame)
            input.NextFrame();
        platform::Event event;
        event.type = platform::EventType::KeyDown;
        event.code = code;
        event.textLength = static_cast<int>(typed.size());
        for (std::size_t i = 0; i < typed.size() && i < platform::Event::kMaxText; ++i)
            event.text[i] = typed[i];
        input.input.HandleKeyDown(event);
        ZS_GUI_EVENT* answer = tree.OnMouseDown();
        input.input.HandleKeyUp(code);
        tree.OnMouseUp();
        return answer;
    }

    // Plays a script: the edit-key stand-ins above, every other character
    // typed by a key of its own.
    void Type(const std::u32string& script)
    {
        for (const char32_t c : script)
        {
            switch (c)
            {
            case kBack: Key(8); break;
            case kLeft: Key(37); break;
            case kRight: Key(39); break;
            case kHome: Key(36); break;
            case kEnd: Key(35); break;
            case kDel: Key(46); break;
            default:
                if (c >= U'a' && c <= U'z')
                    Key(static_cast<int>(c - U'a' + U'A'), {c});
                else if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U' ')
                    Key(static_cast<int>(c), {c});
                else
                    Key(222, {c}); // a punctuation key
                break;
            }
        }
    }

    // Moves the focus to one box alone.
    void Focus(std::int32_t id = 2)
    {
        tree.GetRoot().SetFocusRecursive(false);
        Box(id).SetFocus(true);
    }
};

TEST_F(GuiLineBoxTest, BuildsFromTheLayoutWithItsKeysAndSkipsIncompleteElements)
{
    EXPECT_EQ(tree.FindById(3), nullptr); // no font texture
    EXPECT_EQ(tree.FindById(4), nullptr); // no background
    ZC_GUI_LINEBOX& box = Box();
    EXPECT_EQ(box.GetType(), kGuiTypeLinebox);
    EXPECT_TRUE(box.IsLoaded());
    EXPECT_EQ(box.GetTextColor(), 0xFFFF0000u);
    // Text and alignment given in the layout come before loading: ignored.
    EXPECT_EQ(box.GetText(), L"");
    EXPECT_EQ(box.GetAlignment(), HS_ML);
    EXPECT_EQ(box.GetMaxLen(), ZC_GUI_LINEBOX::kNoMaxLength);
    EXPECT_FLOAT_EQ(box.GetInputWidth(), 192.0f);
    EXPECT_FLOAT_EQ(box.GetInputHeight(), 32.0f);

    ZC_GUI_LINEBOX& small = Box(5);
    EXPECT_EQ(small.GetMaxLen(), 3u);
    EXPECT_EQ(small.GetMaxLenPix(), 20);
    EXPECT_EQ(small.GetTextColor(), 0xFFFFFFFFu); // three numbers keep the default
    EXPECT_FLOAT_EQ(small.GetInputWidth(), 160.0f);
    EXPECT_FLOAT_EQ(small.GetInputHeight(), 32.0f);
    // The area sits off centre by the margins: (10 - 30) / 2, (2 - 6) / 2.
    const ZS_TRANSFORM area = small.GetInputTransform().GetWorld();
    EXPECT_FLOAT_EQ(area.position.x, 90.0f);
    EXPECT_FLOAT_EQ(area.position.y, 198.0f);
    // Fewer than four margins leave the defaults.
    EXPECT_FLOAT_EQ(Box(6).GetInputWidth(), 192.0f);
}

TEST_F(GuiLineBoxTest, AClickInsideTheInputAreaTakesTheFocusAndOneOutsideGivesItUp)
{
    struct Case
    {
        int x, y;
        bool inside;
    };
    // The input area of box 2 spans 4..196 by 34..66 (edges outside).
    const Case cases[] = {{100, 50, true}, {5, 35, true},  {195, 65, true}, {4, 50, false},
                          {196, 50, false}, {100, 34, false}, {100, 66, false}, {2, 50, false}};
    for (const Case& c : cases)
    {
        ZS_GUI_EVENT* answer = Click(c.x, c.y);
        EXPECT_EQ(Box().HasFocus(), c.inside) << c.x << "," << c.y;
        if (c.inside)
        {
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(answer->id, 2);
            EXPECT_EQ(answer->code, kGuiEventPress);
        }
        else
        {
            EXPECT_EQ(answer, nullptr) << c.x << "," << c.y;
        }
    }
    // Keys reach an unfocused box without effect.
    Click(400, 400);
    Type(U"abc");
    EXPECT_EQ(Box().GetText(), L"");
}

TEST_F(GuiLineBoxTest, EditingKeysChangeTextAndCaret)
{
    struct Case
    {
        const char* name;
        std::u32string script;
        std::wstring text;
        std::uint32_t caret;
    };
    const Case cases[] = {
        {"typing", U"abc", L"abc", 3},
        {"capitals and digits", U"aB9", L"aB9", 3},
        {"insert before the caret", {U'a', U'b', U'c', kLeft, kLeft, U'X'}, L"aXbc", 2},
        {"back space", {U'a', U'b', U'c', kBack}, L"ab", 2},
        {"back space in the middle", {U'a', U'b', U'c', kLeft, kBack}, L"ac", 1},
        {"back space at the start", {U'a', U'b', kLeft, kLeft, kBack}, L"ab", 0},
        {"delete at the end", {U'a', U'b', kDel}, L"ab", 2},
        {"delete at the caret", {U'a', U'b', U'c', kLeft, kLeft, kDel}, L"ac", 1},
        {"left stops at 0", {U'a', kLeft, kLeft, kLeft, U'b'}, L"ba", 1},
        {"right stops at the end", {U'a', U'b', kLeft, kRight, kRight, kRight, U'c'}, L"abc", 3},
        {"home and end do nothing", {U'a', U'b', kLeft, kHome, U'x', kEnd}, L"axb", 2},
        {"whole code points", {U'\u00e9', U'\U0001F600', U'z', kLeft, kBack, kBack}, L"z", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Focus();
        ASSERT_TRUE(Box().SetText(L""));
        Type(c.script);
        EXPECT_EQ(Box().GetText(), c.text);
        EXPECT_EQ(Box().GetCaret(), c.caret);
    }
}

TEST_F(GuiLineBoxTest, ATypedCharacterIsReportedAsAChange)
{
    Focus();
    ZS_GUI_EVENT* typed = Key('A', {U'a'});
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->id, 2);
    EXPECT_EQ(typed->code, kGuiEventChanged);
    // Edit keys change the text without a report.
    EXPECT_EQ(Key(8), nullptr);
    EXPECT_EQ(Box().GetText(), L"");
    EXPECT_EQ(Key(37), nullptr);
}

TEST_F(GuiLineBoxTest, CharactersThatBreakALimitOrAreRefusedAreDropped)
{
    // Box 5: at most 3 characters and 20 points (each glyph is 8 wide).
    Focus(5);
    Type(U"abcd");
    EXPECT_EQ(Box(5).GetText(), L"abc");
    Box(5).SetMaxLen(0);
    Type(U"d"); // 24 points already: wider than 20
    EXPECT_EQ(Box(5).GetText(), L"abc");
    Box(5).SetMaxLenPix(0);
    Type(U"d");
    EXPECT_EQ(Box(5).GetText(), L"abcd");

    // Box 2: the 192-point input area holds 22 glyphs (the next one's
    // doubled advance would reach the edge).
    Focus();
    Type(std::u32string(30, U'm'));
    EXPECT_EQ(Box().GetText(), std::wstring(22, L'm'));
    EXPECT_EQ(Box().GetCaret(), 22u);

    // The refused set, the tab, characters typed with an edit key and
    // values that are no code points.
    ASSERT_TRUE(Box().SetText(L"ab"));
    Type({kEnd});
    Box().SetRefusedChars(L" @*");
    for (const char32_t c : {U' ', U'@', U'*', U'\t'})
    {
        EXPECT_EQ(Key(222, {c}), nullptr);
    }
    EXPECT_EQ(Key(13, {U'\r'}), nullptr);
    EXPECT_EQ(Key(222, {char32_t{0xD800}}), nullptr);
    EXPECT_EQ(Key(222, {char32_t{0x110000}}), nullptr);
    EXPECT_EQ(Key(112), nullptr); // a key that typed nothing
    EXPECT_EQ(Box().GetText(), L"ab");
    EXPECT_EQ(Box().GetCaret(), 0u); // SetText put it at 0; End does nothing
}

TEST_F(GuiLineBoxTest, TheCharacterComesFromTheKeyDownThatTypedIt)
{
    Focus();
    // Within one frame: 'a', then Shift and a key that types nothing; only
    // the 'a' goes in, once.
    Key('A', {U'a'});
    Key(16, {}, false);
    Key(112, {}, false);
    EXPECT_EQ(Box().GetText(), L"a");
    // A key typed in the same frame as a click inside still goes in.
    input.NextFrame();
    input.MoveTo(100, 50);
    tree.OnMouseMove();
    input.Button(1, true);
    ASSERT_NE(tree.OnMouseDown(), nullptr);
    Key('B', {U'B'}, false);
    EXPECT_EQ(Box().GetText(), L"aB");
    // Only the first character of a key-down that typed several.
    Key(222, {U'x', U'y'});
    EXPECT_EQ(Box().GetText(), L"aBx");
}

TEST_F(GuiLineBoxTest, SetTextAcceptsOnlyTextsWithinTheLimits)
{
    Focus();
    Type(U"abc");
    EXPECT_FALSE(Box().SetText(std::wstring(25, L'w'))); // 200 points: wider than the area
    EXPECT_EQ(Box().GetText(), L"abc");
    EXPECT_EQ(Box().GetCaret(), 3u);
    EXPECT_TRUE(Box().SetText(std::wstring(24, L'w'))); // exactly 192 points
    EXPECT_EQ(Box().GetCaret(), 0u);
    EXPECT_FALSE(Box(5).SetText(L"abcd")); // longer than 3
    EXPECT_FALSE(Box(5).SetText(L"abc"));  // 24 points, wider than 20
    EXPECT_TRUE(Box(5).SetText(L"ab"));

    // Before loading: nothing is taken and no press is answered.
    ZC_GUI_LINEBOX unloaded(9, "box.png", "font.png", "font.xml");
    EXPECT_FALSE(unloaded.SetText(L"a"));
    unloaded.SetAlignment(HS_MR);
    EXPECT_EQ(unloaded.GetAlignment(), HS_ML);
    input.MoveTo(0, 0);
    input.Button(1, true);
    EXPECT_EQ(unloaded.OnMouseDown(), nullptr);
    EXPECT_FALSE(unloaded.HasFocus());
}

TEST_F(GuiLineBoxTest, TheCaretBlinksWhileFocusedAndHidesOtherwise)
{
    Focus();
    gFrameTime = 0.25f;
    std::vector<bool> shown;
    for (int i = 0; i < 6; ++i)
    {
        tree.Update();
        shown.push_back(Box().IsCaretShown());
    }
    // 0.5 s per phase: the timer runs down in two frames, the third toggles.
    EXPECT_THAT(shown, ElementsAre(true, true, false, false, false, true));
    tree.Update();
    tree.Update();
    tree.Update();
    EXPECT_FALSE(Box().IsCaretShown());
    // A key press shows it again and restarts the phase.
    Key(37);
    EXPECT_TRUE(Box().IsCaretShown());
    tree.Update();
    tree.Update();
    EXPECT_TRUE(Box().IsCaretShown());

    Box().SetFocus(false);
    tree.Update();
    EXPECT_FALSE(Box().IsCaretShown());
}

TEST_F(GuiLineBoxTest, KeepFocusHoldsTheFocusAgainstClicksButNotAgainstOtherWidgets)
{
    auto* probe = static_cast<ProbeWidget*>(tree.AddWidget(std::make_unique<ProbeWidget>(7)));
    Box().SetKeepFocus(true);
    Focus();
    EXPECT_EQ(Click(400, 400), nullptr); // outside: kept
    EXPECT_TRUE(Box().HasFocus());
    EXPECT_EQ(Click(100, 50), nullptr); // inside: no press reported
    EXPECT_TRUE(Box().HasFocus());
    Type(U"ok");
    EXPECT_EQ(Box().GetText(), L"ok");

    // Another widget that takes a press clears the focus through the walk.
    probe->answers[ProbeWidget::kDown] = kGuiEventPress;
    ZS_GUI_EVENT* answer = Click(400, 400);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->id, 7);
    EXPECT_FALSE(Box().HasFocus());
}

TEST_F(GuiLineBoxTest, DrawsTheTextGlyphByGlyphWithTheCaretByAlignment)
{
    // The input area's centre is (100, 50) and its half width 96; the text
    // starts 10 points in from the left edge, at x = 14, and its line of 10
    // points is centred 4 points (the bottom margin) above the centre.
    Focus();
    Type(U"ab");
    tree.Update(); // the caret is shown
    auto glyphs = DrawnWith("font.png");
    EXPECT_THAT(LeftEdges(glyphs), ElementsAre(14.0f, 22.0f, 28.0f)); // a, b, caret
    ASSERT_FALSE(glyphs.empty());
    EXPECT_FLOAT_EQ(glyphs[0].y, 41.0f);
    EXPECT_EQ(glyphs[0].colour, 0xFFFF0000u);

    struct Case
    {
        int alignment;
        std::vector<float> edges;
    };
    Type({kLeft});
    const Case cases[] = {
        {HS_UL, {14.0f, 20.0f, 22.0f}}, // a, caret before b, b
        {HS_MU, {92.0f, 98.0f, 100.0f}},
        {HS_MID, {92.0f, 98.0f, 100.0f}},
        {HS_DR, {170.0f, 176.0f, 178.0f}}, // ends 10 points in from the right edge
    };
    for (const Case& c : cases)
    {
        Box().SetAlignment(c.alignment);
        EXPECT_EQ(LeftEdges(DrawnWith("font.png")), c.edges) << c.alignment;
    }

    // The caret hidden: the glyphs only. An empty text: the caret alone.
    Box().SetAlignment(HS_ML);
    gFrameTime = 0.5f;
    tree.Update();
    tree.Update();
    ASSERT_FALSE(Box().IsCaretShown());
    EXPECT_THAT(LeftEdges(DrawnWith("font.png")), ElementsAre(14.0f, 22.0f));
    Type({kBack, kDel});
    ASSERT_EQ(Box().GetText(), L"");
    EXPECT_THAT(LeftEdges(DrawnWith("font.png")), ElementsAre(12.0f));

    // The background, centred on the widget's position, half transparent.
    tree.SetAlpha(0.5f);
    const auto background = DrawnWith("box.png");
    const auto first = std::find_if(background.begin(), background.end(),
                                    [](const auto& v) { return v.x == 0.0f && v.y == 30.0f; });
    ASSERT_NE(first, background.end());
    EXPECT_EQ(first->colour >> 24, 0x80u);
}

TEST_F(GuiLineBoxTest, ResourcesAreTakenOnceAndGivenBack)
{
    // Boxes 2, 5 and 6.
    EXPECT_EQ(References("box.png"), 3);
    EXPECT_EQ(References("font.png"), 3);
    EXPECT_EQ(References("font.xml"), 0);
    tree.LoadResources();
    EXPECT_EQ(References("box.png"), 3);
    tree.ReleaseResources();
    EXPECT_EQ(References("box.png"), 0);
    EXPECT_EQ(References("font.png"), 0);
    EXPECT_TRUE(DrawnWith("font.png").empty());
    tree.LoadResources();
    EXPECT_EQ(References("box.png"), 3);
    EXPECT_EQ(References("font.png"), 3);
    Focus();
    tree.Update(); // the unfocused boxes hide their carets
    Type(U"a");
    EXPECT_EQ(LeftEdges(DrawnWith("font.png")).size(), 2u); // the glyph and the caret
}

TEST_F(GuiLineBoxTest, WithoutItsFontDescriptionTheBoxStaysUnloadedAndHoldsNothing)
{
    auto* lost = static_cast<ZC_GUI_LINEBOX*>(
        tree.AddWidget(std::make_unique<ZC_GUI_LINEBOX>(8, "box.png", "font.png", "missing.xml")));
    lost->GetTransform().SetPosition(100, 50, 0);
    lost->LoadResources();
    EXPECT_FALSE(lost->IsLoaded());
    EXPECT_EQ(References("box.png"), 3);
    EXPECT_EQ(References("font.png"), 3);
    Box().SetEnabled(false); // leave the click to the lost box
    EXPECT_EQ(Click(100, 50), nullptr);
    EXPECT_FALSE(lost->HasFocus());
    EXPECT_FALSE(lost->SetText(L"a"));
}

} // namespace
} // namespace ZOR::testing
