#pragma once

// Helpers shared by the file layer and the repository, private to core.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ZOR::files {

// Raises the application's OnError slot (which nothing in this program
// handles).
void RaiseOnError();
// Stores the text in gEngineErrorText, then raises OnError.
void ReportEngineError(const std::string& text);

// Replaces every backslash by "/".
std::string ForwardSlashes(std::string path);

// Loads one entry of a zip archive: 1 with data/size set; -1 archive missing,
// unreadable or empty; -108 no such entry or it cannot be opened; -109 bad
// size, short read, damaged data or wrong password. The buffer has one spare
// byte after the data, set to NUL and not counted.
int LoadZipEntry(const std::string& archivePath, const std::string& entryName,
                 const std::string& password, std::unique_ptr<unsigned char[]>& data,
                 std::uint32_t& size);

} // namespace ZOR::files
