/*
 * Checks the file helpers on real folders, files and archives made for the occasion: path kinds,
 * folder creation, signatures, directory and archive listings, and the program's own path set. The
 * helper tests build their content with TempFolder or WriteZip and compare what comes back,
 * including for missing or damaged input. The path set is built once and changes the process's
 * current folder, so its tests run in child processes and report through the exit code.
 */
#include "core/Files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/files/FileFixtures.h"

namespace ZOR {
namespace {

using test::Bytes;
using test::TempFolder;

// A directory is read in no promised order, so names are sorted before they are compared.
std::vector<std::string> Sorted(const std::deque<std::string>& names)
{
    std::vector<std::string> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

TEST(Files, PathKindTellsFilesFromFolders)
{
    TempFolder temp;
    temp.Write("file.txt", "x");
    temp.MakeFolder("folder");
    EXPECT_EQ(GetPathKind(temp.Path("file.txt")), kPathFile);
    EXPECT_EQ(GetPathKind(temp.Path("folder")), kPathFolder);
    // A trailing slash does not change the answer for a folder.
    EXPECT_EQ(GetPathKind(temp.Path("folder/")), kPathFolder);
    EXPECT_EQ(GetPathKind(temp.Path("missing")), kPathMissing);
    EXPECT_EQ(GetPathKind(""), kPathMissing);
}

TEST(Files, CreateDirectoriesMakesEveryMissingFolder)
{
    TempFolder temp;
    EXPECT_TRUE(CreateDirectories(temp.Path("a/b/c")));
    EXPECT_EQ(GetPathKind(temp.Path("a/b/c")), kPathFolder);

    // Backslashes name the same folders as slashes.
    EXPECT_TRUE(CreateDirectories(temp.Path("d\\e\\f\\")));
    EXPECT_EQ(GetPathKind(temp.Path("d/e/f")), kPathFolder);

    // An existing path is left as it is, contents included.
    temp.Write("a/b/c/keep.txt", "kept");
    EXPECT_TRUE(CreateDirectories(temp.Path("a/b/c")));
    EXPECT_EQ(test::ToText(temp.Read("a/b/c/keep.txt").data(), 4), "kept");

    // A file in the way cannot become a folder.
    temp.Write("plain", "x");
    // "plain" is a file, so no folder can be made beneath it. An empty path is refused as well.
    EXPECT_FALSE(CreateDirectories(temp.Path("plain/sub")));
    EXPECT_FALSE(CreateDirectories(""));
}

TEST(Files, FileSignatureLooksAtThreeBytes)
{
    struct Case {
        const char* what;
        Bytes head;
        std::int32_t expected;
    };
    // The bytes P, K, 3 are enough whatever follows, while P, K, 5, which starts the end record of
    // an empty archive, gives 0. Files shorter than three bytes also give 0.
    const Case cases[] = {
        {"zip local header", {'P', 'K', 3, 4, 20, 0}, kZipSignature},
        {"any fourth byte", {'P', 'K', 3, 'x'}, kZipSignature},
        {"three bytes only", {'P', 'K', 3}, kZipSignature},
        {"empty archive record", {'P', 'K', 5, 6}, 0},
        {"rar", {'R', 'a', 'r', '!', 0x1a, 7, 0}, 0},
        {"png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, 0},
        {"two bytes", {'P', 'K'}, 0},
        {"empty", {}, 0},
    };
    TempFolder temp;
    for (const Case& c : cases) {
        // Each case replaces the same file, since writing cuts the old content away.
        temp.Write("sample", c.head);
        EXPECT_EQ(GetFileSignature(temp.Path("sample")), c.expected) << c.what;
    }
    // -1 stands for a path that cannot be read as a file, folders included, and so differs from
    // the 0 of a readable file without the signature.
    EXPECT_EQ(GetFileSignature(temp.Path("missing")), -1);
    EXPECT_EQ(GetFileSignature(temp.Root()), -1);
}

TEST(Files, ListDirectoryKeepsFilesOrFolders)
{
    TempFolder temp;
    temp.Write("one.txt", "1");
    temp.Write("two.xml", "2");
    temp.Write("noext", "3");
    temp.MakeFolder("sub");
    temp.MakeFolder("sub.d");
    // Lies one level down, so it must not appear in the listings of the top folder.
    temp.Write("sub/deep.txt", "4");

    // Filled beforehand to show that names are added behind what the list already holds.
    std::deque<std::string> files{"earlier"};
    ListDirectory(temp.Root(), files, kListFiles, "*");
    EXPECT_EQ(files.front(), "earlier");
    files.pop_front();
    EXPECT_EQ(Sorted(files), (std::vector<std::string>{"noext", "one.txt", "two.xml"}));

    std::deque<std::string> folders;
    ListDirectory(temp.Root(), folders, kListFolders, "*");
    EXPECT_EQ(Sorted(folders), (std::vector<std::string>{"sub", "sub.d"}));

    std::deque<std::string> texts;
    // The filter is the extension without its dot; "noext" and "two.xml" drop out.
    ListDirectory(temp.Root(), texts, kListFiles, "txt");
    EXPECT_EQ(Sorted(texts), (std::vector<std::string>{"one.txt"}));

    std::deque<std::string> none;
    // Neither a missing folder nor a path that names a file adds anything.
    ListDirectory(temp.Path("missing"), none, kListFiles, "*");
    ListDirectory(temp.Path("one.txt"), none, kListFiles, "*");
    EXPECT_TRUE(none.empty());
}

TEST(Files, ListZipEntriesInArchiveOrder)
{
    TempFolder temp;
    // The names are neither in alphabetical order nor alike in case, so a sorted result would be
    // noticed. The second entry is stored rather than deflated.
    test::WriteZip(temp.Path("a.zip"), {{"z.txt", test::ToBytes("z")},
                                        {"dir/a.txt", test::ToBytes("a"), false},
                                        {"M.xml", test::ToBytes("<m/>")}});
    std::deque<std::string> names{"earlier"};
    ListZipEntries(temp.Path("a.zip"), names);
    EXPECT_EQ(names, (std::deque<std::string>{"earlier", "z.txt", "dir/a.txt", "M.xml"}));

    // Anything that is not a readable archive lists nothing.
    const Bytes archive = temp.Read("a.zip");
    // Forty bytes keep the start of the first entry but lose the central directory at the end,
    // which is where an archive's entries are listed.
    temp.Write("cut.zip", Bytes(archive.begin(), archive.begin() + 40));
    temp.Write("text.zip", "plain text");
    // The signature is right, yet no archive follows it.
    temp.Write("fake.zip", Bytes{'P', 'K', 3, 4, 0, 0, 0});
    for (const char* name : {"cut.zip", "text.zip", "fake.zip", "missing.zip"}) {
        std::deque<std::string> listed;
        ListZipEntries(temp.Path(name), listed);
        EXPECT_TRUE(listed.empty()) << name;
    }
}

TEST(Files, AppDataFolderIsAbsoluteWhenHomeIsKnown)
{
    if (!std::getenv("HOME") && !std::getenv("XDG_DATA_HOME"))
        GTEST_SKIP() << "no home folder in this environment";
    const char* folder = GetAppDataFolder();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder[0], '/');
}

// The path set is built once per process, so it is looked at in a child
// process.
TEST(FilesDeathTest, PathsMakeTheResourceFolderOfTheStartFolderCurrent)
{
    // In this style the child runs the test program afresh instead of continuing a copy of this
    // process, so the path set is not yet built there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder temp;
    temp.MakeFolder("Resources");
    // Links are resolved first because current_path reports the resolved folder; where the
    // temporary folder is itself a link, the texts would otherwise differ.
    const std::string start = std::filesystem::canonical(temp.Root()).generic_string();
    // The start folder has to be given before the first Get, which builds the set from it. The
    // exit code is what returns to the parent, so the checks are joined into one result.
    EXPECT_EXIT(
        {
            std::filesystem::current_path("/");
            ZCPaths::UseStartFolder(start);
            const ZCPaths& paths = ZCPaths::Get();
            const bool ok = paths.GetWorkingFolder() == start + "/" &&
                            paths.GetResourceFolder() == start + "/Resources/" &&
                            std::filesystem::current_path().generic_string() == start + "/Resources" &&
                            gEngineErrorText.empty();
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Started from any folder, the program's start folder is the folder of its
// executable, where the build puts its Resources.
TEST(FilesDeathTest, PathsStartInTheExecutablesFolderWhereverTheProgramStarts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder temp;
    const std::string elsewhere = std::filesystem::canonical(temp.Root()).generic_string();
    const std::string own = std::filesystem::canonical(std::string(ZOR_BINARY_DIR) + "/tests").generic_string();
    // No start folder is given here, and the current folder is set elsewhere first, so a result
    // taken from the current folder would fail.
    EXPECT_EXIT(
        {
            std::filesystem::current_path(elsewhere);
            std::exit(ZCPaths::Get().GetWorkingFolder() == own + "/" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A resource folder that is not there is named in the error text and not
// made: an empty one would only hide where the data was looked for.
TEST(FilesDeathTest, PathsNameAMissingResourceFolderAndMakeNone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The folder counts as missing both when nothing has its name and when a file has it.
    for (const bool fileInItsPlace : {false, true}) {
        SCOPED_TRACE(fileInItsPlace ? "a file named Resources" : "nothing there");
        TempFolder temp;
        if (fileInItsPlace)
            temp.Write("Resources", "a file where the folder should be");
        const std::string start = std::filesystem::canonical(temp.Root()).generic_string();
        // The kind must be the same after the call as before: nothing is created, and a file in
        // the way is not replaced. The current folder has to stay "/" too.
        const int expectedKind = fileInItsPlace ? kPathFile : kPathMissing;
        EXPECT_EXIT(
            {
                std::filesystem::current_path("/");
                ZCPaths::UseStartFolder(start);
                ZCPaths::Get();
                const bool ok = gEngineErrorText == "Cant find \"" + start + "/Resources/\"" &&
                                GetPathKind(start + "/Resources") == expectedKind &&
                                std::filesystem::current_path() == "/";
                std::exit(ok ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

} // namespace
} // namespace ZOR
