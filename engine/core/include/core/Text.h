#pragma once

// Text helpers shared by the whole engine: splitting and replacing, number <-> text conversions
// and hexadecimal colours. Every conversion here is independent of the process locale: a
// comma-decimal locale never changes how "1.5" is read or written.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace ZOR
{

// Splits text at every delimiter. With dropDelimiter set the delimiters are left out, so two
// delimiters in a row give an empty piece; otherwise each piece keeps its trailing delimiter.
// A trailing delimiter gives no empty last piece; an empty text gives no pieces.
std::unique_ptr<std::deque<std::string>> Split(std::string_view text, char delimiter, bool dropDelimiter);
void SplitInto(std::deque<std::string>& pieces, std::string_view text, char delimiter, bool dropDelimiter);

// Replaces every occurrence of the one-character pattern by the replacement, searching again
// from the start after each replacement. A replacement that contains its own pattern would
// never finish; such a call replaces each original occurrence once instead.
void ReplaceAll(std::string& text, const char* pattern, const char* replacement);
void ReplaceAllW(std::wstring& text, const wchar_t* pattern, const wchar_t* replacement);

// Decimal numbers at the start of a text (leading white space skipped, an optional sign).
// A text that does not begin with a number gives 0; values beyond the type's range saturate.
// ParseUInt takes a leading minus as unsigned negation, so "-1" gives 4294967295.
int ParseInt(std::string_view text);
unsigned ParseUInt(std::string_view text);
float ParseFloat(std::string_view text);

std::string ToString(int value);
std::string ToStringU(unsigned value);
// Six significant digits in the manner of "%g" ("1.5", "0.1", "1e+06").
std::string ToStringF(float value);
std::string BoolToString(bool value);
std::wstring ToWString(int value);

// The text read as an unsigned hexadecimal number (optional "0x"; reading stops at the first
// other character), as four colour bytes from the lowest up: blue, green, red, alpha.
std::array<std::uint8_t, 4> ColorFromHex(std::string_view text);

} // namespace ZOR
