// The game's own configuration files of the staged resources, read through the game's
// services and the engine's readers as start-up reads them.

#include "AppTestSupport.h"
#include "game/app/ShippedGame.h"

#include "app/Globals.h"
#include "core/ResourceRepository.h"
#include "core/StringTable.h"
#include "presentation/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The resources mounted, the start left to the test, which checks each step of it.
class ContentDataTest : public ::testing::Test, protected shippedtest::ShippedGame
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(MountResources("zor_services_content_user_")); }

    void TearDown() override { StopGame(); }
};

TEST_F(ContentDataTest, StartsWithTheShippedEditionAndMountsTheResourceList)
{
    gcGlobals& g = gcGlobals::Get();
    ASSERT_TRUE(g.InitGame(gcGlobals::kSettingsFile, *repository, GameParts()));
    EXPECT_EQ(g.GetLanguage(), "en");
    EXPECT_FALSE(g.IsChain());
    EXPECT_FALSE(g.GetConfig().GetBool("bowling"));
    EXPECT_TRUE(g.GetConfig().GetBool("default_player"));
    EXPECT_FALSE(g.GetConfig().GetString("company").empty());
    EXPECT_FALSE(g.GetConfig().GetString("product").empty());
    for (const char* key : {"player", "trophies", "leaderboard", "tutorial", "scenes", "gameplay_settings",
                            "gameplay_windows"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(g.GetConfig().GetString(key).empty());
    }
    for (const char* key : {"company", "product", "chain", "bowling", "url_file", "exe_file", "free", "f2p", "ad"})
        EXPECT_TRUE(g.GetConfig().Has(key)) << key;

    ASSERT_TRUE(g.LoadResourceList(gcGlobals::kResourceListFile));
    EXPECT_EQ(g.GetExtraFolders(), (std::vector<std::string>{"data/share/font", "data/share/fx", "data/share/sound",
                                                             "data/share/main/windows"}));
    EXPECT_EQ(g.GetLanguageFolder(), "data/en");

    // The language's texts are found by bare name, as the string table is loaded.
    pugi::xml_document* strings = repository->AcquireXml("strings.xml");
    ASSERT_NE(strings, nullptr);
    g.GetStringTable()->Load(*strings);
    repository->Release("strings.xml");
    EXPECT_STREQ(g.GetStringTable()->Find("windowtitle"), "Solitaire");

    // Every file the faces and the ears name is in the mounted resources.
    ASSERT_FALSE(g.GetCardFaces().empty());
    for (const auto& [id, file] : g.GetCardFaces())
        EXPECT_NE(repository->FindEntry(file), nullptr) << id << " " << file;
    ASSERT_NE(g.GetEarTile(), nullptr);
    ASSERT_NE(g.GetEarLine(), nullptr);
    EXPECT_NE(repository->FindEntry(g.GetEarTile()->GetTextureName()), nullptr);
    EXPECT_NE(repository->FindEntry(g.GetEarLine()->GetTextureName()), nullptr);
    EXPECT_EQ(g.GetEarTile()->GetHotSpot(), ZOR::HS_UL);
}

} // namespace
