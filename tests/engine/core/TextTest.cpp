/*
 * Checks the text helpers: splitting, replacing, converting numbers to and from text, reading hex
 * colours, and converting between UTF-8 and wide text. Most tests run a table of inputs against
 * exact results, with many rows for odd input such as empty, damaged or out-of-range text. Bad
 * input is expected to give a defined value, not an error.
 */
#include "core/Text.h"
#include "core/TextUtf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "CommaLocale.h"

namespace ZOR
{
namespace
{

struct SplitCase
{
    const char* text;
    char delimiter;
    // When true the delimiter is removed; when false it stays at the end of the piece it closes.
    bool drop;
    std::deque<std::string> pieces;
};

TEST(Split, PiecesFollowDelimiterRules)
{
    // A leading or doubled delimiter makes an empty piece, but a trailing one does not: "a b "
    // gives two pieces, and empty text gives none.
    const SplitCase cases[] = {
        {"a b", ' ', true, {"a", "b"}},
        {"a b", ' ', false, {"a ", "b"}},
        {"a b ", ' ', true, {"a", "b"}},
        {" a", ' ', true, {"", "a"}},
        {" a", ' ', false, {" ", "a"}},
        {"10  20", ' ', true, {"10", "", "20"}},
        {"", ' ', true, {}},
        {"abc", ' ', true, {"abc"}},
        {"a/b/c/", '/', false, {"a/", "b/", "c/"}},
        {"a\tb", ' ', true, {"a\tb"}},
    };
    for (const SplitCase& c : cases)
    {
        const auto pieces = Split(c.text, c.delimiter, c.drop);
        ASSERT_NE(pieces, nullptr);
        EXPECT_EQ(*pieces, c.pieces) << '"' << c.text << "\" drop " << c.drop;
    }
}

TEST(Split, IntoAppendsAfterExistingPieces)
{
    std::deque<std::string> pieces{"x"};
    SplitInto(pieces, "a b", ' ', true);
    EXPECT_EQ(pieces, (std::deque<std::string>{"x", "a", "b"}));
}

TEST(ReplaceAll, ReplacesEveryOccurrence)
{
    std::string path = "a\\b\\\\c";
    ReplaceAll(path, "\\", "/");
    EXPECT_EQ(path, "a/b//c");

    std::wstring wide = L"x.y.z";
    ReplaceAllW(wide, L".", L"::");
    EXPECT_EQ(wide, L"x::y::z");
}

TEST(ReplaceAll, EndsWhenReplacementHoldsPattern)
{
    // The search must go on behind the inserted text, or the X in "XX" would match again without
    // end. An empty pattern leaves the text alone.
    std::string text = "aXb";
    ReplaceAll(text, "X", "XX");
    EXPECT_EQ(text, "aXXb");
    ReplaceAll(text, "", "y");
    EXPECT_EQ(text, "aXXb");
}

TEST(ParseNumbers, ReadsLeadingDecimal)
{
    struct Case
    {
        const char* text;
        int i;
        unsigned u;
        float f;
    };
    // Parsing stops at the first character that doesn't fit, so "1e3" is 1 as an integer but 1000
    // as a float. A small negative wraps when read as unsigned, -7 giving 4294967296 - 7 =
    // 4294967289, while values out of range go to the nearest limit or, for unsigned, to the
    // maximum.
    const Case cases[] = {
        {"42", 42, 42u, 42.0f},
        {"  -7", -7, 4294967289u, -7.0f},
        {"+3", 3, 3u, 3.0f},
        {"12abc", 12, 12u, 12.0f},
        {"1.5 2", 1, 1u, 1.5f},
        {"-0.25", 0, 0u, -0.25f},
        {"1e3", 1, 1u, 1000.0f},
        {"abc", 0, 0u, 0.0f},
        {"", 0, 0u, 0.0f},
        {"-", 0, 0u, 0.0f},
        {".5", 0, 0u, 0.5f},
        {"99999999999", 2147483647, 4294967295u, 99999999999.0f},
        {"-99999999999", -2147483647 - 1, 4294967295u, -99999999999.0f},
        {"4294967295", 2147483647, 4294967295u, 4294967295.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ParseInt(c.text), c.i) << '"' << c.text << '"';
        EXPECT_EQ(ParseUInt(c.text), c.u) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(ParseFloat(c.text), c.f) << '"' << c.text << '"';
    }
}

TEST(ParseNumbers, FloatOutOfRangeSaturates)
{
    // 1e60 is beyond the largest float, about 3.4e38, and becomes infinity; 1e-60 is below the
    // smallest and becomes zero.
    EXPECT_EQ(ParseFloat("1e60"), HUGE_VALF);
    EXPECT_EQ(ParseFloat("-1e60"), -HUGE_VALF);
    EXPECT_EQ(ParseFloat("1e-60"), 0.0f);
}

TEST(NumberText, WritesPlainDecimalAndG)
{
    EXPECT_EQ(ToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(ToStringU(4294967295u), "4294967295");
    EXPECT_EQ(ToWString(-15), L"-15");
    EXPECT_EQ(BoolToString(true), "1");
    EXPECT_EQ(BoolToString(false), "0");
    // Reals keep six significant digits, as %g does: 123456.7 is rounded to 123457, and 1e6
    // switches to an exponent.
    const std::pair<float, const char*> reals[] = {
        {1.5f, "1.5"}, {0.1f, "0.1"}, {100.0f, "100"}, {1e6f, "1e+06"}, {123456.7f, "123457"}, {-0.5f, "-0.5"},
    };
    for (const auto& [value, text] : reals)
        EXPECT_EQ(ToStringF(value), text);
}

TEST(NumberText, IgnoresCommaDecimalLocale)
{
    ZOR_WITH_COMMA_LOCALE(locale);
    // Proves that the C library now writes a decimal comma; without this the checks below could
    // pass with no locale change at all.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale did not switch the decimal point";
    EXPECT_FLOAT_EQ(ParseFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(ParseFloat("1,5"), 1.0f);
    EXPECT_EQ(ToStringF(2.25f), "2.25");
    EXPECT_EQ(ToString(1234567), "1234567");
}

TEST(ColorFromHex, BytesLowestFirst)
{
    struct Case
    {
        const char* text;
        std::array<std::uint8_t, 4> bytes;
    };
    // The text is read as one 32-bit number and stored lowest byte first: "80ff" is 0x000080FF, so
    // FF, 80, 00, 00. Reading stops at a non-hex character, and nine digits overflow to all ones.
    const Case cases[] = {
        {"ff336699", {0x99, 0x66, 0x33, 0xFF}},
        {"0xFF336699", {0x99, 0x66, 0x33, 0xFF}},
        {"80ff", {0xFF, 0x80, 0x00, 0x00}},
        {"12zz", {0x12, 0x00, 0x00, 0x00}},
        {"", {0, 0, 0, 0}},
        {"xyz", {0, 0, 0, 0}},
        {"1ff336699", {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorFromHex(c.text), c.bytes) << '"' << c.text << '"';
}

TEST(Utf8, RoundTripsEveryLength)
{
    const std::wstring wide = L"A\u00e9\u20ac\U0001F600";
    const std::string narrow = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(WideToUtf8(wide), narrow);
    EXPECT_EQ(Utf8ToWide(narrow), wide);
}

TEST(Utf8, DamagedInputBecomesReplacement)
{
    struct Case
    {
        std::string narrow;
        std::wstring wide;
    };
    // Each byte that can't be decoded gives its own U+FFFD, and decoding resumes at the next byte,
    // so the A after a cut-off sequence survives. Literals are split where the next letter would
    // be read as part of the hex escape.
    const Case cases[] = {
        {"a\xFF" "b", L"a\uFFFDb"},
        {"\xC3", L"\uFFFD"},                        // cut off
        {"\xC0\xAF", L"\uFFFD\uFFFD"},              // overlong
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},    // surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xE2\x82" "A", L"\uFFFD\uFFFDA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToWide(c.narrow), c.wide);
    // A surrogate, a value above U+10FFFF and a negative one each become U+FFFD, which is EF BF BD
    // in UTF-8. The array has no terminator, so the view is given its length.
    const wchar_t bad[] = {static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)};
    EXPECT_EQ(WideToUtf8(std::wstring_view(bad, 3)), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
} // namespace ZOR
