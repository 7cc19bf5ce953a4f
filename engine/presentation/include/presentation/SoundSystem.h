#pragma once

#include "core/EngineServices.h"
#include "platform/AudioDevice.h"
#include "presentation/Sound.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace ZOR
{

// The engine's one audio output: opens the device, sets the listener, owns
// every loaded ZCSound and refills the streaming ones (UpdateStreams, run by
// the sound thread every 10 ms). Without a device it runs silent: sounds still
// load, but never play.
//
// The newest system is published as Instance() for the resource repository's
// sound hooks; the sound thread must have stopped before the system is closed.
// It is the application's sound service (InstallSoundServices).
class ZCSoundSystem final : public ZISoundService
{
public:
    // Plays through the system's audio output.
    ZCSoundSystem();
    explicit ZCSoundSystem(std::unique_ptr<platform::AudioDevice> device);
    ~ZCSoundSystem() override;
    ZCSoundSystem(const ZCSoundSystem&) = delete;
    ZCSoundSystem& operator=(const ZCSoundSystem&) = delete;

    static ZCSoundSystem* Instance();

    // 1, or -1 when there is no device.
    int Open() override;
    // Destroys every sound, then the context and the device.
    void Close() override;
    bool HasDevice() const;

    // A new sound over `bytes` (not copied; they must outlive the sound), or
    // null when they are not Ogg Vorbis. bufferCount is kept with the sound.
    ZCSound* LoadSound(const std::byte* bytes, std::size_t count, int bufferCount, bool whole);
    // 1, or -1 for a sound this system does not hold.
    int ReleaseSound(ZCSound* sound);
    // One refill pass over every sound, in load order.
    void UpdateStreams() override;

    std::size_t SoundCount() const;
    platform::AudioDevice& Device() { return *mDevice; }
    int LastError() const { return mLastError; }

private:
    std::unique_ptr<platform::AudioDevice> mDevice;
    std::array<float, 3> mListenerPosition{1.0f, 1.0f, 1.0f};
    std::array<float, 3> mListenerVelocity{0.0f, 0.0f, 0.0f};
    std::array<float, 6> mListenerOrientation{1.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f};
    int mLastError = 0;
    std::vector<std::unique_ptr<ZCSound>> mSounds;
};

} // namespace ZOR
