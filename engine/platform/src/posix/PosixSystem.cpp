// Process-level services: the main-thread test, the executable's folder, the
// user's data folder and starting other programs.

#include "platform/System.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ZOR::platform {
namespace {

bool IsExecutableFile(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool Spawn(const char* program, std::vector<std::string> args, bool searchPath)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int result = searchPath ? posix_spawnp(&child, program, nullptr, nullptr, argv.data(), environ)
                                  : posix_spawn(&child, program, nullptr, nullptr, argv.data(), environ);
    if (result != 0)
        return false;
    // Nobody waits for the program's result; a small thread reaps it so that
    // no zombie is left behind.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

} // namespace

bool IsMainThread()
{
    // The main thread is the one whose thread id is the process id.
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
}

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return true;
    }
    return false;
}

bool OpenWithShell(const std::string& path)
{
    if (path.empty())
        return false;
    // A program is started itself, anything else goes to the desktop's
    // handler. Either way the path is one argument of an argument vector.
    if (IsExecutableFile(path))
        return Spawn(path.c_str(), {path}, false);
    return Spawn("xdg-open", {"xdg-open", path}, true);
}

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::string GetExecutableFolder()
{
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
        return {};
    std::string path(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // The root folder keeps its slash.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string GetAppDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg != nullptr && xdg[0] == '/') {
        std::string folder = xdg;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return {};
    std::string folder = home;
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder + "/.local/share";
}

} // namespace ZOR::platform
