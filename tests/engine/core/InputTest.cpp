/*
 * Checks the per-key state table and the pump that feeds it from platform events. A key goes from
 * 0 to 1 when pressed, climbs while held, reads 255 on release and returns to 0 at the next
 * ageing. The first tests call the input object directly; the pump tests push synthetic events,
 * run the pump once and look at both the callbacks' log and the final state. In the pump, state,
 * cursor and typed text are updated before the matching callback runs, so a callback can read
 * them.
 */
#include "AppTestSupport.h"

#include <gmock/gmock.h>

namespace ZOR::test {
namespace {

using ::testing::ElementsAre;

platform::Event Key(platform::EventType type, int code, const char32_t* text = U"", bool shift = false,
                    bool caps = false)
{
    platform::Event event;
    event.type = type;
    event.code = code;
    event.shiftDown = shift;
    event.capsLock = caps;
    // Copies up to the terminating zero or the event's capacity, whichever comes first, so longer
    // text is cut.
    while (text[event.textLength] != 0 && event.textLength < platform::Event::kMaxText) {
        event.text[event.textLength] = text[event.textLength];
        ++event.textLength;
    }
    return event;
}

TEST(InputStates, AHeldKeyCountsTo125ThenWrapsTo2AndAReleaseAgesTo0)
{
    ZCInput input;
    input.HandleKeyDown(Key(platform::EventType::KeyDown, 65));
    EXPECT_EQ(input.GetState(65), 1);
    EXPECT_TRUE(input.IsPressed(65));
    for (int expected = 2; expected <= 125; ++expected) {
        input.AgeStates();
        ASSERT_EQ(input.GetState(65), expected);
    }
    // The count falls back to 2 and not to 1, because 1 means freshly pressed: a key held for long
    // would otherwise report a second press.
    for (int expected : {2, 3, 4}) {
        input.AgeStates();
        EXPECT_EQ(input.GetState(65), expected);
        EXPECT_FALSE(input.IsPressed(65));
    }
    input.HandleKeyUp(65);
    EXPECT_EQ(input.GetState(65), 255);
    EXPECT_TRUE(input.IsReleased(65));
    input.AgeStates();
    EXPECT_EQ(input.GetState(65), 0);
    input.AgeStates();
    EXPECT_EQ(input.GetState(65), 0);
}

TEST(InputStates, AutoRepeatAddsOneAndFallsBackTo2Past120)
{
    ZCInput input;
    const auto down = Key(platform::EventType::KeyDown, 40);
    input.HandleKeyDown(down);
    input.HandleKeyDown(down);
    EXPECT_EQ(input.GetState(40), 2);
    // Two events have already brought the state to 2, and 118 more make 120. The limit is tested
    // against the old value, so 120 still rises to 121 and only the next repeat drops to 2. Ageing
    // has its own, higher limit of 125.
    for (int i = 0; i < 118; ++i)
        input.HandleKeyDown(down);
    EXPECT_EQ(input.GetState(40), 120);
    input.HandleKeyDown(down);
    EXPECT_EQ(input.GetState(40), 121);
    input.HandleKeyDown(down);
    EXPECT_EQ(input.GetState(40), 2);
}

TEST(InputStates, PressAndReleaseInOnePumpReadsReleasedUntilAged)
{
    ZCInput input;
    input.HandleKeyDown(Key(platform::EventType::KeyDown, 32));
    input.HandleKeyUp(32);
    // The release overwrites the press within the same frame, so IsPressed would miss this key.
    // The last key still records it until ageing clears that too.
    EXPECT_TRUE(input.IsReleased(32));
    EXPECT_EQ(input.GetLastKey(), 32);
    input.AgeStates();
    EXPECT_EQ(input.GetState(32), 0);
    EXPECT_EQ(input.GetLastKey(), 0);
}

TEST(InputStates, CapsLockEntryIsSetWhenExactlyOneOfCapsLockAndShiftHolds)
{
    struct Case
    {
        bool caps;
        bool shift;
        int entry;
    };
    // Each row lists caps lock first and shift second, while Key takes shift before caps lock. The
    // entry is their exclusive or: both together cancel out.
    const Case cases[] = {{false, false, 0}, {false, true, 1}, {true, false, 1}, {true, true, 0}};
    for (const Case& c : cases) {
        ZCInput input;
        input.HandleKeyDown(Key(platform::EventType::KeyDown, 65, U"a", c.shift, c.caps));
        // Entry 20 is a mode flag, not a press count. It is refreshed by the flags that come with
        // the press of another key, here 65.
        EXPECT_EQ(input.GetState(20), c.entry) << "caps " << c.caps << " shift " << c.shift;
        // Never aged, never released.
        input.AgeStates();
        input.AgeStates();
        input.HandleKeyUp(20);
        EXPECT_EQ(input.GetState(20), c.entry);
    }
    ZCInput input;
    input.HandleKeyDown(Key(platform::EventType::KeyDown, 20, U"", false, true));
    EXPECT_EQ(input.GetState(20), 1);
    EXPECT_EQ(input.GetLastKey(), 20);
}

TEST(InputStates, OutOfRangeCodesAreIgnored)
{
    ZCInput input;
    input.HandleKeyDown(Key(platform::EventType::KeyDown, 300));
    input.HandleKeyUp(-5);
    // Reading is guarded as well as writing: a code outside the table answers 0.
    EXPECT_EQ(input.GetState(300), 0);
    EXPECT_EQ(input.GetState(-5), 0);
}

TEST(EditKeys, AreTheKeysATextFieldHandlesItself)
{
    const std::vector<int> edit = {8, 13, 16, 17, 20, 27, 35, 36, 37, 38, 39, 40, 45, 46};
    // Walking all 256 codes catches a key wrongly added to the set as well as one that is missing.
    for (int code = 0; code < 256; ++code) {
        const bool expected = std::find(edit.begin(), edit.end(), code) != edit.end();
        EXPECT_EQ(IsEditKey(code), expected) << "code " << code;
    }
}

// The pump, driven with synthetic events on the null platform.
class PumpTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        platform::SetNullDesktopSize({1024, 768});
        window = std::make_unique<ZCSystemWindow>();
        window->Create("");
        // The callbacks are lambdas without captures, so they can reach the input object only
        // through this global.
        gInput = &input;
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp: the global pointer goes first and the window is
        // destroyed before the base fixture shuts down.
        gInput = nullptr;
        window.reset();
        AppFixture::TearDown();
    }

