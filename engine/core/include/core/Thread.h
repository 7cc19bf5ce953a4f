#pragma once

// Threads of the engine: the sound thread and the loading thread. Every
// started thread has a ZS_THREAD record in one process-wide list; the list
// owns the records. A record leaves the list only through KillThread; a thread
// that returns by itself keeps its record until the process ends. Threads run
// at a raised priority where the system allows it.
//
// Stopping is orderly: KillThread asks the thread to stop and waits for it to
// end. The thread's function polls ThisThreadStopRequested() at its own safe
// points (the sound thread once per pass) and returns; nothing is cut off
// while it may hold a lock.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

namespace ZOR {

// Runs on the new thread; its result is the thread's exit code.
using ThreadFunction = int (*)(void* argument);

// The exit code read while a thread still runs.
inline constexpr int THREAD_STILL_RUNNING = 259;

struct ZS_THREAD {
    std::uint32_t id = 0;                  // unique within the process, from 1
    std::unique_ptr<std::thread> handle;   // null when no thread could be made
    ThreadFunction function = nullptr;
    void* argument = nullptr;
    std::atomic<int> exitCode{THREAD_STILL_RUNNING};
    std::atomic<bool> stopRequested{false};
};

// Makes the record, adds it to the list and starts the thread at once. When
// no thread can be made (or the function is null) the record stays in the
// list without a handle. The record belongs to the list.
ZS_THREAD* StartThread(ThreadFunction function, void* argument);

// THREAD_STILL_RUNNING while the thread runs, then the function's result;
// -1 for a null record or one without a thread.
int GetThreadExitCode(const ZS_THREAD* thread);

// Asks the thread to stop, waits until it has ended, then removes its record
// from the list and frees it. False (and nothing changes) for a null record,
// one not in the list, or when called from the thread itself.
bool KillThread(ZS_THREAD* thread);

// Waits, without a stop request, until a thread that returns by itself has
// ended; its record and exit code stay. False for a null record, one without
// a thread, or when called from the thread itself.
bool WaitForThread(ZS_THREAD* thread);

bool IsThreadStopRequested(const ZS_THREAD* thread);

// Inside a started thread's function: whether KillThread has asked it to
// stop. False on threads not started through StartThread.
bool ThisThreadStopRequested();

// Records in the thread list.
std::size_t GetThreadRecordCount();

} // namespace ZOR
