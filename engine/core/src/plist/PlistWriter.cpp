/*
 * Turns a tree of gAny values into a property list, either as binary bytes or as elements under a
 * pugixml node. Both forms walk the tree recursively and pick a branch by the stored type; a type
 * without a branch ends in CannotSerialize, which throws. The binary form is built in memory by a
 * BinaryWriter that refers to objects by number before it writes them, so counting and emitting
 * must agree on the order of the tree. The XML entry points take back a partly written element
 * before the exception leaves them.
 */
#include "core/PlistWriter.h"

#include "core/BinaryFile.h"
#include "plist/PlistText.h"

#include <bit>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>

namespace ZOR {

namespace {

std::string TypeName(const gAny& value)
{
    if (value.empty())
        return "void";
    if (value.Is<std::uint32_t>())
        return "unsigned int";
    return value.type().name();
}

[[noreturn]] void CannotSerialize(const gAny& value)
{
    throw std::runtime_error("Plist Error: Can't serialize type " + TypeName(value));
}

// The value of any integer kind widened to 64 bits; false for other kinds.
bool AsInteger(const gAny& value, std::int64_t& out)
{
    // PlistLong and int64_t both come out as plain 64-bit integers, so the output does not tell
    // them apart. uint32_t is not accepted here: the XML writer gives it an element of its own,
    // while the binary writer throws on it.
    if (const auto* v = value.GetIf<std::int32_t>())
        out = *v;
    else if (const auto* s = value.GetIf<std::int16_t>())
        out = *s;
    else if (const auto* l = value.GetIf<PlistLong>())
        out = l->value;
    else if (const auto* w = value.GetIf<std::int64_t>())
        out = *w;
    else
        return false;
    return true;
}

bool AsReal(const gAny& value, double& out)
{
    if (const auto* d = value.GetIf<double>())
        out = *d;
    else if (const auto* f = value.GetIf<float>())
        out = *f;
    else
        return false;
    return true;
}

// Fewest bytes (at least 1) that hold the value.
unsigned BytesFor(std::uint64_t value)
{
    unsigned bytes = 1;
    // The limit is tested first because shifting by 64 bits is undefined. 0 and 255 give 1, 256
    // gives 2.
    while (bytes < 8 && (value >> (8 * bytes)) != 0)
        ++bytes;
    return bytes;
}

// --- binary form ------------------------------------------------------------

class BinaryWriter {
public:
    // Good for one call per object: mOffsets is not cleared, and mBytes is moved out at the end.
    std::vector<std::uint8_t> Write(const gAny& top)
    {
        const std::uint64_t count = Count(top);
        // References run from 0 to count - 1, so the highest number sets their width, which must
        // be known before Emit writes the first one. 256 objects still fit 1-byte references; 257
        // need 2.
        mReferenceSize = BytesFor(count - 1);
        mBytes.assign({'b', 'p', 'l', 'i', 's', 't', '0', '0'});
        Emit(top);

        const std::uint64_t tablePosition = mBytes.size();
        // Objects are only ever appended, so the last offset is the largest and its width fits the
        // others.
        const unsigned offsetSize = BytesFor(mOffsets.back());
        for (const std::uint64_t offset : mOffsets)
            AppendBigEndian(offset, offsetSize);
        // From here on comes the fixed 32-byte trailer that readers find from the end of the data:
        // 6 zero bytes, the two widths, the object count, the number of the top object (0, as Emit
        // writes it first) and the table position.
        mBytes.insert(mBytes.end(), 6, 0);
        mBytes.push_back(static_cast<std::uint8_t>(offsetSize));
        mBytes.push_back(static_cast<std::uint8_t>(mReferenceSize));
        AppendBigEndian(mOffsets.size(), 8);
        AppendBigEndian(0, 8);
        AppendBigEndian(tablePosition, 8);
        return std::move(mBytes);
    }

private:
    // Objects in the value's tree: every key and every value is an object of
    // its own.
    static std::uint64_t Count(const gAny& value)
    {
        // Must equal the number of offsets Emit adds for the same value, since Emit predicts
        // object numbers with it. {"a": [1, 2], "b": true} gives 1 + (1 + 3) + (1 + 1) = 7.
        if (const auto* dictionary = value.GetIf<gAnyDictionary>()) {
            std::uint64_t count = 1;
            for (const auto& [key, entry] : *dictionary)
                count += 1 + Count(entry);
            return count;
        }
        if (const auto* array = value.GetIf<gAnyArray>()) {
            std::uint64_t count = 1;
            for (const gAny& element : *array)
                count += Count(element);
            return count;
        }
        return 1;
    }

    void AppendBigEndian(std::uint64_t value, unsigned bytes)
    {
        for (unsigned i = bytes; i-- > 0;)
            mBytes.push_back(static_cast<std::uint8_t>(i < 8 ? value >> (8 * i) : 0));
    }

