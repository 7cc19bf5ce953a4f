#pragma once

// Shared pieces of the profile and pack tests: a temporary folder removed at
// the end, and a text dump of a profile's game part for comparisons that read
// well when they fail.

#include "app/PlayerSolitaire.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace profiletest
{

class TempFolder
{
public:
    TempFolder()
        : m_path(std::filesystem::temp_directory_path() /
                 ("zor_profile_" + std::to_string(std::random_device{}()) + "_" +
                  std::to_string(reinterpret_cast<std::uintptr_t>(this))))
    {
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The folder as the engine takes it: ending with "/".
    std::string Folder() const { return m_path.string() + "/"; }
    void Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_path;
};

inline std::string DescribeRecords(const gPlayer_Solitaire::Records& records)
{
    std::ostringstream out;
    for (const gPackProgress& record : records)
    {
        out << "[" << record.GetName() << " last " << record.GetLastLevel() << ":";
        for (int i = 0; i < record.GetLevelCount(); ++i)
        {
            const gLevelInfo* level = record.GetLevelInfo(i);
            out << " " << (level->IsOpen() ? "o(" : "c(");
            for (const int result : level->GetProgress())
                out << result << ",";
            out << ")";
        }
        out << "]";
    }
    return out.str();
}

// Counters, difficulty and both record lists.
inline std::string Describe(const gPlayer_Solitaire& profile)
{
    std::ostringstream out;
    for (const auto& [key, value] : profile.GetProperties().Entries())
        out << key << "=" << value.Get<std::int32_t>() << "(" << ZOR::AnyKindName(value) << ") ";
    out << "| difficulty " << profile.GetDifficulty() << " | easy " << DescribeRecords(profile.GetRecords(0))
        << " | hard " << DescribeRecords(profile.GetRecords(1));
    return out.str();
}

} // namespace profiletest
