// Reads arbitrary bytes as a binary property list (the input follows the
// "bplist00" header). A list that reads must write and read back to the same
// bytes; anything else must be refused with a runtime error.
#include "core/PlistReader.h"
#include "core/PlistWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> list = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    list.insert(list.end(), data, data + size);
    ZOR::gPlist plist;
    try {
        ZOR::ReadPlist(list.data(), list.size(), plist);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::vector<std::uint8_t> written = ZOR::WritePlistBinary(ZOR::gAny(plist.Entries()));
    ZOR::gPlist again;
    ZOR::ReadPlist(written.data(), written.size(), again);
    if (ZOR::WritePlistBinary(ZOR::gAny(again.Entries())) != written)
        std::abort();
    return 0;
}
