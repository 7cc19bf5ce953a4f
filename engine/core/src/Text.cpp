#include "core/Text.h"

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

namespace ZOR
{

std::unique_ptr<std::deque<std::string>> Split(std::string_view text, char delimiter, bool dropDelimiter)
{
    auto pieces = std::make_unique<std::deque<std::string>>();
    SplitInto(*pieces, text, delimiter, dropDelimiter);
    return pieces;
}

void SplitInto(std::deque<std::string>& pieces, std::string_view text, char delimiter, bool dropDelimiter)
{
    while (!text.empty())
    {
        const std::size_t at = text.find(delimiter);
        if (at == std::string_view::npos)
        {
            pieces.emplace_back(text);
            return;
        }
        pieces.emplace_back(text.substr(0, dropDelimiter ? at : at + 1));
        text.remove_prefix(at + 1);
    }
}

namespace
{

// Patterns are single characters (a path's "\\" becomes "/"). The search resumes after each
// inserted replacement, which gives the same text as searching again from the start whenever
// the replacement lacks the pattern, and ends even when it does not.
template <typename Char>
void ReplaceAllImpl(std::basic_string<Char>& text, const Char* pattern, const Char* replacement)
{
    if (pattern == nullptr || pattern[0] == Char{})
        return;
    const std::basic_string_view<Char> what(pattern);
    const std::basic_string_view<Char> with(replacement != nullptr ? replacement : std::basic_string_view<Char>{});
    std::size_t from = 0;
    for (;;)
    {
        const std::size_t at = text.find(what, from);
        if (at == std::basic_string<Char>::npos)
            return;
        text.replace(at, 1, with);
        from = at + with.size();
    }
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Skips leading white space and reads an optional sign; returns whether it was a minus.
bool TakeSign(std::string_view& text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return negative;
}

// Magnitude of the leading digits, saturated at UINT64 range; false when there are none.
bool TakeMagnitude(std::string_view text, std::uint64_t& magnitude)
{
    magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (end == text.data())
        return false;
    if (error == std::errc::result_out_of_range)
        magnitude = UINT64_MAX;
    return true;
}

} // namespace

void ReplaceAll(std::string& text, const char* pattern, const char* replacement)
{
    ReplaceAllImpl(text, pattern, replacement);
}

void ReplaceAllW(std::wstring& text, const wchar_t* pattern, const wchar_t* replacement)
{
    ReplaceAllImpl(text, pattern, replacement);
}

int ParseInt(std::string_view text)
{
    const bool negative = TakeSign(text);
    std::uint64_t magnitude = 0;
    if (!TakeMagnitude(text, magnitude))
        return 0;
    if (negative)
        return magnitude >= std::uint64_t{INT_MAX} + 1 ? INT_MIN : -static_cast<int>(magnitude);
    return magnitude >= INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

unsigned ParseUInt(std::string_view text)
{
    const bool negative = TakeSign(text);
    std::uint64_t magnitude = 0;
    if (!TakeMagnitude(text, magnitude))
        return 0;
    // Out of range saturates whatever the sign, as strtoul does.
    if (magnitude > UINT_MAX)
        return UINT_MAX;
    const auto value = static_cast<unsigned>(magnitude);
    return negative ? 0u - value : value;
}

float ParseFloat(std::string_view text)
{
    const bool negative = TakeSign(text);
    // from_chars rejects a second sign itself, so "+-1" gives 0 as strtod would.
    const char* first = text.data();
    const char* last = text.data() + text.size();
    float value = 0.0f;
    auto [end, error] = std::from_chars(first, last, value);
    if (end == first)
        return 0.0f;
    if (error == std::errc::result_out_of_range)
    {
        // Too large gives infinity and too small gives zero, as strtof does.
        long double wide = 0.0L;
        std::from_chars(first, last, wide);
        wide = std::fabs(wide);
        if (wide > static_cast<long double>(FLT_MAX))
            value = HUGE_VALF;
        else
            value = static_cast<float>(wide);
    }
    return negative ? -value : value;
}

std::string ToString(int value)
{
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string ToStringU(unsigned value)
{
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string ToStringF(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                      std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

std::string BoolToString(bool value)
{
    return value ? "1" : "0";
}

std::wstring ToWString(int value)
{
    const std::string narrow = ToString(value);
    return std::wstring(narrow.begin(), narrow.end());
}

std::array<std::uint8_t, 4> ColorFromHex(std::string_view text)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (end == text.data())
        value = 0;
    else if (error == std::errc::result_out_of_range)
        value = UINT64_MAX;
    // More than eight digits saturate, as the 32-bit strtoul of the stored files' origin did.
    const std::uint32_t argb = value > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 8),
            static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 24)};
}

} // namespace ZOR
