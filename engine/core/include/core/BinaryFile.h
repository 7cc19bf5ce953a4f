#pragma once

// ZCBinaryFile: the little-endian binary stream the player save file is
// written and read with. Integers are 4 bytes little-endian, a float is its 4
// raw IEEE-754 bytes, a string is a 4-byte byte count followed by the bytes.
//
// Reads are bounded by the file: a read that would pass the end of the file
// (or a length or count that the remaining bytes cannot hold) reads nothing,
// zeroes the caller's variable and marks the stream failed; every later read
// and write then does nothing. A loader therefore never allocates from a count
// it has not checked, and looks at Failed() once at the end. Writes that the
// system refuses (full disk) mark the stream failed as well, so a save can tell
// a complete file from a damaged one.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace ZOR {

class ZCBinaryFile {
public:
    ZCBinaryFile() = default;
    ~ZCBinaryFile();
    ZCBinaryFile(const ZCBinaryFile&) = delete;
    ZCBinaryFile& operator=(const ZCBinaryFile&) = delete;

    // Opens the path for reading and writing at its start, creating it when it
    // does not exist. Closes a stream already open first.
    bool Open(const std::string& path);
    // Opens an existing file for reading only; never creates or changes it.
    bool OpenForReading(const std::string& path);
    // Flushes and closes. False when the stream was not open or anything read
    // or written since opening failed.
    bool Close();

    bool IsOpen() const { return mOpen; }
    bool Failed() const { return mFailed; }
    // Marks the stream failed, for a loader that finds a value out of range.
    void Fail() { mFailed = true; }
    // Bytes between the read position and the end of the file (0 when closed
    // or failed).
    std::uint64_t Remaining() const;

    bool ReadInt32(std::int32_t& value);
    bool ReadUInt32(std::uint32_t& value);
    bool ReadFloat(float& value);
    bool ReadByte(std::uint8_t& value);
    // A 4-byte length and that many bytes; refused when the length passes the
    // end of the file.
    bool ReadString(std::string& value);
    bool ReadBytes(void* buffer, std::size_t count);
    // Reads count bytes into the vector, after checking they are there.
    bool ReadBytes(std::vector<std::uint8_t>& bytes, std::uint64_t count);
    // Reads a 4-byte count of records that take at least minBytesEach bytes
    // each; refused when the remaining bytes cannot hold that many.
    bool ReadCount(std::uint32_t& count, std::uint64_t minBytesEach);

    void WriteInt32(std::int32_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteFloat(float value);
    void WriteByte(std::uint8_t value);
    void WriteString(std::string_view value);
    void WriteBytes(const void* bytes, std::size_t count);
    // Writes the byte 0x0A and flushes.
    void EndLine();

private:
    bool ReadRaw(void* buffer, std::size_t count);
    void WriteRaw(const void* bytes, std::size_t count);

    std::fstream mStream;
    bool mOpen = false;
    bool mFailed = false;
    bool mWritable = false;
    std::uint64_t mSize = 0;     // file length when opened for reading
    std::uint64_t mPosition = 0; // read position
};

} // namespace ZOR
