// Arbitrary bytes as a trophy file: read into a trophy list, then every
// trophy checked with values of each kind and reset.

#include "presentation/Trophy.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
    {
        return 0;
    }
    ZOR::ZCTrophyList list;
    list.LoadXml(document.document_element());
    const ZOR::TrophyValue values[] = {
        ZOR::TrophyValue::Int(INT32_MIN),   ZOR::TrophyValue::Int(-1),     ZOR::TrophyValue::Int(10),
        ZOR::TrophyValue::UInt(UINT32_MAX), ZOR::TrophyValue::Float(0.5f), ZOR::TrophyValue::Bool(true),
    };
    for (const auto& trophy : list.GetTrophies())
    {
        for (const ZOR::TrophyValue& value : values)
        {
            list.Check(trophy->name, value);
        }
    }
    list.ResetOpened();
    return 0;
}
