#include "presentation/Sound.h"

#include "core/Application.h"
#include "presentation/SoundLock.h"

namespace ZOR
{
namespace
{

// Sources held by all sounds; changed only under gSoundLock.
int gSourcesInUse = 0;

// Seconds added to a stream's elapsed time per refill pass: the frame time,
// written by the main thread.
float StreamPassSeconds()
{
    return gFrameTime.load(std::memory_order_relaxed);
}

} // namespace

ZCSound::ZCSound(platform::AudioDevice* device) : mOutput(device) {}

ZCSound::~ZCSound()
{
    ZCSoundLockGuard guard;
    ReleaseSource();
    DeleteStreamBuffers();
    if (mDevice != nullptr)
    {
        for (platform::AudioBuffer& buffer : mBuffers)
        {
            mDevice->DeleteBuffer(buffer);
            buffer = 0;
        }
    }
    mDecoder.Close();
}

int ZCSound::Open(const std::byte* bytes, std::size_t count, int bufferCount, bool whole)
{
    mBufferCount = bufferCount;
    mWhole = whole;
    const int opened = mDecoder.Open(bytes, count);
    if (opened != 1)
    {
        return opened;
    }
    mFormat = mDecoder.Channels() == 1 ? platform::AudioFormat::Mono16 : platform::AudioFormat::Stereo16;
    mRate = mDecoder.Rate();
    mPlaying = false;
    // A whole sound's buffer holds the total at four bytes a sample, mono too.
    const auto total = static_cast<std::size_t>(mDecoder.TotalSamples());
    if (whole && total > kMaxWholeBytes / 4)
    {
        mDecoder.Close();
        return ZCOggDecoder::kNotVorbis;
    }
    ZCSoundLockGuard guard;
    mDevice = mOutput != nullptr && mOutput->IsOpen() ? mOutput : nullptr;
    if (!whole)
    {
        mDecodeBuffer.assign(static_cast<std::size_t>(kStreamBufferBytes), std::byte{0});
    }
    else if (mDevice != nullptr)
    {
        // Decoded once, into the device's own buffer, which is what plays from then on: the
        // decoded bytes are not kept (and without a device a whole sound is never decoded).
        mDecodeBuffer.assign(total * 4, std::byte{0});
        mDevice->TakeError();
        mBuffers[0] = mDevice->CreateBuffer();
        mBuffers[1] = mDevice->CreateBuffer();
        FillBuffer(mBuffers[0]);
        std::vector<std::byte>().swap(mDecodeBuffer);
        if (mDevice->TakeError() != 0)
        {
            Stop();
        }
    }
    return 1;
}

long ZCSound::FillBuffer(platform::AudioBuffer buffer)
{
    const long bytes = mDecoder.Read(mDecodeBuffer);
    if (bytes < 0 || mDevice == nullptr)
    {
        return bytes;
    }
    mDevice->BufferData(buffer, mFormat,
                        std::span<const std::byte>(mDecodeBuffer.data(), static_cast<std::size_t>(bytes)),
                        mRate);
    mDevice->TakeError();
    return bytes;
}

bool ZCSound::Start()
{
    if (mDevice == nullptr)
    {
        return false;
    }
    ZCSoundLockGuard guard;
    if (mPlaying && mSource != 0)
    {
        return true;
    }
    if (gSourcesInUse >= kMaxSources)
    {
        return false;
    }
    mDevice->TakeError();
    const platform::AudioSource source = mDevice->CreateSource();
    if (source == 0)
    {
        mDevice->TakeError();
        return false;
    }
    ++gSourcesInUse;
    mSource = source;
    mPlaying = true;
    mDraining = false;
    mDevice->SetGain(mSource, mGain);
    if (mWhole)
    {
        mDevice->AttachBuffer(mSource, mBuffers[0]);
    }
    else if (!PrimeStream())
    {
        Stop();
        return false;
    }
    mDevice->Play(mSource);
    if (mDevice->TakeError() != 0)
    {
        Stop();
        return false;
    }
    return true;
}

// Both buffers are filled before they are queued: the device refuses to queue
// a filled buffer behind one that never received samples, so queueing them
// empty for the first refill pass would lose one of the two for good.
bool ZCSound::PrimeStream()
{
    mBuffers[0] = mDevice->CreateBuffer();
    mBuffers[1] = mDevice->CreateBuffer();
    const long first = FillBuffer(mBuffers[0]);
    if (first <= 0)
    {
        return false;
    }
    mDevice->QueueBuffer(mSource, mBuffers[0]);
    const long second = FillBuffer(mBuffers[1]);
    if (second > 0)
    {
        mDevice->QueueBuffer(mSource, mBuffers[1]);
    }
    else
    {
        EndStream();
    }
    return mDevice->TakeError() == 0;
}

void ZCSound::EndStream()
{
    mDecoder.Rewind();
    mDraining = true;
}

void ZCSound::Stop()
{
    if (mDevice == nullptr)
    {
        return;
    }
    ZCSoundLockGuard guard;
    if (mSource == 0)
    {
        return;
    }
    mDecoder.Rewind();
    ReleaseSource();
    DeleteStreamBuffers();
    mPlaying = false;
    mDraining = false;
    if (mDevice->TakeError() != 0)
    {
        Stop();
    }
}

void ZCSound::ReleaseSource()
{
    if (mSource == 0 || mDevice == nullptr)
    {
        return;
    }
    mDevice->Stop(mSource);
    mDevice->DeleteSource(mSource);
    mSource = 0;
    --gSourcesInUse;
}

void ZCSound::DeleteStreamBuffers()
{
    if (mWhole || mDevice == nullptr)
    {
        return;
    }
    for (platform::AudioBuffer& buffer : mBuffers)
    {
        mDevice->DeleteBuffer(buffer);
        buffer = 0;
    }
}

bool ZCSound::Play()
{
    Stop();
    return Start();
}

void ZCSound::Update()
{
    if (mDevice == nullptr || mSource == 0 || !mPlaying)
    {
        return;
    }
    if (mWhole)
    {
        if (mDevice->State(mSource) != platform::AudioSourceState::Playing)
        {
            Stop();
        }
        return;
    }
    if (mDraining)
    {
        // The stream has ended: the queued buffers play out, then it stops.
        if (mDevice->State(mSource) != platform::AudioSourceState::Playing)
        {
            Stop();
        }
        return;
    }
    if (mDevice->ProcessedBuffers(mSource) > 0)
    {
        const platform::AudioBuffer buffer = mDevice->UnqueueBuffer(mSource);
        const long bytes = FillBuffer(buffer);
        if (bytes > 0)
        {
            mDevice->QueueBuffer(mSource, buffer);
            if (mDevice->TakeError() != 0)
            {
                Stop();
                return;
            }
        }
        else if (bytes == 0)
        {
            EndStream();
            return;
        }
        else
        {
            // A broken stream would otherwise hold its source for ever.
            Stop();
            return;
        }
    }
    if (mElapsed != 0.0f && mDevice->State(mSource) != platform::AudioSourceState::Playing)
    {
        mDevice->Play(mSource);
    }
    mElapsed += StreamPassSeconds();
}

bool ZCSound::IsPlaying()
{
    if (mDevice == nullptr)
    {
        return false;
    }
    ZCSoundLockGuard guard;
    return mSource != 0 && mPlaying && mDevice->State(mSource) == platform::AudioSourceState::Playing;
}

bool ZCSound::HoldsSource() const
{
    ZCSoundLockGuard guard;
    return mSource != 0;
}

void ZCSound::SetVolume(float gain)
{
    ZCSoundLockGuard guard;
    mGain = gain;
    if (mDevice != nullptr && mSource != 0)
    {
        mDevice->SetGain(mSource, gain);
    }
}

float ZCSound::Volume() const
{
    ZCSoundLockGuard guard;
    return mGain;
}

bool ZCSound::HasPlayingFlag() const
{
    ZCSoundLockGuard guard;
    return mPlaying;
}

int ZCSound::SourcesInUse()
{
    ZCSoundLockGuard guard;
    return gSourcesInUse;
}

} // namespace ZOR
