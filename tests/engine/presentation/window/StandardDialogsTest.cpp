/*
 * Drives the confirm and edit box dialogs the way a player would: layouts are written to files, a
 * real window manager loads them, and clicks and keys are sent to screen positions and key codes.
 * The fixture hands itself to the manager and the dialogs as a void pointer, and static functions
 * or plain lambdas cast it back and append what they hear to its vectors, which the tests then
 * compare. A test opens a dialog by name, runs one update before sending input, and then ticks
 * until the dialog has gone. The edit box fixture builds on the first one and adds simulated
 * typing.
 */
#include "engine/presentation/window/WindowTestSupport.h"

#include "presentation/GuiButton.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiLineBox.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>

namespace ZOR::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Yes, no and close buttons at x 312, 512 and 712.
constexpr const char* kConfirmLayout =
    R"(<WINDOW _type="G_WINDOW_CONFIRM" _name="ask" _typeOpen="SH_MOMENTAL">
  <GUI>
    <WLABEL ID="2" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="question"/>
    <BUTTON5 ID="3" TEXTURE="strip.png"><POSITION>-200 0</POSITION></BUTTON5>
    <BUTTON5 ID="4" TEXTURE="strip.png"/>
    <BUTTON5 ID="5" TEXTURE="strip.png"><POSITION>200 0</POSITION></BUTTON5>
  </GUI>
</WINDOW>)";

// OK at x 412, cancel at x 612.
constexpr const char* kEditLayout = R"(<WINDOW _type="G_WINDOW_EDITBOX" _name="edit" _typeOpen="SH_MOMENTAL">
  <GUI>
    <LINEBOX ID="2" TEXTURE="field.png" FONT="font.xml" FONT_TEXTURE="font.png" ALIGNMENT="CENTER"><POSITION>0 -100</POSITION></LINEBOX>
    <BUTTON5 ID="3" TEXTURE="strip.png"><POSITION>-100 0</POSITION></BUTTON5>
    <BUTTON5 ID="4" TEXTURE="strip.png"><POSITION>100 0</POSITION></BUTTON5>
    <WLABEL ID="5" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="hint"/>
  </GUI>
  <settings text_color="ff00ff00" text_color_error="ffff0000"/>
</WINDOW>)";

// Positions in the layout count from the window's centre, which lies at x 512: OK at -100 gives
// 412, and cancel at 100 gives 612 below.
constexpr int kOkX = 412;
constexpr int kPunctuationKey = 0xDE;
constexpr int kCancelX = 612;

// Loads six small layouts into one manager and records events, answers and choices for the tests
// to compare.
class StandardDialogsTest : public WindowFixture
{
protected:
    // The order matters: the base fixture comes first, the files are written before AddFiles, and
    // the list is loaded last because it refers to the layouts by file name.
    void SetUp() override
    {
        WindowFixture::SetUp();
        WriteImage("field.png", 300, 32);
        WriteFile("list.xml", "<w><l file=\"ask.xml\"/><l file=\"edit.xml\"/><l file=\"simple.xml\"/>"
                              "<l file=\"bare.xml\"/><l file=\"right.xml\"/><l file=\"left.xml\"/></w>");
        // The edit layout aligned to the right, and with no alignment of its own.
        for (const auto& [name, alignment] : {std::pair{"right", "ALIGNMENT=\"RIGHT\""}, std::pair{"left", ""}})
        {
            // Each turn edits a fresh copy of the edit layout, so the change made for "right" does
            // not carry over to "left".
            std::string layout = kEditLayout;
            // The 12 is the length of _name="edit" and the 18 below that of ALIGNMENT="CENTER". If
            // the text in kEditLayout changes, both must follow: a find that misses makes replace
            // throw, and a wrong length would damage the XML.
            layout.replace(layout.find("_name=\"edit\""), 12, std::string("_name=\"") + name + "\"");
            layout.replace(layout.find("ALIGNMENT=\"CENTER\""), 18, alignment);
            WriteFile(std::string(name) + ".xml", layout);
        }
        // An edit box with nothing but its cancel button, id 4. It has no position, so it sits at
        // the centre, x 512.
        WriteFile("bare.xml", "<WINDOW _type=\"G_WINDOW_EDITBOX\" _name=\"bare\" _typeOpen=\"SH_MOMENTAL\">"
                              "<GUI><BUTTON5 ID=\"4\" TEXTURE=\"strip.png\"/></GUI></WINDOW>");
        WriteFile("ask.xml", kConfirmLayout);
        WriteFile("edit.xml", kEditLayout);
        WriteFile("simple.xml", "<WINDOW _type=\"G_WINDOW_SIMPLE\" _name=\"simple\"/>");
        AddFiles();
        // Set before the list is loaded, so that an event raised while loading would be recorded
        // too.
        manager.SetEventCallback(this, [](void* self, const std::string& name)
                                 { static_cast<StandardDialogsTest*>(self)->events.push_back(name); });
        ASSERT_TRUE(manager.LoadWindows("list.xml"));
    }

