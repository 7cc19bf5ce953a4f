// Runs the real `solitaire` program: it must open its 1024 by 768 window,
// run its capped loop mostly asleep, and end with exit status 0 when asked
// to close. This also shows that the game's entry registered itself before
// main in the linked program (without it the exit status would not be 0).

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

struct Finished
{
    int status = -1;
    double cpuSeconds = 0.0;
};

class Program
{
public:
    // The program's standard error goes to errorFile.
    Program(std::vector<std::string> extraEnv, const std::string& errorFile)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        for (std::string& e : extraEnv)
            env.push_back(std::move(e));
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string path = std::string(ZOR_BINARY_DIR) + "/solitaire";
        char* argv[] = {path.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The program finds its Resources folder under the folder it starts in.
        posix_spawn_file_actions_addchdir_np(&actions, ZOR_BINARY_DIR);
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        started_ = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~Program()
    {
        if (started_ && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool Started() const { return started_; }
    pid_t Pid() const { return pid_; }

    bool StillRunning()
    {
        int status = 0;
        return waitpid(pid_, &status, WNOHANG) == 0;
    }

    // Sends SIGTERM and waits (at most 10 s) for the program to end.
    Finished Terminate()
    {
        kill(pid_, SIGTERM);
        Finished result;
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            rusage usage{};
            if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
                reaped_ = true;
                result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
                result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
                return result;
            }
            std::this_thread::sleep_for(10ms);
        }
        return result;
    }

private:
    pid_t pid_ = 0;
    bool started_ = false;
    bool reaped_ = false;
};

std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            out += buffer;
        pclose(pipe);
    }
    return out;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ErrorFile(const char* name)
{
    return std::string(ZOR_BINARY_DIR) + "/tests/" + name + ".stderr";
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
