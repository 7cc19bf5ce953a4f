#include "ContentFiles.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include "presentation/SoundDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>

namespace contenttest {

namespace fs = std::filesystem;

fs::path Resources() { return fs::path(ZOR_RESOURCES_DIR); }

fs::path ResourceFile(const std::string& name) {
    const auto blank = name.find(' ');
    if (blank == std::string::npos) {
        return Resources() / name;
    }
    return Resources() / name.substr(0, blank) / name.substr(blank + 1);
}

std::vector<fs::path> FilesEndingIn(const fs::path& folder, const std::string& suffix) {
    std::vector<fs::path> files;
    if (!fs::exists(folder)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool LoadPng(const fs::path& path, Image& out, std::string& error) {
    const std::vector<char> bytes = ReadBytes(path);
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (data == nullptr) {
        error = std::string("cannot decode: ") + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

bool DecodeOgg(const fs::path& path, DecodedSound& out, std::string& error) {
    // Through the sound system's own decoder, as the game plays them.
    const std::vector<char> bytes = ReadBytes(path);
    ZOR::ZCOggDecoder decoder;
    if (decoder.Open(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()) != 1) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    out.channels = decoder.Channels();
    out.rate = decoder.Rate();
    out.declaredFrames = decoder.TotalSamples();
    out.samples.clear();
    std::vector<std::byte> buffer(8192);
    for (;;) {
        const long got = decoder.Read(buffer);
        if (got < 0) {
            error = "decoding error " + std::to_string(got);
            return false;
        }
        if (got == 0) {
            break;
        }
        const std::size_t count = static_cast<std::size_t>(got) / 2;
        const std::size_t first = out.samples.size();
        out.samples.resize(first + count);
        std::memcpy(out.samples.data() + first, buffer.data(), count * 2);
    }
    return true;
}

fs::path MakeTempFolder(const std::string& tag) {
    std::random_device device;
    const fs::path folder =
        fs::path(testing::TempDir()) / ("contentgen_" + tag + "_" + std::to_string(device()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

}  // namespace contenttest
