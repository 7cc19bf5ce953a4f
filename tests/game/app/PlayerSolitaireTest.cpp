/*
 * Tests the game's player profile in memory, in the binary save and in the XML template. Most
 * tests build a profile through its own calls and compare it as text from Describe, which covers
 * counters, difficulty and both record lists but not the name, volumes or items, so those are
 * checked apart. MakeFullProfile supplies the rich sample for the copy, save and damage tests,
 * while GamePartBytes and LoadGamePart carry one profile through a temporary file so that its
 * bytes can be cut or altered. Record list 0 is the easy one, 1 the hard one, and 2 follows the
 * difficulty.
 */
#include "ProfileTestSupport.h"

#include "app/PlayerSolitaire.h"
#include "core/BinaryFile.h"
#include "core/Player.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace
{

using profiletest::Describe;
using profiletest::DescribeRecords;
using profiletest::TempFolder;

// Points at a vector local to the running test and owns nothing. A test that sets it must put it
// back to null before that vector goes out of scope, or a later callback would write into a dead
// object.
std::vector<std::string>* gSeenKeys = nullptr;

// The keys go through a global because the callback is a plain function and the tests register it
// with a null context.
void RecordKey(void*, const char* key, ZOR::gPlist*)
{
    // A null target means nobody is recording, so a profile may keep this callback after its test
    // has stopped listening.
    if (gSeenKeys != nullptr)
        gSeenKeys->emplace_back(key);
}

std::string ReadAll(const std::filesystem::path& path)
{
    // Binary mode keeps line-end bytes as they are on platforms that would otherwise translate
    // them; the comparisons and offsets below count raw bytes.
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators do not skip whitespace, so every byte arrives. A file that cannot be
    // opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller opens it again. Truncation matters when a shorter cut replaces a
    // longer file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void UseGameProfiles(ZOR::ZCPlayerList& list)
{
    // The list creates the profiles it loads through this factory. Tests that load must set it
    // before Load, since they cast the loaded players to gPlayer_Solitaire.
    list.SetPlayerFactory([] { return std::make_unique<gPlayer_Solitaire>(); });
}

// A profile with something in every part: counters of its own, hard
// difficulty, a record without levels, a level without results.
std::unique_ptr<gPlayer_Solitaire> MakeFullProfile(const std::wstring& name)
{
    // Described as text, the easy list becomes [Forest last -1: o(3,4,) o()][Sea last -1:
    // o()][Empty record last -1:] and the hard list [Forest last 0: o(10,)].
    auto profile = std::make_unique<gPlayer_Solitaire>();
    profile->SetName(name);
    profile->SetItemCount("hint", 3);
    // Adding money also raises player_money_counter, so both end at 1234; SetProperty would touch
    // just the one key.
    profile->AddProperty("player_money", 1234);
    profile->SetProperty("player_joker_amount", 7);
    profile->SetProperty("player_bonus_fire", 2);
    profile->OpenPack("Forest", gPlayer_Solitaire::kEasy);
    // OpenPack has already given the new record one open level, so index 0 exists here.
    profile->GetRecords(0)[0].GetLevelInfo(0)->SetProgress({3, 4});
    profile->OpenNextLevel("Forest", gPlayer_Solitaire::kEasy);
    profile->OpenPack("Sea", gPlayer_Solitaire::kEasy);
    // Appended straight to the list because OpenPack would give the record an open level, and this
    // one has to stay without any.
    profile->GetRecords(0).emplace_back("Empty record");
    profile->OpenPack("Forest", gPlayer_Solitaire::kHard);
    // The last level is stored in the hard record whatever the difficulty, and nothing is stored
    // when that record is missing. The hard OpenPack therefore has to come first.
    profile->SetLastLevel("Forest", 0);
    profile->GetRecords(1)[0].GetLevelInfo(0)->SetProgress({10});
    profile->SetDifficulty(1);
    return profile;
}

TEST(PlayerSolitaire, FreshProfileHasTheDefaultCounters)
{
    const gPlayer_Solitaire profile;
    const std::pair<const char*, int> expected[] = {
        {"player_back_id", 0},         {"player_faces_id", 0},           {"player_money", 0},
        {"player_money_counter", 0},   {"player_slots_amount", 2},       {"player_shuffle_amount", 0},
        {"player_shuffle_counter", 0}, {"player_joker_amount", 0},       {"player_joker_counter", 0},
        {"player_strike_counter", 0},  {"player_strike_counter_max", 0}, {"player_undo_amount", 0},
        {"player_undo_counter", 0},    {"player_undo_bought", 0},
    };
    for (const auto& [key, value] : expected)
    {
        SCOPED_TRACE(key);
        // Fatal on purpose: the next line looks the value up and needs the key to be present.
        ASSERT_TRUE(profile.GetProperties().Has(key));
        // The stored kind matters as well as the number, because Describe reads each entry as a
        // 32-bit integer.
        EXPECT_TRUE(profile.GetProperties().ValueAt(key).Is<std::int32_t>());
        EXPECT_EQ(profile.GetProperty(key), value);
    }
    // With each expected key found above, equal sizes prove that no further default counter
    // exists.
    EXPECT_EQ(profile.GetProperties().Entries().size(), std::size(expected));
    EXPECT_EQ(profile.GetDifficulty(), 0);
    EXPECT_TRUE(profile.GetRecords(0).empty());
    EXPECT_TRUE(profile.GetRecords(1).empty());
    // Addresses are compared, not contents: both lists are empty here, so equal contents would
    // prove nothing about which list index 2 refers to.
    EXPECT_EQ(&profile.GetRecords(2), &profile.GetRecords(0));
    EXPECT_EQ(profile.GetCardFaces(), nullptr);
}

// Every value a save file may hold out of range, held to it: ids among those the content has,
// counts never below 0. The table runs over every key of a profile; each counter that is a
// count takes the count rows.
TEST(PlayerSolitaire, ValuesReadFromASaveAreHeldToTheirRanges)
{
    gProfileRanges ranges;
    ranges.backCount = 13;
    // The ids have a gap on purpose. The row that stores 1 lies between two valid ids and must
    // still fall back to 0, which a plain minimum and maximum check would miss.
    ranges.faceIds = {0, 3};
    ranges.maxSlots = 16;
    struct Row
    {
        int stored;
        int held;
    };
    // Counts have a floor of 0 and no ceiling: INT_MAX stays as it is.
    const std::vector<Row> countRows = {{7, 7}, {0, 0}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, INT_MAX}};
    // Ids and slots are held differently. An unknown id falls back to 0, so back 13 of 13 becomes
    // 0, since valid ones run from 0 to 12. The slot amount is clamped to the nearer end, so 17
    // becomes 16 and -2 becomes 0.
    const std::map<std::string, std::vector<Row>> idRows = {
        {"player_back_id", {{12, 12}, {0, 0}, {13, 0}, {-1, 0}, {INT_MAX, 0}, {INT_MIN, 0}}},
        {"player_faces_id", {{3, 3}, {0, 0}, {1, 0}, {-5, 0}, {INT_MAX, 0}}},
        {"player_slots_amount", {{4, 4}, {16, 16}, {17, 16}, {-2, 0}, {INT_MAX, 16}}},
    };
    // The keys come from a fresh profile, so a counter added to the defaults later is tested here
    // without touching the table; unless it gets its own rows, it is expected to behave as a
    // count.
    const gPlayer_Solitaire fresh;
    std::vector<std::string> keys;
    for (const auto& entry : fresh.GetProperties().Entries())
        keys.push_back(entry.first);
    // A bonus counter added in play, and a key that is no counter of the profile.
    keys.emplace_back("player_bonus_fire");
    for (const std::string& key : keys)
    {
        const auto ids = idRows.find(key);
        for (const Row& row : ids != idRows.end() ? ids->second : countRows)
        {
            SCOPED_TRACE(key + " " + std::to_string(row.stored));
            gPlayer_Solitaire profile;
            profile.SetProperty(key.c_str(), row.stored);
            profile.HoldToRanges(ranges);
            EXPECT_EQ(profile.GetProperty(key.c_str()), row.held);
        }
    }
    gPlayer_Solitaire other;
    // Holding to ranges must leave foreign entries alone: the negative number stays -3 and the
    // text entry keeps its value.
    other.SetProperty("level_value", -3);
    other.GetProperties().SetString("player_title", "gold");
    other.HoldToRanges(ranges);
    EXPECT_EQ(other.GetProperty("level_value"), -3);
    EXPECT_EQ(other.GetProperties().GetString("player_title"), "gold");

    // The profile's other values: the difficulty, the volumes, item counts and pack records.
    const struct
    {
        // Each pair is a stored value and what it is held to. Any difficulty other than 0 becomes
        // 1, including -1; volumes are clamped to 0 to 1; items and results have a floor of 0. The
        // last level has a floor of -1, the value a new record starts with.
        int difficulty, heldDifficulty;
        float volume, heldVolume;
        int item, heldItem;
        int lastLevel, heldLastLevel;
        int result, heldResult;
    } others[] = {
        {1, 1, 0.5f, 0.5f, 3, 3, 2, 2, 4, 4},
        {0, 0, 1.0f, 1.0f, 0, 0, -1, -1, 0, 0},
        {5, 1, 2.0f, 1.0f, -4, 0, -7, -1, -3, 0},
        {-1, 1, -1.0f, 0.0f, INT_MIN, 0, INT_MIN, -1, INT_MIN, 0},
        {INT_MAX, 1, std::numeric_limits<float>::quiet_NaN(), gPlayer_Solitaire::kFallbackVolume, 1, 1, 0, 0, 1, 1},
    };
    for (const auto& o : others)
    {
        SCOPED_TRACE(o.difficulty);
        gPlayer_Solitaire profile;
        profile.SetDifficulty(o.difficulty);
        profile.SetSoundVolume(o.volume);
        // The NaN row needs a rule of its own, because NaN compares false with every number and
        // can pass through a clamp built on comparisons. It is expected to become kFallbackVolume.
        profile.SetMusicVolume(o.volume);
        profile.SetItemCount("hint", o.item);
        profile.OpenPack("Forest", gPlayer_Solitaire::kHard);
        // Written directly to the hard record, so the value is in place whatever difficulty the
        // row has set.
        profile.GetRecords(gPlayer_Solitaire::kHard)[0].SetLastLevel(o.lastLevel);
        profile.GetRecords(gPlayer_Solitaire::kHard)[0].GetLevelInfo(0)->SetProgress({o.result});
        profile.HoldToRanges(ranges);
        EXPECT_EQ(profile.GetDifficulty(), o.heldDifficulty);
        // Holding the difficulty must also settle which list is current; a stored 5 has to lead to
        // list 1.
        EXPECT_EQ(&profile.GetRecords(gPlayer_Solitaire::kCurrent), &profile.GetRecords(o.heldDifficulty));
        EXPECT_EQ(profile.GetSoundVolume(), o.heldVolume);
        EXPECT_EQ(profile.GetMusicVolume(), o.heldVolume);
        EXPECT_EQ(profile.GetItemCount("hint"), o.heldItem);
        const gPackProgress& record = profile.GetRecords(gPlayer_Solitaire::kHard)[0];
        EXPECT_EQ(record.GetLastLevel(), o.heldLastLevel);
        EXPECT_EQ(record.GetLevelInfo(0)->GetResult(0), o.heldResult);
    }
}

TEST(PlayerSolitaire, MoneyAddedAlsoCountsTowardTheAllTimeCounterFirst)
{
    gPlayer_Solitaire profile;
    std::vector<std::string> seen;
    gSeenKeys = &seen;
    profile.SetPropertyCallback(nullptr, &RecordKey);
    profile.AddProperty("player_money", 25);
    // The order is part of the expectation: the all-time counter is raised and reported before the
    // money itself.
    EXPECT_EQ(seen, (std::vector<std::string>{"player_money_counter", "player_money"}));
    EXPECT_EQ(profile.GetProperty("player_money"), 25);
    EXPECT_EQ(profile.GetProperty("player_money_counter"), 25);

    // Spending leaves the all-time counter; other counters touch only themselves.
    seen.clear();
    // Subtracting takes 25 down to 15 and reports just player_money, so the all-time counter stays
    // at 25.
    profile.SubtractProperty("player_money", 10);
    profile.AddProperty("player_joker_amount", 1);
    profile.AddProperty("player_bonus_new", 4); // a key never set counts from 0
    // Recording stops before the vector is destroyed. The checks up to here are non-fatal, so a
    // failed one cannot skip this line.
    gSeenKeys = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"player_money", "player_joker_amount", "player_bonus_new"}));
    EXPECT_EQ(profile.GetProperty("player_money"), 15);
    EXPECT_EQ(profile.GetProperty("player_money_counter"), 25);
    EXPECT_EQ(profile.GetProperty("player_joker_amount"), 1);
    EXPECT_EQ(profile.GetProperty("player_bonus_new"), 4);
}

