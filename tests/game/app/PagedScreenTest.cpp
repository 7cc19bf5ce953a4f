// The shop and trophy screens' text helpers: the counts they put into their layouts' texts (one
// integer conversion is filled in; a format that would hand the count to any other conversion
// shows the count alone), and descriptions broken into lines to fit their items.

#include "PagedScreen.h"

#include "presentation/Font.h"
#include "presentation/Renderer.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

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

// A font whose letters advance 10 points and whose blank advances 5.
std::string FontXml()
{
    std::string chars = "<char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"5\"/>";
    for (char c = 'a'; c <= 'z'; ++c)
        chars += "<char id=\"" + std::to_string(static_cast<int>(c)) +
                 "\" x=\"0\" y=\"0\" width=\"8\" height=\"10\" xoffset=\"0\" yoffset=\"0\" xadvance=\"10\"/>";
    return "<font><common lineHeight=\"12\" base=\"10\" scaleW=\"64\" scaleH=\"64\"/><chars>" + chars +
           "</chars></font>";
}

TEST(PagedScreenTest, WrapToWidthBreaksAtBlanksWhereTheLineWouldBeTooWide)
{
    pugi::xml_document description;
    ASSERT_TRUE(description.load_string(FontXml().c_str()));
    ZOR::ZS_TEXTURE page;
    page.width = 64;
    page.height = 64;
    ZOR::ZCFont font;
    ASSERT_TRUE(font.Load(&description, &page, 64));

    const struct {
        const wchar_t* text;
        int width;
        const wchar_t* wrapped;
    } cases[] = {
        {L"ab cd ef", 75, L"ab cd ef"},          // 70 wide: fits
        {L"ab cd ef", 69, L"ab cd\nef"},         // "ab cd" is 45, with " ef" 70
        {L"ab cd ef", 45, L"ab cd\nef"},         // a line exactly as wide as allowed
        {L"ab cd ef", 44, L"ab\ncd\nef"},
        {L"abcdefgh ij", 30, L"abcdefgh\nij"},   // a word wider than the line keeps a line of its own
        {L"ab\ncd ef", 100, L"ab\ncd ef"},       // breaks already there stay
        {L"ab cd\nef gh", 30, L"ab\ncd\nef\ngh"},
        {L"", 30, L""},
        {L"ab cd ef", 0, L"ab cd ef"},           // no width: unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.text)) + " in " + std::to_string(c.width));
        EXPECT_EQ(pagedscreen::WrapToWidth(font, c.text, c.width), c.wrapped);
    }

    // Before its font is loaded a label cannot measure: the text stays as it is.
    const ZOR::ZCFont unloaded;
    EXPECT_EQ(pagedscreen::WrapToWidth(unloaded, L"ab cd ef", 20), L"ab cd ef");
}

} // namespace
