#pragma once

// Format texts from the data files (layouts and the string table) with one placeholder filled.
// The data may be damaged or careless, so these never hand a format to printf: they fill one
// conversion themselves and leave every other one as written, so a text never reads a value it
// was not given.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// One conversion of a format text: its letter ("d", "s", ...) after any flags ("-+ #0"), width,
// precision and "l", whether the flags hold "0", and its width (bounded, see kMaxFillWidth).
struct gTextConversion
{
    wchar_t letter = 0;
    bool zero = false;
    std::size_t width = 0;
};

inline constexpr std::size_t kMaxFillWidth = 64;

// The format with its first conversion that `takes` accepts replaced by what `fill` makes of
// it; "%%" becomes "%". Every other conversion, and a "%" that ends the text, stays as written;
// `left`, when given, receives how many did.
std::wstring FillFirstConversion(std::wstring_view format, const std::function<bool(const gTextConversion&)>& takes,
                                 const std::function<std::wstring(const gTextConversion&)>& fill,
                                 int* left = nullptr);

// The first "%d" or "%i" takes the number, padded to its width (with zeros for the "0" flag).
std::wstring FillWideNumber(std::wstring_view format, long long value);
// The first "%s", "%ls" or "%S" takes the text, padded on the left to its width.
std::wstring FillWideText(std::wstring_view format, const std::wstring& value);