// The floor of 0 belongs to SubtractProperty: 20 - 30 gives 0. AddProperty has no such floor, so 7
// + (-10) gives -3. Both stop at the ends of int instead of wrapping, which would be undefined
// behaviour for signed arithmetic.
TEST(PlayerSolitaire, CountersNeverGoBelowZeroNorWrapRound)
{
    struct Case
    {
        int held;
        int amount;
        bool add;
        int expected;
    };
    // Negative amounts reverse the direction: 5 - (-3) gives 8, and INT_MAX - (-1) has to stay at
    // INT_MAX. A counter already below 0 is lifted by subtraction, so -5 - 1 gives 0.
    const Case cases[] = {
        {20, 30, false, 0},
        {30, 30, false, 0},
        {40, 30, false, 10},
        {0, 1, false, 0},
        {5, -3, false, 8},
        {INT_MAX, INT_MAX, false, 0},
        {INT_MAX, 1, true, INT_MAX},
        {INT_MAX, -1, false, INT_MAX},
        {INT_MIN, -1, true, INT_MIN},
        {-5, 1, false, 0},
        {7, -10, true, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.held << (c.add ? " + " : " - ") << c.amount);
        gPlayer_Solitaire profile;
        profile.SetProperty("player_undo_amount", c.held);
        if (c.add)
            profile.AddProperty("player_undo_amount", c.amount);
        else
            profile.SubtractProperty("player_undo_amount", c.amount);
        EXPECT_EQ(profile.GetProperty("player_undo_amount"), c.expected);
    }

    // The all-time money counter is held at the top as well.
    gPlayer_Solitaire rich;
    rich.SetProperty("player_money_counter", INT_MAX - 1);
    // The two sums saturate separately: the counter has room for 1 and stops at INT_MAX, while the
    // money still receives the full 10.
    rich.AddProperty("player_money", 10);
    EXPECT_EQ(rich.GetProperty("player_money_counter"), INT_MAX);
    EXPECT_EQ(rich.GetProperty("player_money"), 10);
}