    // Static, so that it can be passed as a plain function; self is the fixture that the test gave
    // to OpenConfirm.
    static void Answer(void* self, int value)
    {
        static_cast<StandardDialogsTest*>(self)->answers.push_back(value);
    }
    static void Choice(void* self, int value)
    {
        static_cast<StandardDialogsTest*>(self)->choices.push_back(value);
    }

    // Ticks at most 20 frames and reports whether the window left the open windows. A false result
    // means it was still open after all 20, which is how a test shows that a dialog stays.
    bool Closes(const std::string& name)
    {
        for (int frame = 0; frame < 20; ++frame)
        {
            manager.Update();
            if (manager.FindOpenWindow(name) == nullptr)
                return true;
        }
        return false;
    }

    // Without a string table, unlike the manager in the window manager tests, so the label texts
    // here need no strings file.
    ZCWindowManager manager{&TestCreator, nullptr};
    std::vector<std::string> events;
    std::vector<int> answers;
    std::vector<int> choices;
};

TEST_F(StandardDialogsTest, EachConfirmButtonAnswersThenTheDialogClosesItself)
{
    // What one button must produce. The plain answer is 1 for yes and 0 for both no and close; the
    // choice tells these two apart with -1 for no and 0 for close.
    struct Case
    {
        int x;
        int answer;
        int choice;
        const char* click;
    };
    for (const Case& c :
         {Case{312, 1, 1, "click.ask.3"}, Case{512, 0, -1, "click.ask.4"}, Case{712, 0, 0, "click.ask.5"}})
    {
        SCOPED_TRACE(c.click);
        // The same dialog is opened again in each turn, so what the previous button left behind
        // has to go first.
        answers.clear();
        choices.clear();
        events.clear();
        ZCWindow_Confirm* ask = manager.OpenConfirm("ask", this, &Answer);
        ASSERT_NE(ask, nullptr);
        // The dialog is already open, so this second call gives back the same window and adds the
        // other callback. One click must then reach both, and the event list below still holds a
        // single open.
        EXPECT_EQ(manager.OpenConfirmChoice("ask", this, &Choice), ask);
        ASSERT_NE(ask->GetMessageLabel(), nullptr);
        // One frame lets the momentary show pass, since a press made during a show effect does not
        // get through to a button.
        manager.Update();
        ClickAt(manager, c.x, 384);
        EXPECT_THAT(answers, ElementsAre(c.answer));
        EXPECT_THAT(choices, ElementsAre(c.choice));
        EXPECT_TRUE(Closes("ask"));
        // The exact list also fixes the order: the click is reported before the close.
        EXPECT_THAT(events, ElementsAre("open.ask", c.click, "close.ask"));
    }
}

TEST_F(StandardDialogsTest, AConfirmWithoutCallbacksClosesOnAnyOfItsButtons)
{
    // Opened by name alone, so neither callback is given; each button must still close the dialog.
    for (const int x : {312, 512, 712})
    {
        SCOPED_TRACE(x);
        ASSERT_NE(manager.OpenWindow("ask"), nullptr);
        manager.Update();
        ClickAt(manager, x, 384);
        EXPECT_TRUE(Closes("ask"));
    }
    // A press on the label or beside the buttons answers nothing and keeps the dialog open.
    manager.OpenWindow("ask");
    manager.Update();
    ClickAt(manager, 100, 100);
    EXPECT_FALSE(Closes("ask"));
}

