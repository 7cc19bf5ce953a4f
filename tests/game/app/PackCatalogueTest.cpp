/*
 * Checks how a pack catalogue is loaded from numbered folders, queried, and used to unlock levels
 * and packs after wins. The tests write small XML packs into a temporary folder, which a resource
 * repository reads, and let Load turn them into packs before asking anything of the catalogue.
 * Progress is kept apart from the catalogue, in profiles: some lookups go through the player
 * list's current profile, others take a profile as an argument. Pack names are the link between a
 * profile's records and the catalogue's packs, and records are kept separately for easy and hard.
 */
#include "ProfileTestSupport.h"

#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "core/Player.h"
#include "core/ResourceRepository.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace
{

using profiletest::DescribeRecords;
using profiletest::TempFolder;

// Ids run on from the special cards into the plain ones, so none repeats within a level. The
// default plain card keeps a level with 0 specials from being empty, and shows that plain cards
// are not counted.
std::string LevelWithSpecials(int specials, int plain = 1)
{
    std::string text = "<level levelNumber='1'>";
    int id = 1;
    for (int i = 0; i < specials; ++i, ++id)
        text += "<card id='" + std::to_string(id) + "' isSpecial='true'/>";
    for (int i = 0; i < plain; ++i, ++id)
        text += "<card id='" + std::to_string(id) + "' isSpecial='false'/>";
    return text + "</level>";
}

// An empty file name yields a level element without a file attribute. The background comes from
// the pack name, so "Forest" gives "bg_Forest.png", while the size is the same for each pack.
std::string Description(const std::string& name, int target, const std::vector<std::string>& files,
                        const std::string& extra = {})
{
    std::string text = "<description>" + extra + "<pack name='" + name + "' score_2_win='" +
                       std::to_string(target) + "' background='bg_" + name +
                       ".png' size='120.5 80' show_lvl_number='true'><GUI/><levels>";
    for (const std::string& file : files)
        text += file.empty() ? "<level/>" : "<level file='" + file + "'/>";
    return text + "</levels></pack></description>";
}

// A resource folder with packs in the numbered folders given.
class PackFolders : public testing::Test
{
protected:
    // Writes one level file for each entry of specials, the entry being that level's number of
    // special cards. Numbers below 10 are padded to two digits: 1 gives "Pack01", 10 gives
    // "Pack10". Levels are named from 1, so index 2 is "level3.xml".
    void WritePack(int number, const std::string& name, int target, const std::vector<int>& specials)
    {
        const std::string folder = (number < 10 ? "Pack0" : "Pack") + std::to_string(number);
        std::vector<std::string> files;
        for (std::size_t i = 0; i < specials.size(); ++i)
        {
            files.push_back("level" + std::to_string(i + 1) + ".xml");
            resources.Write(folder + "/" + files.back(), LevelWithSpecials(specials[i]));
        }
        resources.Write(folder + "/Description.xml", Description(name, target, files));
    }

    // The player list owns the new profile. The returned reference relies on the list making the
    // added player its current one, and lasts only as long as the list keeps it.
    gPlayer_Solitaire& AddProfile()
    {
        players.AddPlayer(std::make_unique<gPlayer_Solitaire>());
        return *dynamic_cast<gPlayer_Solitaire*>(players.GetCurrentPlayer());
    }

    // Declared before the repository, which is built from its path; members are destroyed in
    // reverse order, so the folder also outlives the repository.
    TempFolder resources;
    ZOR::ZCResourceRepository repository{resources.Folder()};
    ZOR::ZCPlayerList players;
};

// Folder 3 is left out on purpose: folder 4 exists, yet Load returns 2 and its pack cannot be
// found by name.
TEST_F(PackFolders, LoadingStopsAtTheFirstMissingNumber)
{
    WritePack(1, "Forest", 10, {4, 0, 2});
    WritePack(2, "Sea", 20, {1});
    WritePack(4, "Never", 0, {1});
    gPackCatalogue catalogue(repository, &players, false);
    ASSERT_EQ(catalogue.Load(), 2);

    const gPack* forest = catalogue.GetPack(0);
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(forest->GetName(), "Forest");
    EXPECT_EQ(forest->GetFolder(), "Pack01");
    // Indexes count from 0 although folders count from 1, so Pack01 is index 0.
    EXPECT_EQ(forest->GetIndex(), 0);
    EXPECT_EQ(forest->GetTargetScore(), 10);
    EXPECT_EQ(forest->GetBackground(), "bg_Forest.png");
    EXPECT_FLOAT_EQ(forest->GetSize().x, 120.5f);
    EXPECT_FLOAT_EQ(forest->GetSize().y, 80.0f);
    EXPECT_TRUE(forest->GetShowLevelNumber());
    ASSERT_EQ(forest->GetLevelCount(), 3);
    EXPECT_EQ(forest->GetLevel(0)->specialCards, 4);
    EXPECT_EQ(forest->GetLevel(1)->specialCards, 0);
    EXPECT_EQ(forest->GetLevel(2)->file, "level3.xml");
    // The sum over the levels: 4 + 0 + 2.
    EXPECT_EQ(forest->GetSpecialCardTotal(), 6);
    // Resource names join the folder and the file with a blank, not a slash.
    EXPECT_EQ(forest->GetLevelResourceName(2), "Pack01 level3.xml");
    EXPECT_EQ(forest->GetLevel(3), nullptr);
    EXPECT_EQ(forest->GetLevel(-1), nullptr);
    EXPECT_EQ(std::string(forest->GetLevelsElement().name()), "levels");
    EXPECT_EQ(catalogue.GetPack(1)->GetIndex(), 1);
    EXPECT_EQ(catalogue.GetPack(2), nullptr);
    EXPECT_EQ(catalogue.GetPack(-1), nullptr);
    EXPECT_EQ(catalogue.FindPack("Sea"), catalogue.GetPack(1));
    EXPECT_EQ(catalogue.FindPack("Never"), nullptr);
    // Names must match whole; the beginning of "Sea" finds nothing.
    EXPECT_EQ(catalogue.FindPack("Se"), nullptr);
    // Level files are found through the mounted pack folder.
    EXPECT_NE(repository.AcquireXml("Pack02 level1.xml"), nullptr);
    // Pairs with the AcquireXml in the check above, so the test leaves no hold on the document.
    repository.Release("Pack02 level1.xml");
}

TEST_F(PackFolders, DescriptionDefaultsExtraFoldersAndUnloading)
{
    // Leaves out the score, size, background and number flag to reach the defaults. The root is
    // called "d" here, so loading does not depend on the root's name. Levels with no file, or an
    // empty one, still count as levels, with no special cards.
    resources.Write("Pack01/Description.xml",
                    "<d><resource_list><folder value='Art'/><any value='Sounds'/></resource_list>"
                    "<pack name='Bare'><levels><level/><level file=''/></levels></pack></d>");
    resources.Write("Art/picture.xml", "<picture/>");
    resources.Write("Sounds/sound.xml", "<sound/>");
    resources.Write("Pack02/Description.xml", "<d><pack/></d>");
    gPackCatalogue catalogue(repository, &players, false);
    ASSERT_EQ(catalogue.Load(), 2);
    const gPack* bare = catalogue.GetPack(0);
    EXPECT_EQ(bare->GetTargetScore(), 0);
    EXPECT_FALSE(bare->GetShowLevelNumber());
    EXPECT_EQ(bare->GetLevelCount(), 2);
    EXPECT_EQ(bare->GetSpecialCardTotal(), 0);
    EXPECT_EQ(catalogue.GetExtraFolders(), (std::vector<std::string>{"Art", "Sounds"}));
    // The two kinds of entry differ in how their files are addressed: those of a "folder" entry by
    // bare file name, those of an "any" entry with the folder's name in front.
    EXPECT_NE(repository.FindEntry("picture.xml"), nullptr);
    EXPECT_NE(repository.FindEntry("Sounds sound.xml"), nullptr);
    // An empty "pack" element: a pack without a name or levels.
    EXPECT_EQ(catalogue.GetPack(1)->GetName(), "");
    EXPECT_EQ(catalogue.GetPack(1)->GetLevelCount(), 0);

    // Set first, so that the empty name expected after Unload shows that the selection was cleared
    // as well as the packs.
    catalogue.SetCurrentPackName("Bare");
    catalogue.Unload();
    EXPECT_EQ(catalogue.GetPackCount(), 0);
    EXPECT_TRUE(catalogue.GetExtraFolders().empty());
    EXPECT_EQ(catalogue.GetCurrentPackName(), "");
    EXPECT_EQ(repository.FindEntry("picture.xml"), nullptr);
    EXPECT_EQ(repository.FindEntry("Pack01 Description.xml"), nullptr);
    // Unloading must take away the pack folders' groups along with the extra ones, so a walk over
    // the groups finds none.
    EXPECT_EQ(repository.WalkGroups([](const ZOR::ZCResourceGroup&) {}), 0u);
}

TEST_F(PackFolders, NoPacksAtAll)
{
    gPackCatalogue catalogue(repository, &players, false);
    EXPECT_EQ(catalogue.Load(), 0);
    EXPECT_EQ(catalogue.GetCurrentPack(), nullptr);
    EXPECT_EQ(catalogue.GetCurrentPackIndex(), -1);
    // With no pack to fall short, the answer is true; a caller that wants at least one pack has to
    // check the count itself.
    EXPECT_TRUE(catalogue.AllPacksReachTarget(gPlayer_Solitaire::kEasy));
}

using PackFoldersDeathTest = PackFolders;

TEST_F(PackFoldersDeathTest, UnreadableDescriptionOrLevelEndsTheProgram)
{
    // EXPECT_EXIT matches its pattern against what the child process writes to stderr, so the
    // error message has to go there for the file name to be found.
    setenv("ZOR_MESSAGEBOX", "stderr", 1);
    resources.Write("Pack01/Description.xml", "<description><pack name='x'");
    EXPECT_EXIT(
        {
            gPackCatalogue catalogue(repository, &players, false);
            catalogue.Load();
        },
        testing::ExitedWithCode(2), "Description.xml");

    // The description is now well formed, so loading gets past it and fails on the level file
    // instead. The pattern names that file to tell the two failures apart.
    resources.Write("Pack01/Description.xml", Description("P", 0, {"broken.xml"}));
    resources.Write("Pack01/broken.xml", "<level><card");
    EXPECT_EXIT(
        {
            gPackCatalogue catalogue(repository, &players, false);
            catalogue.Load();
        },
        testing::ExitedWithCode(2), "broken.xml");
}

TEST_F(PackFolders, CurrentPackLevelAndProgressLookups)
{
    WritePack(1, "Forest", 50, {2, 2});
    WritePack(2, "Sea", 5, {1, 1});
    gPackCatalogue catalogue(repository, &players, false);
    ASSERT_EQ(catalogue.Load(), 2);
    // Loading selects no level: the index is -1 and the entry null until one is set.
    EXPECT_EQ(catalogue.GetCurrentLevel(), -1);
    EXPECT_EQ(catalogue.GetCurrentLevelEntry(), nullptr);

    catalogue.SetCurrentPackByIndex(1);
    EXPECT_EQ(catalogue.GetCurrentPackName(), "Sea");
    catalogue.SetCurrentPackByIndex(5); // outside: nothing changes
    catalogue.SetCurrentPackByIndex(-1);
    EXPECT_EQ(catalogue.GetCurrentPackIndex(), 1);
    catalogue.SetCurrentLevel(1);
    ASSERT_NE(catalogue.GetCurrentLevelEntry(), nullptr);
    EXPECT_EQ(catalogue.GetCurrentLevelEntry()->file, "level2.xml");
    // No profile yet: no progress.
    EXPECT_EQ(catalogue.GetCurrentPackProgress(), nullptr);
    EXPECT_EQ(catalogue.GetCurrentLevelInfo(), nullptr);

    // The catalogue was built while the list was empty, yet it sees this profile: the current
    // player is looked up at each call, not remembered from construction.
    gPlayer_Solitaire& profile = AddProfile();
    // Opening a pack opens its level 0 only. The current level is 1, so its info stays null until
    // OpenNextLevel adds it.
    profile.OpenPack("Sea", gPlayer_Solitaire::kEasy);
    EXPECT_EQ(catalogue.GetCurrentLevelInfo(), nullptr); // level 1 not open
    profile.OpenNextLevel("Sea", gPlayer_Solitaire::kEasy);
    ASSERT_NE(catalogue.GetCurrentLevelInfo(), nullptr);
    EXPECT_EQ(catalogue.GetCurrentLevelInfo(), profile.IsLevelOpen("Sea", 1, gPlayer_Solitaire::kEasy));
    profile.SetDifficulty(1); // the current records are now the hard list
    EXPECT_EQ(catalogue.GetCurrentPackProgress(), nullptr);

    // Score to the target, and whether every pack reached it.
    profile.OpenPack("Forest", gPlayer_Solitaire::kEasy);
    gPackProgress* forest = profile.FindPackProgress("Forest", gPlayer_Solitaire::kEasy);
    struct Case
    {
        int total;
        std::int64_t toTarget;
    };
    // The target is 50, so 30 leaves 20. A total of 70 gives 0, not -20: the remainder never goes
    // negative.
    for (const Case c : {Case{30, 20}, Case{50, 0}, Case{70, 0}, Case{0, 50}})
    {
        SCOPED_TRACE(c.total);
        forest->GetLevelInfo(0)->SetProgress({c.total});
        EXPECT_EQ(catalogue.GetScoreToTarget("Forest", gPlayer_Solitaire::kEasy), c.toTarget);
    }
    // A result of 0 can mean either that the target is reached or that there is no record, so it
    // does not prove success by itself.
    EXPECT_EQ(catalogue.GetScoreToTarget("Forest", gPlayer_Solitaire::kHard), 0); // no record
    EXPECT_EQ(catalogue.GetScoreToTarget("Nowhere", gPlayer_Solitaire::kEasy), 0);

    // The loop above ended with a total of 0, so Forest is put back at its target before both
    // packs are judged.
    forest->GetLevelInfo(0)->SetProgress({50});
    EXPECT_FALSE(catalogue.AllPacksReachTarget(gPlayer_Solitaire::kEasy)); // Sea has 0 of 5
    profile.FindPackProgress("Sea", gPlayer_Solitaire::kEasy)->GetLevelInfo(0)->SetProgress({5});
    EXPECT_TRUE(catalogue.AllPacksReachTarget(gPlayer_Solitaire::kEasy));
    // The hard list has no records, and here a missing record counts as not reached, unlike in
    // GetScoreToTarget, where it gives 0.
    EXPECT_FALSE(catalogue.AllPacksReachTarget(gPlayer_Solitaire::kHard));
}

TEST_F(PackFolders, ProfileCountsOverTheCatalogue)
{
    WritePack(1, "Forest", 50, {2, 2});
    WritePack(2, "Sea", 5, {1});
    gPackCatalogue catalogue(repository, &players, false);
    ASSERT_EQ(catalogue.Load(), 2);
    gPlayer_Solitaire profile;
    profile.OpenPack("Forest", gPlayer_Solitaire::kEasy);
    // All 4 points sit on level 0, though each level has 2 special cards: fullness compares the
    // pack's totals, not level against level.
    profile.FindPackProgress("Forest", gPlayer_Solitaire::kEasy)->GetLevelInfo(0)->SetProgress({4});
    profile.OpenPack("Sea", gPlayer_Solitaire::kEasy);
    profile.OpenPack("Gone", gPlayer_Solitaire::kEasy); // a pack the catalogue lacks
    profile.FindPackProgress("Gone", gPlayer_Solitaire::kEasy)->GetLevelInfo(0)->SetProgress({0});
    profile.OpenPack("Sea", gPlayer_Solitaire::kHard);
    profile.FindPackProgress("Sea", gPlayer_Solitaire::kHard)->GetLevelInfo(0)->SetProgress({1, 2});

    EXPECT_EQ(catalogue.CountFullPacks(profile, gPlayer_Solitaire::kEasy), 1); // Forest 4 of 4
    // Hard Sea scores 1 + 2 = 3 with a single special card. Full means equal to the total, so
    // going over it does not count.
    EXPECT_EQ(catalogue.CountFullPacks(profile, gPlayer_Solitaire::kHard), 0); // Sea 3 of 1
    // The minimum is inclusive and the catalogue is not consulted: Forest 4, Sea 0 and Gone 0 all
    // reach 0, while only Forest reaches 1 or 3.
    EXPECT_EQ(profile.CountPacksWithScore(0, gPlayer_Solitaire::kEasy, false), 3);
    EXPECT_EQ(profile.CountPacksWithScore(1, gPlayer_Solitaire::kEasy, false), 1);
    EXPECT_EQ(profile.CountPacksWithScore(3, gPlayer_Solitaire::kCurrent, false), 1);
    EXPECT_EQ(profile.GetEasyScoreTotal(false), 4);
    EXPECT_EQ(profile.GetHardScoreTotal(false), 3);
}

TEST_F(PackFolders, WinningOpensLevelsInOrderThenTheNextPack)
{
    WritePack(1, "Forest", 4, {1, 1, 1});
    WritePack(2, "Sea", 0, {1, 1});
    WritePack(3, "Sky", 0, {1});
    gPackCatalogue catalogue(repository, &players, false);
    ASSERT_EQ(catalogue.Load(), 3);
    gPlayer_Solitaire profile;
    profile.OpenPack("Forest", gPlayer_Solitaire::kEasy);
    profile.OpenPack("Forest", gPlayer_Solitaire::kHard);
    gPackProgress& forest = *profile.FindPackProgress("Forest", gPlayer_Solitaire::kEasy);

    // Stores the result before unlocking, because UnlockAfterWin judges the pack by the totals
    // already in the profile. The record is looked up afresh in the current difficulty, so the
    // same helper serves the hard wins further down.
    const auto win = [&](const char* pack, int level, int result)
    {
        profile.FindPackProgress(pack, gPlayer_Solitaire::kCurrent)
            ->GetLevelInfo(level)
            ->SetProgress({result});
        catalogue.UnlockAfterWin(profile, pack, level);
    };
    win("Forest", 0, 1);
    EXPECT_EQ(DescribeRecords(profile.GetRecords(0)), "[Forest last -1: o(1,) o()]");
    EXPECT_EQ(profile.FindPackProgress("Forest", gPlayer_Solitaire::kHard)->GetLastLevel(), -1)
        << "only a hard win moves the hard progress";
    win("Forest", 0, 1); // winning again opens nothing twice
    EXPECT_EQ(forest.GetLevelCount(), 2);
    win("Forest", 1, 1);
    win("Forest", 2, 1); // the last level opens nothing more; the total is 3 of 4
    EXPECT_EQ(forest.GetLevelCount(), 3);
    EXPECT_EQ(profile.FindPackProgress("Sea", gPlayer_Solitaire::kEasy), nullptr);
    // The new result replaces the old one for that level, making 1 + 1 + 2 = 4, exactly the
    // target. Only the next pack in catalogue order opens, and only in the difficulty being
    // played.
    win("Forest", 2, 2); // the total reaches the target: the next pack opens
    ASSERT_NE(profile.FindPackProgress("Sea", gPlayer_Solitaire::kEasy), nullptr);
    EXPECT_EQ(profile.FindPackProgress("Sky", gPlayer_Solitaire::kEasy), nullptr);
    EXPECT_EQ(profile.FindPackProgress("Sea", gPlayer_Solitaire::kHard), nullptr);
    EXPECT_TRUE(profile.IsHardModeOpen());
    win("Forest", 2, 2);
    EXPECT_EQ(profile.GetRecords(0).size(), 2u); // never a second record
    win("Sea", 0, 0);
    // Sea's target is 0, so a total of 0 is enough to open Sky once its last level is won.
    win("Sea", 1, 0);
    EXPECT_EQ(DescribeRecords(profile.GetRecords(0)),
              "[Forest last -1: o(1,) o(1,) o(2,)][Sea last -1: o(0,) o(0,)][Sky last -1: o()]");
    win("Sky", 0, 1); // the last pack has no next one
    EXPECT_EQ(profile.GetRecords(0).size(), 3u);

    // In hard difficulty the same rules fill the hard list, and the win is the last one.
    profile.SetDifficulty(1);
    // The hard record was opened at the start and untouched by the easy wins, so it begins again
    // with level 0 alone. Its last level then follows the index of each win: 0, then 1.
    win("Forest", 0, 1);
    EXPECT_EQ(DescribeRecords(profile.GetRecords(1)), "[Forest last 0: o(1,) o()]");
    win("Forest", 1, 1);
    EXPECT_EQ(profile.FindPackProgress("Forest", gPlayer_Solitaire::kHard)->GetLastLevel(), 1);
}

} // namespace

namespace
{

// The pack's size is read the same whatever the locale says a decimal point is.
TEST_F(PackFolders, SizeReadsAlikeUnderACommaDecimalLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text its pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    WritePack(1, "Forest", 10, {1});
    gPackCatalogue catalogue(repository, &players, false);
    const int loaded = catalogue.Load();
    // Put back before any assertion: the locale belongs to the whole process, and a failing ASSERT
    // would return early and leave it changed for later tests.
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_EQ(loaded, 1);
    // A parser that follows the locale would stop at the point and read 120.
    EXPECT_FLOAT_EQ(catalogue.GetPack(0)->GetSize().x, 120.5f);
    EXPECT_FLOAT_EQ(catalogue.GetPack(0)->GetSize().y, 80.0f);
}

} // namespace
