/*
 * Single zip entries are loaded through ZCResourceEntry, from sound archives and from ones with
 * chosen bytes changed. Archives come from WriteZip or from fixture files; to damage one, a test
 * reads its bytes, patches header fields or data at computed offsets, and writes the result back
 * before LoadEntry opens it. The expected codes tell how far a load got: -1 when the archive
 * cannot be used at all, -108 when the entry cannot be found or opened, and -109 when its size or
 * contents prove wrong. A failed load must leave no data behind.
 */
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/Files.h"
#include "core/ResourceRepository.h"
#include "engine/core/files/FileFixtures.h"

namespace ZOR {
namespace {

using test::Bytes;
using test::TempFolder;
using test::ZipItem;

constexpr const char* kPassword = "CorrectHorseBattery";

struct Result {
    int code;
    std::string data; // what was loaded, empty when nothing was
    bool nulAfter;
};

Result LoadEntry(const TempFolder& temp, const std::string& archive, const std::string& name,
                 const std::string& password = {})
{
    ZCResourceEntry entry(name, archive, password);
    Result result{entry.Load(temp.Root()), {}, false};
    if (entry.GetData()) {
        // The data is copied out because the entry is destroyed when this function returns.
        result.data = test::ToText(entry.GetData(), entry.GetSize());
        // This reads the byte just past the counted size, which is there because zip data is
        // loaded with one spare NUL.
        result.nulAfter = entry.GetData()[entry.GetSize()] == 0;
    } else {
        EXPECT_EQ(entry.GetSize(), 0u) << name;
        EXPECT_EQ(entry.GetKind(), kResourceNone) << name;
    }
    return result;
}

void PutLittle32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    // The lowest byte goes first, as zip headers store numbers: 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

std::size_t FindCentralHeader(const Bytes& zip, std::size_t from = 0)
{
    const unsigned char signature[] = {'P', 'K', 1, 2};
    // The bound keeps the four-byte comparison inside the archive, and anything shorter than four
    // bytes is never compared. To find the next header, pass the last offset plus 4, which steps
    // over the signature already found.
    for (std::size_t i = from; i + 4 <= zip.size(); ++i) {
        if (std::memcmp(&zip[i], signature, 4) == 0)
            return i;
    }
    ADD_FAILURE() << "no central directory";
    // No usable archive here has its central directory at 0, since local headers come first, so 0
    // can stand for not found.
    return 0;
}

TEST(ZipEntry, StoredAndDeflatedEntriesLoadExactly)
{
    const std::string big(100000, 'b');
    const Bytes noise = test::Noise(50000);
    TempFolder temp;
    // The third value of an item chooses deflate, which is also the default; false stores the
    // bytes as they are.
    test::WriteZip(temp.Path("a.zip"), {{"stored.txt", "stored text", false},
                                        {"deflated.txt", big},
                                        {"noise.bin", noise},
                                        {"empty.txt", "", false},
                                        {"sub/inner.xml", "<x/>"}});
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"stored.txt", "stored text"},
        {"deflated.txt", big},
        {"noise.bin", test::ToText(noise.data(), noise.size())},
        {"empty.txt", ""},
        {"sub/inner.xml", "<x/>"},
    };
    for (const Case& c : cases) {
        const Result result = LoadEntry(temp, "a.zip", c.name);
        EXPECT_EQ(result.code, 1) << c.name;
        EXPECT_EQ(result.data, c.expected) << c.name;
        // Zip data has a spare NUL after it that the size does not count.
        EXPECT_TRUE(result.nulAfter) << c.name;
    }
}

TEST(ZipEntry, NamesMatchExactly)
{
    TempFolder temp;
    test::WriteZip(temp.Path("a.zip"), {{"Title.xml", "<t/>"}});
    // The wrong names differ in case, lack the last letter or have an added blank, so neither a
    // caseless nor a prefix comparison would pass.
    for (const char* name : {"title.xml", "TITLE.XML", "Title.xm", "Title.xml ", "missing"})
        EXPECT_EQ(LoadEntry(temp, "a.zip", name).code, -108) << name;
    EXPECT_EQ(LoadEntry(temp, "a.zip", "Title.xml").code, 1);
}

