// Runs the real `solitaire` program: it must open its 1024 by 768 window,
// run its capped loop mostly asleep, and end with exit status 0 when asked
// to close. This also shows that the game's entry registered itself before
// main in the linked program (without it the exit status would not be 0).

#include "display/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace programtest;

// On a shared machine the virtual display may take a moment to accept clients.
bool DisplayAcceptsClients()
{
    for (int i = 0; i < 100; ++i) {
        if (!Output("xdotool getdisplaygeometry 2>/dev/null").empty())
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// What a window shows now, read back through the X server as a binary pixel map.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // The share of pixels in the rectangle whose three channels are all at least `level`.
    double LightShare(int x0, int y0, int x1, int y1, int level) const
    {
        long light = 0;
        long total = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                               static_cast<std::size_t>(x)) * 3];
                ++total;
                if (p[0] >= level && p[1] >= level && p[2] >= level)
                    ++light;
            }
        return total > 0 ? static_cast<double>(light) / static_cast<double>(total) : 0.0;
    }
};

Picture Capture(const std::string& window)
{
    Picture picture;
    const std::string bytes = BinaryOutput("xwd -silent -id " + window + " 2>/dev/null | xwdtopnm 2>/dev/null");
    // "P6", width, height, maximum, one white space, then the samples: one byte each up to a
    // maximum of 255, else two (most significant first), as the window's visual gives them.
    std::istringstream in(bytes);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    if (magic != "P6" || maximum <= 0 || maximum > 65535 || picture.width <= 0 || picture.height <= 0)
        return {};
    const std::size_t wide = maximum > 255 ? 2 : 1;
    const std::size_t samples = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3;
    const std::size_t start = static_cast<std::size_t>(in.tellg());
    if (bytes.size() < start + samples * wide)
        return {};
    picture.rgb.resize(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        const auto high = static_cast<unsigned>(static_cast<unsigned char>(bytes[start + i * wide]));
        const unsigned value = wide == 2 ? (high << 8) | static_cast<unsigned char>(bytes[start + i * wide + 1]) : high;
        picture.rgb[i] = static_cast<unsigned char>(value * 255u / static_cast<unsigned>(maximum));
    }
    return picture;
}

TEST(SolitaireProgram, OpensItsWindowAndEndsWithStatus0OnSigterm)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    // On a shared machine the virtual display may take a moment to accept
    // clients; the program is not to blame for that.
    bool displayReady = false;
    for (int i = 0; i < 100 && !displayReady; ++i) {
        displayReady = !Output("xdotool getdisplaygeometry 2>/dev/null").empty();
        if (!displayReady)
            std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(displayReady) << "the display does not accept clients";
    const std::string errors = ErrorFile("solitaire_window");
    Program program({"ZOR_MESSAGEBOX=stderr"}, errors);
    ASSERT_TRUE(program.Started());

    std::string window;
    // Generous: a loaded machine starts a program slowly.
    for (int i = 0; i < 600 && window.empty(); ++i) {
        ASSERT_TRUE(program.StillRunning()) << "the program ended before opening its window:\n" << ReadFile(errors);
        // The game names its window once its start-up has run.
        window = Output("xdotool search --all --onlyvisible --pid " + std::to_string(program.Pid()) +
                        " --name '^Solitaire$' 2>/dev/null");
        if (window.empty())
            std::this_thread::sleep_for(100ms);
    }
    ASSERT_FALSE(window.empty()) << "no window appeared; windows of the program: "
                                 << Output("xdotool search --pid " + std::to_string(program.Pid()) +
                                           " | xargs -r -n1 xdotool getwindowname")
                                 << "\n" << ReadFile(errors);
    window = window.substr(0, window.find('\n'));
    const std::string geometry = Output("xdotool getwindowgeometry " + window);
    EXPECT_NE(geometry.find("Geometry: 1024x768"), std::string::npos) << geometry;
    EXPECT_EQ(Output("xdotool getwindowname " + window), "Solitaire\n");

    // The steady loop keeps running until it is asked to end. (How much it
    // sleeps is the update limiter's business and is tested with a fake clock.)
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(program.StillRunning()) << ReadFile(errors);
    const Finished finished = program.Terminate();
    EXPECT_EQ(finished.status, 0) << ReadFile(errors);
}

// A level named on the command line opens at the end of the load instead of the title: its
// cards are dealt onto the board, whose middle band fills with light card faces (the level has
// no background, the clear colour is black, and the title's felt and buttons are not light).
TEST(SolitaireProgram, ALevelOnTheCommandLineIsDrawnOnTheBoard)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    if (Output("command -v xwd xwdtopnm").empty())
        GTEST_SKIP() << "needs xwd and xwdtopnm";
    ASSERT_TRUE(DisplayAcceptsClients()) << "the display does not accept clients";
    const std::string errors = ErrorFile("solitaire_level");
    Program program({"ZOR_MESSAGEBOX=stderr"}, errors, {"-level", "Pack01/level01.xml"});
    ASSERT_TRUE(program.Started());
    const std::string window = WaitForGameWindow(program);
    ASSERT_FALSE(window.empty()) << ReadFile(errors);

    // The cards fly in after the load; give them time on a slow machine. Until they have
    // landed some may still cross the top of the screen, so both regions are awaited.
    double share = 0.0;
    double top = 1.0;
    for (int i = 0; i < 150 && (share < 0.2 || top >= 0.05); ++i) {
        ASSERT_TRUE(program.StillRunning()) << ReadFile(errors);
        const Picture picture = Capture(window);
        ASSERT_EQ(picture.width, 1024) << "no picture of the window";
        ASSERT_EQ(picture.height, 768);
        share = picture.LightShare(200, 190, 750, 440, 200);
        top = picture.LightShare(0, 0, 1024, 150, 200);
        if (share < 0.2 || top >= 0.05)
            std::this_thread::sleep_for(100ms);
    }
    EXPECT_GE(share, 0.2) << "the board's cards are not drawn";
    EXPECT_LT(top, 0.05) << "above the cards the screen stays dark";
    EXPECT_EQ(program.Terminate().status, 0) << ReadFile(errors);
}

TEST(SolitaireProgram, AWindowThatCannotBeOpenedEndsTheStartUpWithStatus1)
{
    // No X server answers on this display number, so the window cannot be opened.
    const std::string errors = ErrorFile("solitaire_no_window");
    Program program({"DISPLAY=:4093", "WAYLAND_DISPLAY=", "ZOR_MESSAGEBOX=stderr"}, errors);
    ASSERT_TRUE(program.Started());
    for (int i = 0; i < 300 && program.StillRunning(); ++i)
        std::this_thread::sleep_for(100ms);
    ASSERT_FALSE(program.StillRunning()) << "the program goes on without a window";
    const Finished finished = program.Terminate();
    EXPECT_EQ(finished.status, 1) << ReadFile(errors);
    EXPECT_NE(ReadFile(errors).find("The window could not be opened."), std::string::npos) << ReadFile(errors);
}

TEST(SolitaireProgram, RunsWithoutADisplayOnTheNullPlatformAndEndsWithStatus0)
{
    const std::string errors = ErrorFile("solitaire_null");
    Program program({"ZOR_PLATFORM=null", "ZOR_MESSAGEBOX=stderr"}, errors);
    ASSERT_TRUE(program.Started());
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(program.StillRunning()) << "the program ended on its own:\n" << ReadFile(errors);
    EXPECT_EQ(program.Terminate().status, 0) << ReadFile(errors);
}

} // namespace
