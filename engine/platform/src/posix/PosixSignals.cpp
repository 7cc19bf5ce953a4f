// SIGINT, SIGTERM and SIGHUP (the terminal closed, the session ended) become a
// close request that the event pump delivers on the main thread, so the program
// ends through its normal exit path, the exit save included.

#include "PlatformInternal.h"
#include "platform/Events.h"

#include <atomic>
#include <csignal>

namespace ZOR::platform {
namespace {

volatile std::sig_atomic_t gCloseSignal = 0;

extern "C" void OnCloseSignal(int)
{
    gCloseSignal = 1;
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

bool TakeCloseSignal()
{
    if (gCloseSignal == 0)
        return false;
    gCloseSignal = 0;
    return true;
}

} // namespace detail
} // namespace ZOR::platform
