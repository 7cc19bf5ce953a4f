// The game in full screen on a wide desktop, on an X server of its own, once without a window
// manager and once with a small one (openbox): the window must cover the desktop, the title
// must be drawn scaled and centred between bars left and right, and a click on its play
// button, at the button's place on the screen, must land on it and lead on.

#include "display/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using namespace programtest;
namespace fs = std::filesystem;

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 900;
// The 1024 by 768 screen fitted to the height, centred: bars 200 wide on either side.
constexpr double kScale = 900.0 / 768.0;
constexpr double kLeft = (kScreenWidth - 1024 * kScale) / 2;

Point OnScreen(int x, int y)
{
    return {static_cast<int>(kLeft + x * kScale), static_cast<int>(y * kScale)};
}

// A process started with the given arguments and extra environment, ended with SIGTERM.
class Helper
{
public:
    // Descriptors without close-on-exec are inherited (a pipe's write end).
    Helper(std::vector<std::string> args, const std::vector<std::string>& extraEnv)
    {
        std::vector<std::string> env = EnvironmentWith(extraEnv);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        started_ = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Helper()
    {
        if (started_)
        {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    bool Started() const { return started_; }

private:
    pid_t pid_ = 0;
    bool started_ = false;
};

// An X server of its own with one screen of the test's size; it names its display number
// through a pipe once it accepts clients.
class VirtualScreen
{
public:
    VirtualScreen()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        server_ = std::make_unique<Helper>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
                                     "-nolisten", "tcp", "-noreset"},
            std::vector<std::string>{});
        close(fds[1]);
        pollfd ready{fds[0], POLLIN, 0};
        char number[16] = {};
        if (server_->Started() && poll(&ready, 1, 10000) == 1 && read(fds[0], number, sizeof number - 1) > 0)
            display_ = ":" + std::string(number).substr(0, std::string(number).find('\n'));
        close(fds[0]);
    }

    // ":N", empty when the server did not start.
    const std::string& Display() const { return display_; }

private:
    std::unique_ptr<Helper> server_;
    std::string display_;
};

// Points the X tools of this test at another display while it lives.
class DisplayFor
{
public:
    explicit DisplayFor(const std::string& display)
    {
        if (const char* old = std::getenv("DISPLAY"))
            previous_ = old;
        setenv("DISPLAY", display.c_str(), 1);
    }
    ~DisplayFor() { setenv("DISPLAY", previous_.c_str(), 1); }
    DisplayFor(const DisplayFor&) = delete;
    DisplayFor& operator=(const DisplayFor&) = delete;

private:
    std::string previous_;
};

class FullScreenDisplay : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        home = fs::path(ZOR_BINARY_DIR) / "tests" / (GetParam() ? "full_screen_home_wm" : "full_screen_home");
        fs::remove_all(home);
        // The user's settings ask for full screen.
        const fs::path settings = home / "data" / "QuenZOR" / "Solitaire";
        fs::create_directories(settings);
        std::ofstream(settings / "game.plist")
            << "<?xml version=\"1.0\"?><root version=\"1.0\"><dict><key>fullscreen</key><true/>"
               "<key>player_hash</key><string></string></dict></root>";
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(home, error);
    }

    fs::path home;
};

bool TitleDrawn(const Picture& shot)
{
    for (const auto& [x, y] : {std::pair{400, 380}, std::pair{470, 386}, std::pair{624, 380}})
    {
        const Point at = OnScreen(x, y);
        if (!IsGold(shot.At(at.x, at.y)))
            return false;
    }
    const Point felt = OnScreen(30, 300);
    return IsFelt(shot.At(felt.x, felt.y));
}

TEST_P(FullScreenDisplay, TheTitleIsLetterboxedAndItsPlayButtonTakesClicksWhereItIsDrawn)
{
    const bool withWindowManager = GetParam();
    const VirtualScreen screen;
    ASSERT_FALSE(screen.Display().empty()) << "no X server of its own could be started";
    const DisplayFor display(screen.Display());
    std::unique_ptr<Helper> manager;
    if (withWindowManager)
    {
        // Its settings and log in the test's folder: neither the user's nor left behind.
        manager = std::make_unique<Helper>(
            std::vector<std::string>{"openbox"},
            std::vector<std::string>{"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                                     "XDG_CACHE_HOME=" + (home / "cache").string()});
        ASSERT_TRUE(manager->Started()) << "openbox could not be started";
        bool running = false;
        for (int i = 0; i < 100 && !running; ++i)
        {
            running = Output("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != std::string::npos;
            if (!running)
                std::this_thread::sleep_for(100ms);
        }
        ASSERT_TRUE(running) << "openbox did not take the screen";
    }

    const std::string errors = ErrorFile(withWindowManager ? "full_screen_wm" : "full_screen");
    Program program({"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string(), "ZOR_MESSAGEBOX=stderr"},
                    errors);
    ASSERT_TRUE(program.Started());
    const std::string window = WaitForGameWindow(program);
    ASSERT_FALSE(window.empty()) << "no window appeared\n" << ReadFile(errors);

    Picture shot;
    bool drawn = false;
    for (int i = 0; i < 150 && !drawn; ++i)
    {
        ASSERT_TRUE(program.StillRunning()) << ReadFile(errors);
        shot = ScreenPicture();
        drawn = !shot.Empty() && TitleDrawn(shot);
        if (!drawn)
            std::this_thread::sleep_for(100ms);
    }
    const std::string geometry = Output("xdotool getwindowgeometry " + window);
    ASSERT_TRUE(drawn) << "the title is not drawn scaled into the middle of the screen; window: " << geometry << "\n"
                       << ReadFile(errors);
    EXPECT_NE(geometry.find("Position: 0,0"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: " + std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight)),
              std::string::npos)
        << geometry;

    // The title finishes sliding in; then the play button is clicked where it is drawn.
    std::this_thread::sleep_for(800ms);
    const Point play = OnScreen(512, 364);
    Output("xdotool mousemove --sync " + std::to_string(play.x) + " " + std::to_string(play.y));
    std::this_thread::sleep_for(300ms);
    Output("xdotool mousedown 1");
    std::this_thread::sleep_for(150ms);
    Output("xdotool mouseup 1");
    bool ledOn = false;
    for (int i = 0; i < 100 && !ledOn; ++i)
    {
        std::this_thread::sleep_for(100ms);
        shot = ScreenPicture();
        const Point felt = OnScreen(30, 300);
        ledOn = !shot.Empty() && !TitleDrawn(shot) && IsFelt(shot.At(felt.x, felt.y));
    }
    EXPECT_TRUE(ledOn) << "the click on the play button did not land on it\n" << ReadFile(errors);
    EXPECT_EQ(program.Terminate().status, 0) << ReadFile(errors);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, FullScreenDisplay, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("openbox") : std::string("none");
                         });

} // namespace
