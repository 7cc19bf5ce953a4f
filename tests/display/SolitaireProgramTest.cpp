// Runs the real `solitaire` program: it must open its 1024 by 768 window,
// run its capped loop mostly asleep, and end with exit status 0 when asked
// to close. This also shows that the game's entry registered itself before
// main in the linked program (without it the exit status would not be 0).

#include "display/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace programtest;
namespace fs = std::filesystem;

// The profiles' save file under the data folder, once the program has written it (it does so
// when the load has ended and the title opens); empty when it never appeared or the program
// ended first.
fs::path WaitForSaveFile(Program& program, const fs::path& data)
{
    for (int i = 0; i < 600 && program.StillRunning(); ++i)
    {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(data, error))
            if (entry.path().filename() == "players.save")
                return entry.path();
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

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

// Card faces: all three channels at least 200.
bool Light(Rgb c)
{
    return c.r >= 200 && c.g >= 200 && c.b >= 200;
}

TEST(SolitaireProgram, OpensItsWindowAndEndsWithStatus0OnSigterm)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    // On a shared machine the virtual display may take a moment to accept
    // clients; the program is not to blame for that.
    ASSERT_TRUE(DisplayAcceptsClients()) << "the display does not accept clients";
    const std::string errors = ErrorFile("solitaire_window");
    Program program({"ZOR_MESSAGEBOX=stderr"}, errors);
    ASSERT_TRUE(program.Started());

    // The game names its window once its start-up has run.
    const std::string window = WaitForGameWindow(program);
    ASSERT_TRUE(!window.empty() || program.StillRunning()) << "the program ended before opening its window:\n"
                                                           << ReadFile(errors);
    ASSERT_FALSE(window.empty()) << "no window appeared; windows of the program: "
                                 << Output("xdotool search --pid " + std::to_string(program.Pid()) +
                                           " | xargs -r -n1 xdotool getwindowname")
                                 << "\n"
                                 << ReadFile(errors);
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
        const Picture picture = WindowPicture(window);
        ASSERT_EQ(picture.width, 1024) << "no picture of the window";
        ASSERT_EQ(picture.height, 768);
        share = picture.Share(200, 190, 750, 440, Light);
        top = picture.Share(0, 0, 1024, 150, Light);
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

// A window destroyed from outside (its drawing then fails on the display) or a connection cut
// by the X server ends the program through its own exit, which saves, as a close request does;
// the sanitizer build shows that nothing freed is touched on the way.
TEST(SolitaireProgram, AWindowClosedFromOutsideEndsThroughTheOrderlyExit)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    ASSERT_TRUE(DisplayAcceptsClients()) << "the display does not accept clients";
    for (const char* how : {"windowclose", "windowkill"})
    {
        SCOPED_TRACE(how);
        const std::string errors = ErrorFile((std::string("solitaire_") + how).c_str());
        const fs::path data = fs::temp_directory_path() / (std::string("solitaire_") + how);
        fs::remove_all(data);
        Program program({"ZOR_MESSAGEBOX=stderr", "XDG_DATA_HOME=" + data.string()}, errors);
        ASSERT_TRUE(program.Started());
        const std::string window = WaitForGameWindow(program);
        ASSERT_FALSE(window.empty()) << ReadFile(errors);
        const fs::path save = WaitForSaveFile(program, data);
        ASSERT_FALSE(save.empty()) << ReadFile(errors);
        fs::remove(save);
        Output(std::string("xdotool ") + how + " " + window);
        for (int i = 0; i < 200 && program.StillRunning(); ++i)
            std::this_thread::sleep_for(50ms);
        ASSERT_FALSE(program.StillRunning()) << "the program goes on without its window";
        EXPECT_EQ(program.Terminate().status, 0) << ReadFile(errors);
        EXPECT_TRUE(fs::exists(save)) << "nothing was saved at the exit:\n" << ReadFile(errors);
        EXPECT_EQ(ReadFile(errors).find("AddressSanitizer"), std::string::npos) << ReadFile(errors);
        fs::remove_all(data);
    }
}

// Without a sound device the start-up says so in a box before the game's window is drawn; a
// close signal meanwhile closes the box and ends the program through its exit.
TEST(SolitaireProgram, ACloseSignalEndsTheProgramWhileAMessageBoxIsOpen)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    ASSERT_TRUE(DisplayAcceptsClients()) << "the display does not accept clients";
    const std::string errors = ErrorFile("solitaire_box_signal");
    const fs::path data = fs::temp_directory_path() / "solitaire_box_signal";
    fs::remove_all(data);
    // No sound driver at all, and message boxes shown as dialogs.
    Program program({"ALSOFT_DRIVERS=none", "ZOR_MESSAGEBOX=dialog", "XDG_DATA_HOME=" + data.string()}, errors);
    ASSERT_TRUE(program.Started());
    // The box runs in a process of the program's own.
    std::vector<pid_t> box;
    for (int i = 0; i < 300 && box.empty() && program.StillRunning(); ++i)
    {
        box = ChildProcesses(program.Pid());
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_FALSE(box.empty()) << "no box appeared:\n" << ReadFile(errors);
    EXPECT_NE(ReadFile(errors).find("No sound device has been detected"), std::string::npos) << ReadFile(errors);
    const Finished finished = program.Terminate();
    EXPECT_EQ(finished.status, 0) << "still running 10 s after SIGTERM:\n" << ReadFile(errors);
    for (const pid_t process : box)
        EXPECT_NE(kill(process, 0), 0) << "the box stayed open";
    fs::remove_all(data);
}

// The display-less program goes through the windowed program's start-up and exit: the load
// ends and the title opens (the profile is saved as the title takes over from the loading
// screen), and each close signal ends it through its exit, which saves again.
TEST(SolitaireProgram, OnTheNullPlatformEveryCloseSignalEndsItThroughItsExitSave)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        SCOPED_TRACE(signal);
        const std::string name = "solitaire_null_" + std::to_string(signal);
        const std::string errors = ErrorFile(name.c_str());
        const fs::path data = fs::temp_directory_path() / name;
        fs::remove_all(data);
        fs::create_directories(data);
        Program program({"ZOR_PLATFORM=null", "ZOR_MESSAGEBOX=stderr", "XDG_DATA_HOME=" + data.string()}, errors);
        ASSERT_TRUE(program.Started());
        const fs::path save = WaitForSaveFile(program, data);
        ASSERT_FALSE(save.empty()) << "the title never opened:\n" << ReadFile(errors);
        fs::remove(save);
        EXPECT_EQ(program.Terminate(signal).status, 0) << ReadFile(errors);
        EXPECT_TRUE(fs::exists(save)) << "nothing was saved at the exit:\n" << ReadFile(errors);
        fs::remove_all(data);
    }
}

} // namespace
