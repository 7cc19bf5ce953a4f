// Reads arbitrary bytes as an XML property list. Anything that does not read
// must be refused with a runtime error. A list that reads must write as binary
// and as XML, and its XML form must be stable: written, read and written
// again it gives the same text. (The first trip may still change a value:
// reals keep six digits, and the XML parser drops blank-only texts and turns
// carriage returns into line feeds.)
#include "core/PlistReader.h"
#include "core/PlistWriter.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string WriteXml(const ZOR::gPlist& plist)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("plist");
    ZOR::SavePlistXml(plist, root);
    std::ostringstream text;
    document.save(text);
    return text.str();
}

ZOR::gPlist ReadText(const std::string& text)
{
    ZOR::gPlist plist;
    ZOR::ReadPlist(text.data(), text.size(), plist);
    return plist;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZOR::gPlist plist;
    try {
        ZOR::ReadPlist(data, size, plist);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const auto binary = ZOR::WritePlistBinary(ZOR::gAny(plist.Entries()));
    ZOR::gPlist fromBinary;
    ZOR::ReadPlist(binary.data(), binary.size(), fromBinary);

    const std::string first = WriteXml(ReadText(WriteXml(plist)));
    const std::string second = WriteXml(ReadText(first));
    if (first != second)
        std::abort();
    return 0;
}
