#pragma once

// Runs a piece of a test in a child process with the limits a user's machine can put on files:
// as a user other than root when the tests run as root (permissions bind root only through
// another user), and with a cap on file sizes, which fails a write the way a full disk does.
// What the piece writes to standard error and then the text it answers come back through a
// pipe; the piece must not use the test framework's assertions (they would be lost with the
// child).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <grp.h>
#include <string>

namespace isolated
{

struct Limits
{
    // Drop root for the "nobody" user and group; the tests' own user when not root.
    bool otherUser = false;
    // Largest file the piece may write, in bytes; negative for no cap. Only the soft limit is
    // set, so the piece may lift it again (RaiseFileSizeLimit).
    std::int64_t fileSizeLimit = -1;
};

inline std::string Run(const Limits& limits, const std::function<std::string()>& piece)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "<no pipe>";
    const pid_t child = fork();
    if (child < 0)
        return "<no child>";
    if (child == 0)
    {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], 2);
        if (limits.fileSizeLimit >= 0)
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit cap{};
            getrlimit(RLIMIT_FSIZE, &cap);
            cap.rlim_cur = static_cast<rlim_t>(limits.fileSizeLimit);
            setrlimit(RLIMIT_FSIZE, &cap);
        }
        if (limits.otherUser && geteuid() == 0)
        {
            constexpr gid_t kNobodyGroup = 65534;
            constexpr uid_t kNobody = 65534;
            if (setgroups(0, nullptr) != 0 || setgid(kNobodyGroup) != 0 || setuid(kNobody) != 0)
                _exit(3);
        }
        const std::string text = piece();
        const ssize_t written = write(pipeEnds[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 4);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text += "<child ended with status " + std::to_string(status) + ">";
    return text;
}

// Inside a piece: files of any size may be written again.
inline void RaiseFileSizeLimit()
{
    rlimit cap{};
    getrlimit(RLIMIT_FSIZE, &cap);
    cap.rlim_cur = cap.rlim_max;
    setrlimit(RLIMIT_FSIZE, &cap);
}

} // namespace isolated
