#pragma once

// The traditional zip cipher (the "ZipCrypto" of zip archives with a
// password): three 32-bit keys stirred by every plain byte. The unzip library
// of this platform is built without it, so encrypted entries are read raw
// and decrypted here.

#include <cstddef>
#include <cstdint>

#include <zlib.h>

namespace ZOR::files {

class ZipCipher {
public:
    // Bytes of the encryption header in front of an encrypted entry's data.
    static constexpr std::size_t kHeaderBytes = 12;

    explicit ZipCipher(const char* password) : mTable(get_crc_table())
    {
        for (const char* at = password; *at; ++at)
            Update(static_cast<unsigned char>(*at));
    }

    void Decrypt(unsigned char* bytes, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            bytes[i] = static_cast<unsigned char>(bytes[i] ^ Stream());
            Update(bytes[i]);
        }
    }

private:
    std::uint32_t Crc(std::uint32_t crc, unsigned char byte) const
    {
        return static_cast<std::uint32_t>(mTable[(crc ^ byte) & 0xFF]) ^ (crc >> 8);
    }
    unsigned char Stream() const
    {
        const std::uint32_t temp = (mKeys[2] | 2) & 0xFFFF;
        return static_cast<unsigned char>((temp * (temp ^ 1)) >> 8);
    }
    void Update(unsigned char plain)
    {
        mKeys[0] = Crc(mKeys[0], plain);
        mKeys[1] = (mKeys[1] + (mKeys[0] & 0xFF)) * 134775813u + 1;
        mKeys[2] = Crc(mKeys[2], static_cast<unsigned char>(mKeys[1] >> 24));
    }

    const z_crc_t* mTable;
    std::uint32_t mKeys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

} // namespace ZOR::files
