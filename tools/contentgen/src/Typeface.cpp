/*
 * Opens a font file with FreeType at one fixed pixel size and blends its glyphs onto a Canvas in
 * the colours of a Paint. Text flows from Render, which turns a character into 8-bit coverage,
 * through SetLine, which walks the pen along the line, to BlendGlyph, which puts the pixels down.
 * Measuring and drawing share SetLine, so a measured width agrees with the drawn line. A face has
 * a single glyph slot that each load overwrites, so Render copies the pixels out before the next
 * character is loaded.
 */
#include "contentgen/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>

namespace contentgen
{

namespace
{

// The one FreeType library of the generator; it lives until the process ends.
FT_Library Library()
{
    // The initializer runs once, so a failed start is remembered as null and each later call
    // returns null without another try.
    static FT_Library library = []
    {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
        {
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

// Turns FreeType's 26.6 fixed point into whole pixels, rounding to the nearest: 32 is half a pixel
// in 64ths, so 100 (1.56 pixels) becomes 132 >> 6 = 2 and 90 (1.41 pixels) becomes 122 >> 6 = 1.
int Round26(FT_Pos v)
{
    return static_cast<int>((v + 32) >> 6);
}

} // namespace

struct Typeface::Impl
{
    FT_Face face = nullptr;
    // Open can fail before there is a face, hence the null check.
    ~Impl()
    {
        if (face != nullptr)
        {
            FT_Done_Face(face);
        }
    }
};

std::string FontFilePath(const std::string& fileName)
{
    return std::string(CONTENTGEN_FONT_DIR) + "/" + fileName;
}

// The lead byte tells how many bytes follow, and each of those adds six bits. For C3 A9, 0xC3 &
// 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9. Input is not validated: a sequence cut off by the end
// of the text yields the bits gathered so far.
std::u32string Utf32(std::string_view utf8)
{
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();)
    {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t code = c;
        std::size_t extra = 0;
        if (c >= 0xF0)
        {
            code = c & 0x07u;
            extra = 3;
        }
        else if (c >= 0xE0)
        {
            code = c & 0x0Fu;
            extra = 2;
        }
        else if (c >= 0xC0)
        {
            code = c & 0x1Fu;
            extra = 1;
        }
        ++i;
        for (std::size_t k = 0; k < extra && i < utf8.size(); ++k, ++i)
        {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3Fu);
        }
        out.push_back(code);
    }
    return out;
}

Typeface::Typeface(std::unique_ptr<Impl> impl, int pixelSize) : impl_(std::move(impl)), pixelSize_(pixelSize)
{
}

// Defined here because destroying impl_ needs the complete Impl.
Typeface::~Typeface() = default;

// Returns null on any failure; a face that was already opened is then closed by Impl's destructor.
std::unique_ptr<Typeface> Typeface::Open(const std::string& fileName, int pixelSize)
{
    FT_Library lib = Library();
    if (lib == nullptr)
    {
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (FT_New_Face(lib, FontFilePath(fileName).c_str(), 0, &impl->face) != 0)
    {
        impl->face = nullptr;
        return nullptr;
    }
    // A width of 0 tells FreeType to use the same value as the height.
    if (FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
    {
        return nullptr;
    }
    return std::unique_ptr<Typeface>(new Typeface(std::move(impl), pixelSize));
}

std::string Typeface::Family() const
{
    return impl_->face->family_name != nullptr ? impl_->face->family_name : "";
}

int Typeface::Ascender() const
{
    return Round26(impl_->face->size->metrics.ascender);
}

int Typeface::LineHeight() const
{
    return Round26(impl_->face->size->metrics.height);
}

// Glyph index 0 is the font's "missing glyph", so it counts as absent here, in Render and in
// Kerning.
bool Typeface::HasChar(char32_t code) const
{
    return FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(code)) != 0;
}

bool Typeface::HasKerning() const
{
    return FT_HAS_KERNING(impl_->face);
}

// On false, `out` keeps its former contents, so callers must test the result before using the
// glyph.
bool Typeface::Render(char32_t code, GlyphImage& out) const
{
    FT_Face face = impl_->face;
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    if (index == 0)
    {
        return false;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
    {
        return false;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.advance = Round26(slot->advance.x);
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    for (int y = 0; y < out.height; ++y)
    {
        // A FreeType row can be padded, so the source steps by pitch while the packed copy steps
        // by width.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return true;
}

int Typeface::Kerning(char32_t left, char32_t right) const
{
    FT_Face face = impl_->face;
    if (!FT_HAS_KERNING(face))
    {
        return 0;
    }
    const FT_UInt a = FT_Get_Char_Index(face, static_cast<FT_ULong>(left));
    const FT_UInt b = FT_Get_Char_Index(face, static_cast<FT_ULong>(right));
    if (a == 0 || b == 0)
    {
        return 0;
    }
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, a, b, FT_KERNING_DEFAULT, &delta) != 0)
    {
        return 0;
    }
    return Round26(delta.x);
}

// Returns the pen after the last glyph. From pen 10, an advance of 20 and a kerning of -2 place
// the second glyph at 28. Characters that fail to render are skipped and leave `previous` alone,
// so kerning joins the glyphs on either side of them.
int Typeface::SetLine(std::u32string_view text, int pen,
                      const std::function<void(const GlyphImage& glyph, int pen)>& place) const
{
    char32_t previous = 0;
    GlyphImage glyph;
    for (char32_t c : text)
    {
        if (!Render(c, glyph))
        {
            continue;
        }
        if (previous != 0)
        {
            pen += Kerning(previous, c);
        }
        if (place)
        {
            place(glyph, pen);
        }
        pen += glyph.advance;
        previous = c;
    }
    return pen;
}

int Typeface::Measure(std::u32string_view text) const
{
    return SetLine(text, 0, nullptr);
}

namespace
{

void BlendGlyph(Canvas& canvas, const GlyphImage& glyph, int x0, int y0, const Paint& paint, bool rotate180)
{
    for (int y = 0; y < glyph.height; ++y)
    {
        for (int x = 0; x < glyph.width; ++x)
        {
            // Half a turn reads the coverage from the opposite corner while the target box stays
            // put: in a glyph 3 wide, x = 0 reads column 2.
            const int sx = rotate180 ? glyph.width - 1 - x : x;
            const int sy = rotate180 ? glyph.height - 1 - y : y;
            const std::uint8_t c =
                glyph.coverage[static_cast<std::size_t>(sy) * static_cast<std::size_t>(glyph.width) +
                               static_cast<std::size_t>(sx)];
            if (c == 0)
            {
                continue;
            }
            const int px = x0 + x;
            const int py = y0 + y;
            canvas.Blend(px, py, paint(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f),
                         static_cast<float>(c) / 255.0f);
        }
    }
}

} // namespace

void Typeface::DrawText(Canvas& canvas, std::u32string_view text, float x, float baseline,
                        const Paint& paint) const
{
    // Canvas y grows downwards while glyph.top counts up from the baseline, so base 100 and top 12
    // put the first row at y = 88.
    const int base = static_cast<int>(std::lround(baseline));
    SetLine(text, static_cast<int>(std::lround(x)), [&](const GlyphImage& glyph, int pen)
            { BlendGlyph(canvas, glyph, pen + glyph.left, base - glyph.top, paint, false); });
}

// Centres the ink vertically but the advance width horizontally. Ink from -12 to 3 around the
// baseline has its middle at -4.5, so the baseline goes to cy + 4.5.
void Typeface::DrawTextCentered(Canvas& canvas, std::u32string_view text, float cx, float cy,
                                const Paint& paint) const
{
    int inkTop = INT_MAX;
    int inkBottom = INT_MIN;
    GlyphImage glyph;
    for (char32_t c : text)
    {
        if (Render(c, glyph) && glyph.height > 0)
        {
            inkTop = std::min(inkTop, -glyph.top);
            inkBottom = std::max(inkBottom, glyph.height - glyph.top);
        }
    }
    // Without inked glyphs the limits keep their starting values, and adding those up below would
    // make no sense.
    if (inkTop > inkBottom)
    {
        return;
    }
    const float width = static_cast<float>(Measure(text));
    const float baseline = cy - static_cast<float>(inkTop + inkBottom) * 0.5f;
    DrawText(canvas, text, cx - width * 0.5f, baseline, paint);
}

// Centres the bitmap itself, ignoring bearings and advance, so a lone symbol sits in the middle
// whatever its side spacing.
void Typeface::DrawGlyphCentered(Canvas& canvas, char32_t code, float cx, float cy, const Paint& paint,
                                 bool rotate180) const
{
    GlyphImage glyph;
    if (!Render(code, glyph))
    {
        return;
    }
    const int x0 = static_cast<int>(std::lround(cx - static_cast<float>(glyph.width) * 0.5f));
    const int y0 = static_cast<int>(std::lround(cy - static_cast<float>(glyph.height) * 0.5f));
    BlendGlyph(canvas, glyph, x0, y0, paint, rotate180);
}

} // namespace contentgen
