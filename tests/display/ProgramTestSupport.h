#pragma once

// Runs the real `solitaire` program for the display tests: started from the root folder (it
// finds its data beside its executable, wherever it is started) with its standard error in a
// file, watched through the X tools' output and ended by SIGTERM; what it draws is read back
// from the X server as pictures.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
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

// This process's environment with the extra settings ("NAME=value") in place of inherited
// ones of the same name.
inline std::vector<std::string> EnvironmentWith(std::vector<std::string> extraEnv)
{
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
    return env;
}

// The program, killed if the test leaves without ending it.
class Program
{
public:
    // The program's standard error goes to errorFile; args follow the program's name.
    // executable: the build's program unless another copy of it is named. Unless extraEnv
    // names a data folder (XDG_DATA_HOME), the program saves into a folder of its own that
    // goes with it, never into the user's.
    Program(std::vector<std::string> extraEnv, const std::string& errorFile,
            std::vector<std::string> args = {},
            std::string executable = std::string(ZOR_BINARY_DIR) + "/solitaire")
    {
        const bool namesDataFolder =
            std::any_of(extraEnv.begin(), extraEnv.end(),
                        [](const std::string& extra) { return extra.rfind("XDG_DATA_HOME=", 0) == 0; });
        if (!namesDataFolder)
        {
            static int made = 0;
            ownData_ = std::filesystem::temp_directory_path() /
                       ("solitaire_data_" + std::to_string(getpid()) + "_" + std::to_string(++made));
            std::error_code error;
            std::filesystem::remove_all(ownData_, error);
            extraEnv.push_back("XDG_DATA_HOME=" + ownData_.string());
        }
        std::vector<std::string> env = EnvironmentWith(std::move(extraEnv));
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string path = std::move(executable);
        std::vector<char*> argv{path.data()};
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Another folder than its own: the program finds its Resources beside its executable.
        posix_spawn_file_actions_addchdir_np(&actions, "/");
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
        if (!ownData_.empty())
        {
            std::error_code error;
            std::filesystem::remove_all(ownData_, error);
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

    // Sends the signal (SIGTERM unless told) and waits (at most 10 s) for the program to end.
    Finished Terminate(int signal = SIGTERM)
    {
        Finished result;
        if (reaped_)
        {
            result.status = endStatus_;
            return result;
        }
        kill(pid_, signal);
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
    std::filesystem::path ownData_;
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

// The processes whose parent is the given one (a dialog runs in a process of its own).
inline std::vector<pid_t> ChildProcesses(pid_t parent)
{
    std::vector<pid_t> children;
    std::istringstream in(Output("ps -o pid= --ppid " + std::to_string(parent) + " 2>/dev/null"));
    for (pid_t child = 0; in >> child;)
        children.push_back(child);
    return children;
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

// A colour with its channels scaled to 0..255.
struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

// The generated gold of the menu buttons: strong red, middling green, little blue.
inline bool IsGold(Rgb c)
{
    return c.r > 190 && c.g > 110 && c.g < 235 && c.b < 150 && c.r > c.b + 80;
}

// The table's felt.
inline bool IsFelt(Rgb c)
{
    return c.g > c.r + 20 && c.g > c.b && c.g > 40;
}

// Pixels read back from the X server, three bytes a pixel, row by row; empty (no width) when
// they could not be read.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    bool Empty() const { return width <= 0 || height <= 0; }

    // Black outside the picture.
    Rgb At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return {};
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }

    // The share of the rectangle's pixels (x1 and y1 excluded) for which the test holds.
    template <typename Test> double Share(int x0, int y0, int x1, int y1, Test test) const
    {
        long hits = 0;
        long total = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
            {
                ++total;
                hits += test(At(x, y)) ? 1 : 0;
            }
        return total > 0 ? static_cast<double>(hits) / static_cast<double>(total) : 0.0;
    }

    // The part of the picture at left, top; empty unless all of it lies inside the picture.
    Picture Part(int left, int top, int partWidth, int partHeight) const
    {
        if (left < 0 || top < 0 || partWidth <= 0 || partHeight <= 0 || width < left + partWidth ||
            height < top + partHeight)
            return {};
        Picture part{partWidth, partHeight, {}};
        const auto row = static_cast<std::size_t>(partWidth) * 3;
        part.rgb.reserve(row * static_cast<std::size_t>(partHeight));
        for (int y = top; y < top + partHeight; ++y)
        {
            const std::size_t from = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(left)) *
                                     3;
            part.rgb.insert(part.rgb.end(), rgb.data() + from, rgb.data() + from + row);
        }
        return part;
    }
};

// Decodes a binary PPM: "P6", width, height, maximum, one white space, then the samples: one
// byte each up to a maximum of 255, else two (most significant first), as xwdtopnm chooses
// for the visual. Empty when the bytes are not a whole picture.
inline Picture ReadPicture(const std::string& bytes)
{
    Picture picture;
    std::istringstream in(bytes);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    if (!in || magic != "P6" || maximum <= 0 || maximum > 65535 || picture.Empty())
        return {};
    const std::size_t wide = maximum > 255 ? 2 : 1;
    const std::size_t samples =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3;
    const std::size_t start = static_cast<std::size_t>(in.tellg());
    if (bytes.size() < start + samples * wide)
        return {};
    picture.rgb.resize(samples);
    for (std::size_t i = 0; i < samples; ++i)
    {
        const auto high = static_cast<unsigned>(static_cast<unsigned char>(bytes[start + i * wide]));
        const unsigned value =
            wide == 2 ? (high << 8) | static_cast<unsigned char>(bytes[start + i * wide + 1]) : high;
        picture.rgb[i] = static_cast<unsigned char>(value * 255u / static_cast<unsigned>(maximum));
    }
    return picture;
}

// The whole screen, read from the root window.
inline Picture ScreenPicture()
{
    return ReadPicture(BinaryOutput("xwd -silent -root 2>/dev/null | xwdtopnm 2>/dev/null"));
}

// What the window shows, in the window's own pixel format.
inline Picture WindowPicture(const std::string& window)
{
    return ReadPicture(BinaryOutput("xwd -silent -id " + window + " 2>/dev/null | xwdtopnm 2>/dev/null"));
}

struct Point
{
    int x = 0;
    int y = 0;
};

// The window's top-left corner on the screen, as xdotool reports it.
inline std::optional<Point> WindowPosition(const std::string& window)
{
    const std::string geometry = Output("xdotool getwindowgeometry " + window);
    Point at;
    const std::size_t found = geometry.find("Position: ");
    if (found == std::string::npos ||
        std::sscanf(geometry.c_str() + found, "Position: %d,%d", &at.x, &at.y) != 2)
        return std::nullopt;
    return at;
}

} // namespace programtest
