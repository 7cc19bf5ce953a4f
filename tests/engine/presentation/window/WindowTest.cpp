/*
 * Checks a ZCWindow from its XML layout to its closing by loading layout text, calling Show and
 * Hide, and stepping Update in frames of 1/8 s. Results are read back from the window's
 * placements, effect list, widgets and resource counts, and from a log that hooks and callbacks
 * both write to, so their relative order can be compared. Mouse tests go through Press and
 * Release, which leave the window's answer in a shared member. Frame counts carry the timing: the
 * default 0.5 s effect ends in its fourth Update, while a slide or fade needs a few frames more to
 * settle.
 */
#include "engine/presentation/window/WindowTestSupport.h"

#include "presentation/GuiButton.h"
#include "presentation/Sprite.h"

#include <gmock/gmock.h>

namespace ZOR::testing
{
namespace
{

using ::testing::ElementsAre;

// A window with one button (id 7, at the window's centre) and a click sound for it.
std::string ButtonLayout(const std::string& attributes)
{
    // Button 8 sits 100 to the right of the centre, so it is hit at x = 612 when the window stands
    // at 512. The sound "never" precedes the first "item" element and must not be picked up;
    // "click_other" comes after it and must be.
    return "<WINDOW _name=\"w\" " + attributes +
           ">"
           "<GUI><BUTTON5 ID=\"7\" TEXTURE=\"strip.png\"/><BUTTON5 ID=\"8\" TEXTURE=\"strip.png\">"
           "<POSITION>100 0</POSITION></BUTTON5></GUI>"
           "<sounds><skipped id=\"8\" sound=\"never\"/><item id=\"7\" sound=\"click_ok\"/>"
           "<other id=\"8\" sound=\"click_other\"/></sounds>"
           "</WINDOW>";
}

class WindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp writes the pictures and the font, so it has to run before AddFiles.
        WindowFixture::SetUp();
        AddFiles();
    }

    // Callbacks 0 to 8 into the log as "cb<n>", the sound name for 8.
    void WatchCallbacks(ZCWindow& window)
    {
        // Slot n gets the function that logs "cb<n>". Slot 8 is set apart below because its
        // callback also receives the sound name.
        for (int n = 0; n < 8; ++n)
            window.SetCallback(n, this, kNoters[n]);
        // The lambdas capture nothing, as the window keeps a function and a separate void pointer.
        // The fixture travels as that pointer and is cast back to the same type it was passed as.
        window.SetClickCallback(this, [](void* self, const std::string& sound)
                                { static_cast<WindowTest*>(self)->log.push_back("cb8 " + sound); });
        // The click test expects a log without "press event", so this entry would expose a press
        // that reached the callback.
        window.SetGuiEventCallback(kGuiEventPress, this,
                                   [](void* self, std::int32_t)
                                   { static_cast<WindowTest*>(self)->log.push_back("press event"); });
        window.SetGuiEventCallback(
            kGuiEventClick, this,
            [](void* self, std::int32_t id)
            { static_cast<WindowTest*>(self)->log.push_back("event " + std::to_string(id)); });
    }

    // A callback is handed only the self pointer and not its slot number, so the number is
    // compiled into a function of its own for each slot.
    template <int N> static void Note(void* self)
    {
        static_cast<WindowTest*>(self)->log.push_back("cb" + std::to_string(N));
    }
    // The position in the array must equal the template argument, or the log would name the wrong
    // slot.
    static constexpr ZCWindow::WindowCallback::Function kNoters[8] = {&Note<0>, &Note<1>, &Note<2>, &Note<3>,
                                                                      &Note<4>, &Note<5>, &Note<6>, &Note<7>};

    // Moves the cursor in one frame and presses in the next, keeping the window's answer in last.
    // The coordinates are screen pixels, so the window must already have slid into place for a
    // button to be under them.
    void Press(ZCWindow& window, int x, int y)
    {
        input.NextFrame();
        input.MoveTo(x, y);
        // The first move may be answered by a button the cursor leaves; the second reaches
        // the button it enters.
        window.OnMouseMove();
        window.OnMouseMove();
        input.NextFrame();
        input.Button(1, true);
        last = window.OnMouseDown(1);
    }

