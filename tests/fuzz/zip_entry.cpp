// Loads the entries of arbitrary bytes taken as a zip archive of the resource
// folder, with the archive password and without: every entry must be loaded
// exactly or refused, without an overrun, garbage passed off as data, or an
// allocation the archive cannot back.
#include "core/Files.h"
#include "core/ResourceRepository.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <random>
#include <string>

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("zor_fuzz_zip_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
        return path.generic_string() + "/";
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = Folder() + "input.zip";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    std::deque<std::string> names;
    ZOR::ListZipEntries(path, names);
    names.push_back("a.txt");
    std::size_t tried = 0;
    for (const std::string& name : names) {
        if (++tried > 8)
            break;
        for (const char* password : {"fuzz", ""}) {
            ZOR::ZCResourceEntry entry(name, "input.zip", password);
            if (entry.Load(Folder()) != 1)
                continue;
            // Zip data keeps a NUL after it that its size does not count.
            if (entry.GetData()[entry.GetSize()] != 0)
                __builtin_trap();
        }
    }
    return 0;
}
