#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <string_view>
#include <vector>

#include <unzip.h>

#include "core/Files.h"
#include "files/FileSupport.h"
#include "files/ZipCipher.h"

namespace ZOR {

namespace {

// Entry names are read into a buffer of this many bytes; longer names are cut
// to it, alike when listing and when looking an entry up.
constexpr uLong kNameBytes = 0x104;

// Deflate never expands beyond about 1032 to 1; a stated size the stored data
// cannot hold is a lie and is refused before anything is allocated.
constexpr ZPOS64_T kMaxInflateRatio = 1032;

// The methods entries may use: stored and deflated. The unzip library hands
// entries of other methods (bzip2 among them) over as their packed bytes.
constexpr uLong kStored = 0;
constexpr uLong kDeflated = Z_DEFLATED;

// A 32-bit size field holding this value says the real size is in the
// entry's Zip64 extra field.
constexpr ZPOS64_T kZip64Marker = 0xFFFFFFFFu;
constexpr unsigned kZip64ExtraId = 0x0001;

unsigned Little16(const unsigned char* bytes)
{
    return static_cast<unsigned>(bytes[0] | bytes[1] << 8);
}

ZPOS64_T Little64(const unsigned char* bytes)
{
    ZPOS64_T value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// Takes the real sizes of an entry from its Zip64 extra field. The unzip
// library's 64-bit interface leaves them at the marker value for archives
// written by the standard zip tool (zip -fz), so they are read here: the field
// holds, in this order, the uncompressed and then the compressed size, each
// only when its 32-bit field holds the marker.
void ApplyZip64Sizes(const unsigned char* extra, std::size_t length, unz_file_info64& info)
{
    std::size_t at = 0;
    while (at + 4 <= length) {
        const unsigned id = Little16(extra + at);
        const std::size_t size = Little16(extra + at + 2);
        const unsigned char* field = extra + at + 4;
        if (at + 4 + size > length)
            return;
        if (id == kZip64ExtraId) {
            std::size_t used = 0;
            for (ZPOS64_T* value : {&info.uncompressed_size, &info.compressed_size}) {
                if (*value != kZip64Marker)
                    continue;
                if (used + 8 > size)
                    return;
                *value = Little64(field + used);
                used += 8;
            }
            return;
        }
        at += 4 + size;
    }
}

class ZipReader {
public:
    explicit ZipReader(const std::string& path) : mZip(unzOpen64(path.c_str())) {}
    ~ZipReader()
    {
        if (mZip)
            unzClose(mZip);
    }
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    unzFile Get() const { return mZip; }

    // The current entry's information, with its real sizes, and its name;
    // false when it cannot be read.
    bool ReadCurrent(unz_file_info64& info, std::string& name) const
    {
        char buffer[kNameBytes + 1] = {};
        if (unzGetCurrentFileInfo64(mZip, &info, buffer, kNameBytes, mExtra.data(),
                                    static_cast<uLong>(mExtra.size()), nullptr, 0) != UNZ_OK)
            return false;
        name.assign(buffer, info.size_filename < kNameBytes ? info.size_filename : kNameBytes);
        ApplyZip64Sizes(mExtra.data(), std::min<std::size_t>(info.size_file_extra, mExtra.size()), info);
        return true;
    }

private:
    unzFile mZip;
    // An extra field's length is a 16-bit number.
    mutable std::vector<unsigned char> mExtra = std::vector<unsigned char>(0x10000);
};

// Closes an entry opened for reading; remembers whether its CRC matched.
class OpenEntry {
public:
    explicit OpenEntry(unzFile zip) : mZip(zip) {}
    ~OpenEntry() { Close(); }
    OpenEntry(const OpenEntry&) = delete;
    OpenEntry& operator=(const OpenEntry&) = delete;

    bool Open()
    {
        mOpen = unzOpenCurrentFile(mZip) == UNZ_OK;
        return mOpen;
    }
    // Opens the entry's stored bytes as they are, without unpacking them.
    bool OpenRaw(int& method)
    {
        int level = 0;
        mOpen = unzOpenCurrentFile2(mZip, &method, &level, 1) == UNZ_OK;
        return mOpen;
    }
    // Reads up to count bytes; the number read.
    std::size_t Read(unsigned char* into, std::size_t count)
    {
        std::size_t got = 0;
        while (got < count) {
            const int read = unzReadCurrentFile(mZip, into + got, static_cast<unsigned>(count - got));
            if (read <= 0)
                break;
            got += static_cast<std::size_t>(read);
        }
        return got;
    }
    // UNZ_OK, or the error closing reported (UNZ_CRCERROR for damaged data or
    // a wrong password).
    int Close()
    {
        if (!mOpen)
            return UNZ_OK;
        mOpen = false;
        return unzCloseCurrentFile(mZip);
    }

private:
    unzFile mZip;
    bool mOpen = false;
};

// An encrypted entry: its stored bytes are read raw, decrypted with the
// password, unpacked and checked against the entry's CRC here. A password
// that does not pass the header's check byte does not open the entry.
int LoadEncrypted(unzFile zip, const unz_file_info64& info, const std::string& password,
                  std::unique_ptr<unsigned char[]>& data, std::uint32_t& size)
{
    if (password.empty())
        return -108;
    OpenEntry entry(zip);
    int method = 0;
    if (!entry.OpenRaw(method) || (method != 0 && method != Z_DEFLATED) ||
        info.compressed_size < files::ZipCipher::kHeaderBytes)
        return -108;

    const ZPOS64_T stated = info.uncompressed_size;
    const ZPOS64_T body = info.compressed_size - files::ZipCipher::kHeaderBytes;
    if (stated > kMaxResourceBytes || body > kMaxResourceBytes ||
        (method == 0 && stated != body) || stated > (body + 1) * kMaxInflateRatio)
        return -109;

    files::ZipCipher cipher(password.c_str());
    unsigned char header[files::ZipCipher::kHeaderBytes];
    if (entry.Read(header, sizeof header) != sizeof header)
        return -109;
    cipher.Decrypt(header, sizeof header);
    // Entries written with a trailing data descriptor check against the high
    // byte of their time, all others against the high byte of their CRC.
    const unsigned check = (info.flag & 8) != 0 ? (info.dosDate >> 8) & 0xFF : (info.crc >> 24) & 0xFF;
    if (header[sizeof header - 1] != check)
        return -108;

    const std::size_t length = static_cast<std::size_t>(stated);
    const std::size_t packed = static_cast<std::size_t>(body);
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[length + 1]);
    if (!buffer)
        return -109;
    if (method == 0) {
        if (entry.Read(buffer.get(), length) != length)
            return -109;
        cipher.Decrypt(buffer.get(), length);
    } else {
        std::unique_ptr<unsigned char[]> input(new (std::nothrow) unsigned char[packed + 1]);
        if (!input || entry.Read(input.get(), packed) != packed)
            return -109;
        cipher.Decrypt(input.get(), packed);
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return -109;
        stream.next_in = input.get();
        stream.avail_in = static_cast<uInt>(packed);
        stream.next_out = buffer.get();
        // One byte of room more than stated, so that a stream longer than
        // its stated size is caught.
        stream.avail_out = static_cast<uInt>(length + 1);
        const int result = inflate(&stream, Z_FINISH);
        const uLong produced = stream.total_out;
        inflateEnd(&stream);
        if (result != Z_STREAM_END || produced != length)
            return -109;
    }
    if (crc32(0L, buffer.get(), static_cast<uInt>(length)) != info.crc)
        return -109;
    buffer[length] = 0;
    data = std::move(buffer);
    size = static_cast<std::uint32_t>(length);
    return 1;
}

} // namespace

void ListZipEntries(const std::string& archivePath, std::deque<std::string>& names)
{
    if (GetFileSignature(archivePath) != kZipSignature)
        return;
    const ZipReader zip(archivePath);
    if (!zip.Get() || unzGoToFirstFile(zip.Get()) != UNZ_OK)
        return;
    do {
        unz_file_info64 info{};
        std::string name;
        if (!zip.ReadCurrent(info, name))
            return;
        names.push_back(std::move(name));
    } while (unzGoToNextFile(zip.Get()) == UNZ_OK);
}

namespace files {

int LoadZipEntry(const std::string& archivePath, const std::string& entryName,
                 const std::string& password, std::unique_ptr<unsigned char[]>& data,
                 std::uint32_t& size)
{
    const ZipReader zip(archivePath);
    if (!zip.Get() || unzGoToFirstFile(zip.Get()) != UNZ_OK)
        return -1;

    unz_file_info64 info{};
    std::string name;
    bool found = false;
    do {
        if (!zip.ReadCurrent(info, name))
            return -108;
        found = name == entryName;
    } while (!found && unzGoToNextFile(zip.Get()) == UNZ_OK);
    if (!found)
        return -108;

    // No entry holds more stored bytes than the whole archive; together with
    // the deflate ratio this bounds what a lying header can make us allocate.
    std::error_code error;
    const std::uintmax_t archiveBytes = std::filesystem::file_size(archivePath, error);
    if (error || info.compressed_size > archiveBytes)
        return -109;

    if (info.compression_method != kStored && info.compression_method != kDeflated) {
        files::ReportEngineError("Unsupported zip method " + std::to_string(info.compression_method) + " of " +
                                 entryName);
        return -108;
    }

    if ((info.flag & 1) != 0)
        return LoadEncrypted(zip.Get(), info, password, data, size);

    // Plain entries are opened without the password, whatever it is.
    OpenEntry entry(zip.Get());
    if (!entry.Open())
        return -108;
    const ZPOS64_T stated = info.uncompressed_size;
    if (stated > kMaxResourceBytes ||
        (info.compression_method == kStored && stated != info.compressed_size) ||
        stated > (info.compressed_size + 1) * kMaxInflateRatio)
        return -109;

    const std::size_t length = static_cast<std::size_t>(stated);
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[length + 1]);
    if (!buffer)
        return -109;
    // Damaged data shows as a short read or a CRC mismatch; either way nothing
    // is kept. The CRC is checked here: the unzip library checks it only when
    // the size it read from the headers is the real one.
    if (entry.Read(buffer.get(), length) != length || entry.Close() != UNZ_OK ||
        crc32(0L, buffer.get(), static_cast<uInt>(length)) != info.crc)
        return -109;
    buffer[length] = 0;
    data = std::move(buffer);
    size = static_cast<std::uint32_t>(length);
    return 1;
}

} // namespace files
} // namespace ZOR
