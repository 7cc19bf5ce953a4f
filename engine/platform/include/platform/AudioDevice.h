#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace ZOR::platform
{

// Names of device objects; 0 never names a live object.
using AudioSource = std::uint32_t;
using AudioBuffer = std::uint32_t;

enum class AudioFormat
{
    Mono16,
    Stereo16,
};

enum class AudioSourceState
{
    Initial,
    Playing,
    Paused,
    Stopped,
};

// The audio output the sound system plays through: one output device with one
// current context, its listener, sources and sample buffers. The calls mirror
// the audio library's own model: a failing call records an error that
// TakeError() answers (and clears) later, so a caller can check a whole run of
// calls at once. Every call is safe from any thread; before Open() succeeds,
// and after Close(), every call does nothing and answers 0 / Initial.
//
// Close() deletes whatever sources and buffers are still alive before the
// context goes away.
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;

    // Opens the default output device and makes a context on it current.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // orientation: "at" vector then "up" vector.
    virtual void SetListener(const std::array<float, 3>& position, const std::array<float, 3>& velocity,
                             const std::array<float, 6>& orientation) = 0;

    virtual AudioSource CreateSource() = 0;
    virtual void DeleteSource(AudioSource source) = 0;
    virtual AudioBuffer CreateBuffer() = 0;
    virtual void DeleteBuffer(AudioBuffer buffer) = 0;

    // Uploads 16-bit signed little-endian samples; rate in samples per second.
    virtual void BufferData(AudioBuffer buffer, AudioFormat format, std::span<const std::byte> samples,
                            int rate) = 0;

    // Attaches one buffer to a source (static playback).
    virtual void AttachBuffer(AudioSource source, AudioBuffer buffer) = 0;
    virtual void QueueBuffer(AudioSource source, AudioBuffer buffer) = 0;
    // Takes the oldest processed buffer off the queue; 0 when none was processed.
    virtual AudioBuffer UnqueueBuffer(AudioSource source) = 0;
    virtual int ProcessedBuffers(AudioSource source) = 0;
    virtual int QueuedBuffers(AudioSource source) = 0;

    virtual void Play(AudioSource source) = 0;
    virtual void Stop(AudioSource source) = 0;
    virtual AudioSourceState State(AudioSource source) = 0;
    // Linear gain, 1 = unchanged.
    virtual void SetGain(AudioSource source, float gain) = 0;
    virtual float Gain(AudioSource source) = 0;

    // The first error recorded since the last call, 0 for none; clears it.
    virtual int TakeError() = 0;
};

// The system's audio output.
std::unique_ptr<AudioDevice> CreateAudioDevice();
// An output that never opens: every call does nothing.
std::unique_ptr<AudioDevice> CreateNullAudioDevice();

} // namespace ZOR::platform
