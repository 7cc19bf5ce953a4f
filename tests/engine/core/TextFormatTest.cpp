/*
 * Checks the wide text formatter, both writing into a fixed buffer and growing a std::wstring to
 * fit. The fixed form returns the number of characters written, -1 when the text was cut, and 0
 * when it can't format. Format passes variable arguments on to FormatWideBuffer, while FormatWide
 * is called directly.
 */
#include "core/TextFormat.h"

#include <gtest/gtest.h>

#include "CommaLocale.h"

namespace ZOR
{
namespace
{

// Calls the va_list formatter the way the engine's own callers do.
int Format(wchar_t* buffer, std::size_t capacity, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    // The capacity counts wchar_t elements including the terminator, not bytes.
    const int count = FormatWideBuffer(buffer, capacity, format, args);
    va_end(args);
    return count;
}

TEST(FormatWideBuffer, Conversions)
{
    struct Case
    {
        std::wstring expected;
        std::wstring actual;
    };
    wchar_t b[64];
    // All cases share one buffer. A braced list is evaluated from left to right, so each result is
    // copied out here before the next Format call overwrites it.
    const auto run = [&b](int count) {
        EXPECT_EQ(count, static_cast<int>(std::wstring(b).size()));
        return std::wstring(b);
    };
    // A width includes the sign, so -42 in "%05d" becomes -0042, and it never cuts longer text.
    // Precision has no effect on "%.3d". An unknown conversion is dropped without using up an
    // argument: in "x=%y%d" the 5 is still there for %d.
    const Case cases[] = {
        {L"00042", run(Format(b, 64, L"%05d", 42))},
        {L"   42", run(Format(b, 64, L"%5d", 42))},
        {L"-0042", run(Format(b, 64, L"%05d", -42))},
        {L"  -42", run(Format(b, 64, L"%5i", -42))},
        {L"7", run(Format(b, 64, L"%.3d", 7))},
        {L"100%", run(Format(b, 64, L"%d%%", 100))},
        {L"[  ab]", run(Format(b, 64, L"[%4s]", L"ab"))},
        {L"[abcdef]", run(Format(b, 64, L"[%2ls]", L"abcdef"))},
        {L"3.14", run(Format(b, 64, L"%.2f", 3.14159))},
        {L"2.500000", run(Format(b, 64, L"%f", 2.5))},
        {L"  1.5", run(Format(b, 64, L"%5.1lf", 1.5))},
        {L"-01.5", run(Format(b, 64, L"%05.1f", -1.5))},
        {L"ab", run(Format(b, 64, L"a%qb", 5))},
        {L"x=5", run(Format(b, 64, L"x=%y%d", 5))},
        {L"\u00e9t\u00e9 3", run(Format(b, 64, L"%s %d", L"\u00e9t\u00e9", 3))},
        {L"end", run(Format(b, 64, L"end%05"))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatWideBuffer, RejectsMissingBufferOrFormat)
{
    wchar_t b[8] = L"keep";
    EXPECT_EQ(Format(nullptr, 8, L"x"), 0);
    EXPECT_EQ(Format(b, 0, L"x"), 0);
    EXPECT_STREQ(b, L"keep");
    EXPECT_EQ(Format(b, 8, nullptr), 0);
}

TEST(FormatWideBuffer, NullTextEndsWithZero)
{
    // Formatting stops at the null text: what came before it stays in the buffer, "cd" is not
    // written and the count is 0.
    wchar_t b[16];
    EXPECT_EQ(Format(b, 16, L"ab%scd", static_cast<const wchar_t*>(nullptr)), 0);
    EXPECT_STREQ(b, L"ab");
}

TEST(FormatWideBuffer, FullBufferGivesMinusOneAndStaysTerminated)
{
    struct Case
    {
        std::size_t capacity;
        const wchar_t* format;
        int count;
        const wchar_t* text;
    };
    // With 42, "%05d" makes 00042; a capacity of 4 leaves room for three characters and the
    // terminator, hence "000".
    const Case cases[] = {
        {6, L"hello", 5, L"hello"}, // exactly fits: capacity - 1 characters
        {5, L"hello", -1, L"hell"},
        {4, L"%05d", -1, L"000"},
        {1, L"x", -1, L""},
    };
    for (const Case& c : cases)
    {
        wchar_t b[8];
        // The filler makes an overrun visible: the element just behind the given capacity must
        // still be '#' afterwards.
        std::fill(std::begin(b), std::end(b), L'#');
        EXPECT_EQ(Format(b, c.capacity, c.format, 42), c.count) << c.format;
        EXPECT_STREQ(b, c.text);
        EXPECT_EQ(b[c.capacity], L'#') << "wrote past the capacity";
    }
}

TEST(FormatWideBuffer, HugeWidthIsBounded)
{
    std::wstring text;
    // The width is limited to 4096, giving 4095 spaces and the digit. Precision is limited to 512,
    // so the next result has 1 + 1 + 512 = 514 characters.
    EXPECT_EQ(FormatWide(text, L"%999999999999d", 1), 4096);
    EXPECT_EQ(text.size(), 4096u);
    EXPECT_EQ(FormatWide(text, L"%.999999999f", 1.0), 514);
}

TEST(FormatWide, LongTextWithEveryConversionRetries)
{
    // Several hundred characters force retries; each retry must read its arguments afresh.
    const std::wstring word(150, L'w');
    std::wstring text;
    // The result has 4 + 150 + 10 + 150 + 15 = 329 characters. The value -2.125 is an exact tie
    // and rounds to the even digit, giving -2.12.
    const int count = FormatWide(text, L"%d:%s:%f:%s:%05d:%.2f|%d", 123, word.c_str(), 0.5, word.c_str(), 42,
                                 -2.125, -9);
    const std::wstring expected = L"123:" + word + L":0.500000:" + word + L":00042:-2.12|-9";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(count, static_cast<int>(expected.size()));
    EXPECT_GT(expected.size(), 300u);
}

TEST(FormatWide, IntoFixedBuffer)
{
    wchar_t b[4];
    EXPECT_EQ(FormatWide(b, 4, L"%d", 12345), -1);
    EXPECT_STREQ(b, L"123");
}

TEST(FormatWide, IgnoresCommaDecimalLocale)
{
    ZOR_WITH_COMMA_LOCALE(locale);
    std::wstring text;
    FormatWide(text, L"%.2f %f", 1.5, 0.25);
    EXPECT_EQ(text, L"1.50 0.250000");
}

} // namespace
} // namespace ZOR
