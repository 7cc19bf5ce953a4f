#pragma once

// ZOR::ZC_LOADER: the base of a loading screen that runs a load on a thread
// of its own while the main thread draws. The thread function receives the
// loader and reports through SetProgress; 100 (or more, or a negative value,
// since the comparison is unsigned) means finished, and setting it is the
// function's last act. The progress is the only value both threads share.
//
// Destroying a loader waits for its thread to return, so the thread can never
// outlive the object it was handed. A derived class whose own members the
// thread uses should call WaitForThread() in its destructor. The thread's
// record stays in the thread list.

#include "core/Thread.h"

#include <atomic>
#include <mutex>

namespace ZOR {

class ZC_LOADER {
public:
    explicit ZC_LOADER(ThreadFunction function) : m_function(function) {}
    virtual ~ZC_LOADER();
    ZC_LOADER(const ZC_LOADER&) = delete;
    ZC_LOADER& operator=(const ZC_LOADER&) = delete;

    // Starts the thread function with this loader as its argument. Only the
    // first call starts a thread.
    virtual void Start();
    virtual bool IsFinished();
    virtual void Draw() = 0;
    // Advances the loading picture; frameTime in seconds.
    virtual void Update(float frameTime) = 0;

    // Called from the loading thread.
    void SetProgress(int percent) { m_progress.store(percent, std::memory_order_release); }
    int GetProgress() const { return m_progress.load(std::memory_order_acquire); }

    // 0 before Start, then as GetThreadExitCode of the thread's record.
    int GetThreadExitCode() const;

    // Waits until the thread has returned; false when none was started.
    bool WaitForThread();

    const ZS_THREAD* GetThread() const { return m_thread; }

protected:
    // Kept for derived classes; the base takes it nowhere.
    std::recursive_mutex m_lock;

private:
    std::atomic<int> m_progress{0};
    ThreadFunction m_function;
    ZS_THREAD* m_thread = nullptr; // belongs to the thread list
};

} // namespace ZOR
