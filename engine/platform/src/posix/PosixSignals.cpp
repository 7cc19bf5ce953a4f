// SIGINT, SIGTERM and SIGHUP (the terminal closed, the session ended) become a
// close request that the event pump delivers on the main thread, so the program
// ends through its normal exit path, the exit save included. A message box
// blocks that thread; while one is open, a close signal ends the process that
// shows it, so the box closes and the close request is taken.

#include "PlatformInternal.h"
#include "platform/Events.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace ZOR::platform {
namespace {

volatile std::sig_atomic_t gCloseSignal = 0;
// Close signals received since start; never goes back.
volatile std::sig_atomic_t gCloseSignalCount = 0;

extern "C" void OnCloseSignal(int)
{
    gCloseSignal = 1;
    gCloseSignalCount = gCloseSignalCount + 1;
}

// The parent process id in /proc/<pid>/stat: "pid (name) state ppid ...", where the
// name may hold spaces and parentheses of its own.
pid_t ParentOf(const std::string& pid)
{
    const std::string path = "/proc/" + pid + "/stat";
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return -1;
    char text[512];
    const ssize_t got = read(file, text, sizeof text - 1);
    close(file);
    if (got <= 0)
        return -1;
    text[got] = '\0';
    const std::string stat(text);
    const std::size_t name = stat.rfind(')');
    if (name == std::string::npos || name + 4 >= stat.size())
        return -1;
    return static_cast<pid_t>(std::strtol(stat.c_str() + name + 4, nullptr, 10));
}

// Ends every child process of this one. The dialog runs in a process SDL forks and waits
// for (whose number it does not tell), and the only children this program has while a
// dialog is open are that one and, at exit, a program opened with the shell.
void EndChildProcesses()
{
    DIR* folder = opendir("/proc");
    if (folder == nullptr)
        return;
    const pid_t self = getpid();
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (ParentOf(name) == self)
            kill(static_cast<pid_t>(std::strtol(name.c_str(), nullptr, 10)), SIGKILL);
    }
    closedir(folder);
}

} // namespace

void InstallCloseSignalHandlers()
{
    struct sigaction action{};
    action.sa_handler = &OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaction(number, &action, nullptr);
}

namespace detail {

bool CloseSignalSeen()
{
    return gCloseSignalCount != 0;
}

CloseSignalWatch::CloseSignalWatch()
{
    const int seen = gCloseSignalCount;
    m_thread = std::thread([this, seen] {
        using namespace std::chrono_literals;
        while (!m_done.load()) {
            if (gCloseSignalCount != seen) {
                EndChildProcesses();
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
    });
}

CloseSignalWatch::~CloseSignalWatch()
{
    m_done.store(true);
    m_thread.join();
}

bool TakeCloseSignal()
{
    if (gCloseSignal == 0)
        return false;
    gCloseSignal = 0;
    return true;
}

} // namespace detail
} // namespace ZOR::platform
