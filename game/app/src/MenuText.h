#pragma once

// Texts of the menu screens: string-table lookups and the filling of their format texts.

#include <string>
#include <string_view>

namespace menu_text
{

// The string table's text for the key, widened; the key itself (widened) without a table.
std::wstring Localized(const char* key);

// The format with its first conversion ("%s", "%d" or "%i", with flags, width and precision)
// replaced by the argument, "%%" turned into "%", and every later conversion left as written.
// Format texts come from data files: a second conversion or one of another kind than the
// caller's argument must not read an argument that was never passed.
std::wstring FillOne(std::wstring_view format, std::wstring_view argument);

} // namespace menu_text