TEST(PlayerSolitaire, HardModeOpensWithAnOpenLevelInTheSecondEasyRecord)
{
    gPlayer_Solitaire profile;
    profile.OpenPack("One", gPlayer_Solitaire::kEasy);
    // An open level in the first easy record is not enough. The next two checks rule out a second
    // record without levels and one whose single level is closed.
    EXPECT_FALSE(profile.IsHardModeOpen());
    profile.GetRecords(0).emplace_back("Two");
    EXPECT_FALSE(profile.IsHardModeOpen());
    // AppendOpenLevel returns the new level, which is closed at once to get a record that has a
    // level but no open one.
    profile.GetRecords(0)[1].AppendOpenLevel().SetOpen(false);
    EXPECT_FALSE(profile.IsHardModeOpen());
    profile.OpenNextLevel("Two", gPlayer_Solitaire::kEasy);
    EXPECT_TRUE(profile.IsHardModeOpen());
}

TEST(PlayerSolitaire, PacksAndLevelsOpenOnlyByAppending)
{
    gPlayer_Solitaire profile;
    // No record: nothing to open a level in, and no record is made.
    profile.OpenNextLevel("Forest", gPlayer_Solitaire::kCurrent);
    // Must not create a record as a side effect; the two empty lists below confirm it.
    profile.SetLastLevel("Forest", 3);
    EXPECT_TRUE(profile.GetRecords(0).empty());
    EXPECT_TRUE(profile.GetRecords(1).empty());
    // The answer is a pointer to the level's entry, or null when it is not open, so callers can go
    // on to use the entry directly.
    EXPECT_EQ(profile.IsLevelOpen("Forest", 0, gPlayer_Solitaire::kCurrent), nullptr);

    // With difficulty 0 the current list is the easy one, so the explicit kEasy calls that follow
    // work on this same record.
    profile.OpenPack("Forest", gPlayer_Solitaire::kCurrent);
    profile.OpenNextLevel("Forest", gPlayer_Solitaire::kEasy);
    profile.OpenPack("Forest", gPlayer_Solitaire::kEasy); // a second OpenPack changes nothing
    EXPECT_EQ(DescribeRecords(profile.GetRecords(0)), "[Forest last -1: o() o()]");
    // Level indexes start at 0, so two levels make 0 and 1 valid; 2 and -1 lie just outside and
    // give null rather than a bad access.
    EXPECT_NE(profile.IsLevelOpen("Forest", 1, gPlayer_Solitaire::kEasy), nullptr);
    EXPECT_EQ(profile.IsLevelOpen("Forest", 2, gPlayer_Solitaire::kEasy), nullptr);
    EXPECT_EQ(profile.IsLevelOpen("Forest", -1, gPlayer_Solitaire::kEasy), nullptr);
    EXPECT_EQ(profile.IsLevelOpen("Forest", 0, gPlayer_Solitaire::kHard), nullptr);

    // Names match whole: a name cut short, or longer, finds nothing.
    EXPECT_EQ(profile.FindPackProgress("Fores", gPlayer_Solitaire::kEasy), nullptr);
    EXPECT_EQ(profile.FindPackProgress("Forests", gPlayer_Solitaire::kEasy), nullptr);

    // An entry held by the game survives the next level being opened.
    gLevelInfo* first = profile.IsLevelOpen("Forest", 0, gPlayer_Solitaire::kEasy);
    first->SetProgress({2});
    // Forty more levels would make a container that stores its elements in one block move them,
    // leaving the held pointer dangling. Entries must keep their address while levels are
    // appended.
    for (int i = 0; i < 40; ++i)
        profile.OpenNextLevel("Forest", gPlayer_Solitaire::kEasy);
    EXPECT_EQ(first->GetResult(0), 2);

    // The last level goes to the hard record whatever the difficulty.
    profile.OpenPack("Forest", gPlayer_Solitaire::kHard);
    profile.SetLastLevel("Forest", 4);
    // The difficulty is still 0 here, which shows that the hard record is chosen regardless of it.
    // The pointer can be used unchecked because OpenPack has just made the record.
    EXPECT_EQ(profile.FindPackProgress("Forest", gPlayer_Solitaire::kHard)->GetLastLevel(), 4);
    EXPECT_EQ(profile.FindPackProgress("Forest", gPlayer_Solitaire::kEasy)->GetLastLevel(), -1);

    // The current list follows the difficulty.
    profile.SetDifficulty(1);
    EXPECT_EQ(&profile.GetRecords(gPlayer_Solitaire::kCurrent), &profile.GetRecords(1));
    profile.SetDifficulty(0);
    EXPECT_EQ(&profile.GetRecords(gPlayer_Solitaire::kCurrent), &profile.GetRecords(0));
}

