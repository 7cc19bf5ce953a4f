// Plays arbitrary bytes as an Ogg Vorbis sound the way the sound system does, through our own
// stream handling: the decoder wrapper's memory reader and seek callbacks, its read loop (frame
// rounding, holes, decoder errors), the rewind, and the sound's streamed refill (priming both
// buffers, refilling each processed one, the end of the stream, stopping and starting again),
// on a device that plays every queued buffer at once and fails when the input says so.
//
// The first input byte chooses how the sound is played; the rest is the encoded sound.
//   bit 0: decoded whole at open instead of streamed
//   bits 1-3: the refill pass (0: none) at which the sound is started again from the beginning
//   bits 4-5: the device fails one call in every 2, 3 or 5 (0: never)
//   bit 6: the source stops on its own after each refill, as a device starved of data does
//
// What it can find: reads or seeks outside the encoded bytes, a refill that queues a buffer it
// never filled or loses one, a stream that never ends or never gives its source back, and any
// overrun in the buffers we size from the stream's own sample total. What it cannot find:
// faults inside the Ogg and Vorbis libraries, which are not instrumented (their branches give
// no coverage, so it does not steer into them), and timing between the sound thread and the
// main thread (everything here runs on one thread).

#include "presentation/Sound.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace
{

using namespace ZOR::platform;

class PlayingDevice final : public AudioDevice
{
public:
    explicit PlayingDevice(int failEvery, bool starves) : m_failEvery(failEvery), m_starves(starves) {}

    bool Open() override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    void SetListener(const std::array<float, 3>&, const std::array<float, 3>&, const std::array<float, 6>&) override {}
    AudioSource CreateSource() override { return Fails() ? 0 : ++m_names; }
    void DeleteSource(AudioSource) override { m_queue.clear(); }
    AudioBuffer CreateBuffer() override { return ++m_names; }
    void DeleteBuffer(AudioBuffer) override {}
    void BufferData(AudioBuffer, AudioFormat, std::span<const std::byte> samples, int) override
    {
        // Touches every sample handed over, so a buffer that was not filled that far shows.
        for (const std::byte sample : samples)
            m_sum += static_cast<unsigned>(sample);
        Fails();
    }
    void AttachBuffer(AudioSource, AudioBuffer buffer) override { m_queue.assign(1, buffer); }
    void QueueBuffer(AudioSource, AudioBuffer buffer) override
    {
        if (!Fails())
            m_queue.push_back(buffer);
    }
    AudioBuffer UnqueueBuffer(AudioSource) override
    {
        if (m_queue.empty())
            return 0;
        const AudioBuffer buffer = m_queue.front();
        m_queue.pop_front();
        return buffer;
    }
    // Every queued buffer has played by the next pass.
    int ProcessedBuffers(AudioSource) override { return static_cast<int>(m_queue.size()); }
    int QueuedBuffers(AudioSource) override { return static_cast<int>(m_queue.size()); }
    void Play(AudioSource) override { m_playing = true; }
    void Stop(AudioSource) override { m_playing = false; }
    AudioSourceState State(AudioSource) override
    {
        const bool playing = m_playing && !m_queue.empty();
        if (m_starves)
            m_playing = false;
        return playing ? AudioSourceState::Playing : AudioSourceState::Stopped;
    }
    void SetGain(AudioSource, float) override {}
    float Gain(AudioSource) override { return 1.0f; }
    int TakeError() override
    {
        const int error = m_error;
        m_error = 0;
        return error;
    }

private:
    // True (and an error waiting for TakeError) on every m_failEvery-th call.
    bool Fails()
    {
        if (m_failEvery == 0 || ++m_calls % m_failEvery != 0)
            return false;
        m_error = 0xA003; // an invalid value, as the device reports it
        return true;
    }

    int m_failEvery;
    bool m_starves;
    int m_calls = 0;
    int m_error = 0;
    bool m_playing = false;
    std::uint32_t m_names = 0;
    unsigned m_sum = 0;
    std::deque<AudioBuffer> m_queue;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t script = data[0];
    const bool whole = (script & 1) != 0;
    const int restartAt = (script >> 1) & 7;
    constexpr int kFailEvery[] = {0, 2, 3, 5};
    PlayingDevice device(kFailEvery[(script >> 4) & 3], (script & 0x40) != 0);
    // The sound keeps no copy: the bytes live as long as it, as the repository keeps them.
    const std::vector<std::byte> bytes(reinterpret_cast<const std::byte*>(data + 1),
                                       reinterpret_cast<const std::byte*>(data + size));
    {
        ZOR::ZCSound sound(&device);
        if (sound.Open(bytes.data(), bytes.size(), 2, whole) != 1)
            return 0;
        sound.Start();
        // A stream of a few minutes ends within this many passes of 48000 bytes each.
        for (int pass = 1; pass <= 400 && sound.HoldsSource(); ++pass)
        {
            sound.Update();
            if (pass == restartAt)
                sound.Play();
        }
        sound.Stop();
    }
    return 0;
}
