/*
 * Starts threads and keeps a record for each in one locked list, so that they can be waited for,
 * asked to stop and queried for an exit code. StartThread lists the record and then launches
 * RunThread, which notes the record in a thread-local pointer, runs the function and publishes its
 * result. Stopping is cooperative: KillThread raises a flag, waits for the function to return and
 * frees the record, while WaitForThread only waits and keeps it.
 */
#include "core/Thread.h"

#include "ThreadUnwind.h"

#include "platform/Thread.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <vector>

namespace ZOR {

namespace {

struct ThreadList {
    std::mutex lock;
    std::vector<std::unique_ptr<ZS_THREAD>> records;
    std::uint32_t nextId = 1;
};

// Never destroyed: records of threads that returned by themselves stay until
// the process ends, and destroying a std::thread that was never joined would
// end the process at exit.
ThreadList& List()
{
    static ThreadList* list = new ThreadList;
    return *list;
}

// Null on the main thread and on any thread not started through StartThread.
thread_local ZS_THREAD* tCurrentThread = nullptr;

void RunThread(ZS_THREAD* record)
{
    tCurrentThread = record;
    // A refusal (no permission to raise priorities) is not an error.
    (void)platform::RaiseCurrentThreadPriority();
    int result = 0;
    try {
        result = record->function(record->argument);
    } catch (const detail::ThreadUnwind& unwind) {
        // The thread left a fatal message for the main thread and stopped.
        result = unwind.exitCode;
    }
    // Pairs with the acquire load in GetThreadExitCode: a caller that sees this result also sees
    // what the thread wrote before it.
    record->exitCode.store(result, std::memory_order_release);
}

bool IsCallingThread(const ZS_THREAD* record)
{
    // Callers rule out a null record first, since null would match on a thread not started here.
    return tCurrentThread == record;
}

} // namespace

bool detail::OnStartedThread()
{
    return tCurrentThread != nullptr;
}

ZS_THREAD* StartThread(ThreadFunction function, void* argument)
{
    auto owned = std::make_unique<ZS_THREAD>();
    ZS_THREAD* record = owned.get();
    record->function = function;
    record->argument = argument;
    {
        ThreadList& list = List();
        std::lock_guard<std::mutex> guard(list.lock);
        record->id = list.nextId++;
        // The list owns the record; the raw pointer stays valid as the vector grows, because only
        // the unique_ptr moves.
        list.records.push_back(std::move(owned));
    }
    if (function != nullptr) {
        try {
            record->handle = std::make_unique<std::thread>(RunThread, record);
        } catch (const std::system_error&) {
            record->handle.reset(); // stays listed without a thread
        }
    }
    return record;
}

int GetThreadExitCode(const ZS_THREAD* thread)
{
    // Also -1 for a record whose thread could not be started or had no function.
    if (thread == nullptr || !thread->handle)
        return -1;
    return thread->exitCode.load(std::memory_order_acquire);
}

// Blocks until the function returns, so one that never checks its stop flag holds the caller here
// for good.
bool KillThread(ZS_THREAD* thread)
{
    if (thread == nullptr || IsCallingThread(thread))
        return false;
    ThreadList& list = List();
    {
        std::lock_guard<std::mutex> guard(list.lock);
        // Compares addresses only, so the record is not read before it is known to be listed.
        auto listed = std::find_if(list.records.begin(), list.records.end(),
                                   [&](const auto& record) { return record.get() == thread; });
        if (listed == list.records.end())
            return false;
    }
    // The lock is not held during the join; otherwise a thread that calls StartThread on its way
    // out would deadlock with this one.
    thread->stopRequested.store(true, std::memory_order_release);
    if (thread->handle && thread->handle->joinable())
        thread->handle->join();

    // Declared outside the locked block, so the record is destroyed after the lock is released.
    std::unique_ptr<ZS_THREAD> freed;
    {
        std::lock_guard<std::mutex> guard(list.lock);
        const std::uint32_t id = thread->id;
        // Searched again because the list may have changed during the join, which makes the
        // earlier iterator unusable.
        auto it = std::find_if(list.records.begin(), list.records.end(),
                               [id](const auto& record) { return record->id == id; });
        if (it != list.records.end()) {
            freed = std::move(*it);
            list.records.erase(it);
        }
    }
    return true;
}

bool WaitForThread(ZS_THREAD* thread)
{
    if (thread == nullptr || !thread->handle || IsCallingThread(thread))
        return false;
    if (thread->handle->joinable())
        thread->handle->join();
    return true;
}

bool IsThreadStopRequested(const ZS_THREAD* thread)
{
    return thread != nullptr && thread->stopRequested.load(std::memory_order_acquire);
}

bool ThisThreadStopRequested()
{
    return IsThreadStopRequested(tCurrentThread);
}

std::size_t GetThreadRecordCount()
{
    ThreadList& list = List();
    std::lock_guard<std::mutex> guard(list.lock);
    return list.records.size();
}

} // namespace ZOR
