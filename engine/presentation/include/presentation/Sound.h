#pragma once

#include "platform/AudioDevice.h"
#include "presentation/SoundDecoder.h"

#include <array>
#include <cstddef>
#include <vector>

namespace ZOR
{

// One Ogg Vorbis sound played from its encoded bytes in memory. A whole
// sound is decoded once, at open, into one device buffer; any other sound
// streams through two buffers of kStreamBufferBytes that the sound thread
// refills (Update). At most kMaxSources sounds hold a device source at a time.
// The encoded bytes are not owned and must outlive the sound. A sound opened
// while the device was not open can never play; every call on it is harmless.
//
// Created and owned by ZCSoundSystem. Start, Stop, Update, the device part of
// Open and the destructor run under gSoundLock.
class ZCSound
{
public:
    static constexpr int kMaxSources = 16;
    static constexpr int kStreamBufferBytes = 48000;
    // Largest decoded whole sound; longer sounds must stream.
    static constexpr std::size_t kMaxWholeBytes = 64u << 20;

    // device: the system's output, or null; it must outlive the sound.
    explicit ZCSound(platform::AudioDevice* device);
    ~ZCSound();
    ZCSound(const ZCSound&) = delete;
    ZCSound& operator=(const ZCSound&) = delete;

    // 1, or ZCOggDecoder::kNotVorbis (-112) when the bytes are not usable.
    // bufferCount is kept but has no effect: streams always use two buffers.
    int Open(const std::byte* bytes, std::size_t count, int bufferCount, bool whole);

    // True when the sound plays (also when it already did).
    bool Start();
    // Rewinds, stops and gives the source back.
    void Stop();
    // Stop, then Start: always from the beginning.
    bool Play();
    // Refill and end handling; the sound thread's pass, with gSoundLock held.
    void Update();
    bool IsPlaying();
    // Decodes into the decode buffer and uploads it: bytes decoded, 0 at the
    // end of the stream, negative on a decoding error (nothing uploaded).
    long FillBuffer(platform::AudioBuffer buffer);

    // Linear gain of the sound: applied to its source now, when it holds
    // one, and to every source it takes later.
    void SetVolume(float gain);
    float Volume() const;

    bool IsWhole() const { return mWhole; }
    bool CanPlay() const { return mDevice != nullptr; }
    bool HoldsSource() const;
    // Set from a successful start until the sound stops or has ended (the
    // sound thread notices the end on its next pass).
    bool HasPlayingFlag() const;
    platform::AudioFormat Format() const { return mFormat; }
    int Rate() const { return mRate; }
    int BufferCount() const { return mBufferCount; }
    std::size_t DecodeBufferSize() const { return mDecodeBuffer.size(); }

    // Sources held by all sounds together.
    static int SourcesInUse();

private:
    void ReleaseSource();
    void DeleteStreamBuffers();
    // Fills and queues the two stream buffers before the first play.
    bool PrimeStream();
    void EndStream();

    std::vector<std::byte> mDecodeBuffer;
    ZCOggDecoder mDecoder;
    int mBufferCount = 1;
    float mElapsed = 0.0f;
    float mGain = 1.0f;
    platform::AudioFormat mFormat = platform::AudioFormat::Mono16;
    int mRate = 0;
    platform::AudioSource mSource = 0;
    std::array<platform::AudioBuffer, 2> mBuffers{};
    bool mWhole = false;
    bool mPlaying = false;
    // The stream has ended; the sound stops once the queued buffers have played.
    bool mDraining = false;
    platform::AudioDevice* mDevice = nullptr;
    platform::AudioDevice* mOutput = nullptr;
};

} // namespace ZOR
