#pragma once

#include "contentgen/Canvas.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace contentgen
{

// One glyph rendered to 8-bit coverage: size of its bitmap, the bitmap's
// offset from the pen (left, and top above the baseline) and the pen advance.
struct GlyphImage
{
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage; // width * height, row by row
};

// A font file opened at one pixel size. Owns its FreeType face; the library
// handle is shared by every typeface of the process.
class Typeface
{
public:
    // `fileName` is a file of the DejaVu folder, e.g. "DejaVuSans-Bold.ttf".
    static std::unique_ptr<Typeface> Open(const std::string& fileName, int pixelSize);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    std::string Family() const;
    int PixelSize() const { return pixelSize_; }
    int Ascender() const;   // pixels above the baseline
    int LineHeight() const; // baseline to baseline
    bool HasChar(char32_t code) const;
    bool HasKerning() const;
    bool Render(char32_t code, GlyphImage& out) const;
    // Kerning between two characters in whole pixels (0 when none).
    int Kerning(char32_t left, char32_t right) const;

    // Pen advance of a line (kerning included).
    int Measure(std::u32string_view text) const;
    // Draws a line whose pen starts at x on the baseline y.
    void DrawText(Canvas& canvas, std::u32string_view text, float x, float baseline,
                  const Paint& paint) const;
    // Draws a line centred on (cx, cy): by its advance across and by the ink
    // of its glyphs up and down.
    void DrawTextCentered(Canvas& canvas, std::u32string_view text, float cx, float cy,
                          const Paint& paint) const;
    // Draws one glyph with the centre of its ink at (cx, cy), turned by half a
    // turn when asked (the lower pips and corner of a card).
    void DrawGlyphCentered(Canvas& canvas, char32_t code, float cx, float cy, const Paint& paint,
                           bool rotate180 = false) const;

private:
    // Sets the line's glyphs from the pen position on: each one that renders is handed to
    // `place` (when given) with the pen at its origin, kerning applied. The pen after the last.
    int SetLine(std::u32string_view text, int pen,
                const std::function<void(const GlyphImage& glyph, int pen)>& place) const;

    struct Impl;
    explicit Typeface(std::unique_ptr<Impl> impl, int pixelSize);
    std::unique_ptr<Impl> impl_;
    int pixelSize_;
};

// Full path of a DejaVu font file.
std::string FontFilePath(const std::string& fileName);

// Decodes UTF-8 (well-formed input only; the generator's own literals).
std::u32string Utf32(std::string_view utf8);

} // namespace contentgen
