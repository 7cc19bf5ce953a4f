// The SDL backend's translation of SDL events into the engine's events. Runs
// without a display: only SDL's event queue is used.

#include "sdl/SdlEvents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ZOR::platform::sdl {
namespace {

// The left and right keys of a modifier share one code, and the keypad's Enter gives 13 like
// Return. Letters give the code of the capital: SDLK_a is 97 in SDL but becomes 65. A key known by
// neither keycode nor scancode gives 0.
TEST(SdlKeyMap, KeysGiveWindowsVirtualKeyCodes)
{
    struct Case
    {
        SDL_Keycode key;
        SDL_Scancode scancode;
        int code;
    };
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 65},          {SDLK_z, SDL_SCANCODE_Z, 90},
        {SDLK_0, SDL_SCANCODE_0, 48},          {SDLK_9, SDL_SCANCODE_9, 57},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8}, {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13}, {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16}, {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},   {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
        {SDLK_LALT, SDL_SCANCODE_LALT, 18},     {SDLK_RALT, SDL_SCANCODE_RALT, 18},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20}, {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},   {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34}, {SDLK_END, SDL_SCANCODE_END, 35},
        {SDLK_HOME, SDL_SCANCODE_HOME, 36},     {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_UP, SDL_SCANCODE_UP, 38},         {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},     {SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46}, {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_1, SDL_SCANCODE_KP_1, 97},     {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
        {SDLK_F1, SDL_SCANCODE_F1, 112},        {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_F13, SDL_SCANCODE_F13, 124},
        // A letter of another layout keeps the code of its place on the keyboard.
        {0xE4, SDL_SCANCODE_APOSTROPHE, 222},     {0xF6, SDL_SCANCODE_Q, 'Q'},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromSdl(c.key, c.scancode), c.code) << "SDL key " << c.key;
}

// SDL numbers the middle button 2 and the right one 3, so the numbers cannot be passed through:
// they become 4 and 2. The extra buttons give 0, which the event reader takes as a reason to drop
// the event.
TEST(SdlKeyMap, ButtonsGiveWindowsButtonNumbers)
{
    const std::pair<Uint8, int> cases[] = {
        {SDL_BUTTON_LEFT, 1}, {SDL_BUTTON_RIGHT, 2}, {SDL_BUTTON_MIDDLE, 4}, {SDL_BUTTON_X1, 0}, {SDL_BUTTON_X2, 0}};
    for (auto [button, code] : cases)
        EXPECT_EQ(ButtonFromSdl(button), code) << "SDL button " << int{button};
}

// Each test pushes made-up SDL events into SDL's real queue and polls the reader for the
// translated ones. The queue belongs to the process, so it is opened, emptied and closed around
// each test.
class SdlEventReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hint must be set before the event subsystem starts. Otherwise SDL would catch the
        // interrupt signal and turn it into a quit event, and the test program could not be
        // stopped from the terminal in the usual way.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Events already queued by the start of SDL would be read ahead of the ones a test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on failure. The assertion leaves only this helper, not the test that
        // called it.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    static void PushText(const char* utf8)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // One byte less than the buffer is copied, so the zero from the cleared event always ends
        // the text, even when a longer string is cut.
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    static void PushWindowEvent(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    static void PushButton(Uint32 type, Uint8 button, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    SdlEventReader reader;
};

// SDL reports a key and the text it types as two events, which the reader joins into one. The five
// events pushed here come out as three: two key downs with their text and one key up.
TEST_F(SdlEventReaderTest, KeyDownCarriesTheTextTypedAfterIt)
{
    PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
    PushText("A");
    PushKey(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E, KMOD_NONE, 1);
    // The two bytes are one character in UTF-8: the low bits of C3 give 3, shifted by six to C0,
    // and A9 adds 29, which makes E9. The text length counts characters, so it is 1 and not 2.
    PushText("\xC3\xA9"); // e with acute accent
    PushKey(SDL_KEYUP, SDLK_e, SDL_SCANCODE_E);

    Event event;
    ASSERT_TRUE(reader.Poll(event));
    EXPECT_EQ(event.type, EventType::KeyDown);
    EXPECT_EQ(event.code, 65);
    EXPECT_TRUE(event.shiftDown);
    EXPECT_FALSE(event.repeat);
    ASSERT_EQ(event.textLength, 1);
    EXPECT_EQ(event.text[0], U'A');

    ASSERT_TRUE(reader.Poll(event));
    EXPECT_EQ(event.type, EventType::KeyDown);
    EXPECT_TRUE(event.repeat);
    ASSERT_EQ(event.textLength, 1);
    EXPECT_EQ(event.text[0], U'\u00E9');

    ASSERT_TRUE(reader.Poll(event));
    EXPECT_EQ(event.type, EventType::KeyUp);
    EXPECT_EQ(event.code, 69);
    EXPECT_FALSE(reader.Poll(event));
}

TEST_F(SdlEventReaderTest, TypedTextIsCutAtSixCharactersAndDamagedBytesAreReplaced)
{
    PushKey(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X);
    // The literal is split because the hex escape would otherwise take the following c, d, e and f
    // as further digits. FF cannot occur in UTF-8 and becomes one replacement character, which
    // counts towards the six: a, b, the replacement, c, d, e. The letters f, g and h are cut.
    PushText("ab\xFF" "cdefgh");
    Event event;
    ASSERT_TRUE(reader.Poll(event));
    ASSERT_EQ(event.textLength, Event::kMaxText);
    EXPECT_EQ(std::u32string(event.text, 6), U"ab\uFFFDcde");
}

TEST_F(SdlEventReaderTest, TextWithoutKeyDownAndUnknownKeysAreDropped)
{
    PushText("q");
    PushKey(SDL_KEYDOWN, SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN);
    PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    Event event;
    // A single Poll passes over both dropped events and returns the Return key. The empty text
    // shows that the stray "q" was not saved for a later key down.
    ASSERT_TRUE(reader.Poll(event));
    EXPECT_EQ(event.code, 13);
    EXPECT_EQ(event.textLength, 0);
    EXPECT_FALSE(reader.Poll(event));
}

TEST_F(SdlEventReaderTest, ButtonsCarryTheCursorPosition)
{
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 30, 40);
    Event event;
    ASSERT_TRUE(reader.Poll(event));
    EXPECT_EQ(event.type, EventType::ButtonDown);
    EXPECT_EQ(event.code, 2);
    EXPECT_EQ(event.x, 10);
    EXPECT_EQ(event.y, 20);
    // The press of the extra button has the code 0 and is passed over, so the second Poll already
    // gives the release of the middle button.
    ASSERT_TRUE(reader.Poll(event));
    EXPECT_EQ(event.type, EventType::ButtonUp);
    EXPECT_EQ(event.code, 4);
    EXPECT_EQ(event.x, 30);
    EXPECT_FALSE(reader.Poll(event));
}

