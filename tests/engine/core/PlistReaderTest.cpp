/*
 * Checks the reading of property lists, binary and XML, into a gPlist. Most binary tests assemble
 * a small list byte by byte, usually with the object under test as the value of the key v, then
 * compare a dump of the result or the exact error text. Lists from fixture files cover both forms,
 * which must yield equal values. Further tests hold the reader to its limits: bounds, cycles,
 * nesting depth, growth through shared objects, and a target left as it was when a read fails.
 */
#include "core/BinaryFile.h"
#include "core/PlistReader.h"

#include "PlistTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

using namespace plisttest;
using ZOR::gAny;
using ZOR::gPlist;

namespace {

// Beside the fixtures' reading of bytes, a reading of text.
using plisttest::Read;

// This overload would hide the byte-reading one if that were not declared in the same namespace.
// With both visible, ErrorOf picks the right one by the type of its input. The size passed leaves
// out the terminating NUL.
gPlist Read(const std::string& text)
{
    gPlist plist;
    ZOR::ReadPlist(text.data(), text.size(), plist);
    return plist;
}

// The error text a read raises, or "<no error>".
template <typename Input>
std::string ErrorOf(const Input& input)
{
    // Just runtime_error is caught. An exception of another type leaves the helper and fails the
    // test, so a wrong error type cannot pass as a refusal.
    try {
        Read(input);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "<no error>";
}

// The body is inserted as it is, without escaping, so that tests can pass broken markup or nothing
// at all.
std::string XmlList(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// Gives the eight bytes as a binary list stores them, highest byte first: 1.5 becomes 3F F8
// followed by six zero bytes.
Bytes DoubleBytes(double value)
{
    Bytes bytes;
    AppendBigEndian(bytes, std::bit_cast<std::uint64_t>(value), 8);
    return bytes;
}

// The first operand is taken by value and extended, so the caller's bytes stay as they were. It
// lets a table row join a marker byte to computed bytes.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// --- binary objects ----------------------------------------------------------

struct ObjectCase {
    // Shown by SCOPED_TRACE when the row fails.
    const char* name;
    // The first byte is the marker: its high half gives the kind, and its low half a size, a count
    // or a particular constant.
    Bytes object;
    std::string expected; // Dump of the value read
    std::string text;     // its ToString
};

TEST(PlistBinaryReader, ObjectsBecomeValues)
{
    // A low half of F means that the count follows as an integer object of its own. Here 0x10
    // announces one byte and 0x14 is 20, matching the letters a to t added below.
    Bytes twenty = {0x5F, 0x10, 0x14};
    for (int i = 0; i < 20; ++i)
        twenty.push_back(static_cast<std::uint8_t>('a' + i));
    // For numbers the low half of the marker is a power of two: 0x12 has 2^2 = 4 bytes. Integers
    // of one and two bytes are unsigned, so FF gives 255. From four bytes on, the low 32 bits are
    // taken as signed: 80 00 00 00 gives -2147483648, and 00 00 00 01 00 00 00 05 gives 5. UTF-16
    // counts units, not bytes or characters, so the surrogate pair has the count 2.
    const std::vector<ObjectCase> cases = {
        {"1-byte integer", {0x10, 0xFF}, "int 255", "255"},
        {"2-byte integer", {0x11, 0xFF, 0xFE}, "int 65534", "65534"},
        {"4-byte integer", {0x12, 0x80, 0x00, 0x00, 0x00}, "int -2147483648", "-2147483648"},
        {"8-byte -1", {0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "int -1", "-1"},
        {"8-byte keeps low 32 bits", {0x13, 0, 0, 0, 1, 0, 0, 0, 5}, "int 5", "5"},
        {"16-byte integer", Concat({0x14}, {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 7}), "int 7", "7"},
        {"4-byte zero real", {0x22, 0, 0, 0, 0}, "double 0", ""},
        {"4-byte real is a single", {0x22, 0x3F, 0xC0, 0x00, 0x00}, "double 1.5", ""},
        {"8-byte real", Concat({0x23}, DoubleBytes(1.5)), "double 1.5", ""},
        {"2-byte real is the low end of a double", {0x21, 0x00, 0x01}, "double " + [] {
             // The two bytes 00 01 land at the low end of a 64-bit pattern, which is then the
             // number 1 and the smallest positive double. Its digits are formatted by a stream
             // instead of being written out by hand.
             std::ostringstream s;
             s << std::bit_cast<double>(std::uint64_t{1});
             return s.str();
         }(), ""},
        {"date", Concat({0x33}, DoubleBytes(-86400.5)), "date -86400.5", ""},
        {"date whatever the nibble", Concat({0x30}, DoubleBytes(12.0)), "date 12", ""},
        {"false", {0x08}, "false", ""},
        {"true", {0x09}, "true", ""},
        {"empty text", {0x50}, "\"\"", ""},
        {"short text", {0x53, 'a', 'b', 'c'}, "\"abc\"", ""},
        {"20-byte text", twenty, "\"abcdefghijklmnopqrst\"", ""},
        {"UTF-16 text", {0x63, 0x00, 'G', 0x00, 0xFC, 0x26, 0x03}, "\"G\xC3\xBC\xE2\x98\x83\"", ""},
        {"UTF-16 surrogate pair", {0x62, 0xD8, 0x3D, 0xDE, 0x00}, "\"\xF0\x9F\x98\x80\"", ""},
        {"UTF-16 unpaired surrogate", {0x61, 0xD8, 0x3D}, "\"\xEF\xBF\xBD\"", ""},
        {"empty data", {0x40}, "data[ ]", ""},
        {"data", {0x43, 0x00, 0xFF, 0x10}, "data[ 0 255 16 ]", ""},
        {"empty array", {0xA0}, "[ ]", ""},
        {"empty dictionary", {0xD0}, "{ }", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const gPlist plist = Read(ListWithValue(c.object));
        // Without the key there is nothing to compare, so a failure here ends the whole test, not
        // just this row.
        ASSERT_TRUE(plist.Has("v"));
        EXPECT_EQ(Dump(plist.ValueAt("v")), c.expected);
        // The integers carry a text function. The other kinds in the table come without one and
        // give empty text.
        EXPECT_EQ(plist.ValueAt("v").ToString(), c.text);
    }
}

// Holds a whole list, not a single object as ObjectCase does, because some of the damage lies in
// the references between objects or in the trailer.
struct ErrorCase {
    const char* name;
    Bytes list;
    std::string error;
};

TEST(PlistBinaryReader, RefusesDamagedObjects)
{
    // In the rows that are cut off, the offset table and the trailer still follow the object. The
    // marker 0x12 wants four bytes and finds two, yet 35 more bytes come after them. The expected
    // error therefore shows that an object may not extend into the table. Huge counts must fail
    // the same bounds check, and 0xA1 0x09 refers to object 9 where the list has objects 0 to 2.
    const std::vector<ErrorCase> cases = {
        {"null", ListWithValue({0x00}), "Plist: null byte encountered, unsure how to parse"},
        {"fill", ListWithValue({0x0F}), "Plist: fill byte encountered, unsure how to parse"},
        {"unknown 0x01", ListWithValue({0x01}), std::string("Plist: unknown header ") + '\x01'},
        {"unknown 0x0A", ListWithValue({0x0A}), "Plist: unknown header \n"},
        {"UID", ListWithValue({0x80, 0x01}), "This type is not supported"},
        {"set", ListWithValue({0xC0}), "This type is not supported"},
        {"0x70", ListWithValue({0x70}), "This type is not supported"},
        {"0x90", ListWithValue({0x90}), "This type is not supported"},
        {"0xB0", ListWithValue({0xB0}), "This type is not supported"},
        {"0xE0", ListWithValue({0xE0}), "This type is not supported"},
        {"0xF0", ListWithValue({0xF0}), "This type is not supported"},
        {"integer cut off", ListWithValue({0x12, 0x00, 0x00}), "Out of bounds getRange"},
        {"integer of 2^15 bytes", ListWithValue({0x1F, 0x00}), "Out of bounds getRange"},
        {"real cut off", ListWithValue({0x23, 0x00, 0x00, 0x00}), "Out of bounds getRange"},
        {"date cut off", ListWithValue({0x33, 0x00}), "Out of bounds getRange"},
        {"text past the data", ListWithValue({0x55, 'a', 'b'}), "Out of bounds getRange"},
        {"long count cut off", ListWithValue({0x5F}), "Out of bounds getRange"},
        {"count integer cut off", ListWithValue({0x5F, 0x12, 0x00}), "Out of bounds getRange"},
        {"huge text count", ListWithValue({0x5F, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}), "Out of bounds getRange"},
        {"huge UTF-16 count", ListWithValue({0x6F, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0, 'a'}), "Out of bounds getRange"},
        {"huge array count", ListWithValue({0xAF, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), "Out of bounds getRange"},
        {"huge dictionary count", ListWithValue({0xDF, 0x13, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 1}),
         "Out of bounds getRange"},
        {"reference past the table", ListWithValue({0xA1, 0x09}), "Out of bounds getRange"},
        {"integer dictionary key", AssembleList({{0xD1, 0x01, 0x02}, {0x10, 0x01}, {0x09}}),
         "Error parsing dictionary.  Key can't be parsed as a string"},
        {"array as top object", AssembleList({{0xA1, 0x01}, {0x09}}), "Plist: the top object is not a dictionary"},
        {"text as top object", AssembleList({{0x51, 'x'}}), "Plist: the top object is not a dictionary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.list), c.error);
    }
}

TEST(PlistBinaryReader, RefusesDamagedTrailers)
{
    const Bytes good = ListWithValue({0x09});
    // The trailer is the last 32 bytes, and the offset table ends right before it.
    const std::size_t trailer = good.size() - 32;
    // Works on a copy, so each row damages exactly one byte of an otherwise good list. The
    // position is not checked and must lie inside the list.
    auto patched = [&](std::size_t at, std::uint8_t byte) {
        Bytes copy = good;
        copy[at] = byte;
        return copy;
    };
    // The last eight bytes of the trailer hold the table's position, highest byte first. Writing
    // 0x80 at size - 8 therefore makes it at least 2^63, while size - 1 changes its lowest byte.
    // The list has three one-byte offsets, so trailer - 3 is the first of them and also the start
    // of the table, and trailer - 1 is the last. A table position equal to the trailer leaves no
    // room for any offset.
    const std::vector<ErrorCase> cases = {
        {"shorter than a trailer", Bytes{'b', 'p', 'l', 'i', 's', 't', '0', '0', 0, 0, 0}, "Out of bounds getRange"},
        {"table inside the trailer", patched(good.size() - 1, static_cast<std::uint8_t>(trailer + 1)),
         "Out of bounds getRange"},
        {"table position beyond the list", patched(good.size() - 8, 0x80), "Out of bounds getRange"},
        {"offset past the objects", patched(trailer - 1, 0xF0), "Out of bounds getRange"},
        {"offset at the table", patched(trailer - 3, static_cast<std::uint8_t>(trailer - 3)), "Out of bounds getRange"},
        {"offset size 0", patched(trailer + 6, 0), "Plist: offset size or reference size of 0 in the trailer"},
        {"reference size 0", patched(trailer + 7, 0), "Plist: offset size or reference size of 0 in the trailer"},
        {"empty offset table", patched(good.size() - 1, static_cast<std::uint8_t>(trailer)), "Out of bounds getRange"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.list), c.error);
    }
}

TEST(PlistBinaryReader, CutAtEveryLengthNeverReadsOutside)
{
    const Bytes good = Fixture("kinds.bplist");
    // The full length is left out because the whole list is good. The loop accepts any message,
    // since the error depends on where the cut falls.
    for (std::size_t length = 0; length < good.size(); ++length) {
        // The cut gets a vector of its own, so the bytes that follow in the good list are not
        // there for a read past the end to find.
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string error = ErrorOf(cut);
        EXPECT_NE(error, "<no error>") << length;
    }
}

TEST(PlistBinaryReader, SharedObjectsAreReadButCyclesRefused)
{
    // { "v": [ obj3, obj3 ] } with obj3 = [ true ]: shared, not a cycle.
    const gPlist shared = Read(AssembleList({{0xD1, 0x01, 0x02}, {0x51, 'v'}, {0xA2, 0x03, 0x03}, {0xA1, 0x04}, {0x09}}));
    // Object 3 is read once for each reference, giving two separate but equal arrays. A mere check
    // for objects seen before would wrongly refuse this, so what counts is whether an object is
    // still being read.
    EXPECT_EQ(Dump(shared.ValueAt("v")), "[ [ true ] [ true ] ]");

    // obj2 = [ obj3 ], obj3 = [ obj2 ]: a cycle two steps long; and one that
    // contains itself directly; and the top dictionary as its own value.
    EXPECT_EQ(ErrorOf(AssembleList({{0xD1, 0x01, 0x02}, {0x51, 'v'}, {0xA1, 0x03}, {0xA1, 0x02}})),
              "Plist: an object contains itself");
    // The value under test is object 2, so the reference 0x02 points the array back at itself.
    EXPECT_EQ(ErrorOf(ListWithValue({0xA1, 0x02})), "Plist: an object contains itself");
    EXPECT_EQ(ErrorOf(AssembleList({{0xD1, 0x01, 0x00}, {0x51, 'v'}})), "Plist: an object contains itself");
}

// Arrays nested n deep inside the top dictionary: { "v": [[[ ... ]]] }.
Bytes NestedArrays(int depth)
{
    // References take two bytes here: one byte would end at object 255, while the deepest list
    // below has 60002 objects.
    std::vector<Bytes> objects = {{0xD1, 0x00, 0x01, 0x00, 0x02}, {0x51, 'v'}};
    for (int i = 0; i < depth; ++i) {
        // The current array is not yet in the list. In the first round the size is 2, so this
        // array becomes object 2 and the next one is object 3.
        const auto next = static_cast<std::uint64_t>(objects.size() + 1);
        Bytes array = {0xA1};
        AppendBigEndian(array, i + 1 < depth ? next : 0, 2);
        // The innermost array has no successor. It is replaced by an empty one, which also drops
        // the reference 0 appended above.
        if (i + 1 == depth)
            array = {0xA0};
        objects.push_back(array);
    }
    return AssembleList(objects, 2, 2);
}

TEST(PlistBinaryReader, NestingIsLimited)
{
    // The top dictionary counts as one level.
    EXPECT_EQ(ErrorOf(NestedArrays(ZOR::kPlistMaxDepth - 1)), "<no error>");
    // With the dictionary on top, this many arrays make one level more than allowed.
    EXPECT_EQ(ErrorOf(NestedArrays(ZOR::kPlistMaxDepth)),
              "Plist: containers nested deeper than " + std::to_string(ZOR::kPlistMaxDepth));
    // Finding the text at position 0 means that the message begins with it. Far deeper input must
    // be refused in the same way, not followed to its end.
    EXPECT_EQ(ErrorOf(NestedArrays(60000)).rfind("Plist: containers nested deeper", 0), 0u);
}

TEST(PlistBinaryReader, SharingCannotBlowUpTheResult)
{
    // Each array holds the next one twice: 60 levels would be 2^60 values.
    std::vector<Bytes> objects = {{0xD1, 0x01, 0x02}, {0x51, 'v'}};
    // Objects 2 to 61 are the arrays. Object 2 holds 3 twice, 3 holds 4 twice, and object 61 holds
    // the text at 62 twice. With the dictionary that makes 61 levels, so a kPlistMaxDepth below 61
    // would bring the nesting error first and change the message expected below.
    for (int i = 0; i < 60; ++i) {
        const auto next = static_cast<std::uint8_t>(objects.size() + 1);
        objects.push_back({0xA2, next, next});
    }
    objects.push_back({0x53, 'e', 'n', 'd'});
    EXPECT_EQ(ErrorOf(AssembleList(objects)), "Plist: the shared objects expand to more than the reader accepts");
}

TEST(PlistBinaryReader, RepeatedKeyKeepsTheLastValue)
{
    // A dictionary lists its key references first and its value references after them. Both keys
    // are object 1, and the values are objects 2 and 3, the integers 1 and 2.
    const gPlist plist = Read(AssembleList({{0xD2, 0x01, 0x01, 0x02, 0x03}, {0x51, 'k'}, {0x10, 0x01}, {0x10, 0x02}}));
    EXPECT_EQ(plist.GetInt("k"), 2);
    EXPECT_EQ(plist.Entries().size(), 1u);
}

TEST(PlistBinaryReader, WideReferencesAndOffsets)
{
    // Three-byte offsets and references, as no power of two.
    Bytes list = AssembleList({{0xD1, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02}, {0x51, 'v'}, {0x10, 0x2A}}, 3, 3);
    // 0x2A is 42. Reading the wrong width would take the first reference as 0 and never reach the
    // key.
    EXPECT_EQ(Read(list).GetInt("v"), 42);
}

// --- whole lists -------------------------------------------------------------

TEST(PlistReader, EmptyAndShortInputs)
{
    gPlist plist;
    // A null pointer must be refused even though the size claims ten bytes.
    EXPECT_THROW(ZOR::ReadPlist(nullptr, 10, plist), std::runtime_error);
    EXPECT_EQ(ErrorOf(Bytes{}), "Plist: Empty plist data");
    // Five bytes cannot be the binary header: they are read as XML.
    EXPECT_EQ(ErrorOf(std::string("bplis")).rfind("Plist: XML parsed with error ", 0), 0u);
    // The message must go on after the prefix with the XML parser's own description.
    EXPECT_GT(ErrorOf(std::string("bplis")).size(), std::string("Plist: XML parsed with error ").size());
}

TEST(PlistReader, FailedReadKeepsTheTargetAndSuccessCallsNoCallback)
{
    gPlist plist;
    plist.SetString("kept", "yes");
    int calls = 0;
    // The lambda captures nothing, as a plain function pointer is needed. The counter reaches it
    // through the context pointer.
    plist.SetChangeCallback(&calls, [](void* context, const char*, gPlist*) { ++*static_cast<int*>(context); });
    // Counting starts afresh here, so the later checks do not depend on whether installing the
    // callback calls it.
    calls = 0;
    const Bytes bad = ListWithValue({0x00});
    EXPECT_THROW(ZOR::ReadPlist(bad.data(), bad.size(), plist), std::runtime_error);
    EXPECT_EQ(plist.GetString("kept"), "yes");

    const Bytes good = ListWithValue({0x10, 0x07});
    ZOR::ReadPlist(good.data(), good.size(), plist);
    // A successful read replaces the old entries and does not merge with them.
    EXPECT_FALSE(plist.Has("kept"));
    EXPECT_EQ(plist.GetInt("v"), 7);
    EXPECT_EQ(calls, 0);
    plist.SetInt("after", 1); // the callback is still installed
    EXPECT_EQ(calls, 1);
}

// --- the standard tool's lists -------------------------------------------------

TEST(PlistReader, ReadsStandardToolListsOfEveryKind)
{
    // One table serves both forms, so a kind that reads differently from binary and from XML fails
    // in one of the two rounds.
    for (const char* name : {"kinds.bplist", "kinds.xml"}) {
        SCOPED_TRACE(name);
        const gPlist plist = Read(Fixture(name));
        const std::vector<std::pair<const char*, std::string>> expected = {
            {"int8", "int 255"},
            {"int16", "int 256"},
            {"int16max", "int 65535"},
            {"int32", "int 65536"},
            {"int32max", "int 2147483647"},
            {"int32wrap", "int -1"},
            {"int64", "int 5"},
            {"int64big", "int 7"},
            {"int128", "int -1"},
            {"zero", "int 0"},
            {"minus1", "int -1"},
            {"int32min", "int -2147483648"},
            {"int64min", "int 0"},
            {"real", "double 1.5"},
            {"realneg", "double -0.25"},
            {"realbig", "double 1e+300"},
            {"realzero", "double 0"},
            {"yes", "true"},
            {"no", "false"},
            {"date", "date 5.99627e+08"},
            {"epoch", "date 0"},
            {"data", "data[ 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 ]"},
            {"dataempty", "data[ ]"},
            {"datasmall", "data[ 0 255 16 ]"},
            {"empty", "\"\""},
            {"ascii", "\"hello\""},
            {"asciilong", "\"a text longer than fifteen bytes\""},
            {"utf16", "\"Gr\xC3\xBC\xC3\x9F" "e \xE2\x98\x83\""},
            {"utf16pair", "\"x\xF0\x9F\x98\x80y\""},
            {"array", "[ int 1 \"two\" double 3 [ false ] ]"},
            {"arrayempty", "[ ]"},
            {"dict", "{ inner: { deep: \"value\"; }; n: int 7; }"},
            {"dictempty", "{ }"},
            {"shared1", "[ \"left\" \"right\" ]"},
            {"shared2", "[ \"left\" \"right\" ]"},
            {"sameint1", "int 4242"},
            {"sameint2", "int 4242"},
            {"\xC3\xBC" "ber", "\"key in UTF-16\""},
        };
        // The loop below looks up expected keys and would miss an additional one, which the count
        // catches.
        EXPECT_EQ(plist.Entries().size(), expected.size());
        for (const auto& [key, dump] : expected) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(plist.Has(key));
            EXPECT_EQ(Dump(plist.ValueAt(key)), dump);
        }
        // The dump shortens the date to 5.99627e+08, so the exact number of seconds is compared
        // separately.
        EXPECT_EQ(plist.ValueAt("date").GetIf<ZOR::PlistDate>()->seconds, 599627045.0);
        EXPECT_EQ(plist.ValueAt("int8").ToString(), "255");
        EXPECT_EQ(plist.ValueAt("yes").ToString(), "");
    }
}

TEST(PlistReader, BothFormsOfAStandardListAgree)
{
    for (const char* name : {"kinds", "wide", "settings"}) {
        SCOPED_TRACE(name);
        const gPlist binary = Read(Fixture(std::string(name) + ".bplist"));
        const gPlist xml = Read(Fixture(std::string(name) + ".xml"));
        // The entries are wrapped in a gAny so that the comparison and the dump can take the whole
        // dictionary as one value.
        EXPECT_TRUE(DeepEqual(gAny(binary.Entries()), gAny(xml.Entries())))
            << Dump(gAny(binary.Entries())) << "\n" << Dump(gAny(xml.Entries()));
    }
    const gPlist wide = Read(Fixture("wide.bplist"));
    const auto& items = *wide.ValueAt("items").GetIf<ZOR::gAnyArray>();
    // The index 299 used next needs all 300 items, so the test stops if the count differs. A count
    // of 300 also does not fit into one byte.
    ASSERT_EQ(items.size(), 300u);
    EXPECT_EQ(*items[299].GetIf<std::string>(), "entry 299");
    const gPlist settings = Read(Fixture("settings.xml"));
    EXPECT_EQ(settings.GetString("lang"), "en");
    EXPECT_FALSE(settings.GetBool("fullscreen"));
}

// --- XML ----------------------------------------------------------------------

TEST(PlistXmlReader, ElementsBecomeValues)
{
    // Numbers are read from the front and the unreadable rest is dropped: " +12abc" gives 12 and
    // "abc" gives 0. The integer 4294967301 is 2^32 + 5 and keeps 5, while 0x1.8p1 is 1.5 times 2.
    // The base64 text AP8Q decodes to 0, 255, 16. Dates count seconds from the start of 2001, so
    // one day and one second later is 86401, and a bare 2002 is 365 * 86400 = 31536000.
    const std::vector<std::tuple<const char*, std::string, std::string, std::string>> cases = {
        // element, expected dump, expected text
        {"integer", "<integer>-12</integer>", "int -12", "-12"},
        {"integer with blanks and tail", "<integer> +12abc</integer>", "int 12", "12"},
        {"integer without digits", "<integer>abc</integer>", "int 0", "0"},
        {"integer keeps low 32 bits", "<integer>4294967301</integer>", "int 5", "5"},
        {"uinteger", "<uinteger>4294967295</uinteger>", "uint 4294967295", "4294967295"},
        {"real", "<real>1.5</real>", "double 1.5", ""},
        {"real exponent", "<real> -2.5e3xyz</real>", "double -2500", ""},
        {"real hexadecimal", "<real>0x1.8p1</real>", "double 3", ""},
        {"real unreadable", "<real>abc</real>", "double 0", ""},
        {"string", "<string>a &amp; b</string>", "\"a & b\"", ""},
        {"empty string", "<string/>", "\"\"", ""},
        {"true with content", "<true>no</true>", "true", ""},
        {"false", "<false/>", "false", ""},
        {"boolean yes", "<boolean>yes</boolean>", "true", ""},
        {"boolean T", "<boolean>T</boolean>", "true", ""},
        {"boolean no", "<boolean>no</boolean>", "false", ""},
        {"boolean empty", "<boolean/>", "false", ""},
        {"data", "<data>AP8Q</data>", "data[ 0 255 16 ]", ""},
        {"data broken over lines", "<data>\n\t\tAP\n\t\t8Q\n\t</data>", "data[ 0 255 16 ]", ""},
        {"data ends at =", "<data>AA==AP8Q</data>", "data[ 0 ]", ""},
        {"date", "<date>2001-01-02T00:00:01Z</date>", "date 86401", ""},
        {"date of a year only", "<date>2002Z</date>", "date 3.1536e+07", ""},
        {"date unreadable", "<date>soon</date>", "date 0", ""},
        {"date empty", "<date/>", "date 0", ""},
        {"array", "<array><integer>1</integer><string>x</string></array>", "[ int 1 \"x\" ]", ""},
    };
    for (const auto& [name, element, dump, text] : cases) {
        SCOPED_TRACE(name);
        // Each element becomes the value of the key v, because the top object has to be a
        // dictionary.
        const gPlist plist = Read(XmlList("<dict><key>v</key>" + element + "</dict>"));
        EXPECT_EQ(Dump(plist.ValueAt("v")), dump);
        EXPECT_EQ(plist.ValueAt("v").ToString(), text);
    }
}

TEST(PlistXmlReader, RefusesMalformedLists)
{
    // An unknown element is named at the end of the message. An empty plist and a document without
    // a plist element both leave no node to name, so there the message ends after the blank.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {XmlList("<dict><key>a</key><key>b</key></dict>"),
         "Plist: XML dictionary value expected for key abut found another key node"},
        {XmlList("<dict><key>a</key></dict>"), "Plist: XML dictionary value expected for key abut not found"},
        {XmlList("<dict><string>a</string><true/></dict>"), "Plist: XML dictionary key expected but not found"},
        {XmlList("<dict><key>a</key><set/></dict>"), "Plist: XML unknown node type set"},
        {XmlList(""), "Plist: XML unknown node type "},
        {"<other><dict/></other>", "Plist: XML unknown node type "},
        {XmlList("<array/>"), "Plist: the top object is not a dictionary"},
        {XmlList("<string>x</string>"), "Plist: the top object is not a dictionary"},
    };
    for (const auto& [xml, error] : cases) {
        SCOPED_TRACE(xml);
        EXPECT_EQ(ErrorOf(xml), error);
    }
    // Here the markup itself is broken, as the key is never closed. Just the prefix is compared,
    // because the rest is the parser's wording.
    EXPECT_EQ(ErrorOf(XmlList("<dict><key>a</dict>")).rfind("Plist: XML parsed with error ", 0), 0u);
}

TEST(PlistXmlReader, RepeatedKeyKeepsTheLastValueAndNestingIsLimited)
{
    const gPlist plist = Read(XmlList("<dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer></dict>"));
    EXPECT_EQ(plist.GetInt("k"), 2);

    // Puts the given number of arrays inside one dictionary, so the levels come to depth + 1, as
    // in the binary test.
    auto nested = [](int depth) {
        std::string body = "<dict><key>v</key>";
        for (int i = 0; i < depth; ++i)
            body += "<array>";
        for (int i = 0; i < depth; ++i)
            body += "</array>";
        return XmlList(body + "</dict>");
    };
    EXPECT_EQ(ErrorOf(nested(ZOR::kPlistMaxDepth - 1)), "<no error>");
    EXPECT_EQ(ErrorOf(nested(ZOR::kPlistMaxDepth)),
              "Plist: containers nested deeper than " + std::to_string(ZOR::kPlistMaxDepth));
    // The start of the message is enough here, as the exact text was compared just above.
    EXPECT_EQ(ErrorOf(nested(20000)).rfind("Plist: containers nested deeper", 0), 0u);
}

TEST(PlistXmlReader, RealsIgnoreTheLocale)
{
    // A null second argument asks for the current locale without changing it.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The text is copied because a later setlocale call may overwrite the one returned.
    const std::string saved = previous != nullptr ? previous : "C";
    // A null result means that the locale is unknown and nothing was changed, so skipping needs no
    // restoring.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    const gPlist plist = Read(XmlList("<dict><key>v</key><real>2.5</real></dict>"));
    std::setlocale(LC_ALL, saved.c_str());
    // German writes a decimal comma. A conversion that follows the locale would stop at the point
    // and give 2.
    EXPECT_EQ(*plist.ValueAt("v").GetIf<double>(), 2.5);
}

TEST(PlistXmlReader, ReadsANodeOfADocument)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<player><plist version=\"1.0\"><dict><key>m</key><integer>3</integer></dict></plist></player>"));
    gPlist plist;
    // The plist element itself is passed, not its dictionary, and it may lie anywhere in a larger
    // document.
    EXPECT_TRUE(ZOR::LoadPlistFromXmlNode(plist, document.child("player").child("plist")));
    EXPECT_EQ(plist.GetInt("m"), 3);
    // An empty node, such as a failed child lookup returns, is answered with false and leaves the
    // earlier content alone.
    EXPECT_FALSE(ZOR::LoadPlistFromXmlNode(plist, pugi::xml_node()));
    EXPECT_EQ(plist.GetInt("m"), 3);
    // A node that exists but is not a plist element throws instead.
    EXPECT_THROW(ZOR::ReadPlistNode(document.child("player"), plist), std::runtime_error);
}

