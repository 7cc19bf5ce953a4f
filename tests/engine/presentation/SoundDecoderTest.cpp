/*
 * Checks that the Ogg Vorbis decoder yields the right amount of 16-bit audio and refuses input it
 * cannot trust. Streams are generated in memory, opened from a pointer and size, then drained
 * through DecodeAll, which calls Read until it reports the end or an error. The failure tests feed
 * foreign, shortened and forged data and look at the result of Open before they read. No audio
 * device is involved.
 */
#include "presentation/SoundDecoder.h"

#include "engine/presentation/OggFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZOR
{
namespace
{

using test::MakeOgg;
using test::OggSpec;

std::vector<std::byte> Bytes(const std::string& text)
{
    std::vector<std::byte> out;
    for (char c : text)
    {
        out.push_back(static_cast<std::byte>(c));
    }
    return out;
}

// Returns the total number of bytes read. Read gives 0 at the end of the stream; a negative result
// is passed on at once and the bytes counted so far are dropped, so callers can tell an error from
// a short stream.
long DecodeAll(ZCOggDecoder& decoder)
{
    std::vector<std::byte> chunk(4096);
    long total = 0;
    for (;;)
    {
        const long got = decoder.Read(chunk);
        if (got <= 0)
        {
            return got < 0 ? got : total;
        }
        total += got;
    }
}

TEST(OggDecoder, DecodesMonoAndStereoToTheirLength)
{
    for (int channels : {1, 2})
    {
        SCOPED_TRACE(channels);
        const OggSpec wanted{.channels = channels, .rate = 22050, .seconds = 0.5};
        const std::vector<std::byte> ogg = MakeOgg(wanted);
        ASSERT_FALSE(ogg.empty());
        ZCOggDecoder decoder;
        ASSERT_EQ(1, decoder.Open(ogg.data(), ogg.size()));
        EXPECT_EQ(channels, decoder.Channels());
        EXPECT_EQ(22050, decoder.Rate());
        // Samples are counted per channel: 0.5 s at 22050 Hz is 11025 for mono and stereo alike.
        // At 2 bytes per sample that decodes to 22050 bytes for mono and 44100 for stereo.
        EXPECT_EQ(11025, decoder.TotalSamples());
        EXPECT_EQ(11025L * channels * 2, DecodeAll(decoder));
        // At the end it stays at the end, and a rewind gives the same again.
        std::vector<std::byte> chunk(64);
        EXPECT_EQ(0, decoder.Read(chunk));
        ASSERT_TRUE(decoder.Rewind());
        EXPECT_EQ(11025L * channels * 2, DecodeAll(decoder));
    }
}

TEST(OggDecoder, ReadStopsAtTheBufferAndNeverSplitsAFrame)
{
    const std::vector<std::byte> ogg = MakeOgg({.channels = 2, .seconds = 0.2});
    ZCOggDecoder decoder;
    ASSERT_EQ(1, decoder.Open(ogg.data(), ogg.size()));
    // One byte more than a few frames, with a guard byte behind the span.
    std::vector<std::byte> buffer(4 * 7 + 2, std::byte{0x5a});
    // The buffer has 30 bytes and the span offers 29. A stereo 16-bit frame takes 4 bytes, so 7
    // frames fill 28, the odd byte stays unused and the guard keeps its value.
    const long got = decoder.Read(std::span<std::byte>(buffer.data(), buffer.size() - 1));
    EXPECT_EQ(28, got);
    EXPECT_EQ(std::byte{0x5a}, buffer.back());
}

TEST(OggDecoder, RejectsDataThatIsNotOggVorbis)
{
    std::vector<std::byte> riff = Bytes("RIFF\x24\x00\x00\x00WAVEfmt ");
    riff.resize(200, std::byte{0});
    std::vector<std::byte> noise(5000);
    // A fixed formula instead of random numbers, so each run tests the same bytes, starting with
    // 13, 252, 235.
    for (std::size_t i = 0; i < noise.size(); ++i)
    {
        noise[i] = static_cast<std::byte>((i * 7919u + 13u) & 0xffu);
    }
    // An Ogg page that carries no Vorbis stream.
    std::vector<std::byte> oggsOnly = Bytes("OggS");
    oggsOnly.resize(300, std::byte{0});
    const std::vector<std::vector<std::byte>> cases{{}, Bytes("hello"), riff, noise, oggsOnly};
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        ZCOggDecoder decoder;
        EXPECT_EQ(ZCOggDecoder::kNotVorbis, decoder.Open(cases[i].data(), cases[i].size()));
        EXPECT_FALSE(decoder.IsOpen());
        std::vector<std::byte> chunk(16);
        // After a failed Open, Read and Rewind must report failure rather than work on a stream
        // that does not exist.
        EXPECT_LT(decoder.Read(chunk), 0);
        EXPECT_FALSE(decoder.Rewind());
    }
    ZCOggDecoder decoder;
    EXPECT_EQ(ZCOggDecoder::kNotVorbis, decoder.Open(nullptr, 10));
}

TEST(OggDecoder, TruncatedFilesFailOrDecodeWhatIsThere)
{
    const std::vector<std::byte> ogg = MakeOgg({.channels = 2, .seconds = 0.6});
    // 0.6 s at 44100 Hz is 26460 frames, and at 4 bytes per stereo frame that makes 105840 bytes.
    const long full = 26460L * 4;
    for (std::size_t cut : {std::size_t{4}, std::size_t{30}, std::size_t{100}, std::size_t{1000},
                            ogg.size() / 3, ogg.size() / 2, ogg.size() - 200, ogg.size() - 1})
    {
        SCOPED_TRACE(cut);
        // A copy of exactly the kept bytes, so reading past them is caught.
        const std::vector<std::byte> kept(ogg.begin(), ogg.begin() + static_cast<long>(cut));
        ZCOggDecoder decoder;
        const int opened = decoder.Open(kept.data(), kept.size());
        if (cut < 1000)
        {
            // Inside the headers.
            EXPECT_EQ(ZCOggDecoder::kNotVorbis, opened);
            continue;
        }
        // From 1000 bytes on both outcomes are allowed, but a refusal has to be kNotVorbis.
        if (opened != 1)
        {
            EXPECT_EQ(ZCOggDecoder::kNotVorbis, opened);
            continue;
        }
        // A negative error code satisfies these bounds too, so decoding may break off early. What
        // it may not do is yield more than the stream claims or move its read position past the
        // kept bytes.
        const long decoded = DecodeAll(decoder);
        EXPECT_LE(decoded, decoder.TotalSamples() * 4);
        EXPECT_LE(decoded, full);
        EXPECT_LE(decoder.ReadPosition(), kept.size());
    }
}

TEST(OggDecoder, RejectsUnbelievableLengths)
{
    // Long enough for several audio pages: the length comes from the last one.
    const std::vector<std::byte> ogg = MakeOgg({.channels = 1, .rate = 8000, .seconds = 20.0});
    // Three hours at 8 kHz is the most a stream may claim.
    const std::int64_t limit = 3LL * 3600 * 8000;
    struct Case
    {
        std::int64_t granule;
        int expected;
    };
    // The limit is 86400000 samples, and the first two cases lie just below and just above it. The
    // third, 2 to the power of 50, no longer fits in 32 bits. The audio stays the same in all
    // three; only the claimed length changes.
    for (const Case& c : {Case{limit - 10, 1}, Case{limit + 1000, ZCOggDecoder::kNotVorbis},
                          Case{std::int64_t{1} << 50, ZCOggDecoder::kNotVorbis}})
    {
        SCOPED_TRACE(c.granule);
        // Forging changes the bytes in place, so each case starts from a fresh copy.
        std::vector<std::byte> forged = ogg;
        test::ForgeLastGranule(forged, c.granule);
        ZCOggDecoder decoder;
        EXPECT_EQ(c.expected, decoder.Open(forged.data(), forged.size()));
    }
}

} // namespace
} // namespace ZOR
