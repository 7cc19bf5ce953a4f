/*
 * Runs a document object against a real resource repository built over a temporary folder. The
 * fixture writes two lists and registers the folder before the test body, then drops both
 * afterwards. The tests load lists by resource name, pick an inner dictionary as the selection,
 * and check what the document still holds when a load fails. They also check that the repository
 * entry's reference count is back at 0 after a load, even one that throws.
 */
#include "core/PlistDocument.h"
#include "core/ResourceRepository.h"
#include "engine/core/files/FileFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

class PlistDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random number keeps runs going on at the same time out of one another's folder.
        root = fs::temp_directory_path() / ("zor_plist_document_" + std::to_string(std::random_device{}()));
        fs::create_directories(root);
        Write("editions.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
              "<key>full</key><dict><key>company</key><string>Maker</string><key>chain</key><true/></dict>"
              "<key>demo</key><dict><key>company</key><string>Other</string></dict>"
              "<key>flat</key><integer>3</integer>"
              "</dict></plist>");
        Write("broken.plist", "<plist><dict><key>a</key></dict></plist>");
        repository = std::make_unique<ZOR::ZCResourceRepository>(root.string() + "/");
        // A failed ASSERT here skips the test body, while TearDown still runs. The empty group
        // lets a bare name such as editions.plist be found in the root.
        ASSERT_EQ(repository->AddGroup(""), 1);
    }
    void TearDown() override
    {
        // The repository goes first, so that a file it might still hold open cannot hinder the
        // removal of the folder.
        repository.reset();
        fs::remove_all(root);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends.
    void Write(const char* name, const std::string& text) { std::ofstream(root / name) << text; }

    fs::path root;
    std::unique_ptr<ZOR::ZCResourceRepository> repository;
};

TEST_F(PlistDocumentTest, LoadsAndSelectsAnEdition)
{
    ZOR::ZCPlistDocument document;
    ASSERT_TRUE(document.LoadResource(*repository, "editions.plist", "full"));
    EXPECT_EQ(document.GetSelected().GetString("company"), "Maker");
    EXPECT_TRUE(document.GetSelected().GetBool("chain"));
    EXPECT_TRUE(document.GetLoaded().Has("demo"));
    EXPECT_EQ(repository->FindEntry("editions.plist")->GetReferences(), 0);

    // The entry demo lies beside full, not inside it, so the key must be looked up in the loaded
    // list and not in the present selection.
    EXPECT_TRUE(document.SelectKey("demo"));
    EXPECT_EQ(document.GetSelected().GetString("company"), "Other");
    // A missing key keeps the selection.
    EXPECT_FALSE(document.SelectKey("none"));
    EXPECT_EQ(document.GetSelected().GetString("company"), "Other");
}

// A binary list written by the standard tool reads alike from a folder and
// from a zip archive, though bytes read from a folder carry a NUL after them.
TEST_F(PlistDocumentTest, BinaryListsReadFromFoldersAndArchives)
{
    std::ifstream in(std::string(ZOR_TEST_DATA_DIR) + "/plist/settings.bplist", std::ios::binary);
    const ZOR::test::Bytes binary{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A fixture that cannot be opened gives an empty vector, which stops the test here.
    ASSERT_GT(binary.size(), 40u);
    fs::create_directories(root / "folder");
    std::ofstream(root / "folder" / "settings.plist", std::ios::binary)
        .write(reinterpret_cast<const char*>(binary.data()), static_cast<std::streamsize>(binary.size()));
    ZOR::test::WriteZip((root / "archive.zip").string(), {{"settings.plist", binary}});
    ASSERT_EQ(repository->AddGroup("folder"), 1);
    ASSERT_EQ(repository->AddGroup("archive.zip"), 1);
    // A resource in a named group is addressed by the group, a blank and the entry name.
    for (const char* name : {"folder settings.plist", "archive.zip settings.plist"}) {
        SCOPED_TRACE(name);
        ZOR::ZCPlistDocument document;
        ASSERT_TRUE(document.LoadResource(*repository, name, nullptr));
        EXPECT_EQ(document.GetLoaded().GetString("lang"), "en");
        EXPECT_EQ(document.GetLoaded().GetString("edition"), "full");
        EXPECT_EQ(repository->FindEntry(name)->GetReferences(), 0);
    }
}

TEST_F(PlistDocumentTest, MissingResourcesAndKeys)
{
    ZOR::ZCPlistDocument document;
    ASSERT_TRUE(document.LoadResource(*repository, "editions.plist", nullptr));
    // A missing resource is answered with false, whereas a damaged one throws.
    EXPECT_FALSE(document.LoadResource(*repository, "missing.plist", nullptr));
    EXPECT_TRUE(document.GetLoaded().Has("full")); // unchanged
    EXPECT_FALSE(document.LoadResource(*repository, "editions.plist", "lite"));
    EXPECT_TRUE(document.GetLoaded().Has("full"));
}

TEST_F(PlistDocumentTest, DamagedListRaisesAndReleasesTheResource)
{
    ZOR::ZCPlistDocument document;
    ASSERT_TRUE(document.LoadResource(*repository, "editions.plist", "full"));
    try {
        document.LoadResource(*repository, "broken.plist", nullptr);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // In the expected text the key a is followed directly by the word but.
        EXPECT_EQ(std::string(error.what()), "Plist: XML dictionary value expected for key abut not found");
    }
    // The exception left LoadResource halfway, so the reference must be given back during
    // unwinding too.
    EXPECT_EQ(repository->FindEntry("broken.plist")->GetReferences(), 0);
    EXPECT_TRUE(document.GetLoaded().Has("full"));
    EXPECT_EQ(document.GetSelected().GetString("company"), "Maker");
}

} // namespace
