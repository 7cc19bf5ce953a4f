#pragma once

// The engine's file layer: the folders it works in, path kinds, folder and
// zip-archive listings. Every path is a narrow text with forward slashes.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace ZOR {

// Short text describing the latest file or repository failure; written just
// before the OnError slot is raised.
extern std::string gEngineErrorText;

// The first four bytes of a zip archive's local header, as GetFileSignature
// reports them when a file starts with "PK" and the byte 3.
inline constexpr std::int32_t kZipSignature = 0x34B50;

// Largest byte count a single resource (a plain file, an unpacked packed file
// or a zip entry) may have. Sizes read from file headers above it are refused.
inline constexpr std::size_t kMaxResourceBytes = std::size_t{256} * 1024 * 1024;

// Kinds answered by GetPathKind.
inline constexpr int kPathMissing = 0;
inline constexpr int kPathFile = 1;
inline constexpr int kPathFolder = 2;

// The folders the engine works in, built on first use from the start folder:
// the folder of the program's executable (so the program finds its data from
// wherever it is started). The resource folder "Resources" under it becomes
// the current folder; when it is missing nothing is made, the error text
// names it and OnError is raised. Built once on the main thread at start-up
// and only read afterwards.
class ZCPaths {
public:
    static ZCPaths& Get();
    // Another start folder than the executable's, for tests; only before the
    // first Get.
    static void UseStartFolder(const std::string& folder);

    // The start folder, ending with "/".
    const char* GetWorkingFolder() const { return mWorkingFolder.c_str(); }
    // The start folder followed by "/Resources/".
    const char* GetResourceFolder() const { return mResourceFolder.c_str(); }

    ZCPaths(const ZCPaths&) = delete;
    ZCPaths& operator=(const ZCPaths&) = delete;

private:
    ZCPaths();

    std::string mWorkingFolder;
    std::string mResourceFolder;
    std::string mResourceFolderCopy;
    std::string mSpare;
};

// Creates every missing folder along the path ("\" counts as "/"). True when
// every folder of the path exists afterwards.
bool CreateDirectories(const std::string& path);

// The user's application-data folder, or null when the system names none.
const char* GetAppDataFolder();

// kPathMissing, kPathFile or kPathFolder.
int GetPathKind(const std::string& path);

// kZipSignature when the file starts with "PK" and the byte 3, 0 for any other
// readable file, -1 when the file cannot be opened.
std::int32_t GetFileSignature(const std::string& path);

// Appends the stored name of every entry of a zip archive, in archive order.
// Appends nothing when the file is no zip archive or cannot be read.
void ListZipEntries(const std::string& archivePath, std::deque<std::string>& names);

// Listing modes of ListDirectory.
inline constexpr int kListFiles = 0;
inline constexpr int kListFolders = 1;

// Appends the bare names of the folder's files (mode kListFiles) or
// sub-folders (kListFolders) whose extension matches the pattern ("*" matches
// every name), in the order the system gives them; "." and ".." never appear.
void ListDirectory(const std::string& folder, std::deque<std::string>& names, int mode,
                   const char* pattern);

} // namespace ZOR
