// Thread priority on Linux. Each thread has its own nice value, addressed by
// its kernel thread id. We lower it by two steps, the counterpart of the
// "highest" priority of the normal class elsewhere; real-time scheduling is
// not used, since a busy loading thread under it could starve the main thread.

#include "platform/Thread.h"

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ZOR::platform {

bool RaiseCurrentThreadPriority()
{
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, tid);
    if (current == -1 && errno != 0)
        return false;
    constexpr int kSteps = 2;
    const int wanted = current - kSteps < -20 ? -20 : current - kSteps;
    return setpriority(PRIO_PROCESS, tid, wanted) == 0;
}

} // namespace ZOR::platform
