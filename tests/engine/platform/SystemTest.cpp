/*
 * Drives the platform layer through its public calls and checks the outcome against things the
 * test can observe itself: environment variables, files on disk, captured standard error, the
 * system clock. Several of these settings belong to the whole process, so ScopedEnv puts variables
 * back and the message box test returns to the Auto mode. The close signal handlers stay installed
 * once their test has run. Both event tests end by expecting PollEvent to find nothing, which
 * shows that no extra event was queued.
 */
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/System.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace ZOR::platform {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    // A null value removes the variable, which lets a test tell "unset" apart from "set to an
    // empty string".
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old text is copied before the change, because the pointer from getenv may no longer
        // be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that did not exist before is removed again rather than left behind as an empty
    // one.
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a value set in between.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AppDataFolder, FollowsXdgDataHomeElseHome)
{
    struct Case
    {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // A trailing slash is dropped, an empty or relative XDG_DATA_HOME falls through to HOME, and a
    // HOME of "/" must not yield "//.local/share". With neither variable set the answer is the
    // empty string.
    const Case cases[] = {
        {"/data/xdg", "/home/u", "/data/xdg"},
        {"/data/xdg/", "/home/u", "/data/xdg"},
        {"", "/home/u", "/home/u/.local/share"},
        {"relative/dir", "/home/u", "/home/u/.local/share"},
        {nullptr, "/home/u/", "/home/u/.local/share"},
        {nullptr, "/", "/.local/share"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Both guards end with each pass of the loop, so every case starts from the original
        // environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(GetAppDataFolder(), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

// Looks every 10 ms, at most 500 times, so a program that never creates the file costs about five
// seconds. It returns as soon as the file is there.
bool WaitForFile(const fs::path& path)
{
    for (int i = 0; i < 500 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(path);
}

TEST(OpenWithShell, StartsAProgramWithoutAShellReadingItsPath)
{
    // The process id keeps test runs at the same time out of each other's folder; remove_all
    // clears what an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("zor_shell_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A shell would run the command substitution and split at the semicolon.
    const fs::path program = dir / "run me;touch pwned;$(touch pwned2).sh";
    {
        // The inner scope closes the stream before the launch: the text must be on disk, and Linux
        // refuses to execute a file that is still open for writing.
        std::ofstream script(program);
        // The script finds its folder from $0, so the mark lands beside it whatever the working
        // directory is.
        script << "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n";
    }
    // A newly written file has no execute permission, and without it the launch would fail.
    fs::permissions(program, fs::perms::owner_all);

    ASSERT_TRUE(OpenWithShell(program.string()));
    // The launch does not have to wait for the script, hence the polling. Once "ran" exists the
    // script has been reached under its full name, and the checks for unwanted files follow.
    EXPECT_TRUE(WaitForFile(dir / "ran"));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned2"));
    // A command split off the path would run in the working directory, so the bare name is looked
    // for there as well.
    EXPECT_FALSE(fs::exists("pwned"));
    fs::remove_all(dir);
}

TEST(OpenWithShell, EmptyPathStartsNothing)
{
    EXPECT_FALSE(OpenWithShell(""));
}

TEST(MainThread, OnlyTheThreadOfMainIsTheMainThread)
{
    EXPECT_TRUE(IsMainThread());
    // Starts as true so that the check passes only if the worker really wrote false; join orders
    // that write before the read.
    bool other = true;
    std::thread([&] { other = IsMainThread(); }).join();
    EXPECT_FALSE(other);
}

TEST(MessageBox, AlwaysWritesToStandardErrorAlsoFromOtherThreads)
{
    SetMessageBoxMode(MessageBoxMode::StderrOnly);
    testing::internal::CaptureStderr();
    ShowMessageBox("Warning", "from main");
    // Joined before the capture is read, so the worker's line is complete and comes after the one
    // from main.
    std::thread([] { ShowMessageBox("Warning", "from a worker"); }).join();
    const std::string written = testing::internal::GetCapturedStderr();
    SetMessageBoxMode(MessageBoxMode::Auto);
    EXPECT_EQ(written, "Warning: from main\nWarning: from a worker\n");
}

TEST(CloseSignals, SigtermAndSigintBecomeOneCloseRequestEach)
{
    // Must come before the first raise, since the default action of either signal would end the
    // test process.
    InstallCloseSignalHandlers();
    Event event;
    for (int signal : {SIGTERM, SIGINT}) {
        // raise returns only after the handler has run, so the request can be polled at once
        // without waiting.
        ASSERT_EQ(std::raise(signal), 0);
        ASSERT_TRUE(PollEvent(nullptr, event)) << "signal " << signal;
        EXPECT_EQ(event.type, EventType::CloseRequest);
        EXPECT_FALSE(PollEvent(nullptr, event));
    }
}

TEST(SyntheticEvents, AreDeliveredFirstInOrder)
{
    Event key;
    key.type = EventType::KeyDown;
    key.code = 65;
    Event move;
    move.type = EventType::MouseMove;
    move.x = 5;
    // Two events of different types are queued and each is recognised by a field of its own, code
    // 65 and x 5; swapped delivery would fail both checks.
    PushSyntheticEvent(key);
    PushSyntheticEvent(move);
    Event event;
    ASSERT_TRUE(PollEvent(nullptr, event));
    EXPECT_EQ(event.code, 65);
    ASSERT_TRUE(PollEvent(nullptr, event));
    EXPECT_EQ(event.x, 5);
    EXPECT_FALSE(PollEvent(nullptr, event));
}

TEST(Clock, SecondsSince1970MatchTheSystemClock)
{
    const auto expected = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    // The two clocks are read one after the other and count whole seconds, so a second may turn in
    // between; the tolerance allows for that.
    EXPECT_NEAR(static_cast<double>(GetSecondsSince1970()), static_cast<double>(expected), 2.0);
}

TEST(Clock, SleepUntilNeverWakesBeforeItsMillisecondAndReturnsForOnePast)
{
    const std::uint32_t start = GetTickMs();
    SleepUntilMs(start + 15);
    EXPECT_GE(GetTickMs() - start, 15u);
    // Past times (a wrap of the clock taken as far ahead would sleep for weeks).
    SleepUntilMs(start);
    // If the tick count is still below 1000 this wraps to a huge number, which must still be taken
    // as past. There is nothing to compare: the test passes by returning.
    SleepUntilMs(start - 1000);
}

} // namespace
} // namespace ZOR::platform
