/*
 * Plays sound through OpenAL. Open() has to succeed first; until then creation gives 0, queries
 * give neutral values and commands do nothing. Sample data goes into buffers, which are attached
 * to a source or queued on it, and the source is then played and polled for processed buffers. A
 * non-null mDevice marks the device as open, and mMutex guards it together with the context and
 * the sets of live names.
 */
#include "platform/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstring>
#include <mutex>
#include <set>
#include <span>
#include <vector>

namespace ZOR::platform
{
namespace
{

// OpenAL names are ALuint; ours are 32-bit as well.
static_assert(sizeof(ALuint) == sizeof(AudioSource));

ALenum ToAlFormat(AudioFormat format)
{
    return format == AudioFormat::Mono16 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

// 16-bit mono samples as stereo ones: each sample in both channels.
std::vector<std::byte> MonoToStereo(std::span<const std::byte> mono)
{
    constexpr std::size_t kSample = 2;
    // Whole samples only: 5 bytes count as 2 samples and the last byte is dropped, giving 8 bytes
    // of stereo.
    const std::size_t count = mono.size() / kSample;
    std::vector<std::byte> stereo(count * kSample * 2);
    for (std::size_t i = 0; i < count; ++i)
    {
        // For i = 1, bytes 2 and 3 go to 4 and 5, then to 6 and 7. Copying bytes spares the input
        // any alignment need.
        std::memcpy(&stereo[i * kSample * 2], &mono[i * kSample], kSample);
        std::memcpy(&stereo[i * kSample * 2 + kSample], &mono[i * kSample], kSample);
    }
    return stereo;
}

// Output through OpenAL's default device. The live sources and buffers are
// tracked so that Close() can delete them before the context is destroyed;
// OpenAL itself is thread-safe, the tracking sets have a lock of their own.
class OpenAlAudioDevice final : public AudioDevice
{
public:
    // Close() returns at once on a closed device, so an explicit Close() before destruction does
    // no harm.
    ~OpenAlAudioDevice() override { Close(); }

    bool Open() override
    {
        std::lock_guard guard(mMutex);
        // Opening twice keeps the first device and context, and with them the existing sources and
        // buffers.
        if (mDevice != nullptr)
        {
            return true;
        }
        ALCdevice* device = alcOpenDevice(nullptr);
        if (device == nullptr)
        {
            return false;
        }
        ALCcontext* context = alcCreateContext(device, nullptr);
        // Either step may fail. The context exists only if the second one did, hence the inner
        // test, and it must be destroyed before its device is closed.
        if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE)
        {
            if (context != nullptr)
            {
                alcDestroyContext(context);
            }
            alcCloseDevice(device);
            return false;
        }
        // The members are set only after every step has succeeded, so a failed Open() leaves the
        // device closed and can be tried again.
        mDevice = device;
        mContext = context;
        // Reading the error also resets it, so TakeError() does not report something left over
        // from opening.
        alGetError();
        return true;
    }

    void Close() override
    {
        std::lock_guard guard(mMutex);
        if (mDevice == nullptr)
        {
            return;
        }
        // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
        // uses. Setting AL_BUFFER to 0 releases whatever is attached or queued, and that requires
        // the source to be stopped first.
        for (ALuint source : mSources)
        {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
        }
        mSources.clear();
        for (ALuint buffer : mBuffers)
        {
            alDeleteBuffers(1, &buffer);
        }
        mBuffers.clear();
        alGetError();
        // The order matters: a context should not be current when it is destroyed, and a device
        // cannot be closed while it still has contexts.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(mContext);
        alcCloseDevice(mDevice);
        mContext = nullptr;
        mDevice = nullptr;
    }

    bool IsOpen() const override
    {
        std::lock_guard guard(mMutex);
        return mDevice != nullptr;
    }

    void SetListener(const std::array<float, 3>& position, const std::array<float, 3>& velocity,
                     const std::array<float, 6>& orientation) override
    {
        // IsOpen() takes the lock itself and std::mutex is not recursive, so it must not be called
        // with mMutex held. Methods that hold the lock test mDevice directly instead.
        if (!IsOpen())
        {
            return;
        }
        alListenerfv(AL_POSITION, position.data());
        alListenerfv(AL_VELOCITY, velocity.data());
        alListenerfv(AL_ORIENTATION, orientation.data());
    }

    AudioSource CreateSource() override
    {
        std::lock_guard guard(mMutex);
        if (mDevice == nullptr)
        {
            return 0;
        }
        ALuint source = 0;
        alGenSources(1, &source);
        // The name stays 0 if generation fails, and only real names enter the set that Close()
        // works through.
        if (source != 0)
        {
            // Sounds are not placed in space: a source at the listener itself
            // (relative, at the origin) is neither attenuated nor panned, so a
            // mono sound plays centred like a stereo one.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            mSources.insert(source);
        }
        return source;
    }

    void DeleteSource(AudioSource source) override
    {
        std::lock_guard guard(mMutex);
        // Erasing doubles as the ownership test: a name this device did not create, or has already
        // deleted, is not passed on to OpenAL.
        if (mDevice == nullptr || mSources.erase(source) == 0)
        {
            return;
        }
        alDeleteSources(1, &source);
    }

    AudioBuffer CreateBuffer() override
    {
        std::lock_guard guard(mMutex);
        if (mDevice == nullptr)
        {
            return 0;
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (buffer != 0)
        {
            mBuffers.insert(buffer);
        }
        return buffer;
    }

    void DeleteBuffer(AudioBuffer buffer) override
    {
        std::lock_guard guard(mMutex);
        if (mDevice == nullptr || mBuffers.erase(buffer) == 0)
        {
            return;
        }
        alDeleteBuffers(1, &buffer);
    }

    void BufferData(AudioBuffer buffer, AudioFormat format, std::span<const std::byte> samples,
                    int rate) override
    {
        if (!IsOpen())
        {
            return;
        }
        if (format == AudioFormat::Mono16)
        {
            // OpenAL pans a mono source even at the listener's place, which
            // leaves it several decibels below a stereo sound of the same
            // level; both channels of a stereo buffer play as they are.
            const std::vector<std::byte> stereo = MonoToStereo(samples);
            // The size is that of the widened copy, twice the input, while the rate stays the same
            // because each frame still covers one sample of time. alBufferData copies the data, so
            // the local vector may end here.
            alBufferData(buffer, AL_FORMAT_STEREO16, stereo.data(), static_cast<ALsizei>(stereo.size()), rate);
            return;
        }
        alBufferData(buffer, ToAlFormat(format), samples.data(), static_cast<ALsizei>(samples.size()), rate);
    }

    void AttachBuffer(AudioSource source, AudioBuffer buffer) override
    {
        if (!IsOpen())
        {
            return;
        }
        // Buffer 0 detaches whatever the source holds.
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    }

    void QueueBuffer(AudioSource source, AudioBuffer buffer) override
    {
        if (!IsOpen())
        {
            return;
        }
        alSourceQueueBuffers(source, 1, &buffer);
    }

    AudioBuffer UnqueueBuffer(AudioSource source) override
    {
        // OpenAL raises an error when asked to unqueue a buffer that is still pending, so the
        // count is checked first. A closed device reports 0 processed and leaves here too.
        if (ProcessedBuffers(source) <= 0)
        {
            return 0;
        }
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        return buffer;
    }

    int ProcessedBuffers(AudioSource source) override { return SourceInt(source, AL_BUFFERS_PROCESSED); }

    int QueuedBuffers(AudioSource source) override { return SourceInt(source, AL_BUFFERS_QUEUED); }

    void Play(AudioSource source) override
    {
        if (IsOpen())
        {
            alSourcePlay(source);
        }
    }

    void Stop(AudioSource source) override
    {
        if (IsOpen())
        {
            alSourceStop(source);
        }
    }

    AudioSourceState State(AudioSource source) override
    {
        switch (SourceInt(source, AL_SOURCE_STATE))
        {
        case AL_PLAYING:
            return AudioSourceState::Playing;
        case AL_PAUSED:
            return AudioSourceState::Paused;
        case AL_STOPPED:
            return AudioSourceState::Stopped;
        // Covers AL_INITIAL as well as the 0 that SourceInt() gives for a closed device or a
        // failed query.
        default:
            return AudioSourceState::Initial;
        }
    }

    void SetGain(AudioSource source, float gain) override
    {
        if (IsOpen())
        {
            alSourcef(source, AL_GAIN, gain);
        }
    }

    float Gain(AudioSource source) override
    {
        float gain = 0.0f;
        if (IsOpen())
        {
            alGetSourcef(source, AL_GAIN, &gain);
        }
        return gain;
    }

    int TakeError() override
    {
        if (!IsOpen())
        {
            return 0;
        }
        // Reading clears the error, so a second call in a row normally gives 0. AL_NO_ERROR is 0
        // too, the same answer as for a closed device.
        return alGetError();
    }

private:
    // Common path of the integer queries. The value starts at 0 so that a closed device reads as
    // no buffers and no known state.
    int SourceInt(AudioSource source, ALenum what)
    {
        ALint value = 0;
        if (IsOpen())
        {
            alGetSourcei(source, what, &value);
        }
        return value;
    }

    // Mutable because IsOpen() is const and still has to lock.
    mutable std::mutex mMutex;
    ALCdevice* mDevice = nullptr;
    ALCcontext* mContext = nullptr;
    // Names generated here and not yet deleted; Close() needs them to free what callers have left
    // behind.
    std::set<ALuint> mSources;
    std::set<ALuint> mBuffers;
};

} // namespace

std::unique_ptr<AudioDevice> CreateAudioDevice()
{
    return std::make_unique<OpenAlAudioDevice>();
}

} // namespace ZOR::platform