TEST(PlayerSolitaire, CopyIsDeepAndLeavesTheCallbackBehind)
{
    auto original = MakeFullProfile(L"Ann");
    std::vector<std::string> seen;
    gSeenKeys = &seen;
    original->SetPropertyCallback(nullptr, &RecordKey);
    // Copied while the callback is set, so an inherited callback would show up in the recorded
    // keys.
    gPlayer_Solitaire copy(*original);
    EXPECT_EQ(Describe(copy), Describe(*original));
    EXPECT_EQ(copy.GetName(), L"Ann");
    EXPECT_EQ(copy.GetItemCount("hint"), 3);
    // The copy's current list has to be its own hard list. Copying a pointer member as it stands
    // would leave it aimed at the original's records.
    EXPECT_EQ(&copy.GetRecords(2), &copy.GetRecords(1));

    // Changes one thing at each depth: a counter, the number of levels and a result inside a
    // level. The original must keep 1234, two levels and the result 3.
    copy.AddProperty("player_money", 1);
    copy.OpenNextLevel("Forest", gPlayer_Solitaire::kEasy);
    copy.GetRecords(0)[0].GetLevelInfo(0)->SetProgress({9});
    gSeenKeys = nullptr;
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(original->GetProperty("player_money"), 1234);
    EXPECT_EQ(original->GetRecords(0)[0].GetLevelCount(), 2);
    EXPECT_EQ(original->GetRecords(0)[0].GetLevelInfo(0)->GetResult(0), 3);
}

