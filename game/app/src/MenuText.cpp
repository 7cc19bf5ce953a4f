#include "MenuText.h"

#include "app/Globals.h"
#include "app/TextFill.h"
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
    return FillFirstConversion(
        format, [](const gTextConversion& c) { return c.letter == L's' || c.letter == L'd' || c.letter == L'i'; },
        [argument](const gTextConversion&) { return std::wstring(argument); });
}

} // namespace menu_text