// A null result does not mean that nothing was opened. The simple window is no confirm, so the
// caller gets null, yet it is open afterwards; an unknown name gives null as well.
TEST_F(StandardDialogsTest, OpenConfirmOnAnotherKindOfWindowOpensItWithoutCallbacks)
{
    EXPECT_EQ(manager.OpenConfirm("simple", this, &Answer), nullptr);
    EXPECT_NE(manager.FindOpenWindow("simple"), nullptr);
    EXPECT_EQ(manager.OpenConfirm("nobody", this, &Answer), nullptr);
}

TEST_F(StandardDialogsTest, TheConfirmRegistersUnderAnyTypeName)
{
    ZCWindow_Confirm::Register("MY_CONFIRM");
    // The created window is a temporary that lives until the end of this statement, so its pointer
    // is just compared with null. The next line shows that type names are case sensitive.
    EXPECT_NE(dynamic_cast<ZCWindow_Confirm*>(CreateRegisteredWindow("MY_CONFIRM").get()), nullptr);
    EXPECT_EQ(CreateRegisteredWindow("my_confirm"), nullptr);
}

// Without a line box the text is empty, without OK no state is kept; cancel still answers.
TEST_F(StandardDialogsTest, AnEditBoxLackingItsWidgetsGoesOnWithoutThem)
{
    auto* bare = dynamic_cast<ZCWindow_Editbox*>(manager.OpenWindow("bare"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetLineBox(), nullptr);
    std::vector<int> oks;
    // The callback writes to a local vector, so it may run only while this test body does.
    bare->SetResultCallback(&oks,
                            [](void* list, int ok, const std::wstring& text)
                            {
                                EXPECT_EQ(text, L"");
                                static_cast<std::vector<int>*>(list)->push_back(ok);
                            });
    // There is no line box to limit here; the call must simply do no harm.
    bare->SetMaxLength(3);
    manager.Update();
    ClickAt(manager, 512, 384);
    EXPECT_THAT(oks, ElementsAre(0));
    EXPECT_TRUE(Closes("bare"));
}

// The line box is built before it is loaded, and takes an alignment only once loaded: the
// dialog gives it the one its layout names when the resources come.
TEST_F(StandardDialogsTest, AnEditBoxGivesItsLineBoxTheAlignmentOfItsLayout)
{
    // CENTER gives HS_MID and RIGHT gives HS_MR; the layout that names no alignment must end up
    // with HS_ML.
    for (const auto& [name, hotSpot] : {std::pair{"edit", HS_MID}, std::pair{"right", HS_MR}, std::pair{"left", HS_ML}})
    {
        SCOPED_TRACE(name);
        auto* box = dynamic_cast<ZCWindow_Editbox*>(manager.OpenWindow(name));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->GetLineBox(), nullptr);
        EXPECT_TRUE(box->GetLineBox()->IsLoaded());
        EXPECT_EQ(box->GetLineBox()->GetAlignment(), hotSpot);
    }
}

// Starts each test with the edit dialog open, empty and past its first frame, ready to take keys.
class EditboxTest : public StandardDialogsTest
{
protected:
    void SetUp() override
    {
        StandardDialogsTest::SetUp();
        // Found before it is opened, so that the result callback is in place for the first
        // showing. The pointer and the callback both stay in use when a test closes the dialog and
        // opens it again.
        edit = dynamic_cast<ZCWindow_Editbox*>(manager.FindWindow("edit"));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(edit->GetLineBox(), nullptr);
        edit->SetResultCallback(this, [](void* self, int ok, const std::wstring& text)
                                { static_cast<EditboxTest*>(self)->results.emplace_back(ok, text); });
        ASSERT_NE(manager.OpenWindow("edit"), nullptr);
        manager.Update();
    }