TEST(PlayerSolitaire, SaveFileRoundTripKeepsBothParts)
{
    TempFolder folder;
    {
        // The inner scope destroys the saving list first, so what is checked afterwards can come
        // from the file alone.
        ZOR::ZCPlayerList list;
        UseGameProfiles(list);
        ASSERT_TRUE(list.AddPlayer(MakeFullProfile(L"Zoë")));
        auto second = std::make_unique<gPlayer_Solitaire>();
        second->SetName(L"Bob");
        second->SetMusicVolume(12.5f);
        ASSERT_TRUE(list.AddPlayer(std::move(second)));
        // The second player is made current, so a loader that simply picked the first one would be
        // noticed.
        ASSERT_TRUE(list.SetCurrentPlayer(L"Bob"));
        list.Save(folder.Folder());
        ASSERT_TRUE(list.LastSaveSucceeded());
    }
    const auto expected = MakeFullProfile(L"Zoë");

    ZOR::ZCPlayerList loaded;
    UseGameProfiles(loaded);
    ASSERT_TRUE(loaded.Load(folder.Folder(), ""));
    ASSERT_EQ(loaded.GetPlayerNames(), (std::vector<std::wstring>{L"Zoë", L"Bob"}));
    // The cast yields null if the list made a plain engine player, hence the fatal checks before
    // either pointer is used.
    auto* zoe = dynamic_cast<gPlayer_Solitaire*>(loaded.FindPlayer(L"Zoë"));
    auto* bob = dynamic_cast<gPlayer_Solitaire*>(loaded.FindPlayer(L"Bob"));
    ASSERT_NE(zoe, nullptr);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(loaded.GetCurrentPlayer(), bob);
    EXPECT_EQ(Describe(*zoe), Describe(*expected));
    EXPECT_EQ(zoe->GetItemCount("hint"), 3);
    // Saved in hard difficulty: loaded in it, the current records the hard list.
    EXPECT_EQ(zoe->GetDifficulty(), 1);
    EXPECT_EQ(&zoe->GetRecords(gPlayer_Solitaire::kCurrent), &zoe->GetRecords(1));
    // Bob's counters and records were left alone, so his text must equal that of a fresh profile;
    // this also shows that nothing of the first profile leaks into the second.
    EXPECT_EQ(Describe(*bob), Describe(gPlayer_Solitaire()));
    EXPECT_FLOAT_EQ(bob->GetMusicVolume(), 12.5f);
}

