#pragma once

#include <mutex>

namespace ZOR
{

// The one lock that serialises the sound thread's refill pass with loading,
// starting and stopping sounds. Recursive, because stopping a sound happens
// inside starting, opening and refilling. Made before main and never
// destroyed, so sounds released during static destruction still find it.
class ZCSoundLock
{
public:
    // A non-blocking attempt first, then a blocking wait.
    void Enter()
    {
        if (!mMutex.try_lock())
        {
            mMutex.lock();
        }
    }
    void Leave() { mMutex.unlock(); }
    bool TryEnter() { return mMutex.try_lock(); }

    // For std::lock_guard and friends.
    void lock() { Enter(); }
    void unlock() { Leave(); }

private:
    std::recursive_mutex mMutex;
};

extern ZCSoundLock& gSoundLock;

// Holds gSoundLock for a scope.
class ZCSoundLockGuard
{
public:
    ZCSoundLockGuard() { gSoundLock.Enter(); }
    ~ZCSoundLockGuard() { gSoundLock.Leave(); }
    ZCSoundLockGuard(const ZCSoundLockGuard&) = delete;
    ZCSoundLockGuard& operator=(const ZCSoundLockGuard&) = delete;
};

} // namespace ZOR
