/*
 * Fills one printf-style conversion in a wide text without calling printf. The shared scanner
 * walks the format, asks one callback whether it takes a conversion and another for the
 * replacement; the number and text fillers differ only in those callbacks. A format whose letter
 * doesn't fit is therefore shown as written and never reads a missing argument.
 */
#include "app/TextFill.h"

#include <algorithm>

std::wstring FillFirstConversion(std::wstring_view format, const std::function<bool(const gTextConversion&)>& takes,
                                 const std::function<std::wstring(const gTextConversion&)>& fill, int* left)
{
    static constexpr std::wstring_view kFlags = L"-+ #0";
    std::wstring out;
    out.reserve(format.size());
    bool used = false;
    int unfilled = 0;
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != L'%')
        {
            out += format[i];
            continue;
        }
        if (i + 1 >= format.size())
        {
            out += format[i];
            ++unfilled;
            continue;
        }
        if (format[i + 1] == L'%')
        {
            out += L'%';
            ++i;
            continue;
        }
        gTextConversion c;
        std::size_t j = i + 1;
        for (; j < format.size() && kFlags.find(format[j]) != std::wstring_view::npos; ++j)
            c.zero = c.zero || format[j] == L'0';
        // The cap is applied after each digit, so a very long width can't overflow the
        // multiplication.
        for (; j < format.size() && format[j] >= L'0' && format[j] <= L'9'; ++j)
            c.width = std::min(kMaxFillWidth, c.width * 10 + static_cast<std::size_t>(format[j] - L'0'));
        if (j < format.size() && format[j] == L'.')
            for (++j; j < format.size() && format[j] >= L'0' && format[j] <= L'9'; ++j)
            {
            }
        if (j < format.size() && format[j] == L'l')
            ++j;
        if (j < format.size())
            c.letter = format[j];
        // Only the first conversion that is taken gets filled. A format that ends before its
        // letter leaves c.letter at 0 and is also kept as text.
        if (used || c.letter == 0 || !takes(c))
        {
            // Left as written: the "%" here, the rest as ordinary characters.
            out += format[i];
            ++unfilled;
            continue;
        }
        used = true;
        out += fill(c);
        // Continue after the conversion's letter; the inserted text is not scanned, so a "%"
        // inside it stays literal.
        i = j;
    }
    if (left != nullptr)
        *left = unfilled;
    return out;
}

std::wstring FillWideNumber(std::wstring_view format, long long value)
{
    return FillFirstConversion(
        format, [](const gTextConversion& c) { return c.letter == L'd' || c.letter == L'i'; },
        [value](const gTextConversion& c)
        {
            const bool negative = value < 0;
            // The sign is cut from the text rather than the value negated, because the smallest
            // long long has no positive counterpart.
            std::wstring digits = std::to_wstring(value);
            if (negative)
                digits.erase(0, 1);
            const std::size_t length = digits.size() + (negative ? 1 : 0);
            if (length < c.width)
            {
                // For -42 and width 5, length is 3 and pad is 2: zero padding gives "-0042", blank
                // padding "  -42". The sign thus goes before zeros but after blanks.
                const std::size_t pad = c.width - length;
                if (c.zero)
                    digits.insert(0, pad, L'0');
                else if (!negative)
                    digits.insert(0, pad, L' ');
                else
                    return std::wstring(pad, L' ') + L"-" + digits;
            }
            return negative ? L"-" + digits : digits;
        });
}

std::wstring FillWideText(std::wstring_view format, const std::wstring& value)
{
    return FillFirstConversion(
        format, [](const gTextConversion& c) { return c.letter == L's' || c.letter == L'S'; },
        [&value](const gTextConversion& c)
        { return value.size() < c.width ? std::wstring(c.width - value.size(), L' ') + value : value; });
}
