// The real `solitaire` program with a level named on its command line: beside the dealt board
// the heads-up display is drawn from the shipped lists and layouts: the top bar with its gold
// rule and pause button, and the tools down the left edge, while the pile row stays free.

#include "display/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace
{

using namespace std::chrono_literals;
using namespace programtest;

// The window's part of the screen, read back from the root window: the window's own pixel
// format may carry its alpha where a reader expects a colour, the screen's does not.
Picture Capture(const std::string& window)
{
    const std::optional<Point> at = WindowPosition(window);
    return at ? ScreenPicture().Part(at->x, at->y, 1024, 768) : Picture{};
}

bool Light(const Rgb& c)
{
    return c.r >= 200 && c.g >= 200 && c.b >= 200;
}
bool DeepGreen(const Rgb& c)
{
    return c.g > c.r + 10 && c.g > c.b && c.g < 140;
}
bool Gold(const Rgb& c)
{
    return c.r >= 150 && c.g >= 110 && c.r > c.b + 60;
}
bool Red(const Rgb& c)
{
    return c.r >= 150 && c.g < 110 && c.b < 110;
}
bool Purple(const Rgb& c)
{
    return c.b >= 120 && c.r >= 70 && c.g < c.r && c.g < c.b;
}
bool Black(const Rgb& c)
{
    return c.r < 16 && c.g < 16 && c.b < 16;
}

TEST(LevelHudDisplay, TheHeadsUpDisplayIsDrawnBesideTheBoard)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    if (Output("command -v xwd xwdtopnm xdotool").empty())
        GTEST_SKIP() << "needs xwd, xwdtopnm and xdotool";
    const std::string errors = ErrorFile("solitaire_level_hud");
    Program program({"ZOR_MESSAGEBOX=stderr"}, errors, {"-level", "Pack01/level01.xml"});
    ASSERT_TRUE(program.Started());
    const std::string window = WaitForGameWindow(program);
    ASSERT_FALSE(window.empty()) << ReadFile(errors);

    // The board's cards are dealt (light faces in the middle band) and the display has faded in
    // (the top bar's band is deep green).
    Picture picture;
    for (int i = 0; i < 150; ++i)
    {
        ASSERT_TRUE(program.StillRunning()) << ReadFile(errors);
        picture = Capture(window);
        ASSERT_EQ(picture.width, 1024) << "no picture of the window";
        ASSERT_EQ(picture.height, 768);
        if (picture.Share(200, 190, 750, 440, Light) >= 0.2 &&
            picture.Share(140, 4, 220, 16, DeepGreen) >= 0.9)
            break;
        std::this_thread::sleep_for(100ms);
    }
    std::this_thread::sleep_for(600ms); // the display's fade ends
    picture = Capture(window);
    ASSERT_EQ(picture.width, 1024);
    EXPECT_GE(picture.Share(200, 190, 750, 440, Light), 0.2) << "the board's cards are not drawn";
    EXPECT_GE(picture.Share(140, 4, 220, 16, DeepGreen), 0.9) << "the top bar's band";
    EXPECT_GE(picture.Share(0, 80, 1024, 83, Gold), 0.6) << "the gold rule under the top bar";
    EXPECT_GE(picture.Share(962, 22, 1002, 62, Red), 0.3) << "the pause button";
    EXPECT_GE(picture.Share(30, 228, 74, 272, Purple), 0.2) << "the joker button at the top of the tools";
    EXPECT_GE(picture.Share(14, 200, 90, 580, DeepGreen), 0.15) << "the tools' tray";
    // Below the tray and between the board and the piles the table shows (the level has no
    // background: black).
    EXPECT_GE(picture.Share(0, 610, 150, 760, Black), 0.9);
    EXPECT_GE(picture.Share(120, 530, 900, 600, Black), 0.9);
    EXPECT_EQ(program.Terminate().status, 0) << ReadFile(errors);
}

} // namespace