    // One key press and release as the pump delivers them, with the character it types.
    void Key(int code, char32_t typed = 0)
    {
        // The press and the release each get a frame of their own.
        input.NextFrame();
        platform::Event event;
        event.type = platform::EventType::KeyDown;
        event.code = code;
        event.text[0] = typed;
        event.textLength = typed != 0 ? 1 : 0;
        // The input state has to see the event before the manager does: the manager is told just
        // the key code, while the typed character travels in the event. Keys go through the same
        // manager calls as mouse buttons.
        input.input.HandleKeyDown(event);
        manager.OnMouseDown(code);
        input.NextFrame();
        input.input.HandleKeyUp(code);
        manager.OnMouseUp(code);
    }

    void Type(const std::wstring& text)
    {
        for (const wchar_t c : text)
        {
            // Letter keys carry the code of the capital, so 'c' is sent as 99 - 97 + 65 = 67 while
            // the typed character stays 'c'. Other characters use their own value as the key code.
            const int code = (c >= L'a' && c <= L'z') ? c - L'a' + 'A' : static_cast<int>(c);
            Key(code, static_cast<char32_t>(c));
        }
    }

    // Looks the button up by its layout id on each call and relies on the edit layout having a
    // BUTTON5 with id 3; the hint below is the label with id 5.
    ZC_GUI_BUTTON5& Ok() { return *dynamic_cast<ZC_GUI_BUTTON5*>(edit->GetTree().FindById(3)); }
    bool HintShown() { return edit->GetTree().FindById(5)->IsVisible(); }

    ZCWindow_Editbox* edit = nullptr;
    // One entry per answer: 1 for OK or 0 for cancel, with the text at that moment.
    std::vector<std::pair<int, std::wstring>> results;
};

TEST_F(EditboxTest, TypingEditsTheTextAndRefusedCharactersChangeNothing)
{
    EXPECT_EQ(edit->GetText(), L"");
    // An empty text disables OK but is not treated as an error, so the hint stays hidden.
    EXPECT_EQ(Ok().GetState(), ZC_GUI_BUTTON5::kDisabled);
    EXPECT_FALSE(HintShown());
    Type(L"ab");
    EXPECT_EQ(edit->GetText(), L"ab");
    EXPECT_EQ(Ok().GetState(), ZC_GUI_BUTTON5::kNormal);
    EXPECT_EQ(edit->GetTextColor(), 0xFF00FF00u);
    // For example, '.' has the character code 46 and '%' has 37, which this test sends further
    // down as delete and left arrow.
    for (const wchar_t refused : std::wstring(L" \\`@*/.-+=_?&^!#$%(){}[]|><,~;:"))
    {
        // The punctuation keys' own code: the character codes of some of these characters
        // are the codes of arrows and Delete.
        Key(kPunctuationKey, static_cast<char32_t>(refused));
        EXPECT_EQ(edit->GetText(), L"ab") << static_cast<int>(refused);
    }
    // The caret moves between a and b, so c lands there and gives "acb". Back space then removes
    // the c before the caret, and delete removes the b after it, leaving "a".
    Key(37); // left arrow
    Type(L"c");
    EXPECT_EQ(edit->GetText(), L"acb");
    Key(8);  // back space
    Key(46); // delete
    EXPECT_EQ(edit->GetText(), L"a");
    Key(8);
    // The text is already empty by now; one more back space must change nothing.
    Key(8);
    EXPECT_EQ(edit->GetText(), L"");
    EXPECT_EQ(Ok().GetState(), ZC_GUI_BUTTON5::kDisabled);

    // With a limit of 3 the fourth letter is dropped and the first three stay.
    edit->SetMaxLength(3);
    Type(L"abcd");
    EXPECT_EQ(edit->GetText(), L"abc");
}

