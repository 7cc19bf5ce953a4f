#include "MenuText.h"

#include "app/Globals.h"
#include "core/StringTable.h"
#include "core/TextUtf8.h"

namespace menu_text
{

std::wstring Localized(const char* key)
{
    const ZOR::ZCStringTable* strings = gcGlobals::Get().GetStringTable();
    return ZOR::Utf8ToWide(strings != nullptr ? strings->Find(key) : key);
}

std::wstring FillOne(std::wstring_view format, std::wstring_view argument)
{
    static constexpr std::wstring_view kModifiers = L"-+ #0123456789.l";
    std::wstring out;
    out.reserve(format.size() + argument.size());
    bool filled = false;
    std::size_t i = 0;
    while (i < format.size())
    {
        const wchar_t c = format[i];
        if (c != L'%' || i + 1 >= format.size())
        {
            out += c;
            ++i;
            continue;
        }
        if (format[i + 1] == L'%')
        {
            out += L'%';
            i += 2;
            continue;
        }
        std::size_t end = i + 1;
        while (end < format.size() && kModifiers.find(format[end]) != std::wstring_view::npos)
            ++end;
        const bool known = end < format.size() && (format[end] == L's' || format[end] == L'd' || format[end] == L'i');
        if (known && !filled)
        {
            out += argument;
            filled = true;
            i = end + 1;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace menu_text