    void Pump() { ZCInput::PumpMessages(input, *window); }

    ZCInput input;
    std::unique_ptr<ZCSystemWindow> window;
};

TEST_F(PumpTest, TypedCharactersArePresentWhenOnKeyDownFires)
{
    // Writes down what a callback can see at the moment it runs, which a check after the pump
    // could not show.
    gAppCallbacks.OnKeyDown = CreateCallback([](void* param) {
        const auto& typed = gInput->GetTypedChars();
        std::string seen = "down " + std::to_string(CodeFromParam(param)) + " last " +
                           std::to_string(gInput->GetLastKey()) + " state " +
                           std::to_string(gInput->GetState(CodeFromParam(param))) + " typed";
        for (wchar_t c : typed)
            if (c != 0)
                seen += " " + std::to_string(static_cast<int>(c));
        gLog.push_back(seen);
        return 0;
    });
    platform::PushSyntheticEvent(Key(platform::EventType::KeyDown, 65, U"A", true));
    platform::PushSyntheticEvent(Key(platform::EventType::KeyDown, 8)); // back space keeps the text
    platform::PushSyntheticEvent(Key(platform::EventType::KeyDown, 50, U"\u00E9\u00E8"));
    Pump();
    // The second event brings no characters, so 65 is still listed. The third brings two, and they
    // replace the old text instead of being appended to it.
    EXPECT_THAT(gLog, ElementsAre("down 65 last 65 state 1 typed 65", "down 8 last 8 state 1 typed 65",
                                  "down 50 last 50 state 1 typed 233 232"));
    // With several characters typed, the single-character getter gives the first of them.
    EXPECT_EQ(input.GetTypedChar(), L'\u00E9');
    input.AgeStates();
    EXPECT_EQ(input.GetTypedChar(), 0);
}

TEST_F(PumpTest, ButtonsMoveTheCursorBeforeTheirCallbacksFire)
{
    // Mouse buttons share the key callbacks and the state table with the keyboard, using codes 1
    // and 2.
    gAppCallbacks.OnKeyDown = CreateCallback([](void* param) {
        gLog.push_back("down " + std::to_string(CodeFromParam(param)) + " at " +
                       std::to_string(gInput->GetCursor().x) + "," + std::to_string(gInput->GetCursor().y));
        return 0;
    });
    gAppCallbacks.OnKeyUp = CreateCallback([](void* param) {
        gLog.push_back("up " + std::to_string(CodeFromParam(param)));
        return 0;
    });
    Log(gAppCallbacks.OnMouseMove, "move");
    PushEvent(platform::EventType::ButtonDown, 1, 100, 200);
    PushEvent(platform::EventType::ButtonUp, 1, 110, 210);
    PushEvent(platform::EventType::ButtonDown, 2, 110, 210);
    PushEvent(platform::EventType::MouseMove, 0, 5, 6);
    Pump();
    EXPECT_THAT(gLog, ElementsAre("down 1 at 100,200", "up 1", "down 2 at 110,210", "move"));
    EXPECT_EQ(input.GetState(1), 255);
    EXPECT_EQ(input.GetState(2), 1);
    EXPECT_EQ(input.GetCursor(), (ZS_VECTOR2i{5, 6}));
    // The previous cursor is where the last button event left it, so the final move runs from
    // 110,210 to 5,6.
    EXPECT_EQ(input.GetPreviousCursor(), (ZS_VECTOR2i{110, 210}));
}

TEST_F(PumpTest, FocusAndCloseReachTheirSlots)
{
    Log(gAppCallbacks.OnActivate, "activate");
    Log(gAppCallbacks.OnDeactivate, "deactivate");
    Log(gAppCallbacks.OnClose, "close");
    PushEvent(platform::EventType::FocusLost);
    PushEvent(platform::EventType::FocusGained);
    PushEvent(platform::EventType::CloseRequest);
    Pump();
    EXPECT_THAT(gLog, ElementsAre("deactivate", "activate", "close"));
}

TEST_F(PumpTest, EmptySlotsAreSkipped)
{
    PushEvent(platform::EventType::KeyDown, 65);
    PushEvent(platform::EventType::CloseRequest);
    PushEvent(platform::EventType::MouseMove, 0, 1, 2);
    Pump();
    // An empty callback slot skips only the call; the key state and the cursor are updated all the
    // same.
    EXPECT_EQ(input.GetState(65), 1);
    EXPECT_EQ(input.GetCursor(), (ZS_VECTOR2i{1, 2}));
}

} // namespace
} // namespace ZOR::test