TEST_F(EditboxTest, ARejectedTextShowsTheHintAndTheErrorColourAndCannotBeConfirmed)
{
    // Rejects exactly "ab", so the text passes through accepted, rejected and accepted again as
    // letters are added and removed.
    edit->SetValidateCallback(nullptr, [](void*, const std::wstring& text) { return text != L"ab"; });
    Type(L"a");
    EXPECT_EQ(Ok().GetState(), ZC_GUI_BUTTON5::kNormal);
    EXPECT_FALSE(HintShown());
    Type(L"b");
    EXPECT_EQ(Ok().GetState(), ZC_GUI_BUTTON5::kDisabled);
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(edit->GetTextColor(), 0xFFFF0000u);

    // A press on the disabled OK is no click.
    ClickAt(manager, kOkX, 384);
    EXPECT_THAT(results, IsEmpty());
    EXPECT_NE(manager.FindOpenWindow("edit"), nullptr);

    Key(8);
    EXPECT_EQ(Ok().GetState(), ZC_GUI_BUTTON5::kNormal);
    EXPECT_EQ(edit->GetTextColor(), 0xFF00FF00u);
    // The validator would accept the empty text, so the hint goes away, but OK is disabled all the
    // same: emptiness is checked apart from the callback.
    Key(8);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(Ok().GetState(), ZC_GUI_BUTTON5::kDisabled);
}

TEST_F(EditboxTest, APressOnOkDraggedOffLeavesTheLineBoxTakingKeys)
{
    Type(L"ab");
    input.NextFrame();
    input.MoveTo(kOkX, 384);
    manager.OnMouseMove();
    manager.OnMouseMove();
    input.NextFrame();
    input.Button(1, true);
    manager.OnMouseDown(1);
    // Makes sure the press really took hold of the button; otherwise the release elsewhere would
    // prove nothing.
    ASSERT_EQ(Ok().GetState(), ZC_GUI_BUTTON5::kPressed);
    input.NextFrame();
    input.MoveTo(100, 100);
    manager.OnMouseMove();
    input.NextFrame();
    input.Button(1, false);
    manager.OnMouseUp(1);
    EXPECT_THAT(results, IsEmpty());
    // The press on OK must not take the keyboard away from the line box, so the next letter is
    // appended to "ab".
    EXPECT_TRUE(edit->GetLineBox()->HasFocus());
    Type(L"c");
    EXPECT_EQ(edit->GetText(), L"abc");
}

TEST_F(EditboxTest, OkAndCancelReportTheTextAndCloseAndTheNextShowingStartsEmpty)
{
    Type(L"name");
    ClickAt(manager, kOkX, 384);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_pair(1, std::wstring(L"name")));
    EXPECT_TRUE(Closes("edit"));

    manager.OpenWindow("edit");
    // Opening again clears the old text, and OK is disabled as on the first showing.
    manager.Update();
    EXPECT_EQ(edit->GetText(), L"");
    EXPECT_EQ(Ok().GetState(), ZC_GUI_BUTTON5::kDisabled);
    Type(L"x");
    ClickAt(manager, kCancelX, 384);
    ASSERT_EQ(results.size(), 2u);
    // Cancel hands over the typed text too; the 0 is what tells the receiver to discard it or not.
    EXPECT_EQ(results[1], std::make_pair(0, std::wstring(L"x")));
    EXPECT_TRUE(Closes("edit"));
}

// Return answers as OK, but only while OK takes clicks; Escape answers as cancel.
TEST_F(EditboxTest, ReturnConfirmsATextThatOkWouldTakeAndEscapeCancels)
{
    constexpr int kReturn = 13;
    constexpr int kEscape = 27;
    edit->SetValidateCallback(nullptr, [](void*, const std::wstring& text) { return text != L"taken"; });
    Key(kReturn);
    EXPECT_THAT(results, IsEmpty()) << "an empty text is not confirmed";
    Type(L"taken");
    Key(kReturn);
    EXPECT_THAT(results, IsEmpty()) << "a rejected text is not confirmed";
    EXPECT_NE(manager.FindOpenWindow("edit"), nullptr);
    // Back space turns the rejected "taken" into "take", which the validator accepts, so the same
    // key now confirms.
    Key(8);
    Key(kReturn);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_pair(1, std::wstring(L"take")));
    EXPECT_TRUE(Closes("edit"));

    manager.OpenWindow("edit");
    manager.Update();
    // The validator is still set from the first showing and accepts "x", so the 0 below comes from
    // Escape and not from a rejected text.
    Type(L"x");
    Key(kEscape);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], std::make_pair(0, std::wstring(L"x")));
    EXPECT_TRUE(Closes("edit"));
}

} // namespace
} // namespace ZOR::testing
