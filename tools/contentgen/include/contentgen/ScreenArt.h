#pragma once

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
bool WriteOptionsArt(const std::string& resourcesDir, std::vector<std::string>& written, std::string& error);

} // namespace contentgen
