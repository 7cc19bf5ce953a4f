#pragma once

// Between the fatal-message reporter and the thread runner, private to core: a started thread
// that has left a fatal message for the main thread is unwound to its start by throwing
// ThreadUnwind, which the runner catches and turns into the thread's exit code. The type
// derives from nothing, so handlers of std::exception along the way let it pass.

namespace ZOR::detail {

struct ThreadUnwind
{
    int exitCode;
};

// True on a thread started with StartThread.
bool OnStartedThread();

} // namespace ZOR::detail
