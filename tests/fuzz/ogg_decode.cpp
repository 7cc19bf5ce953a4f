// Decodes arbitrary bytes as an Ogg Vorbis sound held in memory, the way the
// sound system does: a whole-sound decode sized by the stream's own sample
// total, then streamed reads after a rewind.

#include "presentation/SoundDecoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZOR::ZCOggDecoder decoder;
    if (decoder.Open(reinterpret_cast<const std::byte*>(data), size) != 1)
    {
        return 0;
    }
    const std::int64_t total = decoder.TotalSamples();
    if (total > 0 && total * 4 <= (1 << 22))
    {
        std::vector<std::byte> whole(static_cast<std::size_t>(total) * 4);
        decoder.Read(whole);
    }
    if (!decoder.Rewind())
    {
        return 0;
    }
    std::vector<std::byte> chunk(48000);
    for (int pass = 0; pass < 64; ++pass)
    {
        if (decoder.Read(chunk) <= 0)
        {
            break;
        }
    }
    return 0;
}
