#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace ZOR
{

// Decodes one Ogg Vorbis stream held in memory into 16-bit signed
// little-endian interleaved samples. The encoded bytes are not copied: they
// must outlive the decoder (the resource repository keeps them with the
// sound). Damaged data never reads outside the bytes; it fails the open or
// ends the decoding with a negative code.
class ZCOggDecoder
{
public:
    // Open() answer for data that is not a usable Ogg Vorbis stream.
    static constexpr int kNotVorbis = -112;

    ZCOggDecoder();
    ~ZCOggDecoder();
    ZCOggDecoder(const ZCOggDecoder&) = delete;
    ZCOggDecoder& operator=(const ZCOggDecoder&) = delete;

    // 1, or kNotVorbis when the bytes are not Ogg Vorbis, hold more than two
    // channels, or give no believable length. Reopening closes the old stream.
    int Open(const std::byte* bytes, std::size_t size);
    void Close();
    bool IsOpen() const { return mStream != nullptr; }

    int Channels() const;
    int Rate() const;
    // Samples per channel of the whole stream.
    std::int64_t TotalSamples() const;

    // Decodes until `out` is full or the stream ends: the byte count, 0 at the
    // end of the stream, or a negative decoder code on a decoding error. Holes
    // in the data (lost pages) are skipped.
    long Read(std::span<std::byte> out);
    // Back to sample 0; false when the stream cannot seek there.
    bool Rewind();

    // Byte position of the memory reader (tests and diagnostics).
    std::size_t ReadPosition() const;

private:
    struct Stream;
    std::unique_ptr<Stream> mStream;
};

} // namespace ZOR
