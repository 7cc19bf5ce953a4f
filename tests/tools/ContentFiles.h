#pragma once

// Helpers of the content tests: the staged Resources folder, decoding the
// generated pictures and sounds, and resolving resource names to files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ZOR
{
class ZCRenderer;
namespace platform
{
class RecordingGraphicsDevice;
}
} // namespace ZOR

namespace contenttest
{

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // straight alpha, row by row

    std::uint8_t Alpha(int x, int y) const
    {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    3];
    }
    const std::uint8_t* Pixel(int x, int y) const
    {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
};

struct DecodedSound
{
    int channels = 0;
    long rate = 0;
    std::int64_t declaredFrames = 0;   // from the stream's granule positions
    std::vector<std::int16_t> samples; // interleaved
};

// The build's staged Resources folder.
std::filesystem::path Resources();

// A resource name ("group file" or a bare name) as a file of the staged tree.
std::filesystem::path ResourceFile(const std::string& name);

// Files below a folder whose names end in `suffix`, sorted.
std::vector<std::filesystem::path> FilesEndingIn(const std::filesystem::path& folder,
                                                 const std::string& suffix);

// The tests' one renderer, on a recording device (made on first use).
ZOR::ZCRenderer& TestRenderer();
ZOR::platform::RecordingGraphicsDevice& TestDevice();

bool LoadPng(const std::filesystem::path& path, Image& out, std::string& error);
bool DecodeOgg(const std::filesystem::path& path, DecodedSound& out, std::string& error);

std::vector<char> ReadBytes(const std::filesystem::path& path);

// A fresh, empty folder under the test temp folder.
std::filesystem::path MakeTempFolder(const std::string& tag);

} // namespace contenttest
