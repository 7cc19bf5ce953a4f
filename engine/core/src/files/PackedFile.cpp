/*
 * Reads a resource file whole, whether it is plain or starts with a tag, a four-byte unpacked size
 * and LZO1X data. Open tells the two apart and settles mSize, the length of the unpacked content.
 * HasPlausibleSize holds that length against the file's real one before a caller allocates for it;
 * ReadAll repeats the check and fills the caller's buffer. Close puts the object back to its
 * unopened state, so it can be opened again.
 */
#include "core/FilePacked.h"

#include <cstring>
#include <limits>
#include <new>

#include <lzo1x.h>

#include "core/Files.h"

namespace ZOR {

ZCPackedFile::~ZCPackedFile()
{
    Close();
}

bool ZCPackedFile::Open(const std::string& path)
{
    if (mFile)
        return false;
    if (GetPathKind(path) != kPathFile)
        return false;
    mFile = std::fopen(path.c_str(), "rb");
    if (!mFile)
        return false;

    unsigned char tag[sizeof kTag];
    const std::size_t got = std::fread(tag, 1, sizeof tag, mFile);
    mPacked = got == sizeof tag && std::memcmp(tag, kTag, sizeof tag) == 0;
    if (!mPacked) {
        // ReadAll takes plain content from the current position, so the bytes read for the tag
        // must be given back.
        std::rewind(mFile);
        mSize = GetSize();
        return true;
    }

    unsigned char size[4];
    if (std::fread(size, 1, sizeof size, mFile) != sizeof size) {
        Close();
        return false;
    }
    // The size is stored low byte first: the bytes 0, 1, 0, 0 give 256.
    mSize = std::uint32_t{size[0]} | std::uint32_t{size[1]} << 8 | std::uint32_t{size[2]} << 16 |
            std::uint32_t{size[3]} << 24;
    if (!mDecompressorReady) {
        mWorkMemory.reset(new (std::nothrow) unsigned char[kWorkMemoryBytes]);
        if (lzo_init() != LZO_E_OK || !mWorkMemory) {
            Close();
            return false;
        }
        mDecompressorReady = true;
    }
    return true;
}

std::uint32_t ZCPackedFile::GetSize()
{
    if (!mFile)
        return 0;
    // The position is put back after measuring, because Open and ReadAll call this between reads.
    const long at = std::ftell(mFile);
    if (at < 0 || std::fseek(mFile, 0, SEEK_END) != 0)
        return 0;
    const long length = std::ftell(mFile);
    std::fseek(mFile, at, SEEK_SET);
    // Lengths beyond 32 bits are reported as the largest value, which no
    // plausibility check lets through.
    if (length < 0)
        return 0;
    if (static_cast<unsigned long>(length) > std::numeric_limits<std::uint32_t>::max())
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(length);
}

bool ZCPackedFile::HasPlausibleSize()
{
    if (!mFile || mSize > kMaxResourceBytes)
        return false;
    if (!mPacked)
        return true;
    const std::size_t length = GetSize();
    if (length < kHeaderBytes)
        return false;
    // A file that ends right after its header passes only with a stated size of 0.
    return std::size_t{mSize} <= (length - kHeaderBytes) * kMaxExpansion;
}

bool ZCPackedFile::ReadAll(unsigned char* dest, std::size_t capacity)
{
    if (!mFile || !dest || capacity < mSize || !HasPlausibleSize())
        return false;
    if (!mPacked)
        return std::fread(dest, 1, mSize, mFile) == mSize;

    const std::size_t packedLength = GetSize() - kHeaderBytes;
    std::unique_ptr<unsigned char[]> packed(new (std::nothrow) unsigned char[packedLength + 1]);
    if (!packed)
        return false;
    if (std::fseek(mFile, static_cast<long>(kHeaderBytes), SEEK_SET) != 0 ||
        std::fread(packed.get(), 1, packedLength, mFile) != packedLength)
        return false;
    // Goes in as the room in dest and comes back as the bytes written, so a stream shorter than
    // stated fails the comparison and a longer one is stopped by the decompressor.
    lzo_uint unpacked = mSize;
    const int result = lzo1x_decompress_safe(packed.get(), packedLength, dest, &unpacked,
                                             mWorkMemory.get());
    return result == LZO_E_OK && unpacked == mSize;
}

bool ZCPackedFile::Close()
{
    if (mFile) {
        std::fclose(mFile);
        mFile = nullptr;
    }
    mWorkMemory.reset();
    mDecompressorReady = false;
    mSize = 0;
    mPacked = false;
    return true;
}

} // namespace ZOR
