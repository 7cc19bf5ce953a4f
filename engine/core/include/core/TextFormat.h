#pragma once

// The engine's own wide-character printf, used for every formatted text shown to the player.
// It knows "%s" (a wide text), "%d"/"%i" (an int) and "%f" (a double) with an optional "0"
// flag, width, precision and "l"; "%%" writes "%". Numbers never depend on the locale.

#include <cstdarg>
#include <cstddef>
#include <string>

namespace ZOR
{

// Formats into buffer (capacity in characters, NUL included). Returns the number of characters
// written; -1 when the buffer filled up before the format was consumed (the text so far stays,
// NUL-terminated); 0 for a null buffer, zero capacity, null format or a null "%s" argument.
int FormatWideBuffer(wchar_t* buffer, std::size_t capacity, const wchar_t* format, va_list args);
int FormatWideV(wchar_t* buffer, std::size_t capacity, const wchar_t* format, va_list args);
int FormatWide(wchar_t* buffer, std::size_t capacity, const wchar_t* format, ...);

// Formats into result, growing the buffer until the whole text fits; returns the count.
int FormatWide(std::wstring& result, const wchar_t* format, ...);

} // namespace ZOR
