/*
 * Turns one font at one pixel size into a white PNG page of glyphs and an XML file that says where
 * each glyph lies and how far it moves the pen. WriteBitmapFont renders the characters
 * FontCharacters lists, has Pack place them on ever wider pages until one is at least as wide as
 * it is high, then blends them onto a canvas. The positions Pack stores in the glyphs feed both
 * the drawing and the XML, so packing must be finished before either starts.
 */
#include "contentgen/BitmapFont.h"

#include "contentgen/Canvas.h"
#include "contentgen/Typeface.h"

#include <algorithm>
#include <fstream>
#include <locale>
#include <sstream>

namespace contentgen
{

namespace
{

// x and y are the corner of the image itself on the page, inside its padding; each Pack run that
// places the glyph overwrites them.
struct PlacedGlyph
{
    char32_t code = 0;
    GlyphImage image;
    int x = 0;
    int y = 0;
};

constexpr int kPadding = 1; // empty pixels around every glyph on the page

// Shelf packing, tallest glyphs first. Answers the page height used, or -1
// when a glyph is wider than the page.
int Pack(std::vector<PlacedGlyph*>& order, int pageWidth)
{
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (PlacedGlyph* g : order)
    {
        const int w = g->image.width + 2 * kPadding;
        const int h = g->image.height + 2 * kPadding;
        if (w > pageWidth)
        {
            return -1;
        }
        // A glyph may end exactly at the page edge: at width 128, x = 116 and w = 12 still fit,
        // while x = 120 opens a new shelf.
        if (x + w > pageWidth)
        {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        g->x = x + kPadding;
        g->y = y + kPadding;
        x += w;
        shelf = std::max(shelf, h);
    }
    // The last shelf is still open here, so its height has to be added; an empty list gives 0.
    return y + shelf;
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<FontSpec>& GameFonts()
{
    static const std::vector<FontSpec> fonts = {
        {"small", "DejaVuSans.ttf", 14, "font_small"},
        {"medium", "DejaVuSans.ttf", 19, "font_medium"},
        {"bold", "DejaVuSans-Bold.ttf", 19, "font_bold"},
        {"large", "DejaVuSans-Bold.ttf", 28, "font_large"},
        {"score", "DejaVuSansCondensed-Bold.ttf", 40, "font_score"},
        {"title", "DejaVuSerif-Bold.ttf", 44, "font_title"},
    };
    return fonts;
}

// The codes come out in ascending order without duplicates, and the XML keeps that order.
std::u32string FontCharacters()
{
    std::u32string chars;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
    {
        chars.push_back(c);
    }
    // Starting at 0xA0 skips the control codes from 0x7F to 0x9F.
    for (char32_t c = 0xA0; c <= 0x17F; ++c)
    {
        chars.push_back(c);
    }
    // Cyrillic, for the Russian and Ukrainian texts.
    for (char32_t c = 0x400; c <= 0x45F; ++c)
    {
        chars.push_back(c);
    }
    // The Ukrainian letter ghe with upturn, capital and small, lies outside the range above.
    chars.push_back(0x490);
    chars.push_back(0x491);
    for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201A', U'\u201C', U'\u201D',
                       U'\u201E', U'\u2022', U'\u2026', U'\u20AC', U'\u2122', U'\u2190', U'\u2191',
                       U'\u2192', U'\u2193', U'\u2605', U'\u2660', U'\u2663', U'\u2665', U'\u2666'})
    {
        chars.push_back(c);
    }
    return chars;
}

bool WriteBitmapFont(const FontSpec& wanted, const std::string& folder, std::string& error)
{
    const auto face = Typeface::Open(wanted.fontFile, wanted.pixelSize);
    if (!face)
    {
        error = "cannot open font " + FontFilePath(wanted.fontFile);
        return false;
    }
    std::vector<PlacedGlyph> glyphs;
    for (char32_t c : FontCharacters())
    {
        PlacedGlyph g;
        g.code = c;
        // A character that fails to render is left out of both page and XML, without an error.
        if (face->Render(c, g.image))
        {
            glyphs.push_back(std::move(g));
        }
    }
    // Sorting pointers leaves the glyphs themselves in code order. They point into the vector, so
    // it must not grow from here on.
    std::vector<PlacedGlyph*> order;
    for (auto& g : glyphs)
    {
        order.push_back(&g);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const PlacedGlyph* a, const PlacedGlyph* b)
                     { return a->image.height > b->image.height; });
    int pageWidth = 128;
    int pageHeight = 0;
    for (; pageWidth <= 4096; pageWidth *= 2)
    {
        const int used = Pack(order, pageWidth);
        if (used < 0)
        {
            // Too narrow for some glyph, so try twice the width.
            continue;
        }
        pageHeight = 16;
        while (pageHeight < used)
        {
            pageHeight *= 2;
        }
        // With 300 rows used at width 256 the height becomes 512, which is more than the width, so
        // the glyphs are packed again at 512.
        if (pageHeight <= pageWidth)
        {
            break;
        }
    }
    // Only a loop that ran out of widths gets here with more than 4096, as a break leaves the
    // accepted width in place.
    if (pageWidth > 4096)
    {
        error = "glyphs of " + wanted.name + " do not fit on one page";
        return false;
    }

