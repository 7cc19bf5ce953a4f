/*
 * Turns plist bytes, binary or XML, into a tree of gAny values whose top must be a dictionary, and
 * reports malformed input by throwing std::runtime_error. ReadPlist picks the form by the first
 * eight bytes: BinaryReader checks the trailer and then follows object references recursively,
 * while the XML path lets pugixml parse first and walks the resulting nodes. Both paths cap
 * container nesting at kPlistMaxDepth and assign the target's entries only after the whole tree is
 * built, so a throw during reading leaves them as they were. The LoadPlist functions wrap this for
 * memory, an XML node and a length-prefixed stream.
 */
#include "core/PlistReader.h"

#include "core/BinaryFile.h"
#include "plist/PlistText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ZOR {

namespace {

[[noreturn]] void Fail(const std::string& text)
{
    throw std::runtime_error(text);
}

[[noreturn]] void OutOfBounds()
{
    Fail("Out of bounds getRange");
}

// True when [start, start + length) lies inside [0, limit). Written with a
// subtraction so that no value of start or length can overflow.
bool InRange(std::uint64_t start, std::uint64_t length, std::uint64_t limit)
{
    return start <= limit && length <= limit - start;
}

// Fixed cost of one object in the result, beyond its bytes (a gAny with its
// heap node, a dictionary node).
constexpr std::uint64_t kObjectCost = 64;

// --- binary form ------------------------------------------------------------

class BinaryReader {
public:
    BinaryReader(const std::uint8_t* bytes, std::uint64_t size) : mBytes(bytes), mSize(size) {}

    // Fills the layout fields from the trailer before the first ReadObject, which needs them for
    // each lookup. Object 0 is taken as the top, and bytes 8 to 23 of the trailer are not
    // consulted.
    gAnyDictionary Read()
    {
        // The trailer: the last 32 bytes.
        if (mSize < 32)
            OutOfBounds();
        const std::uint64_t trailer = mSize - 32;
        mOffsetSize = mBytes[trailer + 6];
        mReferenceSize = mBytes[trailer + 7];
        mTablePosition = BigEndian(trailer + 24, 8, mSize);
        if (mTablePosition > trailer)
            OutOfBounds();
        // A size of 0 would make every entry the same and the table endless.
        if (mOffsetSize == 0 || mReferenceSize == 0)
            Fail("Plist: offset size or reference size of 0 in the trailer");
        mObjectEnd = mTablePosition;
        // Derived from the room between table and trailer: with 100 bytes in all, the trailer at
        // 68, the table at 60 and 2-byte entries, there are 4 objects. Rounding down drops an
        // incomplete last entry.
        mObjectCount = (trailer - mTablePosition) / mOffsetSize;

        gAny top = ReadObject(0);
        gAnyDictionary* dictionary = top.GetIf<gAnyDictionary>();
        if (dictionary == nullptr)
            Fail("Plist: the top object is not a dictionary");
        return std::move(*dictionary);
    }

private:
    // A big-endian number of length bytes at start, all below limit; longer
    // numbers keep their low 64 bits.
    std::uint64_t BigEndian(std::uint64_t start, std::uint64_t length, std::uint64_t limit) const
    {
        if (!InRange(start, length, limit))
            OutOfBounds();
        std::uint64_t value = 0;
        // For a 16-byte number at 40, reading starts at 48, so only the last eight bytes, the
        // least significant ones, are shifted in.
        const std::uint64_t first = length > 8 ? start + length - 8 : start;
        for (std::uint64_t i = first; i < start + length; ++i)
            value = (value << 8) | mBytes[i];
        return value;
    }

    // Maps a reference, which is an index into the offset table, to a byte position. The index is
    // checked before it is multiplied, and the result must lie before the table, so a caller may
    // read the marker byte there without another check.
    std::uint64_t ObjectOffset(std::uint64_t reference) const
    {
        if (reference >= mObjectCount)
            OutOfBounds();
        // Entries keep their low 32 bits.
        const auto offset = static_cast<std::uint32_t>(
            BigEndian(mTablePosition + reference * mOffsetSize, mOffsetSize, mSize - 32));
        if (offset >= mObjectEnd)
            OutOfBounds();
        return offset;
    }

    // Called before an object's contents are built, so the limit acts before the memory is spent.
    // Ten nested levels of arrays that each refer ten times to the next would unfold from a few
    // hundred bytes to ten billion values. A 100-byte string adds 164 to the sum.
    void Charge(std::uint64_t bytes)
    {
        // bytes is bounded by the data, so the sum cannot overflow.
        mProduced += kObjectCost + bytes;
        if (mProduced > kPlistMaxResultBytes)
            Fail("Plist: the shared objects expand to more than the reader accepts");
    }

