#pragma once

// Reader of one file in the engine's packed form or unchanged.
//
// A packed file is the six bytes "zorlzo", the unpacked size as an unsigned
// 32-bit little-endian number and an LZO1X stream that unpacks to exactly that
// size. Any other file (also one shorter than six bytes) is plain and is read
// whole as it is. The reader owns its stream and its decompressor work memory;
// both go when it is closed or destroyed.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace ZOR {

class ZCPackedFile {
public:
    static constexpr char kTag[6] = {'z', 'o', 'r', 'l', 'z', 'o'};
    static constexpr std::size_t kHeaderBytes = 10;
    static constexpr std::size_t kWorkMemoryBytes = 0x10000;
    // An LZO1X stream never unpacks to more than this many times its length;
    // a size field beyond it cannot be true.
    static constexpr std::size_t kMaxExpansion = 256;

    ZCPackedFile() = default;
    ~ZCPackedFile();
    ZCPackedFile(const ZCPackedFile&) = delete;
    ZCPackedFile& operator=(const ZCPackedFile&) = delete;

    // Opens the file read-only and tells a packed file from a plain one.
    // False when a file is already open, the file cannot be opened, or a
    // packed file is too short to hold its size field.
    bool Open(const std::string& path);
    // The open file's length in bytes (0 when closed).
    std::uint32_t GetSize();
    // Bytes ReadAll delivers: the unpacked size of a packed file, or the
    // length of a plain one.
    std::uint32_t GetContentSize() const { return mSize; }
    bool IsPacked() const { return mPacked; }
    // False when the content size cannot be right: above kMaxResourceBytes,
    // or more than a packed body of this length can unpack to.
    bool HasPlausibleSize();
    // Reads the whole content into dest, which holds capacity bytes (at least
    // GetContentSize()). A packed body must unpack to exactly the content size.
    bool ReadAll(unsigned char* dest, std::size_t capacity);
    bool Close();

private:
    std::FILE* mFile = nullptr;
    std::uint32_t mSize = 0;
    bool mPacked = false;
    bool mDecompressorReady = false;
    std::unique_ptr<unsigned char[]> mWorkMemory;
};

} // namespace ZOR
