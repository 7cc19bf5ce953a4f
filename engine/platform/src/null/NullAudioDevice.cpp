/*
 * Supplies an audio device that makes no sound and holds no state. Opening fails, each query gives
 * a fixed answer, and the commands do nothing, so callers can run the same code path with or
 * without output.
 */
#include "platform/AudioDevice.h"

namespace ZOR::platform
{
namespace
{

// No output at all: Open() fails, so the sound system runs silent.
class NullAudioDevice final : public AudioDevice
{
public:
    bool Open() override { return false; }
    void Close() override {}
    bool IsOpen() const override { return false; }
    void SetListener(const std::array<float, 3>&, const std::array<float, 3>&,
                     const std::array<float, 6>&) override
    {
    }
    // 0 is also what the OpenAL device returns when it cannot create a source, so callers meet one
    // and the same failure value.
    AudioSource CreateSource() override { return 0; }
    void DeleteSource(AudioSource) override {}
    AudioBuffer CreateBuffer() override { return 0; }
    void DeleteBuffer(AudioBuffer) override {}
    void BufferData(AudioBuffer, AudioFormat, std::span<const std::byte>, int) override {}
    void AttachBuffer(AudioSource, AudioBuffer) override {}
    void QueueBuffer(AudioSource, AudioBuffer) override {}
    // Agrees with ProcessedBuffers() below: nothing is ever processed, so there is no buffer to
    // give back.
    AudioBuffer UnqueueBuffer(AudioSource) override { return 0; }
    int ProcessedBuffers(AudioSource) override { return 0; }
    int QueuedBuffers(AudioSource) override { return 0; }
    void Play(AudioSource) override {}
    void Stop(AudioSource) override {}
    // Play() changes nothing, so a source never reports Playing; code that waits for that state
    // would wait forever.
    AudioSourceState State(AudioSource) override { return AudioSourceState::Initial; }
    void SetGain(AudioSource, float) override {}
    float Gain(AudioSource) override { return 0.0f; }
    int TakeError() override { return 0; }
};

} // namespace

std::unique_ptr<AudioDevice> CreateNullAudioDevice()
{
    return std::make_unique<NullAudioDevice>();
}

} // namespace ZOR::platform