    // The count of a data, text, array or dictionary object at offset, and
    // where its contents start.
    std::uint64_t Count(std::uint64_t offset, std::uint64_t& contents) const
    {
        // A low nibble of 0 to 14 is the count itself. For the bytes 5F 10 14 it is 15, so the low
        // nibble of 10 gives a length of 1, the count is 0x14 = 20 and the contents start at
        // offset + 3.
        const unsigned nibble = mBytes[offset] & 0x0F;
        if (nibble != 0x0F) {
            contents = offset + 1;
            return nibble;
        }
        if (offset + 1 >= mObjectEnd)
            OutOfBounds();
        // An integer object follows; its own high nibble is not checked.
        const std::uint64_t length = std::uint64_t{1} << (mBytes[offset + 1] & 0x0F);
        // Cutting the count to 32 bits lets callers multiply it by 2 and by a reference size of at
        // most 255 without overflowing 64 bits.
        const auto count = static_cast<std::uint32_t>(BigEndian(offset + 2, length, mObjectEnd));
        contents = offset + 2 + length;
        return count;
    }

    std::uint64_t Reference(std::uint64_t position) const
    {
        return static_cast<std::uint32_t>(BigEndian(position, mReferenceSize, mObjectEnd));
    }

    // Builds the value behind one reference and calls itself for the elements of containers. The
    // marker's high nibble selects the type; the low nibble carries a size or count, or the exact
    // value for type 0. Nothing is cached, so an object referenced twice is built twice, which is
    // why Charge counts each build.
    gAny ReadObject(std::uint64_t reference)
    {
        const std::uint64_t offset = ObjectOffset(reference);
        const std::uint8_t marker = mBytes[offset];
        const unsigned nibble = marker & 0x0F;
        switch (marker >> 4) {
        case 0x0:
            Charge(0);
            if (marker == 0x08)
                return gAny(false);
            if (marker == 0x09)
                return gAny(true);
            if (marker == 0x00)
                Fail("Plist: null byte encountered, unsure how to parse");
            if (marker == 0x0F)
                Fail("Plist: fill byte encountered, unsure how to parse");
            Fail(std::string("Plist: unknown header ") + static_cast<char>(marker));
        case 0x1: {
            Charge(0);
            const std::uint64_t length = std::uint64_t{1} << nibble;
            // The stored width does not extend the sign: a single byte FF gives 255, while eight
            // bytes of FF keep their low 32 bits and give -1.
            const auto value = static_cast<std::uint32_t>(BigEndian(offset + 1, length, mObjectEnd));
            return gAny(static_cast<std::int32_t>(value), AnyIntToText);
        }
        case 0x2: {
            Charge(0);
            const std::uint64_t length = std::uint64_t{1} << nibble;
            const std::uint64_t bits = BigEndian(offset + 1, length, mObjectEnd);
            // Four bytes are an IEEE single, as every standard writer means
            // them; shorter reals are the low-order bytes of a double.
            if (length == 4)
                return gAny(static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits))));
            return gAny(std::bit_cast<double>(bits));
        }
        case 0x3:
            Charge(0);
            return gAny(PlistDate{std::bit_cast<double>(BigEndian(offset + 1, 8, mObjectEnd))});
        case 0x4: {
            std::uint64_t contents = 0;
            const std::uint64_t count = Count(offset, contents);
            if (!InRange(contents, count, mObjectEnd))
                OutOfBounds();
            Charge(count);
            return gAny(gAnyBytes(mBytes + contents, mBytes + contents + count));
        }
        case 0x5: {
            std::uint64_t contents = 0;
            const std::uint64_t count = Count(offset, contents);
            if (!InRange(contents, count, mObjectEnd))
                OutOfBounds();
            Charge(count);
            return gAny(std::string(reinterpret_cast<const char*>(mBytes + contents), count));
        }
        case 0x6: {
            // UTF-16 text, big-endian; the count is in code units.
            std::uint64_t contents = 0;
            const std::uint64_t count = Count(offset, contents);
            if (!InRange(contents, count * 2, mObjectEnd))
                OutOfBounds();
            Charge(count * 2);
            std::vector<std::uint16_t> units(count);
            for (std::uint64_t i = 0; i < count; ++i)
                units[i] = static_cast<std::uint16_t>((mBytes[contents + 2 * i] << 8) | mBytes[contents + 2 * i + 1]);
            return gAny(plist::Utf16ToUtf8(units));
        }
        case 0xA: {
            std::uint64_t contents = 0;
            const std::uint64_t count = Count(offset, contents);
            if (!InRange(contents, count * mReferenceSize, mObjectEnd))
                OutOfBounds();
            Charge(0);
            const PathGuard guard(*this, reference);
            gAnyArray array;
            // The range check has already bounded count by the size of the data, since a reference
            // takes at least one byte, so a wrong count cannot reserve far beyond that.
            array.reserve(count);
            for (std::uint64_t i = 0; i < count; ++i)
                array.push_back(ReadObject(Reference(contents + i * mReferenceSize)));
            return gAny(std::move(array));
        }
        case 0xD: {
            std::uint64_t contents = 0;
            const std::uint64_t count = Count(offset, contents);
            if (!InRange(contents, 2 * count * mReferenceSize, mObjectEnd))
                OutOfBounds();
            Charge(0);
            const PathGuard guard(*this, reference);
            gAnyDictionary dictionary;
            // The key references come first, then the value references: with 3 pairs and 2-byte
            // references the values begin 6 bytes after the contents, and key i belongs to value
            // i.
            const std::uint64_t values = contents + count * mReferenceSize;
            for (std::uint64_t i = 0; i < count; ++i) {
                gAny key = ReadObject(Reference(contents + i * mReferenceSize));
                std::string* text = key.GetIf<std::string>();
                if (text == nullptr)
                    Fail("Error parsing dictionary.  Key can't be parsed as a string");
                // A repeated key keeps the value read last.
                dictionary.insert_or_assign(std::move(*text), ReadObject(Reference(values + i * mReferenceSize)));
            }
            return gAny(std::move(dictionary));
        }
        default:
            Fail("This type is not supported");
        }
    }

    // Keeps the containers being read, innermost last. Standard lists share
    // objects freely, so only an object that is its own ancestor is a cycle.
    class PathGuard {
    public:
        // Both checks come before push_back: a guard whose constructor throws is never destroyed,
        // so mPath stays balanced. The path's length is also the nesting depth, so the second
        // check bounds the recursion.
        PathGuard(BinaryReader& reader, std::uint64_t reference) : mReader(reader)
        {
            auto& path = reader.mPath;
            if (std::find(path.begin(), path.end(), reference) != path.end())
                Fail("Plist: an object contains itself");
            if (path.size() >= static_cast<std::size_t>(kPlistMaxDepth))
                Fail("Plist: containers nested deeper than " + std::to_string(kPlistMaxDepth));
            path.push_back(reference);
        }
        ~PathGuard() { mReader.mPath.pop_back(); }
        PathGuard(const PathGuard&) = delete;
        PathGuard& operator=(const PathGuard&) = delete;

    private:
        BinaryReader& mReader;
    };

    const std::uint8_t* mBytes;
    std::uint64_t mSize;
    unsigned mOffsetSize = 0;
    unsigned mReferenceSize = 0;
    std::uint64_t mTablePosition = 0;
    std::uint64_t mObjectEnd = 0;
    std::uint64_t mObjectCount = 0;
    std::uint64_t mProduced = 0;
    std::vector<std::uint64_t> mPath;
};