TEST(PlistReader, GetRangeIsChecked)
{
    const Bytes bytes = {1, 2, 3, 4};
    EXPECT_EQ(ZOR::getRange(bytes, 1, 2), (Bytes{2, 3}));
    // A start just past the last byte is valid as long as the length is 0. A start of 5 is refused
    // even then.
    EXPECT_EQ(ZOR::getRange(bytes, 4, 0), Bytes{});
    // The last two pairs overflow when added in 64 bits: 1 + UINT64_MAX gives 0 and UINT64_MAX + 2
    // gives 1. A check on the plain sum would let them through.
    for (const auto& [start, length] : std::vector<std::pair<std::uint64_t, std::uint64_t>>{
             {5, 0}, {3, 2}, {1, UINT64_MAX}, {UINT64_MAX, 2}}) {
        try {
            ZOR::getRange(bytes, start, length);
            ADD_FAILURE() << start << " " << length;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Out of bounds getRange");
        }
    }
}

TEST(PlistReader, StreamBlobIsBoundedByTheFile)
{
    const auto path = std::filesystem::temp_directory_path() / "zor_plist_stream_test";
    const Bytes list = ListWithValue({0x10, 0x09});
    {
        // The inner block ends the stream's life, so the bytes are flushed and the file is closed
        // before it is opened for reading.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const auto size = static_cast<std::uint32_t>(list.size());
        // The length goes in front of the list, lowest byte first. Two bytes are filled from the
        // size, which is enough for a list shorter than 65536 bytes.
        const char prefix[4] = {static_cast<char>(size), static_cast<char>(size >> 8), 0, 0};
        out.write(prefix, 4);
        out.write(reinterpret_cast<const char*>(list.data()), static_cast<std::streamsize>(list.size()));
        // The explicit 4 leaves out the NUL that ends the literal. Nothing follows the length, so
        // a reader must compare it with what the file has left.
        out.write("\xFF\xFF\xFF\x7F", 4); // a second blob announcing 2 GB
    }
    ZOR::ZCBinaryFile file;
    ASSERT_TRUE(file.OpenForReading(path.string()));
    gPlist plist;
    EXPECT_TRUE(ZOR::LoadPlistFromStream(plist, file));
    EXPECT_EQ(plist.GetInt("v"), 9);
    // The first load stopped right behind its own list, so this one starts at the second length.
    // It reports false, marks the file as failed and keeps the value read before.
    EXPECT_FALSE(ZOR::LoadPlistFromStream(plist, file));
    EXPECT_TRUE(file.Failed());
    EXPECT_EQ(plist.GetInt("v"), 9);
    // Some platforms refuse to remove a file that is still open.
    file.Close();
    std::filesystem::remove(path);
}

} // namespace
