// What the sound thread's refill costs: decoding one 48,000-byte stream
// buffer (it must stay far below the 10 ms pass), and decoding a short sound
// whole, as loading does.

#include "presentation/Sound.h"
#include "presentation/SoundDecoder.h"

#include "../engine/presentation/OggFixture.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

const std::vector<std::byte>& Music()
{
    static const std::vector<std::byte> ogg = ZOR::test::MakeOgg({.channels = 2, .seconds = 10.0});
    return ogg;
}

void BM_DecodeStreamBuffer(benchmark::State& state)
{
    ZOR::ZCOggDecoder decoder;
    decoder.Open(Music().data(), Music().size());
    std::vector<std::byte> buffer(ZOR::ZCSound::kStreamBufferBytes);
    for (auto _ : state)
    {
        if (decoder.Read(buffer) <= 0)
        {
            decoder.Rewind();
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * ZOR::ZCSound::kStreamBufferBytes);
}
BENCHMARK(BM_DecodeStreamBuffer);

void BM_DecodeWholeEffect(benchmark::State& state)
{
    static const std::vector<std::byte> effect = ZOR::test::MakeOgg({.channels = 1, .seconds = 0.5});
    for (auto _ : state)
    {
        ZOR::ZCOggDecoder decoder;
        decoder.Open(effect.data(), effect.size());
        std::vector<std::byte> whole(static_cast<std::size_t>(decoder.TotalSamples()) * 4);
        benchmark::DoNotOptimize(decoder.Read(whole));
    }
}
BENCHMARK(BM_DecodeWholeEffect);

} // namespace
