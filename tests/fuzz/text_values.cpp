// Feeds arbitrary bytes to the text parsers that read layout and settings files: UTF-8
// conversion, number, vector, colour and transform texts, splitting, and the wide formatter
// with the bytes as its format (every conversion letter turned into "d", so the arguments
// given always match what the format reads).

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Color.h"
#include "core/Text.h"
#include "core/TextFormat.h"
#include "core/TextUtf8.h"
#include "core/Transform.h"
#include "core/Vector.h"

namespace
{

constexpr int kMaxConversions = 24;

int FormatInts(wchar_t* buffer, std::size_t capacity, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int count = ZOR::FormatWideBuffer(buffer, capacity, format, args);
    va_end(args);
    return count;
}

void FuzzFormat(std::wstring format, std::size_t capacity)
{
    int conversions = 0;
    for (wchar_t& c : format)
    {
        if (c == L'%' && ++conversions > kMaxConversions)
            c = L'_';
        else if (c == L's' || c == L'f' || c == L'i')
            c = L'd';
    }
    wchar_t buffer[512];
    capacity = capacity % sizeof buffer / sizeof buffer[0];
    const int count = FormatInts(buffer, capacity, format.c_str(), 1, -2, 30, -400, 5000, -60000, 700000, -8000000,
                                 90000000, -2147483647 - 1, 2147483647, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    if (capacity > 0 && count >= 0 && static_cast<std::size_t>(count) >= capacity)
        std::abort();
    std::wstring grown;
    ZOR::FormatWide(grown, format.c_str(), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                    22, 23, 24);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::wstring wide = ZOR::Utf8ToWide(text);
    const std::string narrow = ZOR::WideToUtf8(wide);
    // Once cleaned, a text must come back unchanged.
    if (ZOR::WideToUtf8(ZOR::Utf8ToWide(narrow)) != narrow)
        std::abort();

    ZOR::ParseInt(text);
    ZOR::ParseUInt(text);
    ZOR::ParseFloat(text);
    ZOR::ColorFromHex(text);
    ZOR::Split(text, ' ', true);
    ZOR::Split(text, '/', false);

    ZOR::ZS_VECTOR2i v2i;
    v2i.Parse(text);
    ZOR::ZS_VECTOR2f v2f(text);
    ZOR::ZS_VECTOR3f v3f(text);
    ZOR::ZS_COLOR color;
    color.Parse(text);
    ZOR::ZS_TRANSFORM transform;
    transform.Parse(text);
    float x = v2f.x, y = v2f.y;
    transform.WorldToLocal(x, y);

    FuzzFormat(wide, size > 0 ? data[0] * 2u : 0u);
    return 0;
}