    void AppendInteger(std::int64_t value)
    {
        // Negative values keep all 8 bytes, because shorter integers are read as unsigned: -1 in
        // one byte would come back as 255. The others round up to 1, 2, 4 or 8 bytes, as the
        // marker stores only the power of two: 70000 needs 3 bytes, takes 4 and becomes 12 00 01
        // 11 70.
        unsigned length = 8;
        if (value >= 0) {
            const unsigned bytes = BytesFor(static_cast<std::uint64_t>(value));
            length = bytes == 1 ? 1 : bytes == 2 ? 2 : bytes <= 4 ? 4 : 8;
        }
        const std::uint8_t log2 = length == 1 ? 0 : length == 2 ? 1 : length == 4 ? 2 : 3;
        mBytes.push_back(static_cast<std::uint8_t>(0x10 | log2));
        AppendBigEndian(static_cast<std::uint64_t>(value), length);
    }

    // The low half of the marker holds counts up to 14; 15 there means that an integer object with
    // the real count follows. An array of 3 starts with A3, one of 20 with AF 10 14.
    void AppendCountHeader(std::uint8_t marker, std::uint64_t count)
    {
        if (count < 15) {
            mBytes.push_back(static_cast<std::uint8_t>(marker | count));
            return;
        }
        mBytes.push_back(static_cast<std::uint8_t>(marker | 0x0F));
        AppendInteger(static_cast<std::int64_t>(count));
    }

    void AppendText(const std::string& text)
    {
        bool ascii = true;
        for (const char c : text)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        // Other texts go as UTF-16, which is what standard readers expect of
        // anything beyond ASCII. Bytes that are not UTF-8 at all stay as
        // they are, so they still read back here unchanged.
        if (!ascii) {
            if (const auto units = plist::Utf8ToUtf16(text)) {
                // The count is in 16-bit units, not bytes, so a surrogate pair counts as two.
                AppendCountHeader(0x60, units->size());
                for (const std::uint16_t unit : *units)
                    AppendBigEndian(unit, 2);
                return;
            }
        }
        AppendCountHeader(0x50, text.size());
        mBytes.insert(mBytes.end(), text.begin(), text.end());
    }

    void AppendReference(std::uint64_t number) { AppendBigEndian(number, mReferenceSize); }

    // Appends one object and then everything below it. Its number is the size of mOffsets on
    // entry, so each offset must be pushed just before the first byte of its object.
    void Emit(const gAny& value)
    {
        const std::uint64_t number = mOffsets.size();
        mOffsets.push_back(mBytes.size());
        std::int64_t integer = 0;
        double real = 0.0;
        if (const auto* dictionary = value.GetIf<gAnyDictionary>()) {
            AppendCountHeader(0xD0, dictionary->size());
            // Keys take the numbers right after the dictionary; the values follow, each moving on
            // by the size of its subtree. For {"a": [1, 2], "b": true} at 0 the keys are 1 and 2,
            // the array is 3 with elements 4 and 5, and true is 6, so the value references are 3
            // and 6. The loops below must keep to this order: all keys, then all values.
            std::uint64_t next = number + 1;
            for (std::size_t i = 0; i < dictionary->size(); ++i)
                AppendReference(next++);
            for (const auto& [key, entry] : *dictionary) {
                AppendReference(next);
                next += Count(entry);
            }
            for (const auto& [key, entry] : *dictionary) {
                mOffsets.push_back(mBytes.size());
                AppendText(key);
            }
            for (const auto& [key, entry] : *dictionary)
                Emit(entry);
        } else if (const auto* array = value.GetIf<gAnyArray>()) {
            AppendCountHeader(0xA0, array->size());
            std::uint64_t next = number + 1;
            for (const gAny& element : *array) {
                AppendReference(next);
                next += Count(element);
            }
            for (const gAny& element : *array)
                Emit(element);
        } else if (AsInteger(value, integer)) {
            AppendInteger(integer);
        } else if (AsReal(value, real)) {
            // Only +0.0 takes the short form: standard readers take a 4-byte
            // real as a single-precision float, and the two agree on zero
            // alone.
            const auto bits = std::bit_cast<std::uint64_t>(real);
            if (bits == 0) {
                mBytes.push_back(0x22);
                AppendBigEndian(0, 4);
            } else {
                mBytes.push_back(0x23);
                AppendBigEndian(bits, 8);
            }
        } else if (const auto* date = value.GetIf<PlistDate>()) {
            mBytes.push_back(0x33);
            AppendBigEndian(std::bit_cast<std::uint64_t>(date->seconds), 8);
        } else if (const auto* flag = value.GetIf<bool>()) {
            mBytes.push_back(*flag ? 0x09 : 0x08);
        } else if (const auto* text = value.GetIf<std::string>()) {
            AppendText(*text);
        } else if (const auto* bytes = value.GetIf<gAnyBytes>()) {
            AppendCountHeader(0x40, bytes->size());
            mBytes.insert(mBytes.end(), bytes->begin(), bytes->end());
        } else {
            CannotSerialize(value);
        }
    }

