#pragma once

// Helpers of the property-list tests: the stored fixture lists and their reading, deep
// comparison and a readable dump of gAny trees, and small binary lists assembled by hand.

#include "core/Plist.h"
#include "core/PlistReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace plisttest {

using Bytes = std::vector<std::uint8_t>;

// The bytes of a stored fixture list under the test data's "plist" folder.
inline Bytes Fixture(const std::string& name)
{
    std::ifstream in(std::string(ZOR_TEST_DATA_DIR) + "/plist/" + name, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << name;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline ZOR::gPlist Read(const Bytes& bytes)
{
    ZOR::gPlist plist;
    ZOR::ReadPlist(bytes.data(), bytes.size(), plist);
    return plist;
}

inline std::string Dump(const ZOR::gAny& value)
{
    std::ostringstream out;
    if (value.empty())
        out << "<empty>";
    else if (const auto* b = value.GetIf<bool>())
        out << (*b ? "true" : "false");
    else if (const auto* i = value.GetIf<std::int32_t>())
        out << "int " << *i;
    else if (const auto* u = value.GetIf<std::uint32_t>())
        out << "uint " << *u;
    else if (const auto* d = value.GetIf<double>())
        out << "double " << *d;
    else if (const auto* f = value.GetIf<float>())
        out << "float " << *f;
    else if (const auto* s = value.GetIf<std::string>())
        out << '"' << *s << '"';
    else if (const auto* date = value.GetIf<ZOR::PlistDate>())
        out << "date " << date->seconds;
    else if (const auto* bytes = value.GetIf<ZOR::gAnyBytes>()) {
        out << "data[";
        for (auto byte : *bytes)
            out << ' ' << static_cast<int>(byte);
        out << " ]";
    } else if (const auto* array = value.GetIf<ZOR::gAnyArray>()) {
        out << '[';
        for (const auto& element : *array)
            out << ' ' << Dump(element);
        out << " ]";
    } else if (const auto* dictionary = value.GetIf<ZOR::gAnyDictionary>()) {
        out << '{';
        for (const auto& [key, entry] : *dictionary)
            out << ' ' << key << ": " << Dump(entry) << ';';
        out << " }";
    } else
        out << "<" << value.type().name() << ">";
    return out.str();
}

// Same kinds and values all the way down (NaN equal to NaN), same text
// functions.
inline bool DeepEqual(const ZOR::gAny& a, const ZOR::gAny& b)
{
    if (a.type() != b.type() || a.GetTextFunction() != b.GetTextFunction())
        return false;
    if (const auto* x = a.GetIf<ZOR::gAnyArray>()) {
        const auto& y = *b.GetIf<ZOR::gAnyArray>();
        if (x->size() != y.size())
            return false;
        for (std::size_t i = 0; i < x->size(); ++i)
            if (!DeepEqual((*x)[i], y[i]))
                return false;
        return true;
    }
    if (const auto* x = a.GetIf<ZOR::gAnyDictionary>()) {
        const auto& y = *b.GetIf<ZOR::gAnyDictionary>();
        if (x->size() != y.size())
            return false;
        for (auto i = x->begin(), j = y.begin(); i != x->end(); ++i, ++j)
            if (i->first != j->first || !DeepEqual(i->second, j->second))
                return false;
        return true;
    }
    return Dump(a) == Dump(b);
}

inline void AppendBigEndian(Bytes& bytes, std::uint64_t value, unsigned size)
{
    for (unsigned i = size; i-- > 0;)
        bytes.push_back(static_cast<std::uint8_t>(i < 8 ? value >> (8 * i) : 0));
}

// A binary list of the given objects (object 0 first), with one-byte offsets
// and references, so tests can spell out each object's bytes.
inline Bytes AssembleList(const std::vector<Bytes>& objects, unsigned offsetSize = 1, unsigned referenceSize = 1)
{
    Bytes list = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<std::uint64_t> offsets;
    for (const Bytes& object : objects) {
        offsets.push_back(list.size());
        list.insert(list.end(), object.begin(), object.end());
    }
    const std::uint64_t table = list.size();
    for (auto offset : offsets)
        AppendBigEndian(list, offset, offsetSize);
    list.insert(list.end(), 6, 0);
    list.push_back(static_cast<std::uint8_t>(offsetSize));
    list.push_back(static_cast<std::uint8_t>(referenceSize));
    AppendBigEndian(list, objects.size(), 8);
    AppendBigEndian(list, 0, 8);
    AppendBigEndian(list, table, 8);
    return list;
}

// The list { "v": object }, where object is given as its bytes.
inline Bytes ListWithValue(const Bytes& object)
{
    return AssembleList({{0xD1, 0x01, 0x02}, {0x51, 'v'}, object});
}

} // namespace plisttest
