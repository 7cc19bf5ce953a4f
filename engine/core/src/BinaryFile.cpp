/*
 * Reads and writes binary values through one file stream, with integers and floats stored as
 * little-endian 32-bit words and strings as a length followed by their bytes. The typed methods
 * all end in ReadRaw or WriteRaw, which share a single position for both directions. The first
 * error sets mFailed, and from then on reads fail and writes do nothing until another file is
 * opened. A caller can therefore run a whole series of calls and check once, at Close.
 */
#include "core/BinaryFile.h"

#include <bit>
#include <cstring>
#include <limits>

namespace ZOR {

namespace {

// Built by shifts, so the result does not depend on the machine's byte order: bytes 01 02 00 00
// give 1 + 2 * 256 = 513.
std::uint32_t FromLittleEndian(const unsigned char (&bytes)[4])
{
    return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
           (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
}

} // namespace

ZCBinaryFile::~ZCBinaryFile()
{
    // The result is lost here; a caller that must know whether its writes succeeded calls Close
    // itself.
    Close();
}

bool ZCBinaryFile::Open(const std::string& path)
{
    Close();
    // With in and out together an existing file keeps its contents, but a file that does not exist
    // is not created. The second attempt adds trunc, which creates it.
    const auto binary = std::ios::in | std::ios::out | std::ios::binary;
    mStream.open(path, binary);
    if (!mStream.is_open()) {
        mStream.clear();
        mStream.open(path, binary | std::ios::trunc);
    }
    if (!mStream.is_open()) {
        mStream.clear();
        return false;
    }
    mStream.seekg(0, std::ios::end);
    const auto end = mStream.tellg();
    mStream.seekg(0, std::ios::beg);
    mSize = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    mPosition = 0;
    mOpen = true;
    mFailed = false;
    mWritable = true;
    return true;
}

bool ZCBinaryFile::OpenForReading(const std::string& path)
{
    Close();
    mStream.open(path, std::ios::in | std::ios::binary);
    if (!mStream.is_open()) {
        mStream.clear();
        return false;
    }
    mStream.seekg(0, std::ios::end);
    const auto end = mStream.tellg();
    mStream.seekg(0, std::ios::beg);
    if (end < 0 || !mStream) {
        mStream.close();
        mStream.clear();
        return false;
    }
    mSize = static_cast<std::uint64_t>(end);
    mPosition = 0;
    mOpen = true;
    mFailed = false;
    mWritable = false;
    return true;
}

// Returns false when nothing was open, and also when any earlier read or write failed, not just
// the closing itself.
bool ZCBinaryFile::Close()
{
    if (!mOpen)
        return false;
    if (mWritable) {
        // Flushed before closing so that an error in writing the buffered bytes still counts in
        // the result.
        mStream.flush();
        if (!mStream)
            mFailed = true;
    }
    mStream.close();
    if (mStream.fail())
        mFailed = true;
    mStream.clear();
    mOpen = false;
    return !mFailed;
}

std::uint64_t ZCBinaryFile::Remaining() const
{
    // The position test keeps the unsigned subtraction below from wrapping to a huge number.
    if (!mOpen || mFailed || mPosition > mSize)
        return 0;
    return mSize - mPosition;
}

// Takes all of count or fails: a request past the end marks the file failed before the stream is
// touched, and the position moves only after a full read.
bool ZCBinaryFile::ReadRaw(void* buffer, std::size_t count)
{
    if (!mOpen || mFailed || count > Remaining()) {
        mFailed = true;
        return false;
    }
    if (count == 0)
        return true;
    // A file stream needs a seek between writing and reading. A read-only file is simply read in
    // sequence, so it skips this.
    if (mWritable)
        mStream.seekg(static_cast<std::streamoff>(mPosition));
    mStream.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
    if (static_cast<std::size_t>(mStream.gcount()) != count || !mStream) {
        mFailed = true;
        return false;
    }
    mPosition += count;
    return true;
}

bool ZCBinaryFile::ReadUInt32(std::uint32_t& value)
{
    unsigned char bytes[4] = {};
    value = 0;
    if (!ReadRaw(bytes, sizeof bytes))
        return false;
    value = FromLittleEndian(bytes);
    return true;
}

bool ZCBinaryFile::ReadInt32(std::int32_t& value)
{
    std::uint32_t raw = 0;
    const bool ok = ReadUInt32(raw);
    value = static_cast<std::int32_t>(raw);
    return ok;
}

bool ZCBinaryFile::ReadFloat(float& value)
{
    std::uint32_t raw = 0;
    const bool ok = ReadUInt32(raw);
    // The bits are reinterpreted, not converted: 0x3F800000 gives 1.0f.
    value = ok ? std::bit_cast<float>(raw) : 0.0f;
    return ok;
}

bool ZCBinaryFile::ReadByte(std::uint8_t& value)
{
    value = 0;
    return ReadRaw(&value, 1);
}

bool ZCBinaryFile::ReadString(std::string& value)
{
    value.clear();
    std::uint32_t length = 0;
    if (!ReadUInt32(length))
        return false;
    // Checked before the resize, so a damaged length cannot cause a huge allocation: a length of
    // 1000 with 20 bytes left fails here.
    if (length > Remaining()) {
        mFailed = true;
        return false;
    }
    value.resize(length);
    if (!ReadRaw(value.data(), length)) {
        value.clear();
        return false;
    }
    return true;
}

bool ZCBinaryFile::ReadBytes(void* buffer, std::size_t count)
{
    if (!ReadRaw(buffer, count)) {
        // A short read may have filled part of the buffer; the caller gets zeros instead.
        if (buffer != nullptr && count > 0)
            std::memset(buffer, 0, count);
        return false;
    }
    return true;
}

bool ZCBinaryFile::ReadBytes(std::vector<std::uint8_t>& bytes, std::uint64_t count)
{
    bytes.clear();
    // The second test matters where size_t has 32 bits and the cast below would cut the count.
    if (count > Remaining() || count > std::numeric_limits<std::size_t>::max()) {
        mFailed = true;
        return false;
    }
    bytes.resize(static_cast<std::size_t>(count));
    if (!ReadRaw(bytes.data(), bytes.size())) {
        bytes.clear();
        return false;
    }
    return true;
}

// Reads a record count and refuses one that the rest of the file cannot hold. With 100 bytes left
// and 18 per record, 100 / 18 = 5, so a count of 6 fails. A minBytesEach of 0 turns the check off.
bool ZCBinaryFile::ReadCount(std::uint32_t& count, std::uint64_t minBytesEach)
{
    if (!ReadUInt32(count))
        return false;
    // count < 2^32 and minBytesEach is small, but divide instead of
    // multiplying so no value of minBytesEach can overflow.
    if (minBytesEach > 0 && count > Remaining() / minBytesEach) {
        count = 0;
        mFailed = true;
        return false;
    }
    return true;
}

void ZCBinaryFile::WriteRaw(const void* bytes, std::size_t count)
{
    if (!mOpen || mFailed || !mWritable || count == 0)
        return;
    mStream.seekp(static_cast<std::streamoff>(mPosition));
    mStream.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    if (!mStream) {
        mFailed = true;
        return;
    }
    mPosition += count;
    // Overwriting inside the file leaves its size alone: 4 bytes written at position 4 of a
    // 10-byte file move the position to 8 and the size stays 10.
    if (mPosition > mSize)
        mSize = mPosition;
}

void ZCBinaryFile::WriteUInt32(std::uint32_t value)
{
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    WriteRaw(bytes, sizeof bytes);
}

void ZCBinaryFile::WriteInt32(std::int32_t value)
{
    WriteUInt32(static_cast<std::uint32_t>(value));
}

void ZCBinaryFile::WriteFloat(float value)
{
    WriteUInt32(std::bit_cast<std::uint32_t>(value));
}

void ZCBinaryFile::WriteByte(std::uint8_t value)
{
    WriteRaw(&value, 1);
}

void ZCBinaryFile::WriteString(std::string_view value)
{
    // The length prefix has 32 bits; a longer string fails before anything of it is written.
    if (value.size() > std::numeric_limits<std::uint32_t>::max()) {
        mFailed = true;
        return;
    }
    WriteUInt32(static_cast<std::uint32_t>(value.size()));
    WriteRaw(value.data(), value.size());
}

void ZCBinaryFile::WriteBytes(const void* bytes, std::size_t count)
{
    WriteRaw(bytes, count);
}

void ZCBinaryFile::EndLine()
{
    WriteByte(0x0A);
    if (mOpen && mWritable && !mFailed) {
        mStream.flush();
        if (!mStream)
            mFailed = true;
    }
}

} // namespace ZOR
