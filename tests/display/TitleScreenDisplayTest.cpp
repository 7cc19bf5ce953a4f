// Runs the real `solitaire` program with a fresh user folder and looks at the screen: once the
// data load has finished, the title screen must be drawn (its gold play button on the felt,
// where the loading screen shows none), a click on the play button must lead on to the next
// screen, which covers the button, and the exit question must end the program only on "yes".

#include "display/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using namespace programtest;

std::string Describe(Rgb c)
{
    return "(" + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + ")";
}

class TitleScreenDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        home = std::filesystem::temp_directory_path() / "zor_title_display_home";
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        errors = ErrorFile("solitaire_title");
    }

    void TearDown() override
    {
        program.reset();
        std::error_code error;
        std::filesystem::remove_all(home, error);
    }

    // A fresh user folder: no profiles, no settings of an earlier run.
    void Start()
    {
        program.emplace(std::vector<std::string>{"HOME=" + home.string(),
                                                 "XDG_DATA_HOME=" + (home / "data").string(),
                                                 "ZOR_MESSAGEBOX=stderr"},
                        errors);
    }

    bool StillRunning() { return program->StillRunning(); }

    // The program's window id and its top-left corner on the screen.
    bool FindWindow()
    {
        window = WaitForGameWindow(*program);
        if (window.empty())
            return false;
        const std::optional<Point> at = WindowPosition(window);
        if (!at)
            return false;
        left = at->x;
        top = at->y;
        return true;
    }

    // Points of the play button's lower half (below its caption and gloss, relative to the
    // window) are gold, and the table around it is felt.
    bool PlayButtonDrawn(const Picture& shot) const
    {
        for (const auto& [x, y] : {std::pair{400, 380}, std::pair{470, 386}, std::pair{624, 380}})
        {
            if (!IsGold(shot.At(left + x, top + y)))
                return false;
        }
        return IsFelt(shot.At(left + 30, top + 300));
    }

    // Waits for the title's play button, then for the title to finish sliding in.
    bool WaitForTitle(Picture& shot)
    {
        for (int i = 0; i < 150; ++i)
        {
            if (!StillRunning())
                return false;
            shot = ScreenPicture();
            if (!shot.Empty() && PlayButtonDrawn(shot))
            {
                std::this_thread::sleep_for(800ms);
                return true;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    // Moves onto the point of the window, then presses and releases the left button.
    void ClickAt(int x, int y) const
    {
        Output("xdotool mousemove --sync " + std::to_string(left + x) + " " + std::to_string(top + y));
        std::this_thread::sleep_for(300ms);
        Output("xdotool mousedown 1");
        std::this_thread::sleep_for(150ms);
        Output("xdotool mouseup 1");
    }

    // The exit status once the program has ended by itself within the time; -1 if it did not.
    int WaitForEnd(std::chrono::milliseconds limit)
    {
        for (auto waited = 0ms; waited < limit; waited += 50ms)
        {
            if (!StillRunning())
                return program->Terminate().status;
            std::this_thread::sleep_for(50ms);
        }
        return -1;
    }

    int Finish() { return program->Terminate().status; }

    std::filesystem::path home;
    std::string errors;
    std::optional<Program> program;
    std::string window;
    int left = 0;
    int top = 0;
};

TEST_F(TitleScreenDisplay, TheTitleIsDrawnAfterTheLoadAndItsPlayButtonLeadsOn)
{
    Start();
    ASSERT_TRUE(program->Started());
    ASSERT_TRUE(FindWindow()) << "no window appeared\n" << ReadFile(errors);

    // The loading screen comes first; the title follows once the data load has finished.
    Picture shot;
    ASSERT_TRUE(WaitForTitle(shot)) << "the title's play button never appeared; window at " << left << ","
                                    << top << ", button " << Describe(shot.At(left + 400, top + 380))
                                    << ", felt " << Describe(shot.At(left + 30, top + 300)) << "\n"
                                    << ReadFile(errors);
    ClickAt(512, 364);

    bool ledOn = false;
    for (int i = 0; i < 100 && !ledOn; ++i)
    {
        std::this_thread::sleep_for(100ms);
        shot = ScreenPicture();
        ledOn = !shot.Empty() && !PlayButtonDrawn(shot) && IsFelt(shot.At(left + 30, top + 300));
    }
    EXPECT_TRUE(ledOn) << "the title stayed after the click on play\n" << ReadFile(errors);
    ASSERT_TRUE(StillRunning()) << ReadFile(errors);
    EXPECT_EQ(Finish(), 0) << ReadFile(errors);
}

TEST_F(TitleScreenDisplay, TheExitQuestionEndsTheProgramOnlyOnYes)
{
    Start();
    ASSERT_TRUE(program->Started());
    ASSERT_TRUE(FindWindow()) << "no window appeared\n" << ReadFile(errors);
    Picture shot;
    ASSERT_TRUE(WaitForTitle(shot)) << ReadFile(errors);

    // The exit button, then "no" in the question: the program goes on.
    ClickAt(512, 590);
    std::this_thread::sleep_for(1200ms);
    ClickAt(592, 462);
    EXPECT_EQ(WaitForEnd(1500ms), -1) << ReadFile(errors);

    // Again, and "yes": the program ends by itself, normally.
    ClickAt(512, 590);
    std::this_thread::sleep_for(1200ms);
    ClickAt(432, 462);
    EXPECT_EQ(WaitForEnd(10s), 0) << ReadFile(errors);
}

} // namespace
