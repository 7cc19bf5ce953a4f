/*
 * Converts text between UTF-8 and wide strings that hold one code point per wchar_t, without
 * surrogate pairs. Both directions accept the same set of code points, tested by IsScalarValue,
 * and neither reports an error: whatever cannot be converted turns into the replacement character
 * U+FFFD.
 */
#include "core/TextUtf8.h"

#include <cstdint>

namespace ZOR
{

namespace
{

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalarValue(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

// The lead byte gives the sequence length and the first bits, and each continuation byte adds six
// more. For E2 82 AC, c goes 0x2, 0x82, 0x20AC.
std::wstring Utf8ToWide(std::string_view text)
{
    std::wstring wide;
    wide.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        // The smallest code point that needs this length. It rejects overlong forms: C0 80 decodes
        // to 0, below 0x80, so both bytes become replacements.
        char32_t minimum = 0;
        if (lead < 0x80)
        {
            wide.push_back(static_cast<wchar_t>(lead));
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0)
        {
            length = 2;
            c = lead & 0x1Fu;
            minimum = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            length = 3;
            c = lead & 0x0Fu;
            minimum = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            length = 4;
            c = lead & 0x07u;
            minimum = 0x10000;
        }
        // A stray continuation byte leaves length at 0. The size test must come before the loop,
        // which reads up to text[i + length - 1].
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
        {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            valid = IsContinuation(byte);
            c = (c << 6) | (byte & 0x3Fu);
        }
        if (valid && c >= minimum && IsScalarValue(c))
        {
            wide.push_back(static_cast<wchar_t>(c));
            i += length;
        }
        else
        {
            // Resynchronise on the next byte, so one bad byte costs one character.
            wide.push_back(static_cast<wchar_t>(kReplacement));
            ++i;
        }
    }
    return wide;
}

std::string WideToUtf8(std::wstring_view text)
{
    std::string narrow;
    // Enough for pure ASCII; other characters take two to four bytes and may make the string grow.
    narrow.reserve(text.size());
    for (const wchar_t w : text)
    {
        // wchar_t is signed on our platforms: a negative value is no code point.
        char32_t c = static_cast<char32_t>(static_cast<std::uint32_t>(w));
        if (!IsScalarValue(c))
            c = kReplacement;
        if (c < 0x80)
        {
            narrow.push_back(static_cast<char>(c));
        }
        else if (c < 0x800)
        {
            narrow.push_back(static_cast<char>(0xC0 | (c >> 6)));
            narrow.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            // 0x20AC is split into 4, 6 and 6 bits, giving E2 82 AC.
            narrow.push_back(static_cast<char>(0xE0 | (c >> 12)));
            narrow.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            narrow.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else
        {
            narrow.push_back(static_cast<char>(0xF0 | (c >> 18)));
            narrow.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            narrow.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            narrow.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return narrow;
}

} // namespace ZOR
