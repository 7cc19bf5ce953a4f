#include "core/Files.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/Text.h"
#include "files/FileSupport.h"
#include "platform/System.h"

namespace fs = std::filesystem;

namespace ZOR {

std::string gEngineErrorText;

namespace files {

std::string ForwardSlashes(std::string path)
{
    ReplaceAll(path, "\\", "/");
    return path;
}

} // namespace files

namespace {

// Set by UseStartFolder before the path set is built.
std::string& StartFolderOverride()
{
    static std::string folder;
    return folder;
}

// The program's own folder, where the build puts "Resources" beside it; the
// current folder only when the system cannot name the executable's.
std::string StartFolder()
{
    std::string folder = StartFolderOverride();
    if (folder.empty())
        folder = platform::GetExecutableFolder();
    if (folder.empty()) {
        std::error_code error;
        folder = fs::current_path(error).generic_string();
    }
    folder = files::ForwardSlashes(folder);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder == "/" ? std::string() : folder;
}

} // namespace

void ZCPaths::UseStartFolder(const std::string& folder)
{
    StartFolderOverride() = folder;
}

ZCPaths& ZCPaths::Get()
{
    static ZCPaths paths;
    return paths;
}

ZCPaths::ZCPaths()
{
    const std::string start = StartFolder();
    mWorkingFolder = start + "/";
    mResourceFolder = start + "/Resources/";
    // A missing resource folder is not made: an empty one would only hide
    // where the data was looked for. The game reports it with its path.
    if (GetPathKind(mResourceFolder) != kPathFolder)
        files::ReportEngineError("Cant find \"" + mResourceFolder + "\"");
    std::error_code error;
    fs::current_path(mResourceFolder, error);
    mResourceFolderCopy = mResourceFolder;
}

bool CreateDirectories(const std::string& path)
{
    std::string prefix;
    const auto pieces = Split(files::ForwardSlashes(path), '/', false);
    for (const std::string& piece : *pieces) {
        prefix += piece;
        if (prefix == "/" || GetPathKind(prefix) != kPathMissing)
            continue;
        std::error_code error;
        fs::create_directory(prefix, error);
    }
    return !prefix.empty() && GetPathKind(prefix) == kPathFolder;
}

const char* GetAppDataFolder()
{
    static const std::string folder = platform::GetAppDataFolder();
    return folder.empty() ? nullptr : folder.c_str();
}

int GetPathKind(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status))
        return kPathMissing;
    return fs::is_directory(status) ? kPathFolder : kPathFile;
}

std::int32_t GetFileSignature(const std::string& path)
{
    if (GetPathKind(path) != kPathFile)
        return -1;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    std::array<unsigned char, 3> head{};
    const std::size_t got = std::fread(head.data(), 1, head.size(), file);
    std::fclose(file);
    if (got == head.size() && head[0] == 'P' && head[1] == 'K' && head[2] == 3)
        return kZipSignature;
    return 0;
}

namespace {

// Matches a name against a pattern of literal characters, "?" and "*".
bool MatchWildcard(const char* pattern, const char* name)
{
    if (*pattern == '\0')
        return *name == '\0';
    if (*pattern == '*')
        return MatchWildcard(pattern + 1, name) || (*name != '\0' && MatchWildcard(pattern, name + 1));
    if (*name == '\0')
        return false;
    return (*pattern == '?' || *pattern == *name) && MatchWildcard(pattern + 1, name + 1);
}

// The folder search takes "*." followed by the pattern; as with the desktop
// search it stands for, "*.*" (pattern "*") lists every name, dotless ones
// included.
bool MatchesExtension(const std::string& name, const char* pattern)
{
    if (!pattern || std::string_view(pattern) == "*")
        return true;
    const std::string full = std::string("*.") + pattern;
    return MatchWildcard(full.c_str(), name.c_str());
}

} // namespace

void ListDirectory(const std::string& folder, std::deque<std::string>& names, int mode,
                   const char* pattern)
{
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
        return;
    const fs::directory_iterator end;
    for (; it != end; it.increment(error)) {
        if (error)
            break;
        const std::string name = it->path().filename().string();
        std::error_code kindError;
        const bool isFolder = it->is_directory(kindError);
        if (kindError || isFolder != (mode == kListFolders))
            continue;
        if (MatchesExtension(name, pattern))
            names.push_back(name);
    }
}

} // namespace ZOR
