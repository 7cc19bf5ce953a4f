/*
 * Board names are translated to leaderboard ids by a table read from XML, either from a parsed
 * document or from a file found through a resource repository. A name without a usable id gives an
 * empty string, while a file that cannot be loaded ends the process with the data-missing status,
 * so those cases run as death tests in a child process. The last test covers the game centre
 * singleton, whose only lasting effects here are the signed-in state and a flag.
 */
#include "core/Leaderboard.h"

#include "core/Application.h"
#include "core/ResourceRepository.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ZOR
{
namespace
{

namespace fs = std::filesystem;

constexpr const char* kLeaderboards = R"(<leaderboards>
  <board name="money" leaderboard_id="com.example.money"/>
  <board name="score" leaderboard_id="com.example.score"/>
  <board name="score" leaderboard_id="com.example.second"/>
  <board name="noid"/>
  <board leaderboard_id="com.example.noname"/>
  <board name="blank" leaderboard_id=""/>
</leaderboards>)";

TEST(LeaderboardTable, ReadsNamesAndIdsFirstOneWins)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(kLeaderboards));
    ZCLeaderboardTable table;
    table.Read(document);
    // Three of the six boards are counted. GetId could not show this alone, since a blank id, a
    // missing id and an unknown name all give an empty string.
    EXPECT_EQ(3u, table.Size());
    EXPECT_EQ("com.example.money", table.GetId("money"));
    EXPECT_EQ("com.example.score", table.GetId("score"));
    EXPECT_EQ("", table.GetId("blank"));
    EXPECT_EQ("", table.GetId("noid"));
    EXPECT_EQ("", table.GetId("unknown"));
    EXPECT_EQ("", table.GetId(""));
}

class LeaderboardFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder carries the test's name, so tests of this fixture running at the same time do
        // not delete each other's files.
        mFolder = fs::temp_directory_path() /
                  ("zor_leaderboard_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        std::ofstream(mFolder / "leaderboards.xml") << kLeaderboards;
        // The text stops inside the start tag, so the file exists but does not parse.
        std::ofstream(mFolder / "broken.xml") << "<leaderboards><board name=\"x\"";
    }
    void TearDown() override { fs::remove_all(mFolder); }

    fs::path mFolder;
};

TEST_F(LeaderboardFileTest, LoadsThroughTheRepository)
{
    ZCResourceRepository repository(mFolder.string() + "/");
    ASSERT_EQ(1, repository.AddGroup(""));
    ZCLeaderboardTable table;
    table.LoadXml("leaderboards.xml", repository);
    EXPECT_EQ("com.example.money", table.GetId("money"));
    EXPECT_EQ(3u, table.Size());
}

TEST_F(LeaderboardFileTest, AFileThatCannotBeLoadedEndsTheProgram)
{
    // In this style the child runs the test program again from the start, SetUp included, so it
    // makes the same folder anew before it reaches the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* name : {"missing.xml", "broken.xml"})
    {
        // The empty pattern accepts whatever is printed to stderr; only the exit status decides.
        EXPECT_EXIT(
            {
                ZCResourceRepository repository(mFolder.string() + "/");
                repository.AddGroup("");
                ZCLeaderboardTable table;
                table.LoadXml(name, repository);
            },
            ::testing::ExitedWithCode(ToProcessExitStatus(kExitDataMissing)), "")
            << name;
    }
}

TEST(LeaderboardTableDeathTest, WithoutTheApplicationsRepositoryTheProgramEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ZCLeaderboardTable table;
            table.LoadXml("leaderboards.xml");
        },
        ::testing::ExitedWithCode(ToProcessExitStatus(kExitDataMissing)), "");
}

TEST(GameCenter, SignsInAndIgnoresEveryOtherRequest)
{
    ZCGameCenter& center = ZCGameCenter::Instance();
    EXPECT_EQ(&center, &ZCGameCenter::Instance());
    // The first values hold only while nothing else in the process has used the singleton, because
    // this test leaves it signed in with the flag off.
    EXPECT_TRUE(center.GetFlag());
    EXPECT_FALSE(center.IsSignedIn());
    EXPECT_TRUE(center.SignIn());
    EXPECT_TRUE(center.IsSignedIn());
    center.SubmitScore("com.example.money", 1234);
    center.ReportAchievement("first", 100.0f);
    center.ShowLeaderboards();
    center.ShowAchievements();
    center.SetFlag(false);
    EXPECT_FALSE(center.GetFlag());
    EXPECT_TRUE(center.IsSignedIn());
}

} // namespace
} // namespace ZOR
