#pragma once

// The property-list writers: a gAny (in practice a dictionary) into the binary
// form ("bplist00") or into XML property-list elements under a pugixml node.
// What they write reads back through the reader of PlistReader.h and through
// the standard tools.
//
// Binary: objects are numbered top first, each container followed by its
// contents (a dictionary by its keys in key order, then its values), nothing
// shared; references and offsets take the fewest bytes that hold the largest
// object number and the last object's position (1 to 8, not rounded to a power
// of two). Unsigned values have no binary form.
//
// XML: keys and texts keep only the characters XML 1.0 allows; every other
// character (NUL and most control characters) and every byte that is not valid
// UTF-8 is written as U+FFFD, since standard readers refuse a document with
// one of them. The binary form writes texts as they are.
//
// Either writer throws std::runtime_error "Plist Error: Can't serialize type "
// followed by the held type's name for a value it cannot write (an empty value,
// or an unsigned one in the binary form); nothing is written then.

#include "core/Plist.h"

#include <pugixml.hpp>

#include <cstdint>
#include <vector>

namespace ZOR {

class ZCBinaryFile;

std::vector<std::uint8_t> WritePlistBinary(const gAny& value);
// The byte count of WritePlistBinary(value) as a 4-byte little-endian number,
// then the bytes.
void WritePlistBlob(ZCBinaryFile& file, const gAny& value);
// Appends the value's element to the node ("dict", "array", "integer",
// "uinteger", "real", "string", "data", "date", "true" or "false").
void WritePlistXml(pugi::xml_node& node, const gAny& value);

// The dictionary's saving operations. SavePlistToStream: WritePlistBlob of the
// whole dictionary; true. SavePlistXml: gives the node the attribute "version"
// "1.0" and appends one "dict" child holding the entries; true.
bool SavePlistToStream(const gPlist& plist, ZCBinaryFile& file);
bool SavePlistXml(const gPlist& plist, pugi::xml_node& node);

} // namespace ZOR
