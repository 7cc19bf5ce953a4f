/*
 * Encodes a sine tone and hands the bytes back, and can alter the length such a stream claims
 * without touching its audio. Samples go through the Vorbis encoder in chunks, the packets that
 * come out go into one Ogg stream, and finished pages are appended to the output until the stream
 * ends. The second function works on those bytes in place, so it is called after encoding.
 */
#pragma once

// Builds small Ogg Vorbis files in memory for the sound tests.

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace ZOR::test
{

struct OggSpec
{
    int channels = 1;
    int rate = 44100;
    double seconds = 0.25;
    // Peak of the sine, 0..1 of full scale.
    double amplitude = 0.5;
    double frequency = 440.0;
};

inline std::vector<std::byte> MakeOgg(const OggSpec& wanted)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Fails for a combination of channels, rate and quality the encoder has no mode for; the
    // caller then gets an empty vector.
    if (vorbis_encode_init_vbr(&info, wanted.channels, wanted.rate, 0.4f) != 0)
    {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    std::vector<std::byte> out;
    auto append = [&out](const ogg_page& page)
    {
        const auto* header = reinterpret_cast<const std::byte*>(page.header);
        const auto* body = reinterpret_cast<const std::byte*>(page.body);
        out.insert(out.end(), header, header + page.header_len);
        out.insert(out.end(), body, body + page.body_len);
    };

    ogg_packet identification, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // Flushing, unlike pageout, forces the headers onto finished pages, so that audio begins on a
    // fresh page as Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        append(page);
    }

    const auto frames = static_cast<long>(wanted.seconds * wanted.rate);
    long written = 0;
    bool done = false;
    while (!done)
    {
        // 0.25 s at 44100 Hz is 11025 frames: ten chunks of 1024, one of 785, then a chunk of 0
        // that ends the input.
        const long chunk = std::min<long>(1024, frames - written);
        if (chunk > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            for (long i = 0; i < chunk; ++i)
            {
                const double t = static_cast<double>(written + i) / wanted.rate;
                const auto value = static_cast<float>(wanted.amplitude *
                                                      std::sin(2.0 * std::numbers::pi * wanted.frequency * t));
                for (int c = 0; c < wanted.channels; ++c)
                {
                    buffer[c][i] = value;
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            written += chunk;
        }
        else
        {
            // Writing 0 samples tells the encoder the input is over, so it releases its last
            // blocks and marks the final packet as end of stream.
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                {
                    append(page);
                    if (ogg_page_eos(&page) != 0)
                    {
                        done = true;
                    }
                }
            }
        }
        if (chunk <= 0)
        {
            while (ogg_stream_flush(&stream, &page) != 0)
            {
                append(page);
            }
            done = true;
        }
    }

    // The block and the dsp state go before info, which they depend on.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace ZOR::test

namespace ZOR::test
{

// Rewrites the granule position (the sample count) of the last page and fixes
// its checksum, so the stream claims another length.
inline void ForgeLastGranule(std::vector<std::byte>& ogg, std::int64_t granule)
{
    // Find the last page header ("OggS").
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i + 27 <= ogg.size(); ++i)
    {
        if (std::memcmp(ogg.data() + i, "OggS", 4) == 0)
        {
            last = i;
        }
    }
    if (last == std::string::npos)
    {
        return;
    }
    auto* header = reinterpret_cast<unsigned char*>(ogg.data() + last);
    // Byte 26 holds the number of length bytes that follow the fixed header; their sum is the body
    // size, so 255, 255, 10 means 520.
    const int segments = header[26];
    long bodyLength = 0;
    for (int s = 0; s < segments; ++s)
    {
        bodyLength += header[27 + s];
    }
    // Little-endian, lowest byte first: 0x0102 is stored as 02 01 and six zeros. The unsigned cast
    // keeps negative positions well defined under the shift.
    for (int b = 0; b < 8; ++b)
    {
        header[6 + b] = static_cast<unsigned char>((static_cast<std::uint64_t>(granule) >> (8 * b)) & 0xff);
    }
    ogg_page page;
    page.header = header;
    page.header_len = 27 + segments;
    page.body = header + page.header_len;
    page.body_len = bodyLength;
    // Must come last: the checksum covers the granule bytes just written, and a reader drops a
    // page whose checksum does not match.
    ogg_page_checksum_set(&page);
}

} // namespace ZOR::test
