/*
 * Owns the audio device and every sound loaded on it, and makes the latest system reachable
 * through Instance. LoadSound opens a sound and adds it to the list, UpdateStreams has to be
 * called repeatedly to keep the listed sounds going, and ReleaseSound or Close destroys them.
 * Changes to the list and walks over it happen under the sound lock.
 */
#include "presentation/SoundSystem.h"

#include "presentation/SoundLock.h"

#include <algorithm>
#include <atomic>

namespace ZOR
{
namespace
{

std::atomic<ZCSoundSystem*> gSoundSystem{nullptr};

} // namespace

ZCSoundSystem::ZCSoundSystem() : ZCSoundSystem(platform::CreateAudioDevice()) {}

// A missing device is replaced by a null device, so mDevice can be used without null checks.
ZCSoundSystem::ZCSoundSystem(std::unique_ptr<platform::AudioDevice> device)
    : mDevice(device ? std::move(device) : platform::CreateNullAudioDevice())
{
    gSoundSystem.store(this);
}

ZCSoundSystem::~ZCSoundSystem()
{
    Close();
    ZCSoundSystem* self = this;
    // Clears the global only if it still points here; a system created later stays registered when
    // this one is destroyed.
    gSoundSystem.compare_exchange_strong(self, nullptr);
}

ZCSoundSystem* ZCSoundSystem::Instance()
{
    return gSoundSystem.load();
}

int ZCSoundSystem::Open()
{
    ZCSoundLockGuard guard;
    if (!mDevice->Open())
    {
        return -1;
    }
    // The listener values are kept in this object and handed to the device after each successful
    // open.
    mDevice->SetListener(mListenerPosition, mListenerVelocity, mListenerOrientation);
    mLastError = mDevice->TakeError();
    return 1;
}

void ZCSoundSystem::Close()
{
    ZCSoundLockGuard guard;
    // Sources and buffers go before the context does.
    mSounds.clear();
    mDevice->Close();
}

bool ZCSoundSystem::HasDevice() const
{
    return mDevice->IsOpen();
}

ZCSound* ZCSoundSystem::LoadSound(const std::byte* bytes, std::size_t count, int bufferCount, bool whole)
{
    // The sound is opened before this function takes the lock, which then covers only the
    // insertion. A sound that fails to open is destroyed here and never reaches the list.
    auto sound = std::make_unique<ZCSound>(mDevice.get());
    if (sound->Open(bytes, count, bufferCount, whole) != 1)
    {
        return nullptr;
    }
    ZCSoundLockGuard guard;
    mSounds.push_back(std::move(sound));
    return mSounds.back().get();
}

int ZCSoundSystem::ReleaseSound(ZCSound* sound)
{
    ZCSoundLockGuard guard;
    // Compares addresses without dereferencing the argument, so a pointer that is not in the list
    // gives -1.
    auto found = std::find_if(mSounds.begin(), mSounds.end(),
                              [sound](const std::unique_ptr<ZCSound>& held) { return held.get() == sound; });
    if (sound == nullptr || found == mSounds.end())
    {
        return -1;
    }
    mSounds.erase(found);
    return 1;
}

void ZCSoundSystem::UpdateStreams()
{
    if (!mDevice->IsOpen())
    {
        return;
    }
    ZCSoundLockGuard guard;
    for (const std::unique_ptr<ZCSound>& sound : mSounds)
    {
        sound->Update();
    }
}

std::size_t ZCSoundSystem::SoundCount() const
{
    ZCSoundLockGuard guard;
    return mSounds.size();
}

} // namespace ZOR
