// Runs the real `solitaire` program and counts the frames it presents (through the frame
// counts it keeps in the file ZOR_FRAME_STATS names): an idle title screen is presented once
// and then no more, a cursor move over it presents again, and when another window covering
// it goes away the uncovered title is drawn again.

#include "display/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using namespace programtest;

struct FrameCounts
{
    long long ms = -1;
    long long drawn = 0;
    long long presented = 0;
};

// The share of the pixels two pictures of one size have alike.
double Alike(const Picture& a, const Picture& b)
{
    if (a.Empty() || a.width != b.width || a.height != b.height)
        return 0.0;
    std::size_t same = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3)
        same += (a.rgb[i] == b.rgb[i] && a.rgb[i + 1] == b.rgb[i + 1] && a.rgb[i + 2] == b.rgb[i + 2]) ? 1 : 0;
    return static_cast<double>(same) / static_cast<double>(a.rgb.size() / 3);
}

class RepeatFrameDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        home = std::filesystem::temp_directory_path() / "zor_repeat_frame_display_home";
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        stats = (home / "frame_stats").string();
    }

    // Starts the program and waits for its window; false when it shows none.
    bool Start(std::vector<std::string> args = {})
    {
        program.emplace(std::vector<std::string>{"HOME=" + home.string(),
                                                 "XDG_DATA_HOME=" + (home / "data").string(),
                                                 "ZOR_MESSAGEBOX=stderr", "ZOR_FRAME_STATS=" + stats},
                        ErrorFile("solitaire_repeat_frame"), std::move(args));
        const std::string window = WaitForGameWindow(*program);
        if (window.empty())
            return false;
        const std::optional<Point> position = WindowPosition(window);
        if (position)
            at = *position;
        return position.has_value();
    }

    void TearDown() override
    {
        program.reset();
        std::error_code error;
        std::filesystem::remove_all(home, error);
    }

    FrameCounts Read() const
    {
        FrameCounts counts;
        std::istringstream in(ReadFile(stats));
        in >> counts.ms >> counts.drawn >> counts.presented;
        return in ? counts : FrameCounts{};
    }

    // The counts once the program has written them anew (it does once a second).
    FrameCounts ReadAfter(const FrameCounts& before)
    {
        for (int i = 0; i < 100; ++i)
        {
            std::this_thread::sleep_for(100ms);
            const FrameCounts counts = Read();
            if (counts.ms > before.ms + 1000)
                return counts;
        }
        return {};
    }

    static void MovePointer(int x, int y)
    {
        Output("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y));
    }

    // What the game's window shows.
    Picture Shown() const { return ScreenPicture().Part(at.x, at.y, 1024, 768); }

    // Another window of the same size over the game's, then gone. The cover
    // is the benchmark's empty window loop: black, centred like the game's.
    // While it covers, at most `alike` of the game's pixels show as before.
    // False when it cannot be run.
    bool CoverAndUncover(const Picture& before, double alike)
    {
        const std::string loop = std::string(ZOR_BINARY_DIR) + "/tools/bench/empty_frame_loop";
        if (!std::filesystem::exists(loop))
            return false;
        const std::string pid = Output(loop + " >/dev/null 2>&1 & echo $!");
        EXPECT_FALSE(pid.empty());
        const std::string search = "xdotool search --onlyvisible --pid " + pid;
        for (int i = 0; i < 100 && Output(search).empty(); ++i)
            std::this_thread::sleep_for(50ms);
        std::this_thread::sleep_for(500ms);
        EXPECT_LT(Alike(Shown(), before), alike) << "the cover is on top";
        Output("kill " + pid);
        for (int i = 0; i < 100 && !Output(search).empty(); ++i)
            std::this_thread::sleep_for(50ms);
        std::this_thread::sleep_for(1s);
        return true;
    }

    std::filesystem::path home;
    std::string stats;
    std::optional<Program> program;
    Point at;
};

