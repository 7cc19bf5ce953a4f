/*
 * Writes gAny trees as binary and XML property lists and checks the output in two ways: against
 * exact bytes or markup, and by reading it back. Dictionary() builds the trees; ObjectBytes cuts a
 * binary list down to the one value under test, and XmlText prints a node for comparison. Round
 * trips compare with DeepEqual, which also looks at kinds and text functions, so expected trees
 * are spelled in the kinds the reader returns. The last two tests go through temporary files: one
 * puts a list inside a larger stream, the other hands the lists to Python.
 */
#include "core/BinaryFile.h"
#include "core/PlistReader.h"
#include "core/PlistWriter.h"

#include "PlistTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

using namespace plisttest;
using ZOR::gAny;
using ZOR::gAnyArray;
using ZOR::gAnyDictionary;
using ZOR::gPlist;

namespace {

// Lets a brace list of entries become a gAny within one expression, both for the root the writers
// take and for dictionaries nested in other values.
gAny Dictionary(gAnyDictionary entries)
{
    return gAny(std::move(entries));
}

// The value written alone under the key "v": the bytes of its object.
Bytes ObjectBytes(const gAny& value)
{
    // The root is object 0, the key object 1 and the value object 2, so a value without children
    // is the last object. An array or dictionary would bring its children's bytes along.
    const Bytes list = ZOR::WritePlistBinary(Dictionary({{"v", value}}));
    // { "v": value }: D1 01 02, 51 76, then the value up to the offset table.
    const std::size_t table = static_cast<std::size_t>(list[list.size() - 1]);
    // Thirteen bytes come first: 8 of header, 3 of dictionary and 2 of key. The table's offset is
    // an eight-byte big-endian number at the very end, and just its lowest byte is used, so the
    // table must start below 256. For the integer 255 the object is 10 FF and the table starts at
    // 15.
    return Bytes(list.begin() + 13, list.begin() + static_cast<std::ptrdiff_t>(table));
}

std::string XmlText(const pugi::xml_node& node)
{
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, so the expected markup can be a single
    // string.
    node.print(out, "", pugi::format_raw);
    return out.str();
}

TEST(PlistBinaryWriter, GoldenLists)
{
    // { a: 1, b: [2, 3] }
    const Bytes written = ZOR::WritePlistBinary(
        Dictionary({{"a", gAny(std::int32_t{1})}, {"b", gAny(gAnyArray{gAny(std::int32_t{2}), gAny(std::int32_t{3})})}}));
    // Objects 1 and 2 are the root's keys, 3 and 4 its values, 5 and 6 the array's elements. D2 is
    // followed by the key references 01 02, then the value references 03 04. The seven offsets
    // start at 8, just behind the header, and the table itself starts at 26 because 18 bytes of
    // objects follow those 8.
    const Bytes expected = {'b', 'p', 'l', 'i', 's', 't', '0', '0',
                            0xD2, 0x01, 0x02, 0x03, 0x04, 0x51, 'a', 0x51, 'b', 0x10, 0x01,
                            0xA2, 0x05, 0x06, 0x10, 0x02, 0x10, 0x03,
                            0x08, 0x0D, 0x0F, 0x11, 0x13, 0x16, 0x18,
                            0, 0, 0, 0, 0, 0, 1, 1,
                            0, 0, 0, 0, 0, 0, 0, 7,
                            0, 0, 0, 0, 0, 0, 0, 0,
                            0, 0, 0, 0, 0, 0, 0, 26};
    EXPECT_EQ(written, expected);
    // 26 bytes up to the table, 7 one-byte offsets and a 32-byte trailer.
    EXPECT_EQ(written.size(), 65u);

    const Bytes empty = ZOR::WritePlistBinary(Dictionary({}));
    // 8 bytes of header, the single object D0, its one-byte offset and the 32-byte trailer make
    // 42.
    ASSERT_EQ(empty.size(), 42u);
    EXPECT_EQ(empty[8], 0xD0);
    EXPECT_EQ(empty[9], 0x08);
    EXPECT_EQ(empty[empty.size() - 17], 1); // object count
}

// Integers from zero up take the smallest of 1, 2, 4 or 8 bytes, and the marker's low bits hold
// the size as a power of two: 256 needs two bytes, hence 11 01 00. Negative ones take all eight,
// since the shorter forms are read as unsigned and -1 in one byte would come back as 255.
TEST(PlistBinaryWriter, ObjectEncodings)
{
    // Zero has a short real form, but -0.0 must keep its sign bit and so takes eight bytes,
    // although it compares equal to 0.0. ASCII text is stored a byte per character; other text
    // becomes big-endian UTF-16, and its marker counts units, not characters: the one emoji is a
    // surrogate pair and gives 62.
    const std::vector<std::pair<gAny, Bytes>> cases = {
        {gAny(std::int32_t{255}), {0x10, 0xFF}},
        {gAny(std::int32_t{256}), {0x11, 0x01, 0x00}},
        {gAny(std::int32_t{65536}), {0x12, 0x00, 0x01, 0x00, 0x00}},
        {gAny(std::int32_t{-1}), {0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {gAny(std::int16_t{-2}), {0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}},
        {gAny(ZOR::PlistLong{0x1234}), {0x11, 0x12, 0x34}},
        {gAny(std::int64_t{1} << 40), {0x13, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {gAny(0.0), {0x22, 0, 0, 0, 0}},
        {gAny(1.5), {0x23, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}},
        {gAny(1.5f), {0x23, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}},
        {gAny(-0.0), {0x23, 0x80, 0, 0, 0, 0, 0, 0, 0}},
        // The smallest subnormal keeps all eight bytes: a 4-byte real is a
        // single to standard readers.
        {gAny(std::bit_cast<double>(std::uint64_t{1})), {0x23, 0, 0, 0, 0, 0, 0, 0, 1}},
        {gAny(ZOR::PlistDate{1.5}), {0x33, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}},
        {gAny(true), {0x09}},
        {gAny(false), {0x08}},
        {gAny(std::string()), {0x50}},
        {gAny(std::string("ab")), {0x52, 'a', 'b'}},
        {gAny(std::string("\xC3\xBC")), {0x61, 0x00, 0xFC}},
        {gAny(std::string("\xF0\x9F\x98\x80")), {0x62, 0xD8, 0x3D, 0xDE, 0x00}},
        {gAny(std::string("\xFF")), {0x51, 0xFF}}, // not UTF-8: kept as bytes
        {gAny(ZOR::gAnyBytes{}), {0x40}},
        {gAny(ZOR::gAnyBytes{1, 2}), {0x42, 1, 2}},
    };
    for (const auto& [value, bytes] : cases) {
        // Kinds that Dump has no branch for, such as the 16-bit integer, appear in the trace as
        // their type name.
        SCOPED_TRACE(Dump(value));
        EXPECT_EQ(ObjectBytes(value), bytes);
    }

    Bytes twenty = ObjectBytes(gAny(std::string(20, 'x')));
    // A length of 15 or more does not fit the marker's low four bits. They are set to F and the
    // length follows as an integer object: 20 gives 5F, then 10 14. With the 20 characters that
    // makes 23 bytes.
    EXPECT_EQ(Bytes(twenty.begin(), twenty.begin() + 3), (Bytes{0x5F, 0x10, 0x14}));
    EXPECT_EQ(twenty.size(), 23u);

    gAnyDictionary fifteen;
    for (int i = 0; i < 15; ++i)
        fifteen["k" + std::to_string(i)] = gAny(std::int32_t{i});
    const Bytes list = ZOR::WritePlistBinary(Dictionary(fifteen));
    // Fifteen is the first count that needs the long form, because F in the marker already means
    // that a count follows. The root is object 0, so its marker stands right behind the header.
    EXPECT_EQ(Bytes(list.begin() + 8, list.begin() + 11), (Bytes{0xDF, 0x10, 0x0F}));
}

// One array length and the byte widths the writer must pick for it. References hold object numbers
// while offsets hold byte positions, so the two widths grow at different lengths.
struct SizeCase {
    std::size_t elements; // ints in one array: elements + 3 objects in all
    unsigned referenceSize;
    // Depends on how far into the list the objects begin: 253 integers of two bytes each already
    // reach past position 255.
    unsigned offsetSize;
};

TEST(PlistBinaryWriter, ReferenceAndOffsetSizesAreTheFewestBytes)
{
    const std::vector<SizeCase> cases = {
        {0, 1, 1},
        {253, 1, 2},      // 256 objects: the largest number is 255
        {254, 2, 2},      // 257 objects
        {65533, 2, 3},    // 65536 objects
        {65534, 3, 3},    // 65537 objects: three bytes, not rounded to four
        {70000, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elements);
        // Equal elements are still written as separate objects, so the length alone decides the
        // object count. The root, the key and the array are the 3 added to it below.
        gAnyArray array(c.elements, gAny(std::int32_t{1}));
        const Bytes list = ZOR::WritePlistBinary(Dictionary({{"v", gAny(std::move(array))}}));
        // The trailer is the last 32 bytes: six zeros, the offset size, the reference size, then
        // object count, root number and table offset in eight bytes each.
        const std::size_t trailer = list.size() - 32;
        EXPECT_EQ(list[trailer + 6], c.offsetSize);
        EXPECT_EQ(list[trailer + 7], c.referenceSize);
        std::uint64_t count = 0;
        // The count is big-endian, so what has been read moves up one byte at each step: 01
        // followed by 00 gives 256.
        for (std::size_t i = 0; i < 8; ++i)
            count = (count << 8) | list[trailer + 8 + i];
        EXPECT_EQ(count, c.elements + 3);
        // Reading back shows that the reader follows the same widths, three bytes included.
        const gPlist back = Read(list);
        EXPECT_EQ(back.ValueAt("v").GetIf<gAnyArray>()->size(), c.elements);
    }
}

TEST(PlistWriters, RefuseWhatTheyCannotWrite)
{
    // The unsigned integer separates the two forms: the binary writer throws for it, while XML has
    // an element for it. The empty value is refused by both.
    const gAny withUnsigned = Dictionary({{"u", gAny(std::uint32_t{7})}});
    const gAny withEmpty = Dictionary({{"e", gAny()}});
    // Turns the outcome of a call into text, so that a call which does not throw shows up as a
    // plain mismatch. Exceptions not derived from runtime_error are not caught here.
    auto errorOf = [](auto&& write) {
        try {
            write();
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("<no error>");
    };
    EXPECT_EQ(errorOf([&] { ZOR::WritePlistBinary(withUnsigned); }),
              "Plist Error: Can't serialize type unsigned int");
    EXPECT_EQ(errorOf([&] { ZOR::WritePlistBinary(withEmpty); }), "Plist Error: Can't serialize type void");

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    // A child that is already there shows that a failed write takes back just what it added, and
    // that the later successful write appends behind it.
    root.append_child("before");
    EXPECT_EQ(errorOf([&] { ZOR::WritePlistXml(root, withEmpty); }), "Plist Error: Can't serialize type void");
    EXPECT_EQ(XmlText(root), "<root><before/></root>"); // nothing left behind
    ZOR::WritePlistXml(root, withUnsigned);
    EXPECT_EQ(XmlText(root), "<root><before/><dict><key>u</key><uinteger>7</uinteger></dict></root>");
}

TEST(PlistXmlWriter, ElementsOfEachKind)
{
    // Reals are printed with six significant digits, so 3.14159265 is shortened. Dates count
    // seconds from the start of 2001 in UTC: 599627045 is 6940 days and 11045 seconds, which gives
    // 2020-01-02 at 03:04:05. A date far before year 1 is held at the first day of that year.
    const std::vector<std::pair<gAny, std::string>> cases = {
        {gAny(std::int32_t{-5}), "<integer>-5</integer>"},
        {gAny(std::int64_t{1} << 40), "<integer>1099511627776</integer>"},
        {gAny(std::uint32_t{4294967295u}), "<uinteger>4294967295</uinteger>"},
        {gAny(0.1f), "<real>0.1</real>"},
        {gAny(3.14159265), "<real>3.14159</real>"},
        {gAny(2.0), "<real>2</real>"},
        {gAny(1e20), "<real>1e+20</real>"},
        {gAny(std::string("a<b")), "<string>a&lt;b</string>"},
        {gAny(ZOR::gAnyBytes{0, 255, 16, 1}), "<data>AP8QAQ==</data>"},
        {gAny(ZOR::PlistDate{599627045.0}), "<date>2020-01-02T03:04:05Z</date>"},
        {gAny(ZOR::PlistDate{-1e300}), "<date>0001-01-01T00:00:00Z</date>"},
        {gAny(true), "<true/>"},
        {gAny(gAnyArray{gAny(false)}), "<array><false/></array>"},
    };
    for (const auto& [value, xml] : cases) {
        SCOPED_TRACE(xml);
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("r");
        ZOR::WritePlistXml(root, value);
        EXPECT_EQ(XmlText(root.first_child()), xml);
    }
}

// Keys and texts as XML 1.0 allows them: what it does not allow becomes U+FFFD, nothing is cut
// short, and the saved document reads back.
TEST(PlistXmlWriter, TextsKeepOnlyWhatXmlAllows)
{
    const std::string replaced = "\xEF\xBF\xBD";
    // Bytes that are not UTF-8 are replaced one by one, so the overlong pair gives two marks and
    // the surrogate three. U+FFFE is well-formed UTF-8 that XML forbids, so its three bytes give a
    // single mark. Delete (7F) is allowed and stays. The text with a NUL needs its length spelled
    // out, or the string would end there.
    const struct {
        const char* what;
        std::string text;
        std::string written;
    } cases[] = {
        {"control character", "bell\x01", "bell" + replaced},
        {"NUL inside", std::string("a\0b", 3), "a" + replaced + "b"},
        {"escape and delete", "\x1B\x7F", replaced + "\x7F"},
        {"tab and line feed", "a\tb\nc", "a\tb\nc"},
        {"not UTF-8", "x\xFFy", "x" + replaced + "y"},
        {"overlong", "\xC0\xAF", replaced + replaced},
        {"surrogate", "\xED\xA0\x80", replaced + replaced + replaced},
        {"non-characters U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", replaced + replaced},
        {"letters and emoji", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pugi::xml_document document;
        pugi::xml_node node = document.append_child("plist");
        // The same text serves as key and as value, so both ways through the writer are covered.
        ZOR::WritePlistXml(node, Dictionary({{c.text, gAny(c.text)}}));
        std::ostringstream saved;
        document.save(saved);
        pugi::xml_document read;
        ASSERT_TRUE(read.load_string(saved.str().c_str())) << saved.str();
        gPlist back;
        ASSERT_TRUE(ZOR::LoadPlistFromXmlNode(back, read.child("plist")));
        ASSERT_EQ(back.Entries().size(), 1u);
        EXPECT_EQ(back.Entries().begin()->first, c.written);
        // The key can be passed as a C string because the written form no longer contains a NUL.
        EXPECT_EQ(back.GetString(c.written.c_str()), c.written);
    }
}

TEST(PlistXmlWriter, SaveXmlWritesAVersionedDictionaryInKeyOrder)
{
    gPlist plist;
    plist.SetString("s", "x");
    plist.SetBool("on", true);
    plist.SetInt("n", 3);
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("plist");
    EXPECT_TRUE(ZOR::SavePlistXml(plist, node));
    // The entries were set in the order s, on, n and come out sorted by key. SavePlistXml also
    // sets the version, which WritePlistXml leaves to its caller.
    EXPECT_EQ(XmlText(node), "<plist version=\"1.0\"><dict><key>n</key><integer>3</integer><key>on</key><true/>"
                             "<key>s</key><string>x</string></dict></plist>");
    gPlist back;
    EXPECT_TRUE(ZOR::LoadPlistFromXmlNode(back, node));
    // The reader gives integers the text function AnyIntToText. DeepEqual compares text functions,
    // so without it here equal numbers would still count as different.
    EXPECT_TRUE(DeepEqual(gAny(back.Entries()), Dictionary({{"n", gAny(std::int32_t{3}, ZOR::AnyIntToText)},
                                                           {"on", gAny(true)},
                                                           {"s", gAny(std::string("x"))}})));
}

// Every kind through a writer and the reader, with the kinds the reader gives
// back: shorts, longs and 64-bit integers as int (low 32 bits), floats as
// double.
TEST(PlistWriters, RoundTripThroughTheReader)
{
    const gAny value = Dictionary({
        {"bool", gAny(true)},
        {"short", gAny(std::int16_t{-7})},
        {"int", gAny(std::int32_t{123456})},
        {"long", gAny(ZOR::PlistLong{-9})},
        {"wide", gAny((std::int64_t{3} << 32) + 4)},
        {"float", gAny(0.5f)},
        {"double", gAny(-1.25e-10)},
        {"text", gAny(std::string("J\xC3\xB6rg \xE6\xBC\xA2"))},
        {"long text", gAny(std::string(300, 'q'))},
        {"bytes", gAny(ZOR::gAnyBytes(40, 0xAB))},
        {"date", gAny(ZOR::PlistDate{86400.0})},
        {"array", gAny(gAnyArray{gAny(std::int32_t{1}), gAny(gAnyArray{}), Dictionary({{"x", gAny(false)}})})},
        {"dict", Dictionary({{"inner", Dictionary({})}})},
    });
    // The same tree in the reader's kinds. The wide number is 3 * 2^32 + 4, and its low 32 bits
    // are 4.
    const gAny expected = Dictionary({
        {"bool", gAny(true)},
        {"short", gAny(std::int32_t{-7}, ZOR::AnyIntToText)},
        {"int", gAny(std::int32_t{123456}, ZOR::AnyIntToText)},
        {"long", gAny(std::int32_t{-9}, ZOR::AnyIntToText)},
        {"wide", gAny(std::int32_t{4}, ZOR::AnyIntToText)},
        {"float", gAny(0.5)},
        {"double", gAny(-1.25e-10)},
        {"text", gAny(std::string("J\xC3\xB6rg \xE6\xBC\xA2"))},
        {"long text", gAny(std::string(300, 'q'))},
        {"bytes", gAny(ZOR::gAnyBytes(40, 0xAB))},
        {"date", gAny(ZOR::PlistDate{86400.0})},
        {"array", gAny(gAnyArray{gAny(std::int32_t{1}, ZOR::AnyIntToText), gAny(gAnyArray{}),
                                 Dictionary({{"x", gAny(false)}})})},
        {"dict", Dictionary({{"inner", Dictionary({})}})},
    });
    const gPlist fromBinary = Read(ZOR::WritePlistBinary(value));
    EXPECT_TRUE(DeepEqual(gAny(fromBinary.Entries()), expected)) << Dump(gAny(fromBinary.Entries()));

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("plist");
    ZOR::WritePlistXml(root, value);
    std::ostringstream text;
    document.save(text);
    const std::string xml = text.str();
    gPlist fromXml;
    // The XML goes in through the same call as the binary list, so ReadPlist has to tell the two
    // forms apart by their content.
    ZOR::ReadPlist(xml.data(), xml.size(), fromXml);
    EXPECT_TRUE(DeepEqual(gAny(fromXml.Entries()), expected)) << Dump(gAny(fromXml.Entries()));
}

// A standard tool's list, read, written by us and read again, is the same
// dictionary (our writer shares nothing, so the bytes differ).
TEST(PlistWriters, RoundTripOfTheStandardToolsLists)
{
    for (const char* name : {"kinds.bplist", "kinds.xml", "wide.bplist", "settings.xml"}) {
        SCOPED_TRACE(name);
        const gPlist original = Read(Fixture(name));
        // Both sides have been through the reader, so their kinds and text functions match and no
        // expected tree is needed.
        const gPlist again = Read(ZOR::WritePlistBinary(gAny(original.Entries())));
        EXPECT_TRUE(DeepEqual(gAny(original.Entries()), gAny(again.Entries())));
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("plist");
        // Here the node is read directly, with no saved text in between.
        ZOR::SavePlistXml(original, root);
        gPlist fromXml;
        ZOR::ReadPlistNode(root, fromXml);
        // Reals are written with six digits; these fixtures' reals have fewer.
        EXPECT_TRUE(DeepEqual(gAny(original.Entries()), gAny(fromXml.Entries())));
    }
}

TEST(PlistWriters, BlobThroughTheSaveFileStream)
{
    // The random suffix keeps test runs that happen at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("zor_plist_blob_" + std::to_string(std::random_device{}()));
    gPlist plist;
    plist.SetInt("player_money", 25);
    plist.SetString("name", "x");
    {
        ZOR::ZCBinaryFile file;
        ASSERT_TRUE(file.Open(path.string()));
        EXPECT_TRUE(ZOR::SavePlistToStream(plist, file));
        // A number directly behind the list shows that loading stops exactly at the list's end:
        // reading too little or too much would spoil the 77 expected below.
        file.WriteInt32(77);
        EXPECT_TRUE(file.Close());
    }
    ZOR::ZCBinaryFile file;
    ASSERT_TRUE(file.OpenForReading(path.string()));
    gPlist back;
    EXPECT_TRUE(ZOR::LoadPlistFromStream(back, file));
    std::int32_t after = 0;
    file.ReadInt32(after);
    EXPECT_EQ(after, 77);
    EXPECT_EQ(back.GetInt("player_money"), 25);
    EXPECT_EQ(back.GetString("name"), "x");
    // Closed before the removal, since some platforms do not delete an open file.
    file.Close();
    std::filesystem::remove(path);
}

// What we write reads in the standard tool too: Python's plistlib, which the build's
// dependencies install (a missing one fails the test rather than skip it).
TEST(PlistWriters, StandardToolReadsOurLists)
{
    // Checked on its own, so that a missing tool is not mistaken for a list that Python cannot
    // read.
    ASSERT_EQ(std::system("python3 -c 'import plistlib' > /dev/null 2>&1"), 0)
        << "python3 with plistlib is needed (scripts/install-deps.sh installs it)";
    // The length 14 keeps the final NUL of the text under "c". The 300 strings push the object
    // count past 256, so Python also has to follow two-byte references.
    const gAny value = Dictionary({
        {"a", gAny(std::int32_t{1})},
        {"n", gAny(std::int32_t{-70000})},
        {"b", gAny(gAnyArray{gAny(std::int32_t{2}), gAny(std::string("x"))})},
        {"f", gAny(1.5)},
        {"z", gAny(0.0)},
        {"t", gAny(std::string("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80"))},
        {"c", gAny(std::string("bell\x01 and nul\0", 14))},
        {"d", gAny(ZOR::PlistDate{599627045.0})},
        {"data", gAny(ZOR::gAnyBytes{0, 1, 255})},
        {"yes", gAny(true)},
        {"\xC3\xBC", Dictionary({})},
        {"many", gAny(gAnyArray(300, gAny(std::string("s"))))},
    });
    const auto folder = std::filesystem::temp_directory_path() /
                        ("zor_plist_interop_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    {
        const Bytes binary = ZOR::WritePlistBinary(value);
        // The stream is a temporary that is destroyed at the end of the statement, so the file is
        // complete before Python opens it.
        std::ofstream(folder / "ours.bplist", std::ios::binary)
            .write(reinterpret_cast<const char*>(binary.data()), static_cast<std::streamsize>(binary.size()));
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("plist");
        root.append_attribute("version").set_value("1.0");
        ZOR::WritePlistXml(root, value);
        document.save_file((folder / "ours.xml").c_str());
    }
    // Backslashes are doubled so that Python resolves the escapes and the script stays ASCII. A
    // mismatch exits with 1 and an uncaught exception also gives a non-zero status, so 0 means
    // that both lists loaded and matched.
    const std::string script =
        "import plistlib, datetime, sys\n"
        "expected = {'a': 1, 'n': -70000, 'b': [2, 'x'], 'f': 1.5, 'z': 0.0,\n"
        "            't': 'Gr\\u00fc\\u00dfe \\U0001F600', 'd': datetime.datetime(2020, 1, 2, 3, 4, 5),\n"
        "            'data': b'\\x00\\x01\\xff', 'yes': True, '\\u00fc': {}, 'many': ['s'] * 300}\n"
        "# The binary form keeps every character; XML has no way to write these two.\n"
        "for name, c in (('ours.bplist', 'bell\\x01 and nul\\x00'), ('ours.xml', 'bell\\ufffd and nul\\ufffd')):\n"
        "    with open(sys.argv[1] + '/' + name, 'rb') as f:\n"
        "        if plistlib.load(f) != dict(expected, c=c):\n"
        "            sys.exit(1)\n";
    std::ofstream(folder / "check.py") << script;
    // The quotes keep a path with spaces together as one shell argument.
    const std::string command = "python3 '" + (folder / "check.py").string() + "' '" + folder.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::filesystem::remove_all(folder);
}

} // namespace