// --- XML form ---------------------------------------------------------------

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Leading blanks, an optional sign and decimal digits, as atoi and strtoul
// read them. Digits are gathered modulo 2^32, so the result is the low 32
// bits of the written number however long it is, as for binary integers.
std::uint32_t ParseDecimalLow32(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    // Unsigned negation wraps, so "-1" gives 0xFFFFFFFF, which the integer case casts back to -1;
    // text without digits gives 0.
    return negative ? 0u - value : value;
}

// The C library's atof in the C locale: leading blanks, decimal or
// hexadecimal forms, inf and nan; 0 when nothing can be read.
double ParseReal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    text.remove_prefix(i);
    // from_chars takes no plus sign and, in hex format, no 0x prefix, so both are removed
    // beforehand and the sign is applied again at the end.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    auto format = std::chars_format::general;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        format = std::chars_format::hex;
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    // Out of range: from_chars leaves the value alone, strtod saturates.
    if (result.ec == std::errc::result_out_of_range)
        value = HUGE_VAL;
    return negative ? -value : value;
}

// pugixml returns an empty string for an absent child, so an empty element reads as empty text.
// The view points into the document and must not outlive it.
std::string_view ElementText(const pugi::xml_node& node)
{
    return node.first_child().value();
}

gAny ReadXmlValue(const pugi::xml_node& node, int depth);

// Walks the children as strict key and value pairs, two siblings per round. A value that is itself
// named key is refused, because it means a value was left out and the later pairs would shift. An
// element without children gives an empty dictionary.
gAny ReadXmlDictionary(const pugi::xml_node& node, int depth)
{
    gAnyDictionary dictionary;
    for (pugi::xml_node child = node.first_child(); child;) {
        if (std::strcmp(child.name(), "key") != 0)
            Fail("Plist: XML dictionary key expected but not found");
        std::string key(ElementText(child));
        const pugi::xml_node value = child.next_sibling();
        if (!value)
            Fail("Plist: XML dictionary value expected for key " + key + "but not found");
        if (std::strcmp(value.name(), "key") == 0)
            Fail("Plist: XML dictionary value expected for key " + key + "but found another key node");
        dictionary.insert_or_assign(std::move(key), ReadXmlValue(value, depth + 1));
        child = value.next_sibling();
    }
    return gAny(std::move(dictionary));
}