TEST_F(SdlEventReaderTest, WindowCloseFollowedByQuitIsOneCloseRequest)
{
    // SDL follows the closing of the last window with a quit event of its own, so one click on the
    // close button puts both in the queue.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    Event event;
    ASSERT_TRUE(reader.Poll(event));
    EXPECT_EQ(event.type, EventType::CloseRequest);
    EXPECT_FALSE(reader.Poll(event));

    // A quit on its own (the session ending) is a close request too.
    SDL_PushEvent(&quit);
    // The merging must not outlast the pair: a quit that arrives after the queue was read empty
    // has to be reported again.
    ASSERT_TRUE(reader.Poll(event));
    EXPECT_EQ(event.type, EventType::CloseRequest);
}

// Every loss of the keyboard focus is reported, the one that comes with
// minimising too, so that a minimised game falls silent; a size change
// carries the new size.
TEST_F(SdlEventReaderTest, WindowEventsGiveFocusChangesAndSizes)
{
    struct Step
    {
        Uint8 what;
        // Sent as the event's two data fields. They are a size only for a size change; for a move
        // SDL puts the position there.
        int width = 0, height = 0;
    };
    struct Case
    {
        const char* what;
        std::vector<Step> pushed;
        std::vector<EventType> expected;
    };
    // Minimising and restoring give no event of their own. Only the focus change beside them is
    // reported, so each pair yields one event in whichever order the two arrive.
    const Case cases[] = {
        {"focus lost", {{SDL_WINDOWEVENT_FOCUS_LOST}}, {EventType::FocusLost}},
        {"minimised after the focus loss", {{SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_MINIMIZED}},
         {EventType::FocusLost}},
        {"minimised before the focus loss", {{SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_FOCUS_LOST}},
         {EventType::FocusLost}},
        {"restored", {{SDL_WINDOWEVENT_RESTORED}, {SDL_WINDOWEVENT_FOCUS_GAINED}}, {EventType::FocusGained}},
        {"resized", {{SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 960}}, {EventType::SizeChanged}},
        {"moved", {{SDL_WINDOWEVENT_MOVED, 10, 20}}, {}},
        // What was covered must be drawn again.
        {"uncovered", {{SDL_WINDOWEVENT_EXPOSED}}, {EventType::Exposed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Step& step : c.pushed) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = step.what;
            event.window.data1 = step.width;
            event.window.data2 = step.height;
            ASSERT_EQ(SDL_PushEvent(&event), 1);
        }
        std::vector<EventType> read;
        Event event;
        // Reading until Poll returns false also empties the queue, so nothing is carried over into
        // the next case, which uses the same reader.
        while (reader.Poll(event)) {
            read.push_back(event.type);
            if (event.type == EventType::SizeChanged) {
                // The fixed numbers are enough because only the "resized" case yields a size
                // change. The event carries the width in x and the height in y.
                EXPECT_EQ(event.x, 1280);
                EXPECT_EQ(event.y, 960);
            }
        }
        EXPECT_EQ(read, c.expected);
    }
}

} // namespace
} // namespace ZOR::platform::sdl
