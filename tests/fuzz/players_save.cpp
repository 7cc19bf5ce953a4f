// Loads arbitrary bytes as "players.save": every input must be either read
// whole or refused, without a crash, a hang or an allocation the file cannot
// back.
#include "core/Player.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("zor_fuzz_players_" + std::to_string(std::hash<std::string>{}(
                                                     std::filesystem::current_path().string())));
        std::filesystem::create_directories(path);
        return path.string() + "/";
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = Folder() + "players.save";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ZOR::ZCPlayerList list;
    list.Load(Folder(), "");
    std::error_code error;
    std::filesystem::remove(path, error);
    // A refused file went to a damaged copy of its own name.
    if (!list.GetSetAsidePath().empty())
        std::filesystem::remove(list.GetSetAsidePath(), error);
    return 0;
}
