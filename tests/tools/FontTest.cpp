/*
 * Checks the font files on disk against each other without drawing any text: the list in
 * fonts.xml, the XML description of each font and its page picture. Both tests start from the
 * parsed list. One compares it with the fonts the generator defines; the other opens each listed
 * description and page and compares sizes, glyph rectangles, pixels and character coverage. Pages
 * are decoded through LoadPng, so they are judged by the pixels the renderer hands to its device.
 */
#include "ContentFiles.h"

#include "contentgen/BitmapFont.h"
#include "contentgen/Generator.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <set>

namespace
{

using namespace contenttest;

struct FontEntry
{
    std::string name;
    std::string texture;
    std::string xml;
};

std::vector<FontEntry> ListedFonts()
{
    pugi::xml_document doc;
    const auto file = ResourceFile(std::string(contentgen::kFontFolder) + " fonts.xml");
    // ASSERT cannot be used in a function that returns a value, so a list that fails to load marks
    // the test as failed and still returns, with no entries.
    EXPECT_TRUE(doc.load_file(file.c_str())) << file;
    std::vector<FontEntry> fonts;
    for (pugi::xml_node node : doc.child("fonts").children())
    {
        fonts.push_back({node.attribute("name").value(), node.attribute("texture").value(),
                         node.attribute("xml").value()});
    }
    return fonts;
}

TEST(GeneratedFonts, FontsXmlListsEveryGeneratedFontOnce)
{
    const std::vector<FontEntry> fonts = ListedFonts();
    std::set<std::string> names;
    for (const FontEntry& f : fonts)
    {
        EXPECT_TRUE(names.insert(f.name).second) << "duplicate font name " << f.name;
        EXPECT_TRUE(std::filesystem::exists(ResourceFile(f.texture))) << f.texture;
        EXPECT_TRUE(std::filesystem::exists(ResourceFile(f.xml))) << f.xml;
    }
    // The comparison runs one way: each generated font must be listed, while a listed font that
    // the generator does not define is accepted as long as its files exist.
    for (const contentgen::FontSpec& wanted : contentgen::GameFonts())
    {
        EXPECT_EQ(names.count(wanted.name), 1u) << wanted.name << " is generated but not listed";
    }
}

// Every description fits its page: the page's size is scaleW x scaleH, every
// glyph rectangle lies on it, holds ink, and only white ink; the required
// characters are there; kerning pairs name characters of the font.
TEST(GeneratedFonts, DescriptionsAreConsistentWithTheirPages)
{
    const std::vector<FontEntry> fonts = ListedFonts();
    // Without this an empty list would skip the loop and pass.
    ASSERT_FALSE(fonts.empty());
    for (const FontEntry& f : fonts)
    {
        SCOPED_TRACE(f.name);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(ResourceFile(f.xml).c_str()));
        const pugi::xml_node font = doc.child("font");
        Image page;
        std::string error;
        ASSERT_TRUE(LoadPng(ResourceFile(f.texture), page, error)) << error;

        const pugi::xml_node common = font.child("common");
        EXPECT_EQ(common.attribute("scaleW").as_int(), page.width);
        EXPECT_EQ(common.attribute("scaleH").as_int(), page.height);
        const int lineHeight = common.attribute("lineHeight").as_int();
        const int base = common.attribute("base").as_int();
        EXPECT_GT(lineHeight, 0);
        EXPECT_GT(base, 0);
        EXPECT_LE(base, lineHeight);
        EXPECT_FALSE(std::string(font.child("info").attribute("face").value()).empty());
        // The description names its page by bare file name while the list uses a resource name, so
        // only the last part of the path is compared.
        const std::string pageFile = font.child("pages").first_child().attribute("file").value();
        EXPECT_EQ(pageFile, ResourceFile(f.texture).filename().string());

        std::map<unsigned, pugi::xml_node> chars;
        int listed = 0;
        for (pugi::xml_node c : font.child("chars").children("char"))
        {
            // Counts elements, duplicates included, whereas the map keeps just the first of each
            // id. The count attribute is compared with this number.
            ++listed;
            const unsigned id = c.attribute("id").as_uint();
            EXPECT_TRUE(chars.emplace(id, c).second) << "duplicate char " << id;
            const int x = c.attribute("x").as_int();
            const int y = c.attribute("y").as_int();
            const int w = c.attribute("width").as_int();
            const int h = c.attribute("height").as_int();
            // These stop the test instead of letting it go on, because Pixel does no bounds check
            // and the loop below reads the whole rectangle. The right edge is exclusive: on a page
            // 256 wide, x = 250 with width 6 covers columns 250 to 255 and passes.
            ASSERT_GE(x, 0);
            ASSERT_GE(y, 0);
            ASSERT_LE(x + w, page.width) << "char " << id;
            ASSERT_LE(y + h, page.height) << "char " << id;
            // The glyph may rise above the top of the line but not lie wholly above it: yoffset -2
            // with height 5 ends at 3 and passes.
            EXPECT_GE(c.attribute("yoffset").as_int() + h, 0);
            EXPECT_LE(c.attribute("yoffset").as_int(), lineHeight);
            bool ink = false;
            for (int py = y; py < y + h; ++py)
            {
                for (int px = x; px < x + w; ++px)
                {
                    const std::uint8_t* p = page.Pixel(px, py);
                    if (p[3] != 0)
                    {
                        ink = true;
                        // The AND is 255 only when red, green and blue all are; 255, 255, 254
                        // gives 254. Fully transparent pixels may have any colour.
                        ASSERT_EQ(p[0] & p[1] & p[2], 255) << "glyph ink is not white";
                    }
                }
            }
            // A character with nothing to show, such as a space, may have a rectangle without area
            // and then needs no ink.
            if (w * h > 0)
            {
                EXPECT_TRUE(ink) << "char " << id << " has an empty rectangle";
            }
        }
        EXPECT_EQ(font.child("chars").attribute("count").as_int(), listed);

        for (unsigned code = 0x20; code <= 0x7E; ++code)
        {
            // Has to stop on a missing character, since chars[code] on the next line would insert
            // an empty entry for it.
            ASSERT_EQ(chars.count(code), 1u) << "missing ASCII " << code;
            // Holds for the space as well, so that every ASCII character moves the pen.
            EXPECT_GT(chars[code].attribute("xadvance").as_int(), 0) << code;
        }
        for (unsigned code = 0xA0; code <= 0xFF; ++code)
        {
            EXPECT_EQ(chars.count(code), 1u) << "missing Latin-1 " << code;
        }
        EXPECT_EQ(chars.count('?'), 1u);
        EXPECT_EQ(chars.count('|'), 1u);
        EXPECT_EQ(chars.count(0x20AC), 1u) << "euro sign";
        EXPECT_EQ(chars.count(0x2026), 1u) << "ellipsis";
        // The letters from А to я; Ё and ё lie outside this range and are not asked for.
        for (unsigned code = 0x410; code <= 0x44F; ++code)
        {
            EXPECT_EQ(chars.count(code), 1u) << "missing Cyrillic " << code;
        }

        // The game's renderer does not carry a kerning amount into the pen (see FontDrawTest),
        // so the fonts carry no pairs; an element that is there must still be well formed.
        int kernings = 0;
        for (pugi::xml_node k : font.child("kernings").children("kerning"))
        {
            ++kernings;
            EXPECT_EQ(chars.count(k.attribute("first").as_uint()), 1u);
            EXPECT_EQ(chars.count(k.attribute("second").as_uint()), 1u);
        }
        // If the kernings element is absent, pugixml reads the attribute as 0, which matches the
        // zero pairs counted.
        EXPECT_EQ(font.child("kernings").attribute("count").as_int(), kernings);
    }
}

} // namespace
