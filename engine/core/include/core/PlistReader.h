#pragma once

// The property-list reader: binary ("bplist00") and XML lists into a gPlist.
//
// Both forms are read as the standard tools write them; the top object must be
// a dictionary. Integers become int (their low 32 bits), XML "uinteger"
// becomes unsigned, reals become double, dates PlistDate (seconds since
// 2001-01-01 00:00 UTC), data bytes, and text narrow UTF-8 text.
//
// Lists come from files a user or a damaged disk may have changed, so the
// reader trusts nothing in them: every offset, count and length is checked
// against the bytes it points into, containers may nest at most
// kPlistMaxDepth deep, an object that contains itself is refused, and objects
// shared by many containers cannot blow up the result beyond
// kPlistMaxResultBytes. Every failure throws std::runtime_error with a text
// beginning "Plist:" (or "Out of bounds getRange", "This type is not
// supported", "Error parsing dictionary..."), and the target keeps what it held.

#include "core/Plist.h"

#include <pugixml.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace ZOR {

class ZCBinaryFile;

// Deepest nesting of arrays and dictionaries the reader follows.
inline constexpr int kPlistMaxDepth = 512;
// Upper bound on the size of what one binary list may expand to: each object
// read counts a fixed cost plus its bytes. Shared objects count each time
// they are used, so a small file cannot describe a huge tree.
inline constexpr std::uint64_t kPlistMaxResultBytes = std::uint64_t{32} * 1024 * 1024;

// Reads a whole list, binary or XML, and replaces the target's entries with
// the top dictionary's. The target's change callback is kept and not called.
void ReadPlist(const void* bytes, std::uint64_t size, gPlist& target);
// Reads the node's first child as an XML property-list value, which must be a
// dictionary, and replaces the target's entries with it.
void ReadPlistNode(const pugi::xml_node& node, gPlist& target);

// The checked copy of a byte range: throws "Out of bounds getRange" when the
// range does not lie inside the bytes.
std::vector<std::uint8_t> getRange(std::span<const std::uint8_t> bytes, std::uint64_t start,
                                   std::uint64_t length);

// The dictionary's loading operations. LoadPlistFromMemory: ReadPlist into
// the dictionary, true. LoadPlistFromXmlNode: false for a null node, else
// ReadPlistNode and true. LoadPlistFromStream: a 4-byte little-endian byte
// count, that many bytes, then ReadPlist of them; false (the dictionary
// unchanged) when the file holds fewer bytes than announced.
bool LoadPlistFromMemory(gPlist& plist, const void* bytes, std::uint64_t size);
bool LoadPlistFromXmlNode(gPlist& plist, const pugi::xml_node& node);
bool LoadPlistFromStream(gPlist& plist, ZCBinaryFile& file);

} // namespace ZOR
