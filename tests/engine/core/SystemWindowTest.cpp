#include "AppTestSupport.h"

namespace ZOR::test {
namespace {

class SystemWindowTest : public AppFixture
{
};

TEST_F(SystemWindowTest, FullScreenScalesAndCentresTheLogicalScreen)
{
    struct Case
    {
        platform::Extent desktop;
        float scale;
        float offsetX;
        float offsetY;
        ZS_VECTOR2i client;
        ZS_VECTOR2i logical;
    };
    const Case cases[] = {
        {{1920, 1080}, 1.40625f, 240.0f, 0.0f, {240, 0}, {0, 0}},
        {{1920, 1080}, 1.40625f, 240.0f, 0.0f, {1679, 1079}, {1023, 767}},
        {{1920, 1080}, 1.40625f, 240.0f, 0.0f, {960, 540}, {512, 384}},
        {{1920, 1080}, 1.40625f, 240.0f, 0.0f, {239, 0}, {0, 0}}, // in the bar: truncated toward zero
        {{1280, 1024}, 1.25f, 0.0f, 32.0f, {0, 32}, {0, 0}},
        {{1280, 1024}, 1.25f, 0.0f, 32.0f, {1279, 991}, {1023, 767}},
        {{1024, 768}, 1.0f, 0.0f, 0.0f, {17, 33}, {17, 33}},
        {{800, 600}, 0.78125f, 0.0f, 0.0f, {799, 599}, {1022, 766}},
    };
    for (const Case& c : cases) {
        platform::SetNullDesktopSize(c.desktop);
        ZCSystemWindow window;
        window.Create("");
        window.SetVideoMode(1024, 768, true, true);
        EXPECT_EQ(GetDesktopSize(), (ZS_VECTOR2i{c.desktop.width, c.desktop.height}));
        EXPECT_FLOAT_EQ(window.GetLetterboxScale(), c.scale) << c.desktop.width << "x" << c.desktop.height;
        EXPECT_FLOAT_EQ(window.GetLetterboxOffset().x, c.offsetX);
        EXPECT_FLOAT_EQ(window.GetLetterboxOffset().y, c.offsetY);
        EXPECT_EQ(window.ToLogical(c.client.x, c.client.y), c.logical)
            << c.desktop.width << "x" << c.desktop.height << " at " << c.client.x << "," << c.client.y;
    }
}

// Clicks map with the size the window really has after a change, the size the picture is
// fitted to: a full screen the window manager did not grant keeps the window's own size, one
// granted late letterboxes into the new size, and a window given another size than asked
// shows the logical screen stretched over it.
TEST_F(SystemWindowTest, ClicksFollowTheSizeTheWindowReallyHas)
{
    struct Case
    {
        bool fullscreen;
        platform::Extent real;
        ZS_VECTOR2i client;
        ZS_VECTOR2i logical;
    };
    const Case cases[] = {
        {true, {1024, 768}, {1023, 767}, {1023, 767}},   // full screen not granted
        {true, {1280, 960}, {1279, 959}, {1023, 767}},   // granted on a 1280 by 960 desktop
        {true, {1920, 1080}, {240, 0}, {0, 0}},          // granted late: bars left and right
        {true, {1920, 1080}, {1679, 1079}, {1023, 767}},
        {false, {1024, 768}, {600, 400}, {600, 400}},     // windowed at its size
        {false, {2048, 1536}, {2047, 1535}, {1023, 767}}, // windowed, made larger
    };
    platform::SetNullDesktopSize({1920, 1080});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.real.width) + "x" + std::to_string(c.real.height) +
                     (c.fullscreen ? " full screen" : " windowed"));
        ZCSystemWindow window;
        window.Create("");
        window.SetVideoMode(1024, 768, c.fullscreen, true);
        window.TakeSizeChange();
        ZCInput input;
        PushEvent(platform::EventType::SizeChanged, 0, c.real.width, c.real.height);
        PushEvent(platform::EventType::ButtonDown, 1, c.client.x, c.client.y);
        ZCInput::PumpMessages(input, window);
        EXPECT_TRUE(window.TakeSizeChange());
        EXPECT_EQ(window.GetArea(), (ZS_VECTOR2i{c.real.width, c.real.height}));
        EXPECT_EQ(input.GetCursor(), c.logical);
    }
}

