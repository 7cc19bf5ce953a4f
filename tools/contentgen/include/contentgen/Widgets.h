#pragma once

#include <string>
#include <vector>

namespace contentgen
{

// Writes the widget art (button, check box and switch strips, bars, boxes,
// panel pieces, page dots, dialogs, backgrounds, cursor, letterbox sides,
// particle sprites, loading screen pictures) under `resourcesDir`.
bool WritePictures(const std::string& resourcesDir, std::vector<std::string>& written, std::string& error);

} // namespace contentgen
