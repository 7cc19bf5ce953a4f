// The counts the shop and trophy screens put into their layouts' texts: one integer conversion
// is filled in; a format that would hand the count to any other conversion shows the count alone.

#include "PagedScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PagedScreenTest, FormatCountFillsOneIntegerConversionAndRefusesAnyOther)
{
    const struct {
        const wchar_t* format;
        int value;
        const wchar_t* shown;
    } cases[] = {
        {L"%d pts", 5, L"5 pts"},
        {L"Bonus: +%d coins", 400, L"Bonus: +400 coins"},
        {L"%i", -3, L"-3"},
        {L"[%05d]", 7, L"[7]"},          // flags and width are ignored: counts show in full
        {L"100%% and %d", 2, L"100% and 2"},
        {L"no number", 9, L"no number"}, // a text without a conversion stands as it is
        {L"", 3, L""},
        {L"%s coins", 9, L"9"},          // would read the count as a text
        {L"%f", 1, L"1"},
        {L"%d of %d", 1, L"1"},          // a second conversion would read past the count
        {L"50%", 4, L"4"},               // a conversion cut off at the end
        {L"%ld", 8, L"8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.format)));
        EXPECT_EQ(pagedscreen::FormatCount(c.format, c.value), c.shown);
    }
}

} // namespace
