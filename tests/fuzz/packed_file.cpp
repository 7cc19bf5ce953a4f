// Reads arbitrary bytes as a file of a resource folder: a packed file (tag,
// size field, LZO1X stream) or a plain one. Every input must be read whole or
// refused, without an overrun or an allocation the file cannot back.
#include "core/FilePacked.h"
#include "core/ResourceRepository.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("zor_fuzz_packed_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
        return path.generic_string() + "/";
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = Folder() + "input.bin";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    ZOR::ZCResourceEntry entry("input.bin", "", "");
    if (entry.Load(Folder()) == 1 && entry.GetSize() > 0 && entry.GetData()[entry.GetSize() - 1] != 0)
        __builtin_trap(); // folder bytes always end with their NUL

    // The reader on its own, with a buffer of exactly the content size.
    ZOR::ZCPackedFile reader;
    if (reader.Open(path) && reader.HasPlausibleSize()) {
        std::vector<unsigned char> out(reader.GetContentSize());
        reader.ReadAll(out.data(), out.size());
    }
    return 0;
}