TEST_F(SystemWindowTest, WindowedCoordinatesAreLogicalAsTheyAre)
{
    platform::SetNullDesktopSize({1920, 1080});
    ZCSystemWindow window;
    window.Create("");
    window.SetVideoMode(1024, 768, true, true);
    window.SetVideoMode(1024, 768, false, true);
    EXPECT_EQ(window.ToLogical(1679, 1079), (ZS_VECTOR2i{1679, 1079}));
    EXPECT_EQ(window.ToLogical(0, 0), (ZS_VECTOR2i{0, 0}));
}

TEST_F(SystemWindowTest, PumpedClicksInFullScreenLandOnLogicalCorners)
{
    platform::SetNullDesktopSize({1920, 1080});
    ZCSystemWindow window;
    window.Create("");
    window.SetVideoMode(1024, 768, true, true);
    ZCInput input;
    PushEvent(platform::EventType::ButtonDown, 1, 240, 0);
    ZCInput::PumpMessages(input, window);
    EXPECT_EQ(input.GetCursor(), (ZS_VECTOR2i{0, 0}));
    PushEvent(platform::EventType::MouseMove, 0, 1679, 1079);
    ZCInput::PumpMessages(input, window);
    EXPECT_EQ(input.GetCursor(), (ZS_VECTOR2i{1023, 767}));
}

// The flags reach the window: a title bar and a sizing border as the style they give says, in
// windowed mode; full screen keeps the flags for the next windowed mode. (The boxes are the
// window manager's business and reach no window.)
TEST_F(SystemWindowTest, StyleFlagsReachTheWindow)
{
    using Style = ZCSystemWindow::Style;
    struct Case
    {
        bool caption, resizable, minimiseBox, maximiseBox;
        Style expected;
    };
    const Case cases[] = {
        // The defaults: visible, caption, system menu and minimise box.
        {true, false, true, false, {.visible = true, .caption = true, .systemMenu = true, .minimiseBox = true}},
        // Without a caption the other flags are not looked at.
        {false, true, false, false,
         {.visible = true, .systemMenu = true, .minimiseBox = true, .maximiseBox = true}},
        {true, true, false, true,
         {.visible = true, .caption = true, .systemMenu = true, .sizingBorder = true, .maximiseBox = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.caption) + std::to_string(c.resizable) + std::to_string(c.minimiseBox) +
                     std::to_string(c.maximiseBox));
        ZCSystemWindow window;
        window.Create("");
        window.SetStyleFlags(c.caption, c.resizable, c.minimiseBox, c.maximiseBox);
        EXPECT_TRUE(window.ComputeStyle() == c.expected);
        const platform::WindowDecoration applied = platform::GetNullWindowDecoration(*window.GetHandle());
        EXPECT_EQ(applied.caption, c.expected.caption);
        EXPECT_EQ(applied.resizable, c.expected.sizingBorder);

        // In full screen they wait for the windowed mode.
        window.SetVideoMode(1024, 768, true, true);
        window.SetStyleFlags(true, false, true, false);
        EXPECT_EQ(platform::GetNullWindowDecoration(*window.GetHandle()), applied);
        window.SetVideoMode(1024, 768, false, true);
        EXPECT_EQ(platform::GetNullWindowDecoration(*window.GetHandle()), (platform::WindowDecoration{true, false}));
    }
}

TEST_F(SystemWindowTest, FreePlatformFunctions)
{
    EXPECT_STREQ(GetSystemLanguage(), "no locale");
    EXPECT_EQ(GetPlatformKind(), 0);
    EXPECT_FALSE(IsHostDrivenPlatform());
    EXPECT_EQ(GetFileDigest("players.save"), "");
    EXPECT_GT(GetTimeSeconds(), 1.6e9);
}

} // namespace
} // namespace ZOR::test