TEST(ZipEntry, PasswordIsUsedForEncryptedEntriesOnly)
{
    TempFolder temp;
    test::WriteZip(temp.Path("p.zip"), {{"secret.txt", "deflated secret", true, kPassword},
                                        {"stored.txt", "stored secret", false, kPassword},
                                        {"open.txt", "open text"}});
    struct Case {
        const char* name;
        std::string password;
        int expected;
        std::string data;
    };
    // The same archive serves all the rows. An encrypted entry needs the right password, whether
    // deflated or stored, and a plain one loads with or without a password.
    const Case cases[] = {
        {"secret.txt", kPassword, 1, "deflated secret"},
        {"stored.txt", kPassword, 1, "stored secret"},
        {"open.txt", kPassword, 1, "open text"}, // opens only without the password
        {"open.txt", "", 1, "open text"},
        // A wrong or missing password does not open an encrypted entry, and
        // never passes garbage off as the data.
        {"secret.txt", "WrongHorseBattery", -108, ""},
        {"stored.txt", "WrongHorseBattery", -108, ""},
        {"secret.txt", "", -108, ""},
        {"stored.txt", "", -108, ""},
    };
    for (const Case& c : cases) {
        const Result result = LoadEntry(temp, "p.zip", c.name, c.password);
        EXPECT_EQ(result.code, c.expected) << c.name << " with '" << c.password << "'";
        EXPECT_EQ(result.data, c.data) << c.name << " with '" << c.password << "'";
    }
}

