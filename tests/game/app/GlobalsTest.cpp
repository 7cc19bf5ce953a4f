// The game's configuration at start-up: the shipped settings, the edition, the user's copy,
// the full-screen rule, the resource list and the card faces.

#include "AppTestSupport.h"

#include "app/Globals.h"
#include "app/Letterbox.h"
#include "app/WindowFactory.h"
#include "core/Application.h"
#include "core/EventHub.h"
#include "core/Leaderboard.h"
#include "core/Player.h"
#include "core/PlistReader.h"
#include "core/PlistWriter.h"
#include "core/ResourceRepository.h"
#include "core/StringTable.h"
#include "app/PackCatalogue.h"
#include "app/PlayerSolitaire.h"
#include "play/PlayHost.h"
#include "presentation/Trophy.h"
#include "platform/RecordingGraphicsDevice.h"
#include "presentation/Renderer.h"
#include "presentation/EffectsLibrary.h"
#include "presentation/FontManager.h"
#include "presentation/SoundLibrary.h"
#include "presentation/Sprite.h"
#include "presentation/WindowManager.h"

#include <gtest/gtest.h>

namespace {

using namespace apptest;

using GlobalsTest = ServicesFixture;

// Starts the single gcGlobals object on data files written by the test, then checks what the start
// took from them, what it wrote back and what is left after a shutdown. The fixture supplies the
// folders, the Init call and the texts of the shipped lists, so a test changes a file first and
// starts the game afterwards. Since gcGlobals::Get() gives the same object throughout, the loops
// that start it repeatedly shut it down between rounds. The letterbox tests need no start: they
// call the layout function directly with a desktop size and flags.
TEST_F(GlobalsTest, StartSelectsTheEditionAndWritesTheUserCopy)
{
    ASSERT_TRUE(Init());
    gcGlobals& g = gcGlobals::Get();
    EXPECT_EQ(g.GetConfig().GetString("company"), "Maker");
    EXPECT_EQ(g.GetConfig().GetString("url_file"), "site.url");
    EXPECT_EQ(g.GetLanguage(), "en");
    EXPECT_EQ(g.GetDesignSize(), (ZOR::ZS_VECTOR2i{1024, 768}));
    // The folder is built from the user folder and the company name of the configuration, and it
    // ends in a slash.
    EXPECT_EQ(g.GetSaveFolder(), user.string() + "/Maker/Cards/");
    // No user copy could be read, which is what counts as a first launch, so the hash on the next
    // line is the shipped one.
    EXPECT_TRUE(g.IsFirstLaunch());
    EXPECT_EQ(g.GetPlayerHash(), "data-hash");

    // Every service exists until the shutdown.
    EXPECT_NE(g.GetLeaderboards(), nullptr);
    EXPECT_NE(g.GetPackCatalogue(), nullptr);
    EXPECT_NE(g.GetTrophyList(), nullptr);
    EXPECT_NE(g.GetSoundLibrary(), nullptr);
    EXPECT_NE(g.GetEventHub(), nullptr);
    EXPECT_NE(g.GetStringTable(), nullptr);
    EXPECT_NE(g.GetPlayerList(), nullptr);
    EXPECT_NE(g.GetWindowManager(), nullptr);
    EXPECT_NE(g.GetFontManager(), nullptr);
    EXPECT_NE(g.GetFxLibrary(), nullptr);
    // The next line goes through this pointer, so a null has to stop the test here.
    ASSERT_NE(g.GetEarTile(), nullptr);
    EXPECT_EQ(g.GetEarTile()->GetTextureName(), "tile.png");

    // The copy: a BOM, a "root" element with a version and the whole dictionary, tab-indented.
    const std::string copy = ReadFile(UserCopy());
    // A copy shorter than three bytes stops the test here, before its first bytes are compared
    // with the mark.
    ASSERT_GE(copy.size(), 3u);
    EXPECT_EQ(copy.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(copy.find("<root version=\"1.0\">"), std::string::npos);
    EXPECT_NE(copy.find("\n\t<dict>"), std::string::npos);
    ZOR::gPlist written;
    // The bytes go back through the user-copy parser with the mark still in front, which shows
    // that what SaveSettings writes is something the next start can read.
    ASSERT_TRUE(gcGlobals::ParseUserSettings(copy.data(), copy.size(), written));
    // The edition is in the copy although a start takes only the full-screen flag and the hash
    // from it.
    EXPECT_EQ(written.GetString("edition"), "pairs");
    EXPECT_EQ(written.GetString("player_hash"), "data-hash");

    // After the shutdown the getters must answer null, not the addresses of services that are
    // gone.
    g.ShutdownGame();
    EXPECT_EQ(g.GetSoundLibrary(), nullptr);
    EXPECT_EQ(g.GetWindowManager(), nullptr);
    EXPECT_EQ(g.GetEventHub(), nullptr);
    EXPECT_EQ(g.GetPackCatalogue(), nullptr);
    EXPECT_EQ(g.GetTrophyList(), nullptr);
    EXPECT_EQ(g.GetEarTile(), nullptr);
    // The exit still reads the edition after the services are gone.
    EXPECT_EQ(g.GetConfig().GetString("url_file"), "site.url");
}

// The shipped lists may come in the binary form; read from a folder they start as they do in XML.
TEST_F(GlobalsTest, BinarySettingsAndEditionsListsStartTheGame)
{
    // Both pairs have the same type, as a braced list in a range loop needs. The settings choose
    // "chains", an edition that has to be looked up in the other list, so the checks below pass
    // only if both binary files were read.
    for (const auto& [name, xml] : {std::pair{"game.plist", Settings("chains")}, std::pair{"editions.plist", Editions()}}) {
        ZOR::gPlist list;
        ZOR::LoadPlistFromMemory(list, xml.data(), xml.size());
        // The XML text is parsed and its entries written out again, so both forms hold the same
        // values.
        const std::vector<std::uint8_t> binary = ZOR::WritePlistBinary(ZOR::gAny(list.Entries()));
        // The string is made from the byte range because binary data may hold zero bytes, at which
        // a C string would end. The file takes the name of the XML one, so the start has no text
        // form to fall back on.
        WriteFile(Other() / name, std::string(binary.begin(), binary.end()));
    }
    ASSERT_TRUE(Init());
    EXPECT_EQ(gcGlobals::Get().GetLanguage(), "en");
    EXPECT_TRUE(gcGlobals::Get().IsChain());
    EXPECT_EQ(gcGlobals::Get().GetConfig().GetString("product"), "Chains");
}

TEST_F(GlobalsTest, ChainFollowsTheEdition)
{
    // "pairs" comes again after "chains" because the object outlives each start: a chain flag left
    // over from the round before would show in the last row.
    const struct {
        const char* edition;
        bool chain;
    } cases[] = {{"pairs", false}, {"pairs_off", false}, {"chains", true}, {"pairs", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        // The start reads the edition from this file, so it has to be written before Init.
        WriteFile(Other() / "game.plist", Settings(c.edition));
        ASSERT_TRUE(Init());
        EXPECT_EQ(gcGlobals::Get().IsChain(), c.chain);
        gcGlobals::Get().ShutdownGame();
    }
}

TEST_F(GlobalsTest, FailedStartsAnswerFalseWithTheirMessages)
{
    // A null and an empty settings text mean different things: null leaves the file out, while
    // empty writes a file with the binary list's signature and no usable content. The "Pairs" row
    // shows that edition names are compared with their case.
    const struct {
        const char* what;
        const char* settings;  // null: no settings file
        const char* editions;  // null: the fixture's
        const char* message;   // expected on stderr; "" for none
    } cases[] = {
        {"unknown edition", "nope", nullptr, "EDITION with name \"nope\" not found"},
        {"edition in another case", "Pairs", nullptr, "EDITION with name \"Pairs\" not found"},
        {"no settings file", nullptr, nullptr, "The settings file \"game.plist\" is missing from"},
        {"damaged editions list", "pairs", "<plist><dict><key>pairs</key>", "editions.plist"},
        {"damaged settings list", "", nullptr, "game.plist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed first, or the file of the round before would still be there for the row that
        // wants none.
        fs::remove(Other() / "game.plist");
        if (c.settings == nullptr)
            ;
        else if (std::string(c.settings).empty())
            WriteFile(Other() / "game.plist", "bplist00\x01\x02");
        else
            WriteFile(Other() / "game.plist", Settings(c.settings));
        // Written in every round, so the damaged list of one row does not reach the next.
        WriteFile(Other() / "editions.plist", c.editions != nullptr ? c.editions : Editions());
        ::testing::internal::CaptureStderr();
        // The result is kept in a variable so that the capture of stderr ends before any check can
        // print its own failure there.
        const bool started = Init();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(started);
        if (*c.message == '\0')
            EXPECT_EQ(err, "");
        else
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // The shutdown also follows a start that failed, so it has to cope with services that were
        // never made.
        gcGlobals::Get().ShutdownGame();
    }
}

TEST_F(GlobalsTest, UserCopyOverridesFullscreenAndHashUnlessDamaged)
{
    // A complete copy with one key too many: "lang" is set to "xx" and must have no effect on the
    // language checked below.
    const std::string good = "<root version=\"1.0\">" +
                             std::string("<dict><key>fullscreen</key><true/><key>player_hash</key>"
                                         "<string>user-hash</string><key>lang</key><string>xx</string></dict>") +
                             "</root>";
    // A copy is taken as a whole or not at all. Damage of any kind listed here leaves the shipped
    // values in force: windowed and "data-hash". The last row is well-formed XML with a
    // dictionary, and only its length, the limit in spaces plus the tags, makes it unacceptable.
    const struct {
        const char* what;
        std::string copy;
        // Whether the copy is accepted; this also decides if the start counts as a first launch.
        bool read;
        bool fullscreen;
        // An accepted copy without the key gives an empty hash, not the shipped one, as the second
        // row shows.
        const char* hash;
    } cases[] = {
        {"good copy", good, true, true, "user-hash"},
        {"copy without a hash", "<root><dict><key>fullscreen</key><true/></dict></root>", true, true, ""},
        {"empty file", "", false, false, "data-hash"},
        {"not XML", "\x01\x02garbage", false, false, "data-hash"},
        {"cut short", good.substr(0, good.size() / 2), false, false, "data-hash"},
        {"other root", "<plist><dict><key>fullscreen</key><true/></dict></plist>", false, false, "data-hash"},
        {"root without a dictionary", "<root><array><true/></array></root>", false, false, "data-hash"},
        {"unknown value kind", "<root><dict><key>fullscreen</key><bogus/></dict></root>", false, false,
         "data-hash"},
        {"too large", "<root>" + std::string(gcGlobals::kMaxUserSettingsBytes, ' ') + "<dict/></root>", false, false,
         "data-hash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The start of the round before left a good copy here, so the row's text has to replace
        // it.
        WriteFile(UserCopy(), c.copy);
        ASSERT_TRUE(Init());
        gcGlobals& g = gcGlobals::Get();
        // A file that exists but cannot be read still counts as a first launch.
        EXPECT_EQ(g.IsFirstLaunch(), !c.read);
        EXPECT_EQ(g.IsFullscreenSetting(), c.fullscreen);
        EXPECT_EQ(g.GetPlayerHash(), c.hash);
        // Only the two keys are taken from the copy.
        EXPECT_EQ(g.GetLanguage(), "en");
        // A damaged copy is replaced by a good one at the end of the start.
        ZOR::gPlist rewritten;
        // Read before ShutdownGame, so the content is what the start itself wrote.
        const std::string now = ReadFile(UserCopy());
        EXPECT_TRUE(gcGlobals::ParseUserSettings(now.data(), now.size(), rewritten));
        g.ShutdownGame();
    }
}

TEST_F(GlobalsTest, FailedSaveKeepsThePreviousCopy)
{
    ASSERT_TRUE(Init());
    gcGlobals& g = gcGlobals::Get();
    // The setter changes the value in memory; the file follows only with SaveSettings.
    g.SetPlayerHash("first");
    ASSERT_TRUE(g.SaveSettings());
    const std::string before = ReadFile(UserCopy());

    // The temporary file cannot be made: a folder stands in its place.
    fs::create_directories(UserCopy().string() + ".tmp");
    // From here memory holds "second" while the file still holds "first". The save goes through
    // the temporary file, so failing to make that file must leave the old copy byte for byte as it
    // was.
    g.SetPlayerHash("second");
    EXPECT_FALSE(g.SaveSettings());
    EXPECT_EQ(ReadFile(UserCopy()), before);

    // With the obstacle gone the same call succeeds, and the value that could not be saved earlier
    // is written without being set again.
    fs::remove_all(UserCopy().string() + ".tmp");
    EXPECT_TRUE(g.SaveSettings());
    EXPECT_NE(ReadFile(UserCopy()).find("second"), std::string::npos);

    // No save folder at all: nothing to write into.
    g.SetUserFolder((base / "blocked").string());
    // A plain file under the name of the user folder makes it impossible to create the save folder
    // below it.
    WriteFile(base / "blocked", "a file, not a folder");
    EXPECT_FALSE(g.SaveSettings());
}

TEST_F(GlobalsTest, FullscreenRuleAndLetterboxBars)
{
    ASSERT_TRUE(Init());
    gcGlobals& g = gcGlobals::Get();
    // The bars follow from comparing the desktop's aspect ratio with 1024:768, about 1.333.
    // 1920x1080 is 1.78, so bars stand at the sides; 1280x1024 is 1.25, so they lie above and
    // below. The windowed setting turns into full screen at 800x600 and at 1023x768, one pixel
    // narrower than the design size.
    const struct {
        int width, height;
        bool windowed; // the setting before
        bool fullscreen;
        // The expected flags depend on the rows before: 800x600 has the design ratio and keeps the
        // top and bottom bars of 1280x1024. Moving or adding a row can therefore change what later
        // rows expect.
        bool sides, topBottom;
    } cases[] = {
        {1920, 1080, true, false, true, false},
        {1280, 1024, true, false, false, true},
        // Equal aspect ratios keep the flags of the desktop before.
        {800, 600, true, true, false, true},
        {1024, 768, false, true, false, true},
        {1920, 1200, true, false, true, false},
        {1023, 768, true, true, false, true},
        // An unknown desktop forces nothing and keeps the flags.
        {0, 0, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The table holds the setting as "windowed", the opposite of what the setter takes.
        g.SetFullscreenSetting(!c.windowed);
        g.ApplyFullscreen({c.width, c.height});
        EXPECT_EQ(g.IsFullscreenSetting(), c.fullscreen);
        // The rule has to reach the application object as well as the stored setting, or the two
        // would disagree about the mode.
        EXPECT_EQ(ZOR::ZCApplication::GetInstance().IsFullscreen(), c.fullscreen);
        EXPECT_EQ(g.GetLetterbox().sides, c.sides);
        EXPECT_EQ(g.GetLetterbox().topBottom, c.topBottom);
    }
}

TEST(LetterboxTest, EarDrawsFillTheBars)
{
    // The size of the line picture that borders the game screen: 16 wide and 64 high.
    const ZOR::ZS_VECTOR2i line{16, 64};
    // The list holds two tiles followed by two lines, each pair with the right or lower one first.
    // At a height of 768 a 1920x1080 desktop is 1920 * 768 / 1080 = 1365 wide.
    const auto sides = ComputeEarDraws({1920, 1080}, {true, false}, line);
    ASSERT_EQ(sides.size(), 4u);
    // bar = (1365 - 1024) / 2 = 170; the tile is three bars wide.
    EXPECT_TRUE(sides[0].tile);
    // The right tile begins at the right edge of the game screen and runs outwards, 3 * 170 = 510
    // wide, so it covers the bar with some to spare.
    EXPECT_FLOAT_EQ(sides[0].x, 1024.0f);
    EXPECT_FLOAT_EQ(sides[0].width, 510.0f);
    EXPECT_FLOAT_EQ(sides[0].height, 768.0f);
    // The left tile ends exactly at the left edge of the game screen: it starts at -510 and is 510
    // wide.
    EXPECT_FLOAT_EQ(sides[1].x + sides[1].width, 0.0f);
    EXPECT_FALSE(sides[2].tile);
    EXPECT_FLOAT_EQ(sides[2].width, 16.0f);
    // The left line is 16 wide and starts at -16, so it touches the game screen without covering
    // it.
    EXPECT_FLOAT_EQ(sides[3].x, -16.0f);

    // Here each bar is (1024 - 768) / 2 = 128 high, and the tile fills just that height.
    const auto bars = ComputeEarDraws({1280, 1024}, {false, true}, line);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_FLOAT_EQ(bars[0].y, 768.0f);
    EXPECT_FLOAT_EQ(bars[0].width, 1024.0f);
    EXPECT_FLOAT_EQ(bars[0].height, 128.0f);
    EXPECT_FLOAT_EQ(bars[1].y + bars[1].height, 0.0f);
    // In this example the line is as long as the desktop is wide, while the tile keeps the 1024 of
    // the game screen.
    EXPECT_FLOAT_EQ(bars[2].width, 1280.0f);
    EXPECT_FLOAT_EQ(bars[2].height, 64.0f);
    EXPECT_FLOAT_EQ(bars[3].y, -64.0f);

    // The side flag wins over the other; no flag or no desktop draws nothing.
    EXPECT_EQ(ComputeEarDraws({1920, 1080}, {true, true}, line)[0].x, 1024.0f);
    // An empty list is a valid answer, so the caller has to look at the size before using an
    // entry.
    EXPECT_TRUE(ComputeEarDraws({1920, 1080}, {false, false}, line).empty());
    EXPECT_TRUE(ComputeEarDraws({0, 0}, {true, false}, line).empty());
}

// The tiles above and below fill (desktop height - 768) / 2, and nothing on a desktop less than
// 768 high: a negative height would draw them over the game.
TEST(LetterboxTest, TopAndBottomTilesStayInTheirBars)
{
    // The halving drops the remainder: (1027 - 768) / 2 gives 129, and (769 - 768) / 2 gives 0.
    // For 700 the difference is -68, which is held at 0.
    const struct {
        int width, height;
        float tile;
    } cases[] = {{1280, 1024, 128.0f}, {1280, 1027, 129.0f}, {1024, 768 + 1, 0.0f}, {800, 700, 0.0f}, {600, 767, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The top and bottom flag is passed whatever the desktop's shape, so the heights alone are
        // tested.
        const auto draws = ComputeEarDraws({c.width, c.height}, {false, true}, {16, 64});
        // Tiles without height are still in the list, so its order and length do not depend on the
        // desktop.
        ASSERT_EQ(draws.size(), 4u);
        EXPECT_FLOAT_EQ(draws[0].height, c.tile);
        EXPECT_FLOAT_EQ(draws[1].height, c.tile);
        EXPECT_GE(draws[0].y, 768.0f) << "the lower tile starts below the screen";
        EXPECT_LE(draws[1].y + draws[1].height, 0.0f) << "the upper tile ends above it";
    }
}

TEST_F(GlobalsTest, SideImagesAreDrawnOnlyInFullScreen)
{
    using ZOR::platform::RecordingGraphicsDevice;
    auto recording = std::make_unique<RecordingGraphicsDevice>();
    // The reference is taken before the pointer moves into the renderer. The device itself stays
    // where it is, so the reference holds for as long as the renderer lives.
    RecordingGraphicsDevice& device = *recording;
    ZOR::ZCRenderer renderer(std::move(recording));
    ASSERT_EQ(renderer.Init(0.1f, 0.0f), 1);
    ASSERT_TRUE(Init());
    gcGlobals& g = gcGlobals::Get();
    using Address = ZOR::platform::TextureAddress;
    // Looks through the recorded address calls for one that sets exactly this pair, the horizontal
    // mode in the first value and the vertical one in the second.
    const auto repeats = [&](Address u, Address v) {
        for (const auto* call : device.CallsOf(RecordingGraphicsDevice::CallKind::SetTextureAddress))
            if (call->value == static_cast<std::uint32_t>(u) && call->value2 == static_cast<std::uint32_t>(v))
                return true;
        return false;
    };
    // Both kinds of draw call count, so the check does not depend on which one the renderer uses.
    const auto drawn = [&] {
        return device.CountOf(RecordingGraphicsDevice::CallKind::Draw) +
               device.CountOf(RecordingGraphicsDevice::CallKind::DrawIndexed);
    };

    // The first two rows differ only in the mode, so a desktop with bars draws nothing while
    // windowed. 1600x1200 has the design ratio and keeps the flags of the 1280x1024 row before it,
    // which is why it draws too.
    const struct {
        bool fullscreen;
        int width, height;
        bool draws;
    } cases[] = {{false, 1920, 1080, false}, {true, 1920, 1080, true}, {true, 1280, 1024, true}, {true, 1600, 1200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fullscreen) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        g.SetFullscreenSetting(c.fullscreen);
        g.ApplyFullscreen({c.width, c.height});
        // Cleared after the mode is set and before the frame begins, so the counts cover this one
        // frame.
        device.calls.clear();
        ASSERT_EQ(renderer.BeginFrame(), 1);
        g.DrawLetterboxEars({c.width, c.height});
        renderer.EndFrame();
        EXPECT_EQ(drawn() > 0, c.draws);
        // The tile repeats both ways, the line only down its length.
        EXPECT_EQ(repeats(Address::Repeat, Address::Repeat), c.draws);
        EXPECT_EQ(repeats(Address::Clamp, Address::Repeat), c.draws);
    }
}

TEST_F(GlobalsTest, ResourceListMountsItsFoldersAndTheLanguage)
{
    // The list below names two folders that exist and one that does not.
    fs::create_directories(resources / "data" / "share" / "font");
    WriteFile(resources / "data" / "share" / "font" / "f.xml", "<f/>");
    WriteFile(resources / "data" / "share" / "fx" / "fx.xml", "<fx/>");
    WriteFile(resources / "data" / "en" / "strings.xml", "<Workbook/>");
    // The element names do not matter, only the "value" attributes: a, b and c are all read, and
    // the element without a value is passed over.
    WriteFile(Other() / "resource_list.xml",
              "<list><a value=\"data/share/font\"/><skipped/><b value=\"data/share/missing\"/>"
              "<c value=\"data/share/fx\"/></list>");
    ASSERT_TRUE(Init());
    gcGlobals& g = gcGlobals::Get();
    ASSERT_TRUE(g.LoadResourceList(gcGlobals::kResourceListFile));
    // The missing folder is left out without failing the load, and the rest keep the order of the
    // list.
    EXPECT_EQ(g.GetExtraFolders(), (std::vector<std::string>{"data/share/font", "data/share/fx"}));
    // The language folder is mounted by the same call but kept apart from the extra folders.
    EXPECT_EQ(g.GetLanguageFolder(), "data/en");
    EXPECT_NE(repository->FindEntry("f.xml"), nullptr);
    // An entry is found by its bare file name or, as here, by its folder, a space and the file
    // name.
    EXPECT_NE(repository->FindEntry("data/en strings.xml"), nullptr);

    // A second list replaces the first.
    ASSERT_TRUE(g.LoadResourceList(gcGlobals::kResourceListFile));
    // Two and not four: the folders of the first load were given up before the second was read.
    EXPECT_EQ(g.GetExtraFolders().size(), 2u);
    EXPECT_NE(repository->FindEntry("fx.xml"), nullptr);

    // This takes away the language folder too, although it is not among the extra folders.
    g.RemoveExtraFolders();
    EXPECT_TRUE(g.GetExtraFolders().empty());
    EXPECT_EQ(repository->FindEntry("f.xml"), nullptr);
    EXPECT_EQ(repository->FindEntry("data/en strings.xml"), nullptr);

}

// Every way the resource list fails ends the start and says why.
TEST_F(GlobalsTest, ResourceListFailuresSayWhy)
{
    // The language folder exists at first, so the first two rows can fail only because of the
    // list.
    WriteFile(resources / "data" / "en" / "strings.xml", "<Workbook/>");
    WriteFile(Other() / "resource_list.xml", "<list><a value=\"data/en\"/></list>");
    WriteFile(Other() / "damaged_list.xml", "<list><a value=\"data/en\"/>");
    ASSERT_TRUE(Init());
    gcGlobals& g = gcGlobals::Get();
    // The row that removes the language folder comes last because nothing puts the folder back.
    // Its list is sound, which leaves the folder as the only cause of the failure.
    const struct {
        const char* what;
        const char* list;
        bool removeLanguage;
        std::string message;
    } cases[] = {
        {"no list", "data/share/main/other nothing.xml", false,
         "\"data/share/main/other nothing.xml\" is missing or damaged"},
        {"damaged list", "data/share/main/other damaged_list.xml", false,
         "\"data/share/main/other damaged_list.xml\" is missing or damaged"},
        {"no language folder", gcGlobals::kResourceListFile, true,
         "The language folder \"" + resources.string() + "/data/en\" is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.removeLanguage)
            fs::remove_all(resources / "data" / "en");
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(g.LoadResourceList(c.list));
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // Gives up whatever a failed load had mounted, so the next row starts without it.
        g.RemoveExtraFolders();
    }
}

TEST_F(GlobalsTest, CardFacesByIdAndWithoutTheirFile)
{
    ASSERT_TRUE(Init());
    gcGlobals& g = gcGlobals::Get();
    // The count is of different ids: 3, and 0, which two faces of the list share.
    EXPECT_EQ(g.GetCardFaces().size(), 2u);
    EXPECT_EQ(g.GetCardFaceFile(3), "b.png");
    // A face without an id counts as 0 and, coming later, replaces it.
    EXPECT_EQ(g.GetCardFaceFile(0), "c.png");
    // An id that no face has gives an empty name, not an error.
    EXPECT_EQ(g.GetCardFaceFile(1), "");
    g.ShutdownGame();

}

// The cards cannot be drawn without their sheet: a faces list that is missing, damaged or names
// no sheet ends the start-up with a message naming it, as a missing data file does.
TEST_F(GlobalsTest, AFacesListTheBoardCannotBeDrawnWithEndsTheProgram)
{
    // The damaged list lacks its closing tag. The last one is well-formed but holds nothing except
    // a comment.
    const struct {
        const char* what;
        const char* list; // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"damaged", "<faces><face id=\"0\" file=\"a.png\">"},
        {"naming no sheet", "<faces><!-- none --></faces>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Other() / "cards_faces.xml");
        if (c.list != nullptr)
            WriteFile(Other() / "cards_faces.xml", c.list);
        // The start runs in a child process, so its exit with code 2 does not end the test
        // program, and this process has no started game to shut down.
        EXPECT_EXIT(Init(), ::testing::ExitedWithCode(2), "cards_faces\\.xml");
    }
}

TEST_F(GlobalsTest, FadeThroughBlackRaisesTheCallbackOnceTheBlackCoversTheScreen)
{
    ASSERT_TRUE(Init());
    ZOR::ZCWindowManager& windows = *gcGlobals::Get().GetWindowManager();
    // The fade needs both windows registered by name: the black one, and the one it is to close
    // behind the black.
    for (const char* name : {"window_black_screen", "packs"}) {
        pugi::xml_document layout;
        const std::string text = std::string("<w _type=\"G_WINDOW_SIMPLE\" _name=\"") + name +
                                 "\" _typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\" _timeOpen=\"0.25\" _timeClose=\"0.25\"/>";
        ASSERT_TRUE(layout.load_string(text.c_str()));
        ASSERT_NE(windows.AddWindow(CreateWindowByType(layout)), nullptr);
    }
    windows.OpenWindow("packs", true);
    windows.Update();

    int shown = 0;
    gcGlobals::Get().FadeThroughBlack("packs", &shown, [](void* count) { ++*static_cast<int*>(count); });
    // The call only starts the fade. The callback has to wait until the black window has finished
    // opening, or the change would be seen.
    EXPECT_EQ(shown, 0);
    ASSERT_NE(windows.FindOpenWindow("window_black_screen"), nullptr);
    // At 0.125 seconds a frame the 0.25 second opening takes about two updates. The sixteen below
    // make two seconds, long enough to show that the callback comes once and is not repeated.
    ZOR::gFrameTime = 0.125f;
    for (int i = 0; i < 16; ++i)
        windows.Update();
    EXPECT_EQ(shown, 1);
    // The black window is still open at the end: the fade closes the window behind it but does not
    // lift the black itself.
    EXPECT_NE(windows.FindOpenWindow("window_black_screen"), nullptr);
    EXPECT_EQ(windows.FindOpenWindow("packs"), nullptr);
}

// Keeps the commands it receives, in order. The handler is a plain function with a context
// pointer, so the log passes itself as the context.
class CommandLog
{
public:
    static void Record(void* context, const char* command)
    {
        // The text is copied into a string, so the caller's pointer need not last beyond the call.
        static_cast<CommandLog*>(context)->commands.emplace_back(command);
    }
    std::vector<std::string> commands;
};

// A host that answers 42 for any value name, so an answer from it cannot be mistaken for one from
// the built-in host.
class InstalledHost : public gcPlayHost
{
public:
    int GetProfileValue(const char*) const override { return 42; }
    void AddProfileValue(const char*, int) override {}
    void SubtractProfileValue(const char*, int) override {}
    void HandleCommand(const char*) override {}
    void PlaySound(const char*) override {}
};

TEST_F(GlobalsTest, PlayHostOfTheServices)
{
    ASSERT_TRUE(Init());
    gcGlobals& g = gcGlobals::Get();
    gcPlayHost& host = g.GetPlayHost();
    // Without a current player a value reads as 0.
    EXPECT_EQ(host.GetProfileValue("player_undo_amount"), 0);
    host.AddProfileValue("player_undo_amount", 2); // no profile: nowhere to go

    gPlayer_Solitaire player;
    player.SetProperty("player_undo_amount", 0);
    player.SetProperty("player_joker_amount", 0);
    // Only the address of a local player is handed over, so it is taken back at the end of the
    // test.
    g.SetCurrentPlayer(&player);
    host.AddProfileValue("player_undo_amount", 2);
    // 0 + 2 - 5 would be -3; the host stops at 0, so a profile value does not go negative.
    host.SubtractProfileValue("player_undo_amount", 5);
    EXPECT_EQ(host.GetProfileValue("player_undo_amount"), 0);
    host.AddProfileValue("player_joker_amount", 3);
    host.SubtractProfileValue("player_joker_amount", 1);
    // Read from the player and not through the host: 0 + 3 - 1 = 2 shows that the host writes
    // straight into the current profile.
    EXPECT_EQ(player.GetProperty("player_joker_amount"), 2);

    CommandLog log;
    host.HandleCommand("dropped without a handler");
    g.SetCommandHandler(&log, &CommandLog::Record);
    host.HandleCommand("level_take_from_add_deck");
    // Only the second command is here, so one sent before there was a handler is dropped and not
    // kept for later.
    EXPECT_EQ(log.commands, (std::vector<std::string>{"level_take_from_add_deck"}));
    host.PlaySound("card_select"); // no group loaded: nothing happens

    InstalledHost installed;
    g.SetPlayHost(&installed);
    EXPECT_EQ(g.GetPlayHost().GetProfileValue("x"), 42);
    // Null does not leave the game without a host: it brings back the built-in one, at the same
    // address as before.
    g.SetPlayHost(nullptr);
    EXPECT_EQ(&g.GetPlayHost(), &host);
    // The player goes out of scope with this test, and the global object must not keep its
    // address.
    g.SetCurrentPlayer(nullptr);
}

} // namespace
