#pragma once

#include <string>
#include <vector>

namespace contentgen
{

// Folders of the Resources tree that the generator writes into (the game
// mounts them at start-up or through its resource list).
inline constexpr const char* kFontFolder = "data/share/font";
inline constexpr const char* kGuiFolder = "data/share/image/gui";
inline constexpr const char* kTitleFolder = "data/share/image/title";
inline constexpr const char* kFxFolder = "data/share/fx";
inline constexpr const char* kSoundFolder = "data/share/sound";

// File names of the card sheets (two sets of faces) and the cursor picture.
inline constexpr const char* kCardSheetFile = "cards_classic.png";
inline constexpr const char* kFourColorCardSheetFile = "cards_fourcolor.png";
inline constexpr const char* kCursorFile = "cursor.png";

// Writes every generated picture, font and sound under `resourcesDir`.
// `written` receives the paths relative to it, in the order written. Nothing
// depends on the clock or on unseeded randomness: two runs give the same bytes.
bool GenerateContent(const std::string& resourcesDir, std::vector<std::string>& written, std::string& error);

} // namespace contentgen
