/*
 * Decodes a Vorbis stream held in memory into interleaved signed 16-bit samples. Open hands
 * vorbisfile a set of callbacks that read and seek within the bytes, and keeps the resulting
 * Stream only after its format and length pass the checks. Read, Rewind and the getters all work
 * on that one kept Stream, so they have something to act on only after a successful Open. The
 * input bytes are borrowed, not copied, and must stay in place until Close, the next Open or
 * destruction.
 */
#include "presentation/SoundDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace ZOR
{
namespace
{

// A believable stream is shorter than this many hours at its own rate; a
// larger sample total comes from a damaged or forged last page.
constexpr std::int64_t kMaxHours = 3;
// vorbisfile reports holes once per lost page; a stream that answers nothing
// else for this long is treated as broken rather than looped over.
constexpr int kMaxHolesInARow = 4096;

} // namespace

// vorbisfile holds this object's address as its callback source, so the object lives on the heap;
// handing over the unique_ptr leaves that address unchanged.
struct ZCOggDecoder::Stream
{
    const std::byte* data = nullptr;
    std::size_t size = 0;
    // Stays within 0..size; ReadCallback subtracts it from size unsigned and would wrap around
    // otherwise.
    std::size_t position = 0;
    OggVorbis_File file{};
    // Set only after a successful open, so that ov_clear does not run on a file vorbisfile has
    // refused.
    bool fileOpen = false;
    int channels = 0;
    int rate = 0;
    std::int64_t total = 0;

    ~Stream()
    {
        if (fileOpen)
        {
            ov_clear(&file);
        }
    }

    // Memory callbacks: the reader never goes past the end of the bytes.
    static std::size_t ReadCallback(void* out, std::size_t size, std::size_t count, void* source)
    {
        auto* self = static_cast<Stream*>(source);
        if (size == 0 || count == 0)
        {
            return 0;
        }
        // size * count could wrap around to a small number, so an overflowing request becomes the
        // largest possible one and is then cut to the bytes left.
        std::size_t wanted = count > std::numeric_limits<std::size_t>::max() / size
                                 ? std::numeric_limits<std::size_t>::max()
                                 : size * count;
        std::size_t bytes = std::min(wanted, self->size - self->position);
        // Only whole items are delivered, as with fread: with size 4 and 10 bytes left, 8 are
        // copied, the position moves by 8 and the answer is 2.
        bytes -= bytes % size;
        if (bytes > 0)
        {
            std::memcpy(out, self->data + self->position, bytes);
        }
        self->position += bytes;
        return bytes / size;
    }

    static int SeekCallback(void* source, ogg_int64_t offset, int origin)
    {
        auto* self = static_cast<Stream*>(source);
        ogg_int64_t base = 0;
        switch (origin)
        {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = static_cast<ogg_int64_t>(self->position);
            break;
        case SEEK_END:
            base = static_cast<ogg_int64_t>(self->size);
            break;
        default:
            return -1;
        }
        const auto size = static_cast<ogg_int64_t>(self->size);
        // Kept within 0..size; offsets that would overflow land at an edge.
        ogg_int64_t target = 0;
        // Comparing with size - offset avoids forming a sum that could overflow: with size 100,
        // base 90 and offset 20, 90 > 80 holds and the position becomes 100.
        if (offset > 0 && base > size - offset)
        {
            target = size;
        }
        else if (offset < 0 && base < -offset)
        {
            target = 0;
        }
        else
        {
            target = std::clamp<ogg_int64_t>(base + offset, 0, size);
        }
        self->position = static_cast<std::size_t>(target);
        return 0;
    }

    // Nothing to free here, since the bytes belong to the caller.
    static int CloseCallback(void*) { return 0; }

    // The cast keeps the value because Open refuses sizes above the largest long.
    static long TellCallback(void* source)
    {
        return static_cast<long>(static_cast<Stream*>(source)->position);
    }
};

ZCOggDecoder::ZCOggDecoder() = default;

ZCOggDecoder::~ZCOggDecoder() = default;

int ZCOggDecoder::Open(const std::byte* bytes, std::size_t size)
{
    Close();
    if (bytes == nullptr || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<long>::max()))
    {
        return kNotVorbis;
    }
    auto stream = std::make_unique<Stream>();
    // The bytes must be in place before ov_open_callbacks, which already reads through the
    // callbacks while it opens.
    stream->data = bytes;
    stream->size = size;
    const ov_callbacks callbacks{&Stream::ReadCallback, &Stream::SeekCallback, &Stream::CloseCallback,
                                 &Stream::TellCallback};
    if (ov_open_callbacks(stream.get(), &stream->file, nullptr, 0, callbacks) < 0)
    {
        return kNotVorbis;
    }
    stream->fileOpen = true;
    const vorbis_info* info = ov_info(&stream->file, -1);
    ov_comment(&stream->file, -1);
    // Mono and stereo alone are accepted, and the rate has to fit the int it is stored in.
    if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0 ||
        info->rate > std::numeric_limits<int>::max())
    {
        return kNotVorbis;
    }
    const ogg_int64_t total = ov_pcm_total(&stream->file, -1);
    // A negative total is an error from vorbisfile. At 44100 Hz the upper limit is 3 * 3600 *
    // 44100 = 476280000 samples per channel; the product is computed in 64 bits, so high rates do
    // not overflow it.
    if (total <= 0 || total > kMaxHours * 3600 * static_cast<ogg_int64_t>(info->rate))
    {
        return kNotVorbis;
    }
    stream->channels = info->channels;
    stream->rate = static_cast<int>(info->rate);
    stream->total = total;
    mStream = std::move(stream);
    return 1;
}

