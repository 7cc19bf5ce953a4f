#pragma once

#include <string>
#include <vector>

namespace contentgen
{

// One bitmap font to make: the name it is listed under, the DejaVu file it is
// rendered from, its pixel size and the base name of its two files
// ("<base>.xml", the BMFont description, and "<base>.png", its one page).
struct FontSpec
{
    std::string name;
    std::string fontFile;
    int pixelSize = 0;
    std::string fileBase;
};

// The fonts of the game.
const std::vector<FontSpec>& GameFonts();

// Every character a font holds: printable ASCII, Latin-1, Latin Extended-A,
// Cyrillic and the punctuation the game's texts use (dashes, quotes, ellipsis, euro).
std::u32string FontCharacters();

// Renders the font and writes its page and description into `folder`.
// White glyphs on transparent; kerning pairs from the font's kerning table.
bool WriteBitmapFont(const FontSpec& wanted, const std::string& folder, std::string& error);

} // namespace contentgen
