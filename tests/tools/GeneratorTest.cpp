/*
 * Runs the content generator into temporary folders and checks what lands on disk against what it
 * reports. One test compares two runs with each other and then with the staged resources. The
 * other gives the generator a path that cannot become a folder and expects a clean refusal.
 */
#include "ContentFiles.h"

#include "contentgen/Generator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace
{

namespace fs = std::filesystem;
using namespace contenttest;

// Paths are taken relative to root and spelled with forward slashes, so sets from different
// temporary folders can be compared with each other and with the generator's reported names.
// Folders themselves are left out.
std::set<std::string> FilesUnder(const fs::path& root)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        if (entry.is_regular_file())
        {
            files.insert(fs::relative(entry.path(), root).generic_string());
        }
    }
    return files;
}

// Two runs into two fresh folders must give the same files, byte for byte:
// nothing may depend on the clock, the folder or unseeded randomness.
TEST(ContentGenerator, TwoRunsGiveByteIdenticalFiles)
{
    const fs::path first = MakeTempFolder("first");
    const fs::path second = MakeTempFolder("second");
    std::vector<std::string> writtenFirst;
    std::vector<std::string> writtenSecond;
    std::string error;
    ASSERT_TRUE(contentgen::GenerateContent(first.string(), writtenFirst, error)) << error;
    ASSERT_TRUE(contentgen::GenerateContent(second.string(), writtenSecond, error)) << error;

    // Compared as vectors, so the order of writing must match too; the sets below ignore order.
    EXPECT_EQ(writtenFirst, writtenSecond);
    const std::set<std::string> onDisk = FilesUnder(first);
    EXPECT_EQ(onDisk, std::set<std::string>(writtenFirst.begin(), writtenFirst.end()))
        << "every file written is reported, and only those";
    EXPECT_EQ(onDisk, FilesUnder(second));
    for (const std::string& name : onDisk)
    {
        SCOPED_TRACE(name);
        const std::vector<char> a = ReadBytes(first / name);
        // Two empty files would compare equal, so emptiness is ruled out first.
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == ReadBytes(second / name)) << "files differ between the two runs";
    }
    // The build's staged copy came from the same generator.
    for (const std::string& name : onDisk)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ReadBytes(first / name) == ReadBytes(Resources() / name))
            << "staged file differs from a fresh run";
    }
    fs::remove_all(first);
    fs::remove_all(second);
}

TEST(ContentGenerator, ReportsAFolderItCannotCreate)
{
    const fs::path folder = MakeTempFolder("blocked");
    // A plain file where the Resources folder should be.
    const fs::path blocker = folder / "Resources";
    {
        // The temporary stream closes at the end of this statement, so the file exists on disk
        // before the generator runs.
        std::ofstream(blocker) << "not a folder";
    }
    std::vector<std::string> written;
    std::string error;
    EXPECT_FALSE(contentgen::GenerateContent(blocker.string(), written, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(written.empty());
    fs::remove_all(folder);
}

} // namespace