    // Does not move the cursor, so the release lands where the preceding Press left it. It
    // overwrites last, so a press answer has to be checked before this call.
    void Release(ZCWindow& window)
    {
        input.NextFrame();
        input.Button(1, false);
        last = window.OnMouseUp(1);
    }

    // Takes entries from the callbacks and, after SetLog, from the window's hooks too. The fixture
    // outlives the windows local to a test body, so the pointer they hold stays valid.
    std::vector<std::string> log;
    // The answer of the latest Press or Release. Its record is null when the window took the press
    // without a button event, so tests check it before reading through it.
    ZS_WINDOW_ANSWER last;
};

TEST_F(WindowTest, PlacementsFollowTheShowAndHideTypesAndThePositionType)
{
    struct Case
    {
        const char* attributes;
        unsigned showType, hideType, positionType;
        ZS_VECTOR2f start, screen, end; // relative positions
        // Pixels are the relative values times the 1024 by 768 design resolution, for example 1.5
        // * 768 = 1152, except for the screen point of a pixel position, which is taken from the
        // layout as it is.
        ZS_VECTOR2f startPixels, screenPixels, endPixels;
    };
    // In the sliding rows the off-screen point is either three times the screen value or its
    // negative along the axis of movement: 0.25 gives 0.75 or -0.25, 0.5 gives 1.5 or -0.5. A
    // relative point of 0 therefore stays at 0. Unrecognised text has its own result: "_typePos"
    // of "x" gives POS_RELATIVE, though a missing one gives POS_MIDDLE_SCREEN, and the lower-case
    // "sh_fade" gives SH_STAY because the match is case-sensitive.
    const Case cases[] = {
        {"_typeOpen=\"SH_MOVE_UP\" _typeClose=\"SH_MOVE_UP\"",
         SH_MOVE_UP,
         SH_MOVE_UP,
         POS_MIDDLE_SCREEN,
         {0.5f, 1.5f},
         {0.5f, 0.5f},
         {0.5f, -0.5f},
         {512, 1152},
         {512, 384},
         {512, -384}},
        // The default types slide down; a middle position ignores "_position".
        {"_position=\"0.1 0.1\"",
         SH_MOVE_DOWN,
         SH_MOVE_DOWN,
         POS_MIDDLE_SCREEN,
         {0.5f, -0.5f},
         {0.5f, 0.5f},
         {0.5f, 1.5f},
         {512, -384},
         {512, 384},
         {512, 1152}},
        {"_typeOpen=\"SH_MOVE_LEFT\" _typeClose=\"SH_MOVE_RIGHT\" _typePos=\"POS_REL\" _position=\"0.25 "
         "0.5\"",
         SH_MOVE_LEFT,
         SH_MOVE_RIGHT,
         POS_RELATIVE,
         {0.75f, 0.5f},
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {768, 384},
         {256, 384},
         {768, 384}},
        {"_typeOpen=\"SH_MOVE_RIGHT\" _typeClose=\"SH_MOVE_LEFT\" _typePos=\"x\" _position=\"0.25 0.5\"",
         SH_MOVE_RIGHT,
         SH_MOVE_LEFT,
         POS_RELATIVE,
         {-0.25f, 0.5f},
         {0.25f, 0.5f},
         {-0.25f, 0.5f},
         {-256, 384},
         {256, 384},
         {-256, 384}},
        // Pixel positions keep the relative point at 0 0: a sliding window comes from the corner.
        {"_typePos=\"POS_IN_PIX\" _position=\"100 200\"",
         SH_MOVE_DOWN,
         SH_MOVE_DOWN,
         POS_IN_PIX,
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 200},
         {0, 0}},
        {"_typeOpen=\"SH_FADE\" _typeClose=\"sh_fade\"",
         SH_FADE,
         SH_STAY,
         POS_MIDDLE_SCREEN,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {512, 384},
         {512, 384},
         {512, 384}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto window = Make(std::string("<WINDOW ") + c.attributes + "/>");
        EXPECT_EQ(window->GetShowType(), c.showType);
        EXPECT_EQ(window->GetHideType(), c.hideType);
        EXPECT_EQ(window->GetPositionType(), c.positionType);
        const auto expectPlacement =
            [](const ZS_WINDOW_PLACEMENT& p, ZS_VECTOR2f relative, ZS_VECTOR2f pixels)
        {
            EXPECT_FLOAT_EQ(p.relative.x, relative.x);
            EXPECT_FLOAT_EQ(p.relative.y, relative.y);
            EXPECT_FLOAT_EQ(p.transform.position.x, pixels.x);
            EXPECT_FLOAT_EQ(p.transform.position.y, pixels.y);
        };
        expectPlacement(window->GetStartPlacement(), c.start, c.startPixels);
        expectPlacement(window->GetScreenPlacement(), c.screen, c.screenPixels);
        expectPlacement(window->GetEndPlacement(), c.end, c.endPixels);
        // Loading alone already puts the window at its start placement, before any Show.
        EXPECT_FLOAT_EQ(window->GetWindowTransform().position.x, c.startPixels.x);
        EXPECT_FLOAT_EQ(window->GetWindowTransform().position.y, c.startPixels.y);
    }
}

