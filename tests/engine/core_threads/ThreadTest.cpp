#include "core/Loader.h"
#include "core/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace ZOR;

namespace {

// Holds a thread function until the test opens it.
class Gate {
public:
    void Open()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait(guard, [this] { return m_open; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
};

struct GatedWork {
    Gate gate;
    std::atomic<bool> started{false};
    int result = 0;
};

int GatedThread(void* argument)
{
    auto* work = static_cast<GatedWork*>(argument);
    work->started = true;
    work->gate.Wait();
    return work->result;
}

// Guards against a hang when something is broken; not a timing check.
template <typename Predicate>
bool EventuallyTrue(Predicate done)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(ThreadExitCodeThreads, RunningCodeWhileRunningThenTheResult)
{
    for (int result : {42, 0, -112}) {
        SCOPED_TRACE(result);
        GatedWork work;
        work.result = result;
        const std::size_t recordsBefore = GetThreadRecordCount();
        ZS_THREAD* thread = StartThread(&GatedThread, &work);
        ASSERT_NE(thread, nullptr);
        EXPECT_EQ(GetThreadRecordCount(), recordsBefore + 1);
        ASSERT_TRUE(EventuallyTrue([&] { return work.started.load(); }));
        EXPECT_EQ(GetThreadExitCode(thread), THREAD_STILL_RUNNING);

        work.gate.Open();
        EXPECT_TRUE(WaitForThread(thread));
        EXPECT_EQ(GetThreadExitCode(thread), result);
        // A thread that returned by itself keeps its record.
        EXPECT_EQ(GetThreadRecordCount(), recordsBefore + 1);
        EXPECT_TRUE(KillThread(thread));
        EXPECT_EQ(GetThreadRecordCount(), recordsBefore);
    }
}

TEST(ThreadExitCodeThreads, NoThreadAnswersMinusOne)
{
    EXPECT_EQ(GetThreadExitCode(nullptr), -1);
    const std::size_t recordsBefore = GetThreadRecordCount();
    ZS_THREAD* none = StartThread(nullptr, nullptr); // nothing to run: no thread is made
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->handle, nullptr);
    EXPECT_EQ(GetThreadExitCode(none), -1);
    EXPECT_FALSE(WaitForThread(none));
    EXPECT_EQ(GetThreadRecordCount(), recordsBefore + 1);
    EXPECT_TRUE(KillThread(none));
    EXPECT_EQ(GetThreadRecordCount(), recordsBefore);

    ZS_THREAD stranger; // not in the list
    EXPECT_FALSE(KillThread(&stranger));
    EXPECT_FALSE(KillThread(nullptr));
}

// Like the sound thread: passes of 10 ms, the stop request checked between.
struct PassingWork {
    std::atomic<int> passesStarted{0};
    std::atomic<int> passesEnded{0};
    std::atomic<bool> returned{false};
};

int PassingThread(void* argument)
{
    auto* work = static_cast<PassingWork*>(argument);
    while (!ThisThreadStopRequested()) {
        ++work->passesStarted;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ++work->passesEnded;
    }
    work->returned = true;
    return 7;
}

TEST(ThreadStopThreads, StopInsideAPassWaitsForThePass)
{
    PassingWork work;
    const std::size_t recordsBefore = GetThreadRecordCount();
    ZS_THREAD* thread = StartThread(&PassingThread, &work);
    ASSERT_TRUE(EventuallyTrue([&] { return work.passesStarted.load() >= 2; }));
    EXPECT_FALSE(ThisThreadStopRequested()); // the test's own thread was never started here

    EXPECT_TRUE(KillThread(thread));
    // The thread had ended before KillThread returned; the last pass was whole.
    EXPECT_TRUE(work.returned.load());
    EXPECT_EQ(work.passesStarted.load(), work.passesEnded.load());
    EXPECT_EQ(GetThreadRecordCount(), recordsBefore);
}

int SelfStoppingThread(void* argument)
{
    auto* self = static_cast<std::atomic<ZS_THREAD*>*>(argument);
    ZS_THREAD* record = nullptr;
    while ((record = self->load()) == nullptr)
        std::this_thread::yield();
    // A thread cannot wait for itself.
    return (KillThread(record) || WaitForThread(record)) ? 1 : 2;
}

TEST(ThreadStopThreads, AThreadCannotStopOrWaitForItself)
{
    std::atomic<ZS_THREAD*> self{nullptr};
    ZS_THREAD* thread = StartThread(&SelfStoppingThread, &self);
    self = thread;
    EXPECT_TRUE(WaitForThread(thread));
    EXPECT_EQ(GetThreadExitCode(thread), 2);
    EXPECT_TRUE(KillThread(thread));
}

class GatedLoader final : public ZC_LOADER {
public:
    // The gate lives outside, so that it can be opened while the loader is
    // being destroyed.
    explicit GatedLoader(Gate& gate) : ZC_LOADER(&GatedLoader::Load), m_gate(gate) {}
    void Draw() override {}
    void Update(float) override {}

    std::atomic<bool> started{false};

private:
    static int Load(void* argument)
    {
        auto* self = static_cast<GatedLoader*>(argument);
        self->SetProgress(10);
        self->started = true;
        self->m_gate.Wait();
        // From here on only the base is touched: the derived part may already
        // be gone while the base's destructor waits.
        self->SetProgress(100);
        return 1;
    }

    Gate& m_gate;
};

TEST(LoaderThreads, ExitCodeAndProgressAcrossTheLoad)
{
    Gate gate;
    GatedLoader loader(gate);
    EXPECT_EQ(loader.GetThreadExitCode(), 0);
    EXPECT_FALSE(loader.IsFinished());
    EXPECT_FALSE(loader.WaitForThread());

    loader.Start();
    const ZS_THREAD* thread = loader.GetThread();
    loader.Start(); // a second start makes no second thread
    EXPECT_EQ(loader.GetThread(), thread);
    ASSERT_TRUE(EventuallyTrue([&] { return loader.started.load(); }));
    EXPECT_EQ(loader.GetThreadExitCode(), THREAD_STILL_RUNNING);
    EXPECT_FALSE(loader.IsFinished());

    gate.Open();
    ASSERT_TRUE(EventuallyTrue([&] { return loader.IsFinished(); }));
    EXPECT_TRUE(loader.WaitForThread());
    EXPECT_EQ(loader.GetThreadExitCode(), 1);
}

TEST(LoaderThreads, DestroyingARunningLoaderWaitsForItsThread)
{
    Gate gate;
    auto loader = std::make_unique<GatedLoader>(gate);
    loader->Start();
    ASSERT_TRUE(EventuallyTrue([&] { return loader->started.load(); }));
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.Open();
    });
    // The thread is held at the gate while the loader is destroyed. Without
    // the wait it would then write the freed loader's progress; the address
    // and thread sanitizers both report that.
    loader.reset();
    opener.join();
    SUCCEED();
}

} // namespace