TEST_F(RepeatFrameDisplay, AnIdleScreenIsPresentedOnceAndAgainOnlyWhenItChangesOrIsUncovered)
{
    MovePointer(1, 1); // off the window: nothing hovers
    ASSERT_TRUE(Start()) << ReadFile(ErrorFile("solitaire_repeat_frame"));
    // The title slides in, then rests.
    std::this_thread::sleep_for(3s);

    const FrameCounts resting = ReadAfter(Read());
    const FrameCounts idle = ReadAfter(resting);
    ASSERT_GE(idle.ms, 0) << "the program keeps no frame counts";
    EXPECT_GT(idle.drawn, resting.drawn) << "the loop goes on";
    EXPECT_EQ(idle.presented, resting.presented) << "an unchanged screen is not presented again";

    // The drawn cursor follows the pointer: each move is a new picture.
    for (int step = 0; step < 10; ++step)
    {
        MovePointer(at.x + 300 + step * 20, at.y + 650);
        std::this_thread::sleep_for(30ms);
    }
    const FrameCounts moved = ReadAfter(idle);
    EXPECT_GT(moved.presented, idle.presented);
    const FrameCounts still = ReadAfter(moved);
    EXPECT_EQ(ReadAfter(still).presented, still.presented) << "and resting again presents nothing";

    // Another window of the same size over it, then gone: the title shows again.
    const Picture before = Shown();
    ASSERT_FALSE(before.Empty());
    if (!CoverAndUncover(before, 0.5))
        GTEST_SKIP() << "no empty frame loop (built with the tools)";
    EXPECT_GT(Alike(Shown(), before), 0.999);
    EXPECT_EQ(program->Terminate().status, 0);
}

// Where the window keeps its back buffer, a frame that differs from the one on
// screen is drawn and shown only where it differs. After the deal's cards flew
// and the cursor moved over a level, the window shows exactly what the same scene
// drawn whole shows: the whole frame drawn once the window is uncovered.
TEST_F(RepeatFrameDisplay, ALevelDrawnInPartsShowsWhatItShowsDrawnWhole)
{
    MovePointer(1, 1);
    ASSERT_TRUE(Start({"-level", "Pack01/level01.xml"})) << ReadFile(ErrorFile("solitaire_repeat_frame"));
    const auto glide = [this](int fromX, int fromY, int toX, int toY) {
        for (int step = 1; step <= 8; ++step)
        {
            MovePointer(at.x + fromX + (toX - fromX) * step / 8, at.y + fromY + (toY - fromY) * step / 8);
            std::this_thread::sleep_for(16ms);
        }
    };
    // While the deal's cards fly to their places, the cursor glides over the
    // board, hovering its cards, and over the stock. (A dealt or chosen card
    // would not let the level rest: the cards it can go with stir.)
    const Point path[] = {{357, 690}, {250, 250}, {340, 380}, {430, 250}, {610, 380}, {700, 250}, {357, 690}};
    Point from{512, 384};
    for (const Point& to : path)
    {
        glide(from.x, from.y, to.x, to.y);
        from = to;
    }
    glide(from.x, from.y, 700, 500);
    std::this_thread::sleep_for(3s); // every flight lands
    const FrameCounts resting = ReadAfter(Read());
    ASSERT_GE(resting.ms, 0) << "the program keeps no frame counts";
    ASSERT_EQ(ReadAfter(resting).presented, resting.presented) << "the level rests";

    const Picture inParts = Shown();
    ASSERT_FALSE(inParts.Empty());
    if (!CoverAndUncover(inParts, 0.9)) // the level's table is dark
        GTEST_SKIP() << "no empty frame loop (built with the tools)";
    const Picture whole = Shown();
    ASSERT_EQ(whole.width, inParts.width);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.rgb.size(); i += 3)
        differing += std::equal(whole.rgb.begin() + static_cast<std::ptrdiff_t>(i),
                                whole.rgb.begin() + static_cast<std::ptrdiff_t>(i + 3),
                                inParts.rgb.begin() + static_cast<std::ptrdiff_t>(i))
                         ? 0
                         : 1;
    EXPECT_EQ(differing, 0u) << "pixels the frames drawn in parts left otherwise than a whole frame draws them";
    EXPECT_EQ(program->Terminate().status, 0);
}

} // namespace