TEST(ZipEntry, DamagedArchivesFailWithoutLoading)
{
    TempFolder temp;
    const std::string text(4000, 't');
    test::WriteZip(temp.Path("good.zip"), {{"d.txt", text}, {"s.txt", "stored body", false}});
    const Bytes good = temp.Read("good.zip");
    const std::size_t central = FindCentralHeader(good);
    ASSERT_GT(central, 0u);
    // Bytes 18 to 21 of a local header hold the packed size. The lower two are enough, as 4000
    // equal letters deflate to far less than 65536 bytes.
    const std::size_t compressed = good[18] | std::size_t{good[19]} << 8;

    // Lies about the unpacked size of the first entry, told alike in the local
    // and the central header so that the headers agree with each other.
    auto lyingSize = [&](std::uint32_t size) {
        Bytes zip = good;
        // The unpacked size is at offset 22 of a local header and at 24 of a central one.
        PutLittle32(zip, 22, size);
        PutLittle32(zip, central + 24, size);
        return zip;
    };
    // Only the central header is changed, to 4010 against 4000 in the local one. The entry is then
    // refused when it is opened, with -108, before anything is unpacked.
    Bytes centralOnly = good;
    PutLittle32(centralOnly, central + 24, static_cast<std::uint32_t>(text.size() + 10));
    Bytes corrupt = good;
    // The packed data starts at 35, after the 30-byte local header and the five letters of
    // "d.txt". Two bytes at each end are spared, so the damage lies within the stream.
    for (std::size_t i = 30 + 5 + 2; i < 30 + 5 + compressed - 2; i += 3)
        corrupt[i] = static_cast<unsigned char>(corrupt[i] ^ 0xA5);
    Bytes badCrc = good;
    // The checksum is at offset 14 of the local header and 16 of the central one. Both get the
    // same wrong value, so the headers agree and only the check of the unpacked data can fail.
    PutLittle32(badCrc, 14, 0x12345678);
    PutLittle32(badCrc, central + 16, 0x12345678);

    struct Case {
        const char* what;
        Bytes zip;
        int expected;
    };
    // Deflate gives at most 1032 bytes for each packed byte, so the size beyond that limit can be
    // refused from the headers alone. With 20 packed bytes, for instance, the stated size would be
    // 21 * 1032 + 1 = 21673.
    const Case cases[] = {
        {"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), -1},
        {"end record cut off", Bytes(good.begin(), good.end() - 10), -1},
        {"size too large", lyingSize(static_cast<std::uint32_t>(text.size() + 100)), -109},
        {"size too small", lyingSize(static_cast<std::uint32_t>(text.size() - 100)), -109},
        {"size huge", lyingSize(0xFFFFFFF0u), -109},
        {"size beyond what deflate can give", lyingSize(static_cast<std::uint32_t>(
                                                  (compressed + 1) * 1032 + 1)),
         -109},
        {"headers disagree", centralOnly, -108},
        {"corrupt data", corrupt, -109},
        {"wrong checksum", badCrc, -109},
        {"not a zip", test::ToBytes("just some text"), -1},
        {"empty file", {}, -1},
    };
    for (const Case& c : cases) {
        temp.Write("bad.zip", c.zip);
        const Result result = LoadEntry(temp, "bad.zip", "d.txt");
        EXPECT_EQ(result.code, c.expected) << c.what;
        EXPECT_TRUE(result.data.empty()) << c.what;
    }

    // A stored entry whose stated size differs from its stored length.
    Bytes storedLie = good;
    const std::size_t second = 30 + 5 + compressed;
    // The second local header should follow the first entry's data directly. This confirms the
    // computed offset before bytes are patched there.
    ASSERT_EQ(storedLie[second], 'P');
    // "stored body" has 11 bytes, so a stated size of 5 contradicts the stored length. Both
    // headers are changed alike, to get past the check that they agree.
    PutLittle32(storedLie, second + 22, 5);
    PutLittle32(storedLie, FindCentralHeader(good, central + 4) + 24, 5);
    temp.Write("bad.zip", storedLie);
    EXPECT_EQ(LoadEntry(temp, "bad.zip", "s.txt").code, -109);

    // Encrypted entries with the right password but damaged data or CRC.
    test::WriteZip(temp.Path("enc.zip"), {{"d.txt", text, true, kPassword}});
    const Bytes encrypted = temp.Read("enc.zip");
    const std::size_t encryptedCentral = FindCentralHeader(encrypted);
    Bytes encryptedCorrupt = encrypted;
    // Traditional zip encryption puts 12 bytes before the packed data, so this flips a bit in the
    // fourth packed byte and leaves the password check intact.
    encryptedCorrupt[30 + 5 + 12 + 3] ^= 0x40;
    Bytes encryptedCrc = encrypted;
    // The low bytes only: the high byte is the password check.
    encryptedCrc[14] ^= 0x01;
    encryptedCrc[encryptedCentral + 16] ^= 0x01;
    for (const Bytes& zip : {encryptedCorrupt, encryptedCrc}) {
        temp.Write("bad.zip", zip);
        EXPECT_EQ(LoadEntry(temp, "bad.zip", "d.txt", kPassword).code, -109);
    }
    // The untouched archive must still load, which shows that the two failures above come from the
    // damage and not from the password.
    temp.Write("bad.zip", encrypted);
    EXPECT_EQ(LoadEntry(temp, "bad.zip", "d.txt", kPassword).data, text);

    test::WriteZip(temp.Path("none.zip"), {});
    EXPECT_EQ(LoadEntry(temp, "none.zip", "d.txt").code, -1);
    EXPECT_EQ(LoadEntry(temp, "missing.zip", "d.txt").code, -1);
}

Bytes ReadFixture(const std::string& name)
{
    // Binary mode keeps line-end bytes unchanged. A fixture that cannot be opened gives an empty
    // result here and no error.
    std::ifstream in(std::string(ZOR_TEST_DATA_DIR) + "/zip/" + name, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Entries of the archive written by Python's zipfile, one per method: only
// stored and deflated ones load; the others never pass their packed bytes off
// as the data, also when those are no shorter than the data ("grown.bin").
TEST(ZipEntry, OnlyStoredAndDeflatedEntriesLoad)
{
    TempFolder temp;
    temp.Write("methods.zip", ReadFixture("methods.zip"));
    std::string text;
    // The sentence has 42 characters with its final blank, so 40 of them make the 1680 bytes that
    // the fixture's text entries hold.
    for (int i = 0; i < 40; ++i)
        text += "A line of text that deflate shrinks well. ";
    struct Case {
        const char* name;
        int expected;
        std::string data;
        const char* error;
    };
    const Case cases[] = {
        {"stored.txt", 1, text, ""},
        {"deflated.txt", 1, text, ""},
        {"bzip2.txt", -108, "", "Unsupported zip method 12 of bzip2.txt"},
        {"grown.bin", -108, "", "Unsupported zip method 12 of grown.bin"},
        {"lzma.txt", -108, "", "Unsupported zip method 14 of lzma.txt"},
    };
    for (const Case& c : cases) {
        // The error text is global, so it is cleared before each load; otherwise a message from
        // one case would show up in the next.
        gEngineErrorText.clear();
        const Result result = LoadEntry(temp, "methods.zip", c.name);
        EXPECT_EQ(result.code, c.expected) << c.name;
        EXPECT_EQ(result.data, c.data) << c.name;
        EXPECT_EQ(gEngineErrorText, c.error) << c.name;
    }
}

// The offset of the first 8-byte value of the Zip64 extra field in the
// central directory entry at the given offset.
std::size_t Zip64Value(const Bytes& zip, std::size_t central)
{
    // A central header has 46 fixed bytes, followed by the name and then the extra fields. The two
    // lengths read here locate the extra fields and their end.
    const std::size_t nameLength = zip[central + 28] | std::size_t{zip[central + 29]} << 8;
    const std::size_t extraLength = zip[central + 30] | std::size_t{zip[central + 31]} << 8;
    std::size_t at = central + 46 + nameLength;
    const std::size_t end = at + extraLength;
    // Each extra field is a two-byte id, a two-byte length and that many bytes of content. Others
    // are skipped by 4 plus their length until id 1, the Zip64 field, whose values start after
    // those four bytes.
    while (at + 4 <= end) {
        const unsigned id = zip[at] | unsigned{zip[at + 1]} << 8;
        const std::size_t size = zip[at + 2] | std::size_t{zip[at + 3]} << 8;
        if (id == 1)
            return at + 4;
        at += 4 + size;
    }
    ADD_FAILURE() << "no Zip64 field";
    return 0;
}

void PutLittle64(Bytes& bytes, std::size_t at, std::uint64_t value)
{
    // The low half goes first. A size of 1 << 40 is written as a low half of 0 and a high half of
    // 0x100.
    PutLittle32(bytes, at, static_cast<std::uint32_t>(value));
    PutLittle32(bytes, at + 4, static_cast<std::uint32_t>(value >> 32));
}

// An archive written with Zip64 fields forced (zip -fz): every 32-bit size
// field says "see the Zip64 field", and the real sizes there load; the size
// cap and the checks apply to the real sizes.
TEST(ZipEntry, Zip64EntriesLoadWithTheirRealSizes)
{
    const Bytes good = ReadFixture("zip64.zip");
    ASSERT_FALSE(good.empty());
    TempFolder temp;
    temp.Write("z.zip", good);
    std::deque<std::string> names;
    ListZipEntries(temp.Path("z.zip"), names);
    // The names are listed in the order of the archive.
    EXPECT_EQ(names, (std::deque<std::string>{"text.txt", "noise.bin"}));
    const Result text = LoadEntry(temp, "z.zip", "text.txt");
    EXPECT_EQ(text.code, 1);
    EXPECT_EQ(text.data.size(), 1680u);
    // The first 43 characters take in one whole sentence of 42 and the start of the next, so the
    // repetition is checked as well.
    EXPECT_EQ(text.data.substr(0, 43), "A line of text that deflate shrinks well. A");
    const Result noise = LoadEntry(temp, "z.zip", "noise.bin");
    EXPECT_EQ(noise.code, 1);
    EXPECT_EQ(noise.data.size(), 3000u);

    const std::size_t textCentral = FindCentralHeader(good);
    const std::size_t noiseCentral = FindCentralHeader(good, textCentral + 4);
    // Only the Zip64 value in the central directory changes. The 32-bit field goes on pointing to
    // it, so the false size is the one the load has to judge.
    const auto withSize = [&](std::size_t central, std::uint64_t size) {
        Bytes zip = good;
        PutLittle64(zip, Zip64Value(zip, central), size);
        return zip;
    };
    // The noise is stored, so there is no stream to break: the changed byte lies within its 3000
    // bytes, and only the checksum can reveal it.
    Bytes damaged = good;
    // The stored noise ends right before the central directory.
    damaged[textCentral - 100] ^= 0x5A;
    struct Case {
        const char* what;
        Bytes zip;
        const char* name;
    };
    // The true sizes are 1680 for the text and 3000 for the noise, so 1700, 1600 and 2999 are all
    // near misses, while 1 << 40 is beyond the cap.
    const Case cases[] = {
        {"real size above the cap", withSize(textCentral, std::uint64_t{1} << 40), "text.txt"},
        {"real size too large", withSize(textCentral, 1700), "text.txt"},
        {"real size too small", withSize(textCentral, 1600), "text.txt"},
        {"stored size unlike its length", withSize(noiseCentral, 2999), "noise.bin"},
        {"damaged stored data", damaged, "noise.bin"},
    };
    for (const Case& c : cases) {
        temp.Write("bad.zip", c.zip);
        const Result result = LoadEntry(temp, "bad.zip", c.name);
        EXPECT_EQ(result.code, -109) << c.what;
        EXPECT_TRUE(result.data.empty()) << c.what;
    }
}

} // namespace
} // namespace ZOR
