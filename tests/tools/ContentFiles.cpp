/*
 * Turns resource names into paths under one root folder, and turns files into raw pixels and
 * samples that tests can inspect. Pictures and sounds are both read with ReadBytes and then pass
 * through the program's own renderer or Ogg decoder, so a file that those refuse fails here too.
 * Pictures share a single renderer, built on first use and kept until the process ends. Both
 * decoders report failure by returning false with a reason in the error text.
 */
#include "ContentFiles.h"

#include "platform/RecordingGraphicsDevice.h"
#include "presentation/Renderer.h"

#include "presentation/SoundDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>

namespace contenttest
{

namespace fs = std::filesystem;

fs::path Resources()
{
    return fs::path(ZOR_RESOURCES_DIR);
}

fs::path ResourceFile(const std::string& name)
{
    const auto blank = name.find(' ');
    if (blank == std::string::npos)
    {
        return Resources() / name;
    }
    // Only the first blank separates folder from file: "data/share/main/windows
    // window_background.xml" becomes data/share/main/windows/window_background.xml, and later
    // blanks stay in the file name.
    return Resources() / name.substr(0, blank) / name.substr(blank + 1);
}

std::vector<fs::path> FilesEndingIn(const fs::path& folder, const std::string& suffix)
{
    std::vector<fs::path> files;
    // The directory iterator would throw on a missing folder. The caller gets an empty list
    // instead and has to check the count itself.
    if (!fs::exists(folder))
    {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        // The length is compared first because name.size() - suffix.size() is unsigned and would
        // wrap for a name shorter than the suffix.
        if (entry.is_regular_file() && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting makes runs comparable.
    std::sort(files.begin(), files.end());
    return files;
}

// A file that cannot be opened yields an empty vector, not an error, so the decoders are what
// report it.
std::vector<char> ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

namespace
{

// The renderer on a recording device: pictures are decoded by the renderer's
// own loader, as the game loads them, and read back from the device.
struct RecordingRenderer
{
    RecordingRenderer()
    {
        auto recording = std::make_unique<ZOR::platform::RecordingGraphicsDevice>();
        // Taken before the move leaves the unique_ptr empty. This pointer does not own the device.
        device = recording.get();
        renderer = std::make_unique<ZOR::ZCRenderer>(std::move(recording));
        ready = renderer->Init(0.1f, 0.0f) == 1;
    }
    ZOR::platform::RecordingGraphicsDevice* device = nullptr;
    std::unique_ptr<ZOR::ZCRenderer> renderer;
    bool ready = false;
};

RecordingRenderer& Renderer()
{
    static RecordingRenderer renderer;
    return renderer;
}

} // namespace

ZOR::ZCRenderer& TestRenderer()
{
    return *Renderer().renderer;
}

ZOR::platform::RecordingGraphicsDevice& TestDevice()
{
    return *Renderer().device;
}

bool LoadPng(const fs::path& path, Image& out, std::string& error)
{
    RecordingRenderer& r = Renderer();
    if (!r.ready)
    {
        error = "no renderer";
        return false;
    }
    const std::vector<char> bytes = ReadBytes(path);
    ZOR::ZS_TEXTURE* texture = r.renderer->LoadTextureFromMemory(bytes.data(), bytes.size());
    // The default texture counts as a failure too, otherwise a broken picture would be judged by
    // the pixels of its substitute.
    if (texture == nullptr || texture == r.renderer->GetDefaultTexture())
    {
        error = "the renderer cannot load it";
        return false;
    }
    // This refers to the device's own storage, so the copy and the size check both come before
    // ReleaseTexture.
    const std::vector<std::uint32_t>& argb = r.device->textures.at(texture->texture).pixels;
    out.width = static_cast<int>(texture->width);
    out.height = static_cast<int>(texture->height);
    out.rgba.resize(argb.size() * 4);
    for (std::size_t i = 0; i < argb.size(); ++i)
    {
        // Each pixel is packed as ARGB: 0x80FF4020 is stored as FF, 40, 20, 80.
        out.rgba[i * 4 + 0] = static_cast<std::uint8_t>(argb[i] >> 16);
        out.rgba[i * 4 + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
        out.rgba[i * 4 + 2] = static_cast<std::uint8_t>(argb[i]);
        out.rgba[i * 4 + 3] = static_cast<std::uint8_t>(argb[i] >> 24);
    }
    const bool sized =
        argb.size() == static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
    r.renderer->ReleaseTexture(texture);
    if (!sized)
    {
        error = "pixel count does not match the size";
        return false;
    }
    return true;
}

bool DecodeOgg(const fs::path& path, DecodedSound& out, std::string& error)
{
    // Through the sound system's own decoder, as the game plays them.
    const std::vector<char> bytes = ReadBytes(path);
    ZOR::ZCOggDecoder decoder;
    if (decoder.Open(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()) != 1)
    {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    out.channels = decoder.Channels();
    out.rate = decoder.Rate();
    out.declaredFrames = decoder.TotalSamples();
    out.samples.clear();
    std::vector<std::byte> buffer(8192);
    for (;;)
    {
        const long got = decoder.Read(buffer);
        if (got < 0)
        {
            error = "decoding error " + std::to_string(got);
            return false;
        }
        if (got == 0)
        {
            break;
        }
        // Read returns bytes and a sample takes two, so a full buffer of 8192 bytes adds 4096
        // samples, counted over all channels together.
        const std::size_t count = static_cast<std::size_t>(got) / 2;
        const std::size_t first = out.samples.size();
        out.samples.resize(first + count);
        std::memcpy(out.samples.data() + first, buffer.data(), count * 2);
    }
    return true;
}

fs::path MakeTempFolder(const std::string& tag)
{
    std::random_device device;
    const fs::path folder =
        fs::path(testing::TempDir()) / ("contentgen_" + tag + "_" + std::to_string(device()));
    // Should the random number repeat, what an earlier run left behind is cleared first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

} // namespace contenttest
