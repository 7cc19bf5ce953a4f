/*
 * Everything a test puts on disk goes through a TempFolder, which turns relative names into paths
 * and removes the folder at the end of its scope. WriteZip takes a list of ZipItem and lets the
 * zip library compress the plain ones, while for those with a password it chains RawDeflate and
 * ZipEncryptor and hands over finished bytes. Pack builds the engine's own compressed form in
 * memory, and Noise supplies repeatable input. Failures inside the helpers are reported through
 * gtest.
 */
#pragma once

// Fixtures of the file-layer tests, all made at run time: a temporary folder
// that goes away with the test, files, zip archives (stored or deflated,
// optionally encrypted) and packed files.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <lzo1x.h>
#include <zip.h>

namespace ZOR::test {

using Bytes = std::vector<unsigned char>;

inline Bytes ToBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

inline std::string ToText(const unsigned char* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempFolder {
public:
    TempFolder()
    {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        // create_directory returns false when the name is already taken, so the loop draws another
        // number until the folder is newly made. Other errors throw.
        do {
            mPath = base / ("zor-files-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(mPath));
    }
    ~TempFolder()
    {
        std::error_code error;
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program. A folder that cannot be removed is left behind.
        std::filesystem::remove_all(mPath, error);
    }
    // A copy would remove the same folder a second time, while the other object may still be using
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path ending with "/", as the repository wants its root.
    std::string Root() const { return mPath.generic_string() + "/"; }
    // Joins plain text, so backslashes and a trailing slash reach the tested function exactly as
    // written.
    std::string Path(const std::string& relative) const { return Root() + relative; }

    void MakeFolder(const std::string& relative) const
    {
        std::filesystem::create_directories(mPath / relative);
    }

    void Write(const std::string& relative, const Bytes& bytes) const
    {
        const auto path = mPath / relative;
        std::filesystem::create_directories(path.parent_path());
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // A fatal assertion returns from this helper alone; the calling test is marked as failed
        // but goes on.
        ASSERT_NE(file, nullptr) << path;
        // An empty vector may have a null data pointer, so nothing is written and the file stays
        // empty.
        if (!bytes.empty()) {
            ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        }
        std::fclose(file);
    }
    void Write(const std::string& relative, const std::string& text) const
    {
        Write(relative, ToBytes(text));
    }

    Bytes Read(const std::string& relative) const
    {
        Bytes bytes;
        std::FILE* file = std::fopen((mPath / relative).c_str(), "rb");
        // A missing file gives no bytes, the same result as an empty one.
        if (!file)
            return bytes;
        unsigned char chunk[4096];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + got);
        std::fclose(file);
        return bytes;
    }

private:
    std::filesystem::path mPath;
};

// One archive entry. The text constructor converts its string to bytes and hands over to the
// other, so the defaults agree: deflated and not encrypted.
struct ZipItem {
    ZipItem(std::string name_, Bytes data_, bool deflate_ = true, std::string password_ = {})
        : name(std::move(name_)), data(std::move(data_)), deflate(deflate_),
          password(std::move(password_))
    {
    }
    ZipItem(std::string name_, const std::string& text, bool deflate_ = true,
            std::string password_ = {})
        : ZipItem(std::move(name_), ToBytes(text), deflate_, std::move(password_))
    {
    }

    std::string name;
    Bytes data;
    bool deflate;
    std::string password; // empty: not encrypted
};

// Encrypts with the traditional zip cipher (written apart from the engine's
// decryption so that the two check each other).
class ZipEncryptor {
public:
    // The password is stirred into the keys before any data. The keys go on changing with the
    // data, so one object serves one entry, from its header to its last byte.
    explicit ZipEncryptor(const std::string& password)
    {
        for (char c : password)
            Stir(static_cast<unsigned char>(c));
    }
    void Encrypt(Bytes& bytes)
    {
        for (auto& byte : bytes) {
            // The byte to XOR with comes from the low half of mKey2. With mKey2 at 0x34567890, t
            // is 0x7892 and the result is 0xAB.
            const std::uint32_t t = (mKey2 | 2u) & 0xFFFFu;
            const unsigned char plain = byte;
            byte = static_cast<unsigned char>(plain ^ ((t * (t ^ 1u)) >> 8));
            // The keys advance with the plain byte, which is why it was saved before being
            // overwritten; a decryptor has the same byte once it has undone the XOR.
            Stir(plain);
        }
    }

private:
    static std::uint32_t CrcByte(std::uint32_t crc, unsigned char byte)
    {
        crc ^= byte;
        // One CRC-32 step done bit by bit. The subtraction makes a mask of all ones when the
        // lowest bit is set and of zeros otherwise, so the polynomial is applied without a branch.
        // The inversions that zlib's crc32 adds at start and end are left out, as the cipher
        // needs.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        return crc;
    }
    void Stir(unsigned char plain)
    {
        // The order matters: the new mKey0 feeds mKey1, and the top byte of the new mKey1 feeds
        // mKey2.
        mKey0 = CrcByte(mKey0, plain);
        mKey1 = (mKey1 + (mKey0 & 0xFFu)) * 134775813u + 1u;
        mKey2 = CrcByte(mKey2, static_cast<unsigned char>(mKey1 >> 24));
    }

    // Starting values set by the zip format; both sides must begin from them.
    std::uint32_t mKey0 = 0x12345678u;
    std::uint32_t mKey1 = 0x23456789u;
    std::uint32_t mKey2 = 0x34567890u;
};

inline Bytes RawDeflate(const Bytes& plain)
{
    z_stream stream{};
    // Negative window bits leave out the zlib header and checksum, since a zip entry holds a bare
    // deflate stream.
    EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                           Z_DEFAULT_STRATEGY),
              Z_OK);
    // deflateBound gives room for the worst case, so a single call with Z_FINISH can complete. The
    // buffer is then cut to the bytes produced.
    Bytes out(deflateBound(&stream, static_cast<uLong>(plain.size())));
    stream.next_in = const_cast<unsigned char*>(plain.data());
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Writes a zip archive with the unzip library's companion writer. Encrypted
// items are packed and encrypted here and written raw, since that writer is
// built without the cipher on this platform.
inline void WriteZip(const std::string& path, const std::vector<ZipItem>& items)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr) << path;
    for (const ZipItem& item : items) {
        zip_fileinfo info{};
        // Taken over the plain data, before packing or encryption, because that is what a zip
        // entry records.
        const uLong crc = crc32(0L, item.data.data(), static_cast<uInt>(item.data.size()));
        if (!item.password.empty()) {
            // The cipher's twelve-byte header comes before the body. Its last byte repeats the top
            // byte of the CRC, which lets a reader test the password; the other eleven are fixed
            // to keep archives repeatable. Header and body are encrypted as one run.
            Bytes stored = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, static_cast<unsigned char>(crc >> 24)};
            const Bytes body = item.deflate ? RawDeflate(item.data) : item.data;
            stored.insert(stored.end(), body.begin(), body.end());
            ZipEncryptor(item.password).Encrypt(stored);
            // The 1 after the level asks for raw mode, so the bytes are stored as given. The 1
            // near the end sets the flag bit that marks the entry as encrypted.
            ASSERT_EQ(zipOpenNewFileInZip4_64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                              nullptr, item.deflate ? Z_DEFLATED : 0,
                                              item.deflate ? Z_DEFAULT_COMPRESSION : 0, 1,
                                              -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                              nullptr, 0, 0, 1, 0),
                      ZIP_OK);
            ASSERT_EQ(zipWriteInFileInZip(zip, stored.data(), static_cast<unsigned>(stored.size())),
                      ZIP_OK);
            // In raw mode the writer has not seen the plain data, so its size and CRC must be
            // supplied here.
            ASSERT_EQ(zipCloseFileInZipRaw64(zip, item.data.size(), crc), ZIP_OK);
            continue;
        }
        ASSERT_EQ(zipOpenNewFileInZip3_64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                          nullptr, item.deflate ? Z_DEFLATED : 0,
                                          item.deflate ? Z_DEFAULT_COMPRESSION : 0, 0,
                                          -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                          nullptr, 0, 0),
                  ZIP_OK);
        if (!item.data.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, item.data.data(),
                                          static_cast<unsigned>(item.data.size())),
                      ZIP_OK);
        }
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// The engine's packed form of some bytes: tag, size, LZO1X stream.
inline Bytes Pack(const Bytes& plain, std::uint32_t statedSize)
{
    // The size takes four bytes, lowest first: 300 becomes 2C 01 00 00. It is written as stated
    // even if it differs from the real length, so a test can build a header that disagrees with
    // its stream.
    Bytes packed = {'z', 'o', 'r', 'l', 'z', 'o',
                    static_cast<unsigned char>(statedSize),
                    static_cast<unsigned char>(statedSize >> 8),
                    static_cast<unsigned char>(statedSize >> 16),
                    static_cast<unsigned char>(statedSize >> 24)};
    EXPECT_EQ(lzo_init(), LZO_E_OK);
    std::vector<unsigned char> work(LZO1X_1_MEM_COMPRESS);
    // LZO can enlarge data that does not compress, and this is its worst case. The length passed
    // below goes in as room and comes back as bytes used.
    Bytes body(plain.size() + plain.size() / 16 + 64 + 3);
    lzo_uint length = body.size();
    EXPECT_EQ(lzo1x_1_compress(plain.data(), plain.size(), body.data(), &length, work.data()),
              LZO_E_OK);
    packed.insert(packed.end(), body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length));
    return packed;
}

inline Bytes Pack(const Bytes& plain)
{
    return Pack(plain, static_cast<std::uint32_t>(plain.size()));
}

// Bytes that do not compress, from a fixed seed.
inline Bytes Noise(std::size_t count, unsigned seed = 7)
{
    // The standard fixes this generator's sequence, so a seed gives the same bytes on any
    // platform.
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (auto& byte : bytes)
        byte = static_cast<unsigned char>(random());
    return bytes;
}

} // namespace ZOR::test
