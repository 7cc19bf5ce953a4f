/*
 * Fills one "%s", "%d" or "%i" of a menu format with text the caller has already turned into
 * characters.
 */
#include "MenuText.h"

#include "app/TextFill.h"

namespace menu_text
{

std::wstring FillOne(std::wstring_view format, std::wstring_view argument)
{
    return FillFirstConversion(
        format, [](const gTextConversion& c) { return c.letter == L's' || c.letter == L'd' || c.letter == L'i'; },
        [argument](const gTextConversion&) { return std::wstring(argument); });
}

} // namespace menu_text