    std::vector<std::uint8_t> mBytes;
    std::vector<std::uint64_t> mOffsets;
    unsigned mReferenceSize = 1;
};

// --- XML form ---------------------------------------------------------------

// "%g": six significant digits, whatever the locale.
std::string RealText(double value)
{
    // The longest results, such as -1.23457e-308, have 13 characters. to_chars writes no
    // terminator, so the end comes from result.ptr. 1234567.0 gives "1.23457e+06".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

// Texts (keys and strings) keep only what XML allows (plist::XmlText), so a
// NUL never cuts one short either; the binary form keeps every byte.
void AppendElement(pugi::xml_node& node, const char* name, const std::string& text)
{
    pugi::xml_node element = node.append_child(name);
    element.append_child(pugi::node_pcdata).set_value(plist::XmlText(text).c_str());
}

void WriteXmlValue(pugi::xml_node& node, const gAny& value);

void WriteXmlDictionary(pugi::xml_node& node, const gAnyDictionary& dictionary)
{
    pugi::xml_node element = node.append_child("dict");
    for (const auto& [key, entry] : dictionary) {
        AppendElement(element, "key", key);
        WriteXmlValue(element, entry);
    }
}

// Removes what a failed write appended, so the node is left as it was.
template <typename Write>
void WriteWhole(pugi::xml_node& node, Write&& write)
{
    // A value adds at most one direct child to the node and nests the rest inside it, so removing
    // the sibling after the old last child undoes everything. There is none when the top value's
    // own type was refused.
    const pugi::xml_node before = node.last_child();
    try {
        write();
    } catch (...) {
        const pugi::xml_node added = before ? before.next_sibling() : node.first_child();
        if (added)
            node.remove_child(added);
        throw;
    }
}

} // namespace

std::vector<std::uint8_t> WritePlistBinary(const gAny& value)
{
    return BinaryWriter().Write(value);
}

void WritePlistBlob(ZCBinaryFile& file, const gAny& value)
{
    // Built in full before the file is touched, so an unsupported type or an oversized list throws
    // without leaving a length or partial data behind.
    const std::vector<std::uint8_t> bytes = WritePlistBinary(value);
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error("Plist Error: the list is too large for its length field");
    file.WriteUInt32(static_cast<std::uint32_t>(bytes.size()));
    file.WriteBytes(bytes.data(), bytes.size());
}

namespace {

void WriteXmlValue(pugi::xml_node& node, const gAny& value)
{
    std::int64_t integer = 0;
    double real = 0.0;
    if (const auto* dictionary = value.GetIf<gAnyDictionary>()) {
        WriteXmlDictionary(node, *dictionary);
    } else if (const auto* array = value.GetIf<gAnyArray>()) {
        pugi::xml_node element = node.append_child("array");
        for (const gAny& entry : *array)
            WriteXmlValue(element, entry);
    } else if (AsInteger(value, integer)) {
        AppendElement(node, "integer", std::to_string(integer));
    } else if (const auto* unsignedValue = value.GetIf<std::uint32_t>()) {
        AppendElement(node, "uinteger", std::to_string(*unsignedValue));
    } else if (AsReal(value, real)) {
        AppendElement(node, "real", RealText(real));
    } else if (const auto* text = value.GetIf<std::string>()) {
        AppendElement(node, "string", *text);
    } else if (const auto* bytes = value.GetIf<gAnyBytes>()) {
        AppendElement(node, "data", plist::EncodeBase64(*bytes));
    } else if (const auto* date = value.GetIf<PlistDate>()) {
        // The text form, so that standard readers (which refuse an empty
        // date) read it too.
        AppendElement(node, "date", plist::DateToIso8601(date->seconds));
    } else if (const auto* flag = value.GetIf<bool>()) {
        node.append_child(*flag ? "true" : "false");
    } else {
        CannotSerialize(value);
    }
}

} // namespace

void WritePlistXml(pugi::xml_node& node, const gAny& value)
{
    WriteWhole(node, [&] { WriteXmlValue(node, value); });
}

// A value that cannot be written shows as an exception, not as false.
bool SavePlistToStream(const gPlist& plist, ZCBinaryFile& file)
{
    WritePlistBlob(file, gAny(plist.Entries()));
    return true;
}

bool SavePlistXml(const gPlist& plist, pugi::xml_node& node)
{
    WriteWhole(node, [&] { WriteXmlDictionary(node, plist.Entries()); });
    // Reached only once the dictionary is written, so a failed write leaves the attributes alone.
    // An existing version is overwritten rather than added twice.
    if (!node.attribute("version"))
        node.append_attribute("version");
    node.attribute("version").set_value("1.0");
    return true;
}

} // namespace ZOR