// The game's part of one record, written alone, for the byte-level tests.
std::string GamePartBytes(const gPlayer_Solitaire& profile, const TempFolder& folder)
{
    const std::filesystem::path path = folder.Path() / "record.bin";
    {
        // The scope ends before the file is read back, and Close is checked as well, so all bytes
        // have been written out. Fatal assertions cannot be used here, because they need a
        // function that returns void.
        ZOR::ZCBinaryFile file;
        EXPECT_TRUE(file.Open(path.string()));
        profile.SaveBinary(file);
        EXPECT_TRUE(file.Close());
    }
    return ReadAll(path);
}

TEST(PlayerSolitaire, GamePartHasTheRecordLayout)
{
    TempFolder folder;
    gPlayer_Solitaire profile;
    // An empty dictionary keeps the property list small. Its exact bytes are not pinned down; the
    // test skips them by their stored length.
    profile.GetProperties().Entries().clear();
    profile.SetDifficulty(1);
    profile.GetRecords(1).emplace_back("P");
    profile.GetRecords(1)[0].AppendOpenLevel().SetProgress({7});
    const std::string bytes = GamePartBytes(profile, folder);
    // Engine part: empty name, volumes 50, tutorial 0, cursor 1, no items.
    const std::string engine = std::string("\0\0\0\0\0\0\x48\x42\0\0\x48\x42\0\x01\0\0\0\0", 18);
    // Leaves room for the 18 engine bytes and the 4-byte length of the property list, which is
    // read by index below. The list itself therefore starts at byte 22.
    ASSERT_GT(bytes.size(), engine.size() + 4);
    EXPECT_EQ(bytes.substr(0, engine.size()), engine);
    // Joins the two low bytes of a little-endian length, enough for anything below 65536. The cast
    // to unsigned comes first because a plain char may be signed and would extend its sign from
    // 0x80 upwards.
    const std::uint32_t plistLength =
        static_cast<std::uint8_t>(bytes[18]) | (static_cast<std::uint8_t>(bytes[19]) << 8);
    EXPECT_EQ(bytes.substr(22, 8), "bplist00");
    const std::string tail(bytes.substr(22 + plistLength));
    // The length is given explicitly because the text contains zero bytes, at the first of which a
    // plain C string would end. The fields add up to 4 + 4 + 4 + 5 + 4 + 4 + 1 + 8 = 34.
    const std::string expected = std::string("\x01\0\0\0"            // difficulty
                                             "\0\0\0\0"              // no easy records
                                             "\x01\0\0\0"            // one hard record
                                             "\x01\0\0\0P"           // its name
                                             "\xff\xff\xff\xff"      // last level -1
                                             "\x01\0\0\0"            // one level
                                             "\x01"                  // open
                                             "\x01\0\0\0\x07\0\0\0", // one result: 7
                                             34);
    EXPECT_EQ(tail, expected);
}

