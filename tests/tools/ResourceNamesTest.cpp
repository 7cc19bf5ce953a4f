/*
 * Mounts the staged resource folders in a repository and checks that names resolve through it. The
 * fixture mounts the folders before each test and can collect the names that the font, cursor,
 * sound and effect lists refer to. Two tests go from the lists to the files: names must be found
 * and font descriptions must parse. The third goes the other way, from the picture and sound files
 * on disk to their entries.
 */
#include "ContentFiles.h"

#include "contentgen/Generator.h"
#include "core/ResourceRepository.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>

namespace
{

using namespace contenttest;

// The staged tree mounted as the game mounts it: the resource folder and the
// start-up folders, then the folders the resource list adds.
class StagedRepository : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(repo.AddGroup(""), 1);
        for (const char* group :
             {"data", "data/share/main/other", "data/share/image/gui", "data/share/image/title",
              contentgen::kFontFolder, contentgen::kFxFolder, contentgen::kSoundFolder})
        {
            ASSERT_EQ(repo.AddGroup(group), 1) << group;
        }
    }

    // Every resource name a list refers to, with the list that names it.
    std::multimap<std::string, std::string> NamedResources()
    {
        std::multimap<std::string, std::string> names;
        // Collects one value from each node the XPath selects: the named attribute, or the node's
        // text when attribute is null.
        auto take = [&](const char* list, const char* xpath, const char* attribute)
        {
            pugi::xml_document* doc = repo.AcquireXml(list);
            EXPECT_NE(doc, nullptr) << list;
            if (doc == nullptr)
            {
                // The failure is already recorded, so the remaining lists are still read.
                return;
            }
            for (const pugi::xpath_node& hit : doc->select_nodes(xpath))
            {
                // Copied into a string because pugixml's pointers refer to memory of the document,
                // which is released below.
                const std::string name =
                    attribute != nullptr ? hit.node().attribute(attribute).value() : hit.node().text().get();
                names.emplace(name, list);
            }
            repo.Release(list);
        };
        take("data/share/font fonts.xml", "/fonts/*", "texture");
        take("data/share/font fonts.xml", "/fonts/*", "xml");
        take("data/share/main/other gCursor.xml", "/*/file", nullptr);
        take("data/share/main/other sound.xml", "/sound/*/*", "path");
        take("data/share/fx fx.xml", "/*/*/texture", "image");
        take("data/share/fx fx.xml", "/*/*/font", "xml");
        take("data/share/fx fx.xml", "/*/*/font", "image");
        return names;
    }

    ZOR::ZCResourceRepository repo{Resources().string() + "/"};
};

TEST_F(StagedRepository, EveryNameInTheListsIsFoundInItsGroup)
{
    const auto names = NamedResources();
    // Keeps the loop from passing with little or nothing to check when the lists come back nearly
    // empty.
    ASSERT_GT(names.size(), 30u);
    for (const auto& [name, list] : names)
    {
        SCOPED_TRACE(name + " (named in " + list + ")");
        EXPECT_EQ(name.find("  "), std::string::npos);
        ZOR::ZCResourceEntry* entry = repo.FindEntry(name);
        ASSERT_NE(entry, nullptr);
    }
}

TEST_F(StagedRepository, DescriptionsParseThroughTheRepository)
{
    for (const auto& [name, list] : NamedResources())
    {
        // The length is tested first because size() - 4 is unsigned and would wrap for a shorter
        // name.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".xml") != 0)
        {
            continue;
        }
        SCOPED_TRACE(name);
        pugi::xml_document* doc = repo.AcquireXml(name);
        ASSERT_NE(doc, nullptr);
        // EXPECT rather than ASSERT, so the release below is reached even when the description is
        // wrong.
        EXPECT_TRUE(doc->child("font").child("chars"));
        repo.Release(name);
    }
}

// Generated files have unique names across the mounted folders, so a layout
// may name any of them by its bare file name.
TEST_F(StagedRepository, BareNamesFindTheGeneratedFiles)
{
    for (const std::string& suffix : {std::string(".png"), std::string(".ogg")})
    {
        for (const auto& file : FilesEndingIn(Resources(), suffix))
        {
            const std::string bare = file.filename().string();
            SCOPED_TRACE(bare);
            // A space parts the folder from the file in a full resource name, so a file name must
            // not hold one.
            EXPECT_EQ(bare.find(' '), std::string::npos);
            ASSERT_NE(repo.FindEntry(bare), nullptr);
            const std::string folder =
                std::filesystem::relative(file.parent_path(), Resources()).generic_string();
            // Both lookups must give the same entry, not just equal ones. For a file x.png in
            // data/share/fx, the bare x.png and "data/share/fx x.png" have to meet.
            EXPECT_EQ(repo.FindEntry(bare), repo.FindEntry(folder + " " + bare))
                << "another folder holds a file of the same name";
        }
    }
}

} // namespace
