#include "ContentFiles.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <algorithm>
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
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    out.declaredFrames = ov_pcm_total(&file, -1);
    out.samples.clear();
    char buffer[8192];
    int section = 0;
    for (;;) {
        const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got < 0) {
            ov_clear(&file);
            error = "decoding error " + std::to_string(got);
            return false;
        }
        if (got == 0) {
            break;
        }
        const auto* s = reinterpret_cast<const std::int16_t*>(buffer);
        out.samples.insert(out.samples.end(), s, s + got / 2);
    }
    ov_clear(&file);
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
