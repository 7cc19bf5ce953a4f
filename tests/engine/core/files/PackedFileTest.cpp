/*
 * Packed and plain files are loaded through ZCResourceEntry and must give back their original
 * bytes, damaged ones must leave the entry empty, and ZCPackedFile must refuse calls made in the
 * wrong state. Tests write bytes into their own temporary folder, load them by name and compare
 * code, size, data and kind. Loops reuse one file name, so each case has to write before it loads.
 * A load returns 1 on success, -108 when the file or its header cannot be read, and -109 when the
 * packed contents are refused.
 */
#include "core/FilePacked.h"

#include <gtest/gtest.h>

#include "core/Files.h"
#include "core/ResourceRepository.h"
#include "engine/core/files/FileFixtures.h"

namespace ZOR {
namespace {

using test::Bytes;
using test::TempFolder;

// Loads a file of the temporary folder the way the repository does.
struct Loaded {
    int result;
    ZCResourceEntry entry;
};

std::unique_ptr<Loaded> LoadFromFolder(const TempFolder& temp, const std::string& name)
{
    // The empty container makes this a loose file under the root, not an archive member. The entry
    // is built in place inside the struct, so it is neither copied nor moved.
    auto loaded = std::unique_ptr<Loaded>(new Loaded{0, ZCResourceEntry(name, "", "")});
    loaded->result = loaded->entry.Load(temp.Root());
    return loaded;
}

TEST(PackedFile, UnpacksToTheOriginalBytesWithATrailingNul)
{
    const Bytes cases[] = {
        {},
        test::ToBytes("a"),
        test::ToBytes(std::string(5000, 'x') + "tail"),
        test::Noise(300000),
    };
    TempFolder temp;
    for (const Bytes& plain : cases) {
        temp.Write("file.bin", test::Pack(plain));
        auto loaded = LoadFromFolder(temp, "file.bin");
        ASSERT_EQ(loaded->result, 1) << plain.size();
        // The size counts the added NUL, so an empty file loads with size 1 and the 5004-byte case
        // with size 5005.
        ASSERT_EQ(loaded->entry.GetSize(), plain.size() + 1);
        EXPECT_EQ(Bytes(loaded->entry.GetData(), loaded->entry.GetData() + plain.size()), plain);
        EXPECT_EQ(loaded->entry.GetData()[plain.size()], 0);
        EXPECT_EQ(loaded->entry.GetKind(), kResourceBytes);
    }
}

TEST(PackedFile, PlainFilesAreReadUnchanged)
{
    // "zorlz" is one byte short of the six-byte tag. "zorlzO1234567" is long enough for a tag and
    // a size field, so only the capital O makes it plain.
    const Bytes cases[] = {
        test::ToBytes("hello"),
        test::ToBytes("zorlz"),         // a cut tag is plain
        test::ToBytes("zorlzO1234567"), // tags are case-sensitive
        {},
        test::Noise(70000),
    };
    TempFolder temp;
    for (const Bytes& plain : cases) {
        temp.Write("plain.bin", plain);
        auto loaded = LoadFromFolder(temp, "plain.bin");
        ASSERT_EQ(loaded->result, 1);
        ASSERT_EQ(loaded->entry.GetSize(), plain.size() + 1);
        EXPECT_EQ(Bytes(loaded->entry.GetData(), loaded->entry.GetData() + plain.size()), plain);
        EXPECT_EQ(loaded->entry.GetData()[plain.size()], 0);
    }
}

TEST(PackedFile, DamagedFilesFailWithoutLoading)
{
    const Bytes text = test::ToBytes(std::string(3000, 'q') + "end of text");
    const Bytes packed = test::Pack(text);
    Bytes corrupt = packed;
    // The damage starts past the ten-byte header and spares the last four bytes, so the stated
    // size is still right and the fault can only show while unpacking.
    for (std::size_t i = 14; i < corrupt.size() - 4; i += 7)
        corrupt[i] = static_cast<unsigned char>(corrupt[i] ^ 0x5A);
    Bytes trailing = packed;
    trailing.push_back(0);
    Bytes ratio = test::Pack(Bytes(2000, 0));
    const std::size_t body = ratio.size() - ZCPackedFile::kHeaderBytes;

    struct Case {
        const char* what;
        Bytes file;
        int expected;
    };
    // The second argument of Pack replaces the size in the header and leaves the body whole. The
    // text has 3011 bytes, so both 3012 and 3010 must be refused. Nine bytes of tag and partial
    // size give -108, while the complete ten-byte header without a body gives -109.
    const Case cases[] = {
        {"tag without size", test::ToBytes("zorlzo\1\2\3"), -108},
        {"tag only", test::ToBytes("zorlzo"), -108},
        {"size field 0xFFFFFFFF", test::Pack(text, 0xFFFFFFFFu), -109},
        {"size above the cap", test::Pack(text, static_cast<std::uint32_t>(kMaxResourceBytes + 1)),
         -109},
        {"size beyond what the body can hold",
         test::Pack(Bytes(2000, 0), static_cast<std::uint32_t>(body * 256 + 1)), -109},
        {"size one too large", test::Pack(text, static_cast<std::uint32_t>(text.size() + 1)), -109},
        {"size one too small", test::Pack(text, static_cast<std::uint32_t>(text.size() - 1)), -109},
        {"size 0 for a body", test::Pack(text, 0), -109},
        {"corrupt stream", corrupt, -109},
        {"truncated stream", Bytes(packed.begin(), packed.end() - 5), -109},
        {"header only", Bytes(packed.begin(), packed.begin() + 10), -109},
        {"trailing garbage", trailing, -109},
    };
    TempFolder temp;
    for (const Case& c : cases) {
        temp.Write("bad.bin", c.file);
        auto loaded = LoadFromFolder(temp, "bad.bin");
        EXPECT_EQ(loaded->result, c.expected) << c.what;
        EXPECT_EQ(loaded->entry.GetData(), nullptr) << c.what;
        EXPECT_EQ(loaded->entry.GetKind(), kResourceNone) << c.what;
    }
    auto missing = LoadFromFolder(temp, "missing.bin");
    EXPECT_EQ(missing->result, -108);
}

TEST(PackedFile, ReaderRefusesMisuse)
{
    TempFolder temp;
    const Bytes text = test::ToBytes("some packed text, some packed text");
    temp.Write("p.bin", test::Pack(text));
    ZCPackedFile file;
    Bytes out(text.size());
    EXPECT_FALSE(file.ReadAll(out.data(), out.size())); // nothing open
    ASSERT_TRUE(file.Open(temp.Path("p.bin")));
    EXPECT_FALSE(file.Open(temp.Path("p.bin"))); // already open
    EXPECT_TRUE(file.IsPacked());
    EXPECT_EQ(file.GetContentSize(), text.size());
    EXPECT_EQ(file.GetSize(), temp.Read("p.bin").size());
    EXPECT_FALSE(file.ReadAll(nullptr, 100));
    // A refused read must not use up the file: the full read below still succeeds on the same open
    // file.
    EXPECT_FALSE(file.ReadAll(out.data(), out.size() - 1)); // too small a buffer
    EXPECT_TRUE(file.ReadAll(out.data(), out.size()));
    EXPECT_EQ(out, text);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_FALSE(file.Open(temp.Root())); // a folder is no file
}

} // namespace
} // namespace ZOR