void ZCOggDecoder::Close()
{
    mStream.reset();
}

int ZCOggDecoder::Channels() const
{
    return mStream ? mStream->channels : 0;
}

int ZCOggDecoder::Rate() const
{
    return mStream ? mStream->rate : 0;
}

std::int64_t ZCOggDecoder::TotalSamples() const
{
    return mStream ? mStream->total : 0;
}

long ZCOggDecoder::Read(std::span<std::byte> out)
{
    if (!mStream)
    {
        return OV_EINVAL;
    }
    std::size_t filled = 0;
    int holes = 0;
    while (filled < out.size())
    {
        // ov_read answers 0 when asked for less than one sample frame, which
        // would read as the end of the stream.
        const auto frame = static_cast<std::size_t>(mStream->channels) * 2;
        // The cap of 65536 bytes keeps the request within ov_read's int length. Rounding down to
        // whole frames means that a stereo buffer with 10 bytes left asks for 8, and the last 2
        // stay unwritten.
        std::size_t room = std::min<std::size_t>(out.size() - filled, 1 << 16);
        room -= room % frame;
        if (room == 0)
        {
            break;
        }
        int section = 0;
        // The fixed arguments ask for little-endian, 2-byte, signed samples. One call may deliver
        // less than asked, hence the loop.
        const long got = ov_read(&mStream->file, reinterpret_cast<char*>(out.data() + filled),
                                 static_cast<int>(room), 0, 2, 1, &section);
        if (got == OV_HOLE)
        {
            if (++holes > kMaxHolesInARow)
            {
                return OV_EBADLINK;
            }
            continue;
        }
        // A vorbisfile error code is passed on in place of a byte count, so callers must test for
        // a negative result first.
        if (got < 0)
        {
            return got;
        }
        if (got == 0)
        {
            break;
        }
        // Decoded data ends a run of holes, so scattered losses in a long stream do not add up to
        // the limit.
        holes = 0;
        filled += static_cast<std::size_t>(got);
    }
    return static_cast<long>(filled);
}

bool ZCOggDecoder::Rewind()
{
    return mStream && ov_pcm_seek(&mStream->file, 0) == 0;
}

// Counts compressed bytes handed to vorbisfile, which reads ahead, so this is not the playback
// position.
std::size_t ZCOggDecoder::ReadPosition() const
{
    return mStream ? mStream->position : 0;
}

} // namespace ZOR
