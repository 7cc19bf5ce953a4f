#pragma once

namespace ZOR::platform {

// Raises the calling thread's priority above that of ordinary threads, as the
// sound and loading threads want. Best effort: false when the system refuses
// (ordinary users may not raise a priority on Linux); the caller goes on.
bool RaiseCurrentThreadPriority();

} // namespace ZOR::platform