// Loads the bytes as a game part into a fresh profile: whether the file was
// read whole, and what the profile holds afterwards.
bool LoadGamePart(const std::string& bytes, const TempFolder& folder, gPlayer_Solitaire& into)
{
    const std::filesystem::path path = folder.Path() / "load.bin";
    WriteAll(path, bytes);
    ZOR::ZCBinaryFile file;
    EXPECT_TRUE(file.OpenForReading(path.string()));
    // A loader may refuse by throwing or by marking the file as failed; both count as not read.
    try
    {
        into.LoadBinary(file);
    }
    catch (const std::exception&)
    {
        return false;
    }
    // Leftover bytes count as a failure too, since a wrong count can make the loader stop early
    // without any read error.
    return !file.Failed() && file.Remaining() == 0;
}

TEST(PlayerSolitaire, DamagedGamePartIsRefusedWithoutACrash)
{
    TempFolder folder;
    const std::string bytes = GamePartBytes(*MakeFullProfile(L"Cut"), folder);
    const std::string untouched = Describe(gPlayer_Solitaire());
    // Tries each proper prefix, from the empty file to one missing a single byte, so a cut falls
    // inside every field once.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        gPlayer_Solitaire profile;
        EXPECT_FALSE(LoadGamePart(bytes.substr(0, length), folder, profile));
        // The load has to be all or nothing for counters, difficulty and records: even a cut in
        // the last field may not leave the earlier ones applied.
        EXPECT_EQ(Describe(profile), untouched);
        EXPECT_TRUE(profile.GetRecords(0).empty());
    }
    // The counterpart to the cuts: the same bytes uncut must load, otherwise the refusals above
    // would prove nothing.
    gPlayer_Solitaire whole;
    EXPECT_TRUE(LoadGamePart(bytes, folder, whole));
    EXPECT_EQ(Describe(whole), Describe(*MakeFullProfile(L"Cut")));
}

TEST(PlayerSolitaire, HugeCountsInTheGamePartAreRefusedBeforeAllocating)
{
    TempFolder folder;
    gPlayer_Solitaire small;
    small.GetProperties().Entries().clear();
    small.GetRecords(0).emplace_back("P");
    small.GetRecords(0)[0].AppendOpenLevel().SetProgress({1});
    const std::string bytes = GamePartBytes(small, folder);
    // Offsets of the counts from the end: easy record count, level count,
    // result count; each replaced by numbers the file cannot hold.
    const std::size_t end = bytes.size();
    struct Field
    {
        const char* what;
        std::size_t offset;
    };
    // Counted back from the end: hard count 4, result 4, result count 4, open flag 1, level count
    // 4, last level 4, name 5, easy count 4. That puts the result count at 12, the level count at
    // 17 and the easy count at 30.
    const Field fields[] = {
        {"easy records", end - 30}, {"levels", end - 17}, {"results", end - 12}, {"hard records", end - 4}};
    // Guards the offsets: if the layout changes, the test stops here instead of overwriting some
    // other field.
    ASSERT_EQ(bytes.substr(end - 30, 4), std::string("\x01\0\0\0", 4));
    for (const Field& field : fields)
    {
        // The values reach from huge to barely too large; 0xfffffffe is -2 when read as signed.
        // Even 2 must fail: a second result would consume the four bytes of the hard count,
        // leaving none for the count itself.
        for (const std::uint32_t count : {0x7fffffffu, 0xffffffffu - 1, 0x10000u, 2u})
        {
            SCOPED_TRACE(testing::Message() << field.what << " " << count);
            std::string damaged = bytes;
            // Writes the number in the file's order, lowest byte first.
            for (int i = 0; i < 4; ++i)
                damaged[field.offset + static_cast<std::size_t>(i)] =
                    static_cast<char>((count >> (8 * i)) & 0xff);
            gPlayer_Solitaire profile;
            const bool read = LoadGamePart(damaged, folder, profile);
            // Signed level and result counts of 0 or less read as none, which
            // leaves bytes over: refused all the same.
            EXPECT_FALSE(read);
            EXPECT_TRUE(profile.GetRecords(0).empty());
        }
    }
}

