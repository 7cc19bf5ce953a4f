#include "core/TextFormat.h"

#include <charconv>
#include <cwchar>
#include <string_view>
#include <vector>

namespace ZOR
{

namespace
{

// Layout texts carry formats, so widths and precisions come from outside files: they are
// bounded here so that "%999999999d" cannot overflow an int or grow a buffer without end.
constexpr int kMaxWidth = 4096;
constexpr int kMaxPrecision = 512;

// Appends characters to the caller's buffer, always leaving room for the final NUL.
class Writer
{
public:
    Writer(wchar_t* buffer, std::size_t capacity) : m_buffer(buffer), m_capacity(capacity) {}

    bool Put(wchar_t c)
    {
        if (m_count + 1 >= m_capacity)
            return false;
        m_buffer[m_count++] = c;
        return true;
    }

    bool Repeat(wchar_t c, int times)
    {
        for (int i = 0; i < times; ++i)
            if (!Put(c))
                return false;
        return true;
    }

    template <typename Char> bool PutAll(std::basic_string_view<Char> text)
    {
        for (const Char c : text)
            if (!Put(static_cast<wchar_t>(static_cast<unsigned char>(c))))
                return false;
        return true;
    }

    bool PutWide(std::wstring_view text)
    {
        for (const wchar_t c : text)
            if (!Put(c))
                return false;
        return true;
    }

    // A number's digits, right-aligned in the width; zero padding goes after the sign.
    bool PutNumber(std::string_view digits, int width, bool zeroPad)
    {
        const int padding = width - static_cast<int>(digits.size());
        if (padding <= 0)
            return PutAll(digits);
        // Like printf, "inf" and "nan" are padded with blanks even under the "0" flag.
        if (!zeroPad || digits.find_first_of("infa") != std::string_view::npos)
            return Repeat(L' ', padding) && PutAll(digits);
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        {
            if (!Put(static_cast<wchar_t>(digits.front())))
                return false;
            digits.remove_prefix(1);
        }
        return Repeat(L'0', padding) && PutAll(digits);
    }

    void Finish() { m_buffer[m_count] = L'\0'; }
    int Count() const { return static_cast<int>(m_count); }

private:
    wchar_t* m_buffer;
    std::size_t m_capacity;
    std::size_t m_count = 0;
};

int ReadDigits(const wchar_t*& p, int limit)
{
    int value = 0;
    while (*p >= L'0' && *p <= L'9')
    {
        value = value * 10 + (*p - L'0');
        if (value > limit)
            value = limit;
        ++p;
    }
    return value;
}

// "%f" in the C locale: fixed notation, six decimals unless a precision is given.
std::string FormatFixed(double value, int precision)
{
    // A double has at most 309 integer digits; sign, point and the decimals come on top.
    std::vector<char> text(static_cast<std::size_t>(precision) + 320);
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, precision);
    return std::string(text.data(), result.ptr);
}

} // namespace

int FormatWideBuffer(wchar_t* buffer, std::size_t capacity, const wchar_t* format, va_list args)
{
    if (buffer == nullptr || capacity == 0 || format == nullptr)
        return 0;
    Writer out(buffer, capacity);
    const wchar_t* p = format;
    while (*p != L'\0')
    {
        if (*p != L'%')
        {
            if (!out.Put(*p++))
            {
                out.Finish();
                return -1;
            }
            continue;
        }
        ++p;
        if (*p == L'%')
        {
            ++p;
            if (!out.Put(L'%'))
            {
                out.Finish();
                return -1;
            }
            continue;
        }
        const bool zeroPad = *p == L'0';
        if (zeroPad)
            ++p;
        const int width = ReadDigits(p, kMaxWidth);
        int precision = -1;
        if (*p == L'.')
        {
            ++p;
            precision = ReadDigits(p, kMaxPrecision);
        }
        if (*p == L'l')
            ++p;
        const wchar_t letter = *p;
        if (letter == L'\0')
            break;
        ++p;
        bool fits = true;
        switch (letter)
        {
        case L's':
        {
            const wchar_t* text = va_arg(args, const wchar_t*);
            if (text == nullptr)
            {
                out.Finish();
                return 0;
            }
            const std::wstring_view view(text);
            const int padding = width - static_cast<int>(view.size());
            fits = out.Repeat(L' ', padding) && out.PutWide(view);
            break;
        }
        case L'd':
        case L'i':
        {
            char digits[16];
            const auto result = std::to_chars(digits, digits + sizeof digits, va_arg(args, int));
            fits = out.PutNumber(std::string_view(digits, result.ptr), width, zeroPad);
            break;
        }
        case L'f':
        {
            const std::string digits = FormatFixed(va_arg(args, double), precision < 0 ? 6 : precision);
            fits = out.PutNumber(digits, width, zeroPad);
            break;
        }
        default:
            // An unknown conversion writes nothing and takes no argument.
            break;
        }
        if (!fits)
        {
            out.Finish();
            return -1;
        }
    }
    out.Finish();
    return out.Count();
}

int FormatWideV(wchar_t* buffer, std::size_t capacity, const wchar_t* format, va_list args)
{
    return FormatWideBuffer(buffer, capacity, format, args);
}

int FormatWide(wchar_t* buffer, std::size_t capacity, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int count = FormatWideBuffer(buffer, capacity, format, args);
    va_end(args);
    return count;
}

int FormatWide(std::wstring& result, const wchar_t* format, ...)
{
    std::vector<wchar_t> buffer(64);
    va_list args;
    va_start(args, format);
    int count = 0;
    for (;;)
    {
        // A va_list cannot be walked twice, so every attempt formats from a fresh copy.
        va_list attempt;
        va_copy(attempt, args);
        count = FormatWideBuffer(buffer.data(), buffer.size(), format, attempt);
        va_end(attempt);
        if (count != -1)
            break;
        buffer.resize(buffer.size() + 256);
    }
    va_end(args);
    result.assign(buffer.data());
    return count;
}

} // namespace ZOR