TEST_F(WindowTest, SettingsAttributesInTheirOrder)
{
    struct Case
    {
        const char* attributes;
        float showTime, hideTime, showDelay, hideDelay;
        std::uint32_t layer;
        bool modal;
        const char* name;
    };
    // "_timeShow" sets both times and "_timeHide" then replaces the hide time, so 2 and 1 give 2
    // and 1, while a skipped "_timeHide" leaves 2 and 2. "_layer" beats "layer" whichever is
    // written first. A layer is read up to the first non-digit, so "12abc" is 12, and a negative
    // one becomes 0 instead of wrapping. 1e99 exceeds the float range and is treated like
    // infinity.
    const Case cases[] = {
        {"", 0.5f, 0.5f, 0.0f, 0.0f, 0, false, "gWidnow"},
        {"_timeShow=\"2\"", 2.0f, 2.0f, 0.0f, 0.0f, 0, false, "gWidnow"},
        {"_timeShow=\"2\" _timeHide=\"1\"", 2.0f, 1.0f, 0.0f, 0.0f, 0, false, "gWidnow"},
        // A momental show ignores "_timeShow", a momental hide "_timeHide".
        {"_typeOpen=\"SH_MOMENTAL\" _timeShow=\"2\"", 0.5f, 0.5f, 0.0f, 0.0f, 0, false, "gWidnow"},
        {"_typeClose=\"SH_MOMENTAL\" _timeShow=\"2\" _timeHide=\"1\"", 2.0f, 2.0f, 0.0f, 0.0f, 0, false,
         "gWidnow"},
        {"_delayShow=\"0.25\" _delayHide=\"1.5\" _modal=\"yes\" _name=\"title\"", 0.5f, 0.5f, 0.25f, 1.5f, 0,
         true, "title"},
        {"layer=\"3\" _layer=\"7\" _modal=\"no\"", 0.5f, 0.5f, 0.0f, 0.0f, 7, false, "gWidnow"},
        {"_layer=\"7\" layer=\"3\" _modal=\"T\"", 0.5f, 0.5f, 0.0f, 0.0f, 7, true, "gWidnow"},
        {"layer=\"12abc\"", 0.5f, 0.5f, 0.0f, 0.0f, 12, false, "gWidnow"},
        {"layer=\"-3\"", 0.5f, 0.5f, 0.0f, 0.0f, 0, false, "gWidnow"},
        // Times a damaged layout cannot mean leave the defaults.
        {"_timeShow=\"inf\" _timeHide=\"nan\" _delayShow=\"1e99\" _delayHide=\"-inf\"", 0.5f, 0.5f, 0.0f,
         0.0f, 0, false, "gWidnow"},
        {"_timeShow=\"inf\" _timeHide=\"1\"", 0.5f, 1.0f, 0.0f, 0.0f, 0, false, "gWidnow"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto window = Make(std::string("<WINDOW ") + c.attributes + "/>");
        EXPECT_FLOAT_EQ(window->GetShowTime(), c.showTime);
        EXPECT_FLOAT_EQ(window->GetHideTime(), c.hideTime);
        EXPECT_FLOAT_EQ(window->GetShowDelay(), c.showDelay);
        EXPECT_FLOAT_EQ(window->GetHideDelay(), c.hideDelay);
        EXPECT_EQ(window->GetLayer(), c.layer);
        EXPECT_EQ(window->IsModal(), c.modal);
        EXPECT_EQ(window->GetName(), c.name);
    }
}

TEST_F(WindowTest, SlidingShowAndHideRunTheirEffectsAndHooksToTheEnd)
{
    auto window = Make("<WINDOW _name=\"w\" _typeOpen=\"SH_MOVE_UP\" _typeClose=\"SH_MOVE_LEFT\"/>");
    window->SetLog(&log);
    WatchCallbacks(*window);
    window->Show();
    EXPECT_THAT(log, ElementsAre("w:showStart", "cb0", "w:show", "cb1"));
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(window->IsEffectRunning());
    log.clear();

    // 0.5 s at 1/8 s a frame: the window rises from 1.5 to 0.5 of the screen height.
    float previousY = window->GetWindowTransform().position.y;
    EXPECT_FLOAT_EQ(previousY, 1152.0f);
    // Three frames make 0.375 s of the 0.5 s. The check allows an equal height because the move
    // need not show in the first frame.
    for (int frame = 1; frame <= 3; ++frame)
    {
        EXPECT_EQ(window->Update(), ZCWindow::kUpdateGoOn);
        EXPECT_LE(window->GetWindowTransform().position.y, previousY);
        previousY = window->GetWindowTransform().position.y;
        EXPECT_TRUE(window->IsEffectRunning());
    }
    // The fourth frame completes 4 * 0.125 = 0.5 s, which clears the running flag and fires the
    // shown hook, although the slide itself is still finishing.
    EXPECT_EQ(window->Update(), ZCWindow::kUpdateGoOn);
    EXPECT_FALSE(window->IsEffectRunning());
    EXPECT_THAT(log, ElementsAre("w:shown", "cb2"));
    // These extra frames let the slide reach the centre and leave the effect list empty.
    Tick(*window, 3);
    EXPECT_FLOAT_EQ(window->GetWindowTransform().position.x, 512.0f);
    EXPECT_FLOAT_EQ(window->GetWindowTransform().position.y, 384.0f);
    EXPECT_TRUE(window->GetEffectList().IsEmpty());
    log.clear();

    window->Hide();
    EXPECT_THAT(log, ElementsAre("w:hideStart", "cb3", "w:hide", "cb4"));
    log.clear();
    EXPECT_EQ(Tick(*window, 3), ZCWindow::kUpdateGoOn);
    EXPECT_LT(window->GetWindowTransform().position.x, 512.0f);
    EXPECT_TRUE(window->IsOpen());
    // The hide's sleep fires in the fourth frame: the window is hidden and back at its start.
    EXPECT_EQ(window->Update(), ZCWindow::kUpdateHidden);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(window->IsHidden());
    EXPECT_THAT(log, ElementsAre("w:hidden", "cb5"));
    // Once hidden, the window is back at the start of its upward show, 1.5 * 768, and not at the
    // left end its hide was heading for.
    EXPECT_FLOAT_EQ(window->GetWindowTransform().position.y, 1152.0f);
    EXPECT_EQ(window->Update(), ZCWindow::kUpdateHidden);
}

// The two layouts reach the same result by different means: a sliding window shown with the
// immediate flag, and a window whose show type is momental. A timed show of 2 s would need 16
// frames, so finishing in one proves the time was not used.
TEST_F(WindowTest, MomentalAndImmediateShowsPlaceAtOnceAndFinishOnTheFirstFrame)
{
    for (const bool immediate : {false, true})
    {
        SCOPED_TRACE(immediate);
        auto window = Make(immediate ? "<WINDOW _timeShow=\"2\"/>"
                                     : "<WINDOW _typeOpen=\"SH_MOMENTAL\" _timeShow=\"2\"/>");
        window->Show(immediate);
        EXPECT_FLOAT_EQ(window->GetWindowTransform().position.y, 384.0f);
        EXPECT_TRUE(window->IsEffectRunning());
        EXPECT_EQ(window->Update(), ZCWindow::kUpdateGoOn);
        EXPECT_FALSE(window->IsEffectRunning());
        // Showing an open window does nothing.
        window->Show(immediate);
        EXPECT_FALSE(window->IsEffectRunning());
        window->Hide(true);
        // The immediate hide jumps to the end placement at once, but the window counts as open
        // until the next Update answers that it is hidden.
        EXPECT_FLOAT_EQ(window->GetWindowTransform().position.y, 1152.0f);
        EXPECT_TRUE(window->IsOpen());
        EXPECT_EQ(window->Update(), ZCWindow::kUpdateHidden);
        EXPECT_FALSE(window->IsOpen());
        // Hiding a closed window does nothing.
        window->Hide();
        EXPECT_TRUE(window->GetEffectList().IsEmpty());
    }
}

TEST_F(WindowTest, FadesRunTheWidgetAlphaAndAnImmediateShowAfterAFadeIsSeen)
{
    auto window = Make(ButtonLayout("_typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\""));
    window->LoadResources();
    ZC_GUI_OBJECT& button = *window->GetTree().FindById(7);
    window->Show();
    EXPECT_FLOAT_EQ(button.GetAlpha(), 0.0f);
    // A fade has the same start and screen point, so the window is in place from the first frame
    // and only the alpha of its widgets changes.
    EXPECT_FLOAT_EQ(window->GetWindowTransform().position.y, 384.0f);
    Tick(*window, 2);
    EXPECT_GT(button.GetAlpha(), 0.0f);
    EXPECT_LT(button.GetAlpha(), 1.0f);
    Tick(*window, 4);
    EXPECT_FLOAT_EQ(button.GetAlpha(), 1.0f);
    EXPECT_FALSE(window->IsEffectRunning());

    window->Hide();
    EXPECT_EQ(Tick(*window, 3), ZCWindow::kUpdateGoOn);
    EXPECT_LT(button.GetAlpha(), 1.0f);
    // The fade starts a frame after the sleep, so the window hides before it ends.
    EXPECT_EQ(window->Update(), ZCWindow::kUpdateHidden);
    EXPECT_LT(button.GetAlpha(), 0.5f);

    // The cut-off fade has left the button nearly transparent. An immediate show runs no fade, so
    // it must itself put the alpha back to 1.
    window->Show(true);
    EXPECT_FLOAT_EQ(button.GetAlpha(), 1.0f);
}

// The show needs 8 frames and the hide 2. Hiding after one frame closes the window in the third,
// long before the show is due to end, which is why the log has no "w:shown".
TEST_F(WindowTest, HidingDuringTheShowLetsBothRunAndClosesWithTheHidesSleep)
{
    auto window = Make("<WINDOW _name=\"w\" _typeOpen=\"SH_MOVE_UP\" _timeShow=\"1\" _timeHide=\"0.25\"/>");
    window->SetLog(&log);
    window->Show();
    Tick(*window, 1);
    window->Hide();
    EXPECT_EQ(window->Update(), ZCWindow::kUpdateGoOn);
    EXPECT_EQ(window->Update(), ZCWindow::kUpdateHidden);
    EXPECT_THAT(log, ElementsAre("w:showStart", "w:show", "w:hideStart", "w:hide", "w:hidden"));
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(WindowTest, APressDuringAnEffectIsTakenAReleasePassesAndADisabledWindowIgnoresBoth)
{
    auto window = Make(ButtonLayout(""));
    window->LoadResources();
    window->Show();
    Press(*window, 512, 384);
    EXPECT_EQ(last.code, kAnswerTaken);
    EXPECT_EQ(last.record, nullptr);
    EXPECT_TRUE(last.Taken());
    Release(*window);
    EXPECT_FALSE(last.Taken());
    EXPECT_TRUE(window->clicks.empty());

    // The sleep ends the effect in the fourth frame; the slide reaches the centre in the sixth.
    Tick(*window, 4);
    ASSERT_FALSE(window->IsEffectRunning());
    // The running flag is already down, but the button is not yet under the cursor position used
    // below, so the slide is given its last two frames.
    Tick(*window, 2);
    window->SetDisabled(true);
    Press(*window, 512, 384);
    EXPECT_FALSE(last.Taken());
    Release(*window);
    EXPECT_FALSE(last.Taken());
    window->SetDisabled(false);
    Press(*window, 512, 384);
    ASSERT_NE(last.record, nullptr);
    EXPECT_EQ(last.record->code, kGuiEventPress);
}

TEST_F(WindowTest, AClickReachesTheSoundCallbackTheClickHookAndTheEventCallbackInThatOrder)
{
    auto window = Make(ButtonLayout("_typeOpen=\"SH_MOMENTAL\""));
    window->SetLog(&log);
    WatchCallbacks(*window);
    window->LoadResources();
    window->Show();
    // One frame ends the momental show; until then the window would take the press itself and no
    // button would answer.
    Tick(*window, 1);
    log.clear();

    for (const auto& [x, id, sound] : {std::tuple{512, 7, "click_ok"}, std::tuple{612, 8, "click_other"}})
    {
        Press(*window, x, 384);
        Release(*window);
        ASSERT_NE(last.record, nullptr);
        EXPECT_EQ(last.record->id, id);
        EXPECT_EQ(last.record->code, kGuiEventClick);
        EXPECT_EQ(window->GetLastEvent(), last.record);
        EXPECT_THAT(log, ElementsAre(std::string("cb8 ") + sound, "w:click " + std::to_string(id),
                                     "event " + std::to_string(id)));
        log.clear();
    }
    EXPECT_EQ(window->GetClickSound(7), "click_ok");
    // The "sounds" items run from the first "item" on, whatever their element names.
    EXPECT_EQ(window->GetClickSound(8), "click_other");
    EXPECT_EQ(window->GetClickSound(9), "");
}

TEST_F(WindowTest, TheSecondHookCountsSummedFrameTime)
{
    auto window = Make("<WINDOW _typeOpen=\"SH_MOMENTAL\"/>");
    window->Show();
    Tick(*window, 7);
    EXPECT_EQ(window->seconds, 0);
    Tick(*window, 1);
    EXPECT_EQ(window->seconds, 1);
    frameTime.Set(0.5f);
    Tick(*window, 1);
    EXPECT_EQ(window->seconds, 1);
    Tick(*window, 1);
    EXPECT_EQ(window->seconds, 2);
}

// With equal colours the colour effect is left out, so Show queues two effects instead of three.
TEST_F(WindowTest, TheBackgroundFadesItsColourOnlyWhenItsColoursDiffer)
{
    struct Case
    {
        const char* attributes;
        std::size_t effects; // move, (colour), sleep
    };
    for (const Case& c : {Case{"START_COLOR=\"0 0 0 0\" END_COLOR=\"128 0 0 0\"", 3u},
                          Case{"START_COLOR=\"128 0 0 0\" END_COLOR=\"128 0 0 0\"", 2u}})
    {
        SCOPED_TRACE(c.attributes);
        auto window = Make(std::string("<WINDOW><background ") + c.attributes +
                           " SIZE=\"200 100\">bg.png</background></WINDOW>");
        G_SPRITE* background = window->GetBackground();
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->GetTextureName(), "bg.png");
        EXPECT_FLOAT_EQ(background->GetWidth(), 200.0f);
        EXPECT_FLOAT_EQ(background->transform->position.x, 512.0f);
        EXPECT_FLOAT_EQ(background->transform->position.y, 384.0f);
        EXPECT_EQ(background->GetHotSpot(), HS_MID);
        window->LoadResources();
        EXPECT_EQ(References("bg.png"), 1);
        window->Show();
        EXPECT_EQ(window->GetEffectList().Size(), c.effects);
        EXPECT_EQ(background->GetColor(), window->GetBackgroundStartColor().ToARGB());
        Tick(*window, 6);
        EXPECT_EQ(background->GetColor(), window->GetBackgroundEndColor().ToARGB());
        // The hide begins at the end colour and runs back until the window is hidden.
        window->Hide();
        EXPECT_EQ(background->GetColor(), window->GetBackgroundEndColor().ToARGB());
        Tick(*window, 6);
        // The hide closes the window before the colour has run all the way back, so only a range
        // can be checked. The shift takes the top byte of the ARGB value, its alpha. In the
        // equal-colour case both bounds coincide and the check is exact.
        EXPECT_LE(background->GetColor() >> 24, window->GetBackgroundEndColor().a);
        EXPECT_GE(background->GetColor() >> 24, window->GetBackgroundStartColor().a);
        window->ReleaseResources(true);
        EXPECT_EQ(References("bg.png"), 0);
    }
}

// The unforced release is remembered and not dropped. It outlasts the end of the show and is
// carried out in the frame that hides the window, when both buttons give up their reference to
// strip.png.
TEST_F(WindowTest, AReleaseWithoutForceDuringAnEffectWaitsForTheEndOfTheHide)
{
    auto window = Make(ButtonLayout(""));
    window->LoadResources();
    EXPECT_EQ(References("strip.png"), 2);
    window->Show();
    window->ReleaseResources(false);
    EXPECT_TRUE(window->AreResourcesLoaded());
    Tick(*window, 4);
    window->Hide();
    Tick(*window, 3);
    EXPECT_EQ(References("strip.png"), 2);
    EXPECT_EQ(window->Update(), ZCWindow::kUpdateHidden);
    EXPECT_FALSE(window->AreResourcesLoaded());
    EXPECT_EQ(References("strip.png"), 0);
    // Without an effect the release is at once; a second one does nothing.
    window->LoadResources();
    window->ReleaseResources(false);
    EXPECT_EQ(References("strip.png"), 0);
    window->ReleaseResources(false);
}

TEST_F(WindowTest, LayoutAnimatorsAreMadeAgainAtEveryShow)
{
    auto window =
        Make("<WINDOW _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\">"
             "<GUI><BUTTON5 ID=\"1\" TEXTURE=\"strip.png\"/><BUTTON5 ID=\"2\" TEXTURE=\"strip.png\"/></GUI>"
             "<bots><bot><item key=\"type\" value=\"show\"/><item key=\"gui\" value=\"1|2\"/>"
             "<item key=\"time\" value=\"0.25\"/></bot>"
             "<bot><item key=\"type\" value=\"unknown\"/></bot></bots></WINDOW>");
    // The entry of unknown type is kept and counted as well. Entries are only descriptions; the
    // animators made from them do not exist until Show.
    ASSERT_EQ(window->GetBotEntries().size(), 2u);
    EXPECT_TRUE(window->GetBotsList().IsEmpty());
    for (int showing = 0; showing < 2; ++showing)
    {
        window->Show();
        // The count must be 2 on the second pass too, so the list is filled afresh and not added
        // to.
        EXPECT_EQ(window->GetBotsList().Size(), 2u);
        EXPECT_FALSE(window->GetTree().FindById(1)->IsVisible());
        Tick(*window, 6);
        EXPECT_TRUE(window->GetTree().FindById(1)->IsVisible());
        window->Hide();
        // One frame completes the momental hide. Without it the window would still be open and the
        // next Show would do nothing.
        Tick(*window, 1);
    }
}

TEST_F(WindowTest, SettingsGoWholeToTheSubclass)
{
    struct SettingsWindow : RecordingWindow
    {
        void OnLoadXml(const pugi::xml_node& root) override
        {
            seen.push_back(std::string("xml ") + root.name());
        }
        void OnGuiLoaded(const pugi::xml_node& gui) override
        {
            seen.push_back(std::string("gui ") + gui.name());
        }
        void OnSettingsLoaded(const pugi::xml_node& s) override
        {
            seen.push_back(std::string("settings ") + s.attribute("speed").value());
        }
        // Holds copied text because the XML document lives only inside Make; a node kept from a
        // hook would dangle once the window is returned.
        std::vector<std::string> seen;
    };
    // "settings" wins over "SETTINGS" even when it comes later, and the upper-case element is used
    // only when the other is absent. The second layout has no GUI element, so the GUI hook is not
    // called.
    auto lower = Make<SettingsWindow>("<W><GUI/><SETTINGS speed=\"2\"/><settings speed=\"1\"/></W>");
    EXPECT_THAT(lower->seen, ElementsAre("xml W", "gui GUI", "settings 1"));
    auto upper = Make<SettingsWindow>("<W><SETTINGS speed=\"2\"/></W>");
    EXPECT_THAT(upper->seen, ElementsAre("xml W", "settings 2"));
}

} // namespace
} // namespace ZOR::testing
