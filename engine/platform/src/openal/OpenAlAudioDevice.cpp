#include "platform/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <mutex>
#include <set>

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

// Output through OpenAL's default device. The live sources and buffers are
// tracked so that Close() can delete them before the context is destroyed;
// OpenAL itself is thread-safe, the tracking sets have a lock of their own.
class OpenAlAudioDevice final : public AudioDevice
{
public:
    ~OpenAlAudioDevice() override { Close(); }

    bool Open() override
    {
        std::lock_guard guard(mMutex);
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
        if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE)
        {
            if (context != nullptr)
            {
                alcDestroyContext(context);
            }
            alcCloseDevice(device);
            return false;
        }
        mDevice = device;
        mContext = context;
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
        if (source != 0)
        {
            mSources.insert(source);
        }
        return source;
    }

    void DeleteSource(AudioSource source) override
    {
        std::lock_guard guard(mMutex);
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
        alBufferData(buffer, ToAlFormat(format), samples.data(), static_cast<ALsizei>(samples.size()), rate);
    }

    void AttachBuffer(AudioSource source, AudioBuffer buffer) override
    {
        if (!IsOpen())
        {
            return;
        }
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
        return alGetError();
    }

private:
    int SourceInt(AudioSource source, ALenum what)
    {
        ALint value = 0;
        if (IsOpen())
        {
            alGetSourcei(source, what, &value);
        }
        return value;
    }

    mutable std::mutex mMutex;
    ALCdevice* mDevice = nullptr;
    ALCcontext* mContext = nullptr;
    std::set<ALuint> mSources;
    std::set<ALuint> mBuffers;
};

} // namespace

std::unique_ptr<AudioDevice> CreateAudioDevice()
{
    return std::make_unique<OpenAlAudioDevice>();
}

} // namespace ZOR::platform