TEST(PlayerSolitaire, SaveFileWithADamagedGamePartIsKeptAside)
{
    TempFolder folder;
    {
        ZOR::ZCPlayerList list;
        UseGameProfiles(list);
        list.AddPlayer(MakeFullProfile(L"Ann"));
        list.Save(folder.Folder());
    }
    const std::filesystem::path save = folder.Path() / "players.save";
    // Each turn cuts this complete copy, not the file left by the turn before.
    const std::string bytes = ReadAll(save);
    // Cut anywhere inside the game's part of the record (and before the
    // line end): refused, the list unchanged, the file kept.
    for (std::size_t length = 30; length + 1 < bytes.size(); length += 3)
    {
        SCOPED_TRACE(length);
        WriteAll(save, bytes.substr(0, length));
        ZOR::ZCPlayerList list;
        UseGameProfiles(list);
        EXPECT_FALSE(list.Load(folder.Folder(), ""));
        EXPECT_EQ(list.GetPlayerCount(), 0);
        // Refusing means moving, not deleting: the save is gone from its place, and the set-aside
        // file holds exactly the bytes that were cut.
        EXPECT_FALSE(std::filesystem::exists(save));
        // Fatal because the lines below read and remove the path, which is meaningful only after
        // this outcome.
        ASSERT_EQ(list.GetLastLoad(), ZOR::ZCPlayerList::LoadOutcome::SetAside);
        EXPECT_EQ(ReadAll(list.GetSetAsidePath()), bytes.substr(0, length));
        // Cleared so that the next cut starts with no earlier set-aside file in the folder.
        std::filesystem::remove(list.GetSetAsidePath());
    }
}

TEST(PlayerSolitaire, TemplateXmlRoundTrip)
{
    // The text mixes the accepted spellings: pack and record elements, and is_open as 1 or true.
    // It also leaves things out: a missing last_level reads as 0, a level without is_open is
    // closed, and a progress without val counts as the result 0.
    const char* text = R"(<player name="Template" sound_volume="40" difficulty="0">
  <plist version="1.0"><dict>
    <key>player_money</key><integer>100</integer>
    <key>player_slots_amount</key><integer>3</integer>
  </dict></plist>
  <packs>
    <packs_easy>
      <pack name="Forest" last_level="0"><level is_open="1"/></pack>
      <record name="Sea"><level is_open="true"><progress val="3"/><progress val="4"/></level><level/></record>
    </packs_easy>
    <packs_hard><pack name="Forest"><level is_open="1"><progress/></level></pack></packs_hard>
  </packs>
</player>)";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text));
    gPlayer_Solitaire profile;
    profile.LoadXml(document.first_child());
    EXPECT_EQ(profile.GetName(), L"Template");
    EXPECT_FLOAT_EQ(profile.GetSoundVolume(), 40.0f);
    // The template's dictionary takes the place of the defaults.
    EXPECT_EQ(profile.GetProperties().Entries().size(), 2u);
    EXPECT_EQ(profile.GetProperty("player_money"), 100);
    EXPECT_EQ(profile.GetProperty("player_slots_amount"), 3);
    EXPECT_EQ(DescribeRecords(profile.GetRecords(0)), "[Forest last 0: o()][Sea last 0: o(3,4,) c()]");
    EXPECT_EQ(DescribeRecords(profile.GetRecords(1)), "[Forest last 0: o(0,)]");

    // The document owns the tree and node is just a handle into it, so saved has to outlive each
    // use of node below.
    pugi::xml_document saved;
    pugi::xml_node node = saved.append_child("player");
    profile.SaveXml(node);
    EXPECT_STREQ(node.child("plist").attribute("version").as_string(), "1.0");
    // Sea was read from a record element, yet saving writes it as pack, so both spellings end up
    // as one.
    EXPECT_STREQ(node.child("packs").child("packs_easy").last_child().name(), "pack");
    gPlayer_Solitaire again;
    again.LoadXml(node);
    EXPECT_EQ(Describe(again), Describe(profile));

    // Hard difficulty in the template: the current records are the hard list.
    node.attribute("difficulty").set_value(1);
    gPlayer_Solitaire hard;
    hard.LoadXml(node);
    EXPECT_EQ(&hard.GetRecords(gPlayer_Solitaire::kCurrent), &hard.GetRecords(1));
}

TEST(PlayerSolitaire, TemplateWithoutItsPartsKeepsTheDefaults)
{
    // The first three lack parts. The last two have a property list that cannot be used: a key
    // without a value, and an array where the dictionary belongs.
    const char* templates[] = {
        "<player name='A'/>",
        "<player name='A'><packs/></player>",
        "<player name='A'><packs><packs_easy/></packs></player>",
        // A damaged dictionary is reported and leaves the defaults.
        "<player name='A'><plist><dict><key>x</key></dict></plist></player>",
        "<player name='A'><plist><array/></plist></player>",
    };
    for (const char* text : templates)
    {
        SCOPED_TRACE(text);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(text));
        gPlayer_Solitaire profile;
        profile.LoadXml(document.first_child());
        // The defaults must survive whole: a failed dictionary may not leave the counters emptied
        // or half replaced.
        EXPECT_EQ(Describe(profile), Describe(gPlayer_Solitaire()));
    }
}

} // namespace
