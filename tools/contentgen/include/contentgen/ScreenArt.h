#pragma once

#include "contentgen/Canvas.h"

#include <array>
#include <string>
#include <vector>

// The pictures of the game's screens, one writer per group of screens. Each writes its PNG
// files under the Resources folder, adds their paths (relative to it) to `written`, and on
// failure sets `error` and answers false.
namespace contentgen
{

bool WriteLevelScreenArt(const std::string& resourcesDir, std::vector<std::string>& written, std::string& error);
bool WritePackScreenArt(const std::string& resourcesDir, std::vector<std::string>& written, std::string& error);
bool WriteShopTrophyArt(const std::string& resourcesDir, std::vector<std::string>& written, std::string& error);
bool WriteTitleArt(const std::string& resourcesDir, std::vector<std::string>& written, std::string& error);
// The options and players screens; the card choices are cut from the two card sheets as they
// were written (classic, then four colours).
bool WriteOptionsArt(const std::string& resourcesDir, const Canvas& classicSheet, const Canvas& fourColorSheet,
                     std::vector<std::string>& written, std::string& error);

// The title's table picture: the card fans at both lower corners and the sparkles above the
// logo, drawn on the whole 1024 x 768 screen. It is written as pieces, each the rectangle its
// visible pixels take (x, y, width, height on the screen), so that the screen blends only those;
// the menu's background layout places each piece at its rectangle's corner.
struct PictureCut
{
    const char* file;
    std::array<int, 4> box;
};
Canvas TitleCardsPicture();
std::vector<PictureCut> TitleCardsCuts(const Canvas& whole);

} // namespace contentgen