gAny ReadXmlValue(const pugi::xml_node& node, int depth)
{
    const std::string_view name = node.name();
    if (name == "dict" || name == "array") {
        // The top value has depth 0, so exactly kPlistMaxDepth containers may nest, the same limit
        // as in PathGuard; scalars are not counted.
        if (depth >= kPlistMaxDepth)
            Fail("Plist: containers nested deeper than " + std::to_string(kPlistMaxDepth));
        if (name == "dict")
            return ReadXmlDictionary(node, depth);
        gAnyArray array;
        for (const pugi::xml_node child : node.children()) {
            // Text or comment nodes between the elements are passed over here, whereas a
            // dictionary fails on them.
            if (child.type() == pugi::node_element)
                array.push_back(ReadXmlValue(child, depth + 1));
        }
        return gAny(std::move(array));
    }
    if (name == "string")
        return gAny(std::string(ElementText(node)));
    if (name == "integer")
        return gAny(static_cast<std::int32_t>(ParseDecimalLow32(ElementText(node))), AnyIntToText);
    // Same digits as integer but another type: 4294967295 stays as it is here and would become -1
    // there.
    if (name == "uinteger")
        return gAny(ParseDecimalLow32(ElementText(node)), AnyUIntToText);
    if (name == "real")
        return gAny(ParseReal(ElementText(node)));
    if (name == "true")
        return gAny(true);
    if (name == "false")
        return gAny(false);
    if (name == "boolean") {
        const std::string_view text = ElementText(node);
        // Only the first character decides, so 1, true and Yes are true and an empty element is
        // false.
        const char first = text.empty() ? '\0' : text.front();
        return gAny(first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y');
    }
    if (name == "data")
        return gAny(plist::DecodeBase64(ElementText(node)));
    if (name == "date")
        return gAny(PlistDate{plist::DateFromIso8601(ElementText(node))});
    Fail("Plist: XML unknown node type " + std::string(name));
}

// A null node has an empty name and so ends in the unknown node type failure, which covers a
// document without a plist element or with an empty one.
gAnyDictionary ReadXmlTop(const pugi::xml_node& value)
{
    gAny top = ReadXmlValue(value, 0);
    gAnyDictionary* dictionary = top.GetIf<gAnyDictionary>();
    if (dictionary == nullptr)
        Fail("Plist: the top object is not a dictionary");
    return std::move(*dictionary);
}

} // namespace

std::vector<std::uint8_t> getRange(std::span<const std::uint8_t> bytes, std::uint64_t start,
                                   std::uint64_t length)
{
    if (!InRange(start, length, bytes.size()))
        OutOfBounds();
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(start);
    return std::vector<std::uint8_t>(first, first + static_cast<std::ptrdiff_t>(length));
}

void ReadPlist(const void* bytes, std::uint64_t size, gPlist& target)
{
    if (bytes == nullptr || size == 0)
        Fail("Plist: Empty plist data");
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    // All eight bytes must match, the version digits included; other input goes to the XML parser.
    // The size test comes first so that memcmp cannot read past a shorter buffer.
    if (size >= 8 && std::memcmp(data, "bplist00", 8) == 0) {
        target.Entries() = BinaryReader(data, size).Read();
        return;
    }
    if (size > std::numeric_limits<std::size_t>::max())
        OutOfBounds();
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(bytes, static_cast<std::size_t>(size));
    if (!result)
        Fail(std::string("Plist: XML parsed with error ") + result.description());
    target.Entries() = ReadXmlTop(document.child("plist").first_child());
}

void ReadPlistNode(const pugi::xml_node& node, gPlist& target)
{
    target.Entries() = ReadXmlTop(node.first_child());
}

// Bad data leaves as an exception, so the result is true whenever the call returns.
bool LoadPlistFromMemory(gPlist& plist, const void* bytes, std::uint64_t size)
{
    ReadPlist(bytes, size, plist);
    return true;
}

bool LoadPlistFromXmlNode(gPlist& plist, const pugi::xml_node& node)
{
    if (!node)
        return false;
    ReadPlistNode(node, plist);
    return true;
}

// The stream holds a 32-bit byte count followed by the plist bytes. False means the stream could
// not supply them; contents that cannot be parsed throw instead.
bool LoadPlistFromStream(gPlist& plist, ZCBinaryFile& file)
{
    std::uint32_t size = 0;
    std::vector<std::uint8_t> bytes;
    if (!file.ReadUInt32(size) || !file.ReadBytes(bytes, size))
        return false;
    ReadPlist(bytes.data(), bytes.size(), plist);
    return true;
}

} // namespace ZOR
