#pragma once

// The filling of the menu screens' format texts.

#include <string>
#include <string_view>

namespace menu_text
{

// The format with its first conversion ("%s", "%d" or "%i", with flags, width and precision)
// replaced by the argument, "%%" turned into "%", and every later conversion left as written.
// Format texts come from data files: a second conversion or one of another kind than the
// caller's argument must not read an argument that was never passed.
std::wstring FillOne(std::wstring_view format, std::wstring_view argument);

} // namespace menu_text
