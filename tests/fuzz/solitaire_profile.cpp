// Loads arbitrary bytes as the game's part of a profile record in "players.save" (counters as a
// binary property list, difficulty, easy and hard pack records). Every input is either read
// whole or refused without a crash, a hang or an allocation the file cannot back; a record
// read whole saves to bytes that load back to the same profile.
#include "app/PlayerSolitaire.h"
#include "core/BinaryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

const std::string& Folder()
{
    static const std::string folder = []
    {
        const auto path =
            std::filesystem::temp_directory_path() /
            ("zor_fuzz_solitaire_profile_" +
             std::to_string(std::hash<std::string>{}(std::filesystem::current_path().string())));
        std::filesystem::create_directories(path);
        return path.string() + "/";
    }();
    return folder;
}

// The profile's own part only: the engine part (an empty default one) comes first in the file.
bool Load(const std::string& path, gPlayer_Solitaire& profile)
{
    ZOR::ZCBinaryFile file;
    if (!file.OpenForReading(path))
        return false;
    try
    {
        profile.LoadBinary(file);
    }
    catch (const std::exception&)
    {
        return false;
    }
    return !file.Failed();
}

std::string Save(const std::string& path, const gPlayer_Solitaire& profile)
{
    {
        ZOR::ZCBinaryFile file;
        file.Open(path);
        profile.SaveBinary(file);
        file.Close();
    }
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = Folder() + "record.bin";
    {
        // An empty engine part (18 bytes: name, volumes, flags, no items), then the input.
        static const char kEngine[18] = {0, 0, 0, 0, 0, 0, 0x48, 0x42, 0, 0, 0x48, 0x42, 0, 1, 0, 0, 0, 0};
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(kEngine, sizeof kEngine);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    gPlayer_Solitaire profile;
    if (Load(path, profile))
    {
        // The profile read writes out and reads back to the same bytes.
        const std::string first = Save(path, profile);
        gPlayer_Solitaire again;
        if (!Load(path, again) || Save(path, again) != first)
            std::abort();
    }
    std::error_code error;
    std::filesystem::remove(path, error);
    return 0;
}
