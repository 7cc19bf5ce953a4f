#pragma once

// Runs the real `solitaire` program for the display tests: started in the build folder with
// its standard error in a file, watched through the X tools' output and ended by SIGTERM.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace programtest
{

using namespace std::chrono_literals;

struct Finished
{
    int status = -1;
    double cpuSeconds = 0.0;
};

// The program, killed if the test leaves without ending it.
class Program
{
public:
    // The program's standard error goes to errorFile; args follow the program's name.
    Program(std::vector<std::string> extraEnv, const std::string& errorFile,
            std::vector<std::string> args = {})
    {
        // The extra settings replace inherited ones of the same name.
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
        {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('=') + 1);
            const bool replaced =
                std::any_of(extraEnv.begin(), extraEnv.end(),
                            [&](const std::string& extra) { return extra.rfind(name, 0) == 0; });
            if (!replaced)
                env.push_back(entry);
        }
        for (std::string& e : extraEnv)
            env.push_back(std::move(e));
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string path = std::string(ZOR_BINARY_DIR) + "/solitaire";
        std::vector<char*> argv{path.data()};
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The program finds its Resources folder under the folder it starts in.
        posix_spawn_file_actions_addchdir_np(&actions, ZOR_BINARY_DIR);
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        started_ = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~Program()
    {
        if (started_ && !reaped_)
        {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool Started() const { return started_; }
    pid_t Pid() const { return pid_; }

    // Reaps the program once it has ended, keeping its exit status for Terminate.
    bool StillRunning()
    {
        if (reaped_)
            return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_)
            return true;
        reaped_ = true;
        endStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        return false;
    }

    // Sends SIGTERM and waits (at most 10 s) for the program to end.
    Finished Terminate()
    {
        Finished result;
        if (reaped_)
        {
            result.status = endStatus_;
            return result;
        }
        kill(pid_, SIGTERM);
        for (int i = 0; i < 1000; ++i)
        {
            int status = 0;
            rusage usage{};
            if (wait4(pid_, &status, WNOHANG, &usage) == pid_)
            {
                reaped_ = true;
                result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
                result.cpuSeconds =
                    static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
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
    int endStatus_ = -1;
};

inline std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// The command's standard output byte for byte (pixel maps hold zero bytes).
inline std::string BinaryOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[65536];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, read);
        pclose(pipe);
    }
    return out;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where a test keeps the program's standard error, in the build folder.
inline std::string ErrorFile(const char* name)
{
    return std::string(ZOR_BINARY_DIR) + "/tests/" + name + ".stderr";
}

// The window of the program, once it is named "Solitaire" (its start-up has run); empty when
// none appeared or the program ended first.
inline std::string WaitForGameWindow(Program& program)
{
    for (int i = 0; i < 600; ++i)
    {
        if (!program.StillRunning())
            return {};
        const std::string found = Output("xdotool search --all --onlyvisible --pid " +
                                         std::to_string(program.Pid()) + " --name '^Solitaire$' 2>/dev/null");
        if (!found.empty())
            return found.substr(0, found.find('\n'));
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

} // namespace programtest