    Canvas page(pageWidth, pageHeight);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    for (const auto& g : glyphs)
    {
        for (int y = 0; y < g.image.height; ++y)
        {
            for (int x = 0; x < g.image.width; ++x)
            {
                // Coverage is stored row by row with no gap between rows, and 255 becomes full
                // opacity.
                const std::uint8_t c = g.image.coverage[static_cast<std::size_t>(y * g.image.width + x)];
                if (c != 0)
                {
                    page.Blend(g.x + x, g.y + y, white, static_cast<float>(c) / 255.0f);
                }
            }
        }
    }
    const std::string pngName = wanted.fileBase + ".png";
    // White to the last pixel: the page's colour says nothing, so a device may keep its alpha
    // alone.
    if (!WritePng(folder + "/" + pngName, page, white))
    {
        error = "cannot write " + folder + "/" + pngName;
        return false;
    }

    const int base = face->Ascender();
    std::ostringstream xml;
    // A global locale could otherwise group digits and write 1024 as 1,024.
    xml.imbue(std::locale::classic());
    xml << "<?xml version=\"1.0\"?>\n<font>\n";
    xml << "  <info face=\"" << face->Family() << "\" size=\"" << wanted.pixelSize
        << "\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\""
           " aa=\"1\" padding=\"0,0,0,0\" spacing=\""
        << kPadding * 2 << "," << kPadding * 2 << "\" outline=\"0\"/>\n";
    // The channel values tell a reader that alpha holds the glyph and the colours are constantly
    // one, which matches the white page.
    xml << "  <common lineHeight=\"" << face->LineHeight() << "\" base=\"" << base << "\" scaleW=\""
        << pageWidth << "\" scaleH=\"" << pageHeight
        << "\" pages=\"1\" packed=\"0\" alphaChnl=\"0\" redChnl=\"4\" greenChnl=\"4\""
           " blueChnl=\"4\"/>\n";
    xml << "  <pages>\n    <page id=\"0\" file=\"" << pngName << "\"/>\n  </pages>\n";
    xml << "  <chars count=\"" << glyphs.size() << "\">\n";
    for (const auto& g : glyphs)
    {
        // yoffset runs down from the top of the line: with a base of 18 and a top of 14 the image
        // starts 4 pixels down.
        xml << "    <char id=\"" << static_cast<std::uint32_t>(g.code) << "\" x=\"" << g.x << "\" y=\"" << g.y
            << "\" width=\"" << g.image.width << "\" height=\"" << g.image.height << "\" xoffset=\""
            << g.image.left << "\" yoffset=\"" << base - g.image.top << "\" xadvance=\"" << g.image.advance
            << "\" page=\"0\" chnl=\"15\"/>\n";
    }
    xml << "  </chars>\n";
    // No kerning pairs: the game's text renderer moves the second glyph of a pair by its amount
    // but does not carry the amount into the pen, so every kerned pair would leave the same
    // amount of gap (or overlap) before the glyph after it, as in "Ta ke". The advances alone
    // space the text evenly.
    xml << "  <kernings count=\"0\">\n  </kernings>\n";
    xml << "</font>\n";

    const std::string xmlPath = folder + "/" + wanted.fileBase + ".xml";
    std::ofstream file(xmlPath, std::ios::binary | std::ios::trunc);
    file << xml.str();
    if (!file)
    {
        error = "cannot write " + xmlPath;
        return false;
    }
    return true;
}

} // namespace contentgen
