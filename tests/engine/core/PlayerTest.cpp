/*
 * Exercises the player list's save file from end to end: a list is filled, saved into a temporary
 * folder, then loaded by a second list or compared byte by byte with the file. Damage tests
 * overwrite the file through WriteAll and check that a refused load adds no profile and moves the
 * bytes to a damaged copy. Derived profiles append data to the base record, so the loading list
 * needs a matching factory before Load. Folder faults run in a child process and come back as
 * text. The tests at the end need no fixture: they cover the current-profile rules, the XML form
 * and the binary reader.
 */
#include "core/BinaryFile.h"
#include "core/Player.h"
#include "core/PlistReader.h"
#include "core/PlistWriter.h"
#include "engine/core/IsolatedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;
using ZOR::ZCBinaryFile;
using ZOR::ZCPlayer;
using ZOR::ZCPlayerList;

namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty result, not an error.
Bytes ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncating first means a shorter content leaves no tail of a longer one that was there before.
void WriteAll(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class RecordingListener : public ZOR::ZIPlayerListListener {
public:
    void OnCurrentPlayerChanged(ZCPlayerList&, ZCPlayer* player) override
    {
        // Names are copied because the profile may be gone when the history is compared. Null gets
        // a text of its own, since an empty name is a valid profile name here.
        changes.push_back(player != nullptr ? player->GetName() : L"<null>");
    }
    void OnPlayersLoaded(ZCPlayerList&) override { ++loads; }
    std::vector<std::wstring> changes;
    int loads = 0;
};

// Everything but the name keeps the values of a new profile, such as the sound volume of 50 that
// SaveAndLoadKeepEveryProfile expects for a profile that never set one.
std::unique_ptr<ZCPlayer> MakePlayer(const std::wstring& name)
{
    auto player = std::make_unique<ZCPlayer>();
    player->SetName(name);
    return player;
}

// A game's profile: the base record followed by data of its own, as the
// solitaire profile appends its counters.
class GameProfile : public ZCPlayer {
public:
    void LoadBinary(ZCBinaryFile& file) override
    {
        // The base record comes first, as in SaveBinary. The fields carry no tags, so both methods
        // must keep the same order.
        ZCPlayer::LoadBinary(file);
        file.ReadInt32(level);
        if (level < 0)
            throw std::runtime_error("Plist: damaged profile data");
    }
    void SaveBinary(ZCBinaryFile& file) const override
    {
        ZCPlayer::SaveBinary(file);
        // The base part has already been written at this point, so the throw stops a save in the
        // middle of a record.
        if (failHalfway)
            throw std::runtime_error("Plist Error: Can't serialize type unsigned int");
        file.WriteInt32(level);
    }
    std::int32_t level = 0;
    bool failHalfway = false;
};

// A profile whose record ends with a length-prefixed binary property list, as
// the solitaire profile stores its counters.
class PlistProfile : public ZCPlayer {
public:
    void LoadBinary(ZCBinaryFile& file) override
    {
        ZCPlayer::LoadBinary(file);
        ZOR::LoadPlistFromStream(values, file);
    }
    void SaveBinary(ZCBinaryFile& file) const override
    {
        ZCPlayer::SaveBinary(file);
        ZOR::SavePlistToStream(values, file);
    }
    ZOR::gPlist values;
};

class PlayerListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's own name and a random number keep tests and parallel runs out of each other's
        // folders.
        folder = fs::temp_directory_path() /
                 (std::string("zor_players_") + info->test_suite_name() + "_" + info->name() + "_" +
                  std::to_string(std::random_device{}()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // A test that stops while its folder is read-only would otherwise block the removal. Both
        // calls take an error code, so a failed cleanup does not throw.
        std::error_code error;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(folder, error);
    }

    // The slash at the end matters: SaveMakesMissingFolders appends further folder names directly
    // to this text.
    std::string Folder() const { return folder.string() + "/"; }
    fs::path SaveFile() const { return folder / "players.save"; }
    // The damaged copies set aside in the folder, oldest first.
    std::vector<fs::path> DamagedCopies() const
    {
        std::vector<fs::path> copies;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind(ZCPlayerList::kDamagedPrefix, 0) == 0)
                copies.push_back(entry.path());
        // Directory iteration has no defined order. Sorting by path gives the order of age because
        // the names of the copies sort that way, which EachDamagedFileIsKeptUnderItsOwnName
        // verifies.
        std::sort(copies.begin(), copies.end());
        return copies;
    }
    // The one damaged copy; a name that does not exist when there is none or more than one.
    fs::path DamagedFile() const
    {
        const std::vector<fs::path> copies = DamagedCopies();
        // With this fallback, fs::exists(DamagedFile()) is true for exactly one copy and false for
        // none or several.
        return copies.size() == 1 ? copies.front() : folder / "no single damaged copy";
    }
    void RemoveDamagedCopies() const
    {
        // DamagedCopies returns a finished list, so no file is removed while the folder is still
        // being iterated.
        for (const fs::path& copy : DamagedCopies())
            fs::remove(copy);
    }

    // Three profiles, the second current, with a non-ASCII name and items set
    // out of order.
    void FillThree(ZCPlayerList& list)
    {
        auto anna = MakePlayer(L"Anna");
        // 12.5 and 0 have exact float values, so the tests can compare the loaded volumes for
        // equality.
        anna->SetSoundVolume(12.5f);
        anna->SetMusicVolume(0.0f);
        anna->SetTutorialPassed(true);
        anna->SetItemCount("zeta", 3);
        anna->SetItemCount("alpha", -4);
        auto jorg = MakePlayer(L"J\u00f6rg \u6f22\u5b57");
        jorg->SetGameCursor(false);
        auto empty = MakePlayer(L"");
        // A failed ASSERT leaves this helper only; the test that called it carries on.
        ASSERT_TRUE(list.AddPlayer(std::move(anna)));
        ASSERT_TRUE(list.AddPlayer(std::move(jorg)));
        ASSERT_TRUE(list.AddPlayer(std::move(empty)));
        // Anna became current when she was added as the first profile, so the second one has to be
        // chosen explicitly.
        ASSERT_TRUE(list.SetCurrentPlayer(L"J\u00f6rg \u6f22\u5b57"));
    }

    fs::path folder;
};

TEST_F(PlayerListTest, SaveAndLoadKeepEveryProfile)
{
    ZCPlayerList saved;
    FillThree(saved);
    // The empty answer does not prove success: a failed save in
    // InterruptedSaveLeavesThePreviousFile returns it too. That is why LastSaveSucceeded is asked
    // as well.
    EXPECT_EQ(saved.Save(Folder()), "");
    EXPECT_TRUE(saved.LastSaveSucceeded());
    EXPECT_FALSE(fs::exists(folder / "players.save.tmp"));

    ZCPlayerList loaded;
    RecordingListener listener;
    // The listener must be in place before Load, which sends the notices counted below.
    loaded.SetListener(&listener);
    ASSERT_TRUE(loaded.Load(Folder(), ""));
    EXPECT_EQ(loaded.GetPlayerNames(), saved.GetPlayerNames());
    ASSERT_NE(loaded.GetCurrentPlayer(), nullptr);
    EXPECT_EQ(loaded.GetCurrentPlayer()->GetName(), L"J\u00f6rg \u6f22\u5b57");
    EXPECT_EQ(listener.loads, 1);
    // The first record becomes current when added, then the saved current one.
    EXPECT_EQ(listener.changes, (std::vector<std::wstring>{L"Anna", L"J\u00f6rg \u6f22\u5b57"}));

    const ZCPlayer* anna = loaded.FindPlayer(L"Anna");
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->GetSoundVolume(), 12.5f);
    EXPECT_EQ(anna->GetMusicVolume(), 0.0f);
    EXPECT_TRUE(anna->IsTutorialPassed());
    EXPECT_TRUE(anna->IsGameCursor());
    EXPECT_EQ(anna->GetItems(), (std::map<std::string, std::int32_t>{{"alpha", -4}, {"zeta", 3}}));
    EXPECT_FALSE(loaded.FindPlayer(L"J\u00f6rg \u6f22\u5b57")->IsGameCursor());
    EXPECT_EQ(loaded.FindPlayer(L"J\u00f6rg \u6f22\u5b57")->GetSoundVolume(), 50.0f);
}

TEST_F(PlayerListTest, FileLayoutIsLittleEndianRecords)
{
    ZCPlayerList list;
    auto player = MakePlayer(L"\u00c5b");
    player->SetSoundVolume(1.0f);  // 0x3F800000
    player->SetMusicVolume(-2.0f); // 0xC0000000
    player->SetItemCount("y", 258);
    player->SetItemCount("x", -1);
    list.AddPlayer(std::move(player));
    list.Save(Folder());
    // Lengths count UTF-8 bytes, not characters: the two letters of the name take three bytes.
    // Numbers have their low byte first, so 258, which is 0x0102, becomes 02 01 00 00 and -1
    // becomes four FF bytes. The item "x" precedes "y" although it was set later.
    const Bytes expected = {
        1, 3, 0, 0, 0, 0xC3, 0x85, 'b',                    // current: "Åb" in UTF-8
        1, 0, 0, 0,                                         // one record
        3, 0, 0, 0, 0xC3, 0x85, 'b',                        // name
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0,     // volumes
        0, 1,                                               // tutorial, cursor
        2, 0, 0, 0,                                         // two items, by name
        1, 0, 0, 0, 'x', 0xFF, 0xFF, 0xFF, 0xFF,
        1, 0, 0, 0, 'y', 0x02, 0x01, 0x00, 0x00,
        0x0A};
    EXPECT_EQ(ReadAll(SaveFile()), expected);
}

TEST_F(PlayerListTest, EmptyListIsSixBytesAndLoadsAsNoProfiles)
{
    ZCPlayerList list;
    list.Save(Folder());
    // A zero flag means that no current name follows, so the four bytes of the record count come
    // next and the line end closes the file: 1 + 4 + 1 bytes.
    EXPECT_EQ(ReadAll(SaveFile()), (Bytes{0, 0, 0, 0, 0, 0x0A}));

    ZCPlayerList loaded;
    EXPECT_TRUE(loaded.Load(Folder(), ""));
    EXPECT_EQ(loaded.GetPlayerCount(), 0);
    EXPECT_EQ(loaded.GetCurrentPlayer(), nullptr);
}

TEST_F(PlayerListTest, NoCurrentProfileStillMakesTheFirstCurrentOnLoad)
{
    ZCPlayerList list;
    FillThree(list);
    // Removing the current profile leaves none current, which the file records as a zero in its
    // first byte.
    list.RemovePlayer(L"J\u00f6rg \u6f22\u5b57");
    EXPECT_EQ(list.GetCurrentPlayer(), nullptr);
    list.Save(Folder());
    EXPECT_EQ(ReadAll(SaveFile()).front(), 0);

    ZCPlayerList loaded;
    ASSERT_TRUE(loaded.Load(Folder(), ""));
    ASSERT_NE(loaded.GetCurrentPlayer(), nullptr);
    // The file names no current profile, so nothing replaces the choice made when the first record
    // was added.
    EXPECT_EQ(loaded.GetCurrentPlayer()->GetName(), L"Anna");
}

TEST_F(PlayerListTest, LoadAddsToTheListAndDropsRepeatedNames)
{
    ZCPlayerList list;
    FillThree(list);
    list.Save(Folder());

    ZCPlayerList target;
    auto anna = MakePlayer(L"Anna");
    anna->SetSoundVolume(99.0f);
    target.AddPlayer(std::move(anna));
    ASSERT_TRUE(target.Load(Folder(), ""));
    // One profile was there and the file holds three, but its Anna is dropped as a repeat: 1 + 2 =
    // 3. The Anna already in the list wins, so her volume stays 99 and does not become the saved
    // 12.5.
    EXPECT_EQ(target.GetPlayerCount(), 3);
    EXPECT_EQ(target.FindPlayer(L"Anna")->GetSoundVolume(), 99.0f);
}

TEST_F(PlayerListTest, MissingFileIsAFirstStart)
{
    ZCPlayerList list;
    RecordingListener listener;
    list.SetListener(&listener);
    EXPECT_FALSE(list.Load(Folder(), ""));
    // Load answers false, yet the listener is still told that loading is over.
    EXPECT_EQ(listener.loads, 1);
    EXPECT_EQ(list.GetPlayerCount(), 0);
}

TEST_F(PlayerListTest, FolderInPlaceOfTheFileIsLeftAlone)
{
    // The inner folder makes the directory non-empty, so a plain remove could not delete it
    // either.
    fs::create_directories(SaveFile() / "inner");
    ZCPlayerList list;
    EXPECT_FALSE(list.Load(Folder(), ""));
    EXPECT_TRUE(fs::is_directory(SaveFile() / "inner"));
    EXPECT_FALSE(fs::exists(DamagedFile()));
}

TEST_F(PlayerListTest, DigestMismatchRefusesAndKeepsTheFile)
{
    ZCPlayerList list;
    FillThree(list);
    list.Save(Folder());
    const Bytes good = ReadAll(SaveFile());

    ZCPlayerList target;
    RecordingListener listener;
    target.SetListener(&listener);
    EXPECT_FALSE(target.Load(Folder(), "not the digest"));
    EXPECT_EQ(target.GetPlayerCount(), 0);
    // Unlike a missing or a cut file, a digest mismatch sends no loaded notice.
    EXPECT_EQ(listener.loads, 0);
    EXPECT_EQ(ReadAll(DamagedFile()), good);
}

// Cutting a valid file at any byte must be refused whole: nothing loaded, the
// list as it was, and the cut file kept aside rather than overwritten later.
TEST_F(PlayerListTest, TruncationAtEveryOffsetIsRefusedAndKeptAside)
{
    {
        ZCPlayerList list;
        FillThree(list);
        list.Save(Folder());
    }
    const Bytes good = ReadAll(SaveFile());
    // Guards the loop below, which would pass without checking anything if the saved file were
    // empty.
    ASSERT_GT(good.size(), 40u);
    for (std::size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        // DamagedFile needs a single copy, so the one from the previous length has to go first.
        RemoveDamagedCopies();
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        WriteAll(SaveFile(), cut);

        ZCPlayerList list;
        RecordingListener listener;
        list.SetListener(&listener);
        // This profile becomes current before the load. Longer cuts contain complete records, and
        // the checks below show that these reach neither the list nor its current profile.
        list.AddPlayer(MakePlayer(L"keep"));
        EXPECT_FALSE(list.Load(Folder(), ""));
        EXPECT_EQ(list.GetPlayerNames(), std::vector<std::wstring>{L"keep"});
        EXPECT_EQ(list.GetCurrentPlayer(), list.FindPlayer(L"keep"));
        EXPECT_EQ(listener.loads, 1);
        // The damaged file is moved, not copied, so the next save finds no file to overwrite.
        EXPECT_FALSE(fs::exists(SaveFile()));
        EXPECT_EQ(ReadAll(DamagedFile()), cut);
    }
}

// Damage inside a profile's property list: cut anywhere, or any byte changed,
// the file either reads whole or is refused and kept aside; never half taken.
TEST_F(PlayerListTest, DamagedPropertyListInsideARecord)
{
    const auto factory = [] { return std::make_unique<PlistProfile>(); };
    {
        ZCPlayerList list;
        auto profile = std::make_unique<PlistProfile>();
        profile->SetName(L"p");
        profile->values.SetInt("player_money", 25);
        profile->values.SetString("card_back", "blue");
        // This list has no factory: saving goes through the profile's own virtual SaveBinary, and
        // a factory is needed only to create profiles while loading.
        list.AddPlayer(std::move(profile));
        list.Save(Folder());
    }
    const Bytes good = ReadAll(SaveFile());
    {
        ZCPlayerList list;
        list.SetPlayerFactory(factory);
        ASSERT_TRUE(list.Load(Folder(), ""));
        // The cast succeeds only for a profile made by the factory. This also proves that the
        // undamaged file loads before any damage is tried.
        EXPECT_EQ(dynamic_cast<PlistProfile*>(list.FindPlayer(L"p"))->values.GetInt("player_money"), 25);
    }
    // Writes the bytes as the save file and loads them into a fresh list. Two results are allowed:
    // one profile and no damaged copy, or no profile and one copy. Returns whether the file was
    // loaded.
    auto attempt = [&](const Bytes& bytes) {
        RemoveDamagedCopies();
        WriteAll(SaveFile(), bytes);
        ZCPlayerList list;
        list.SetPlayerFactory(factory);
        const bool loaded = list.Load(Folder(), "");
        EXPECT_EQ(list.GetPlayerCount(), loaded ? 1 : 0);
        EXPECT_EQ(fs::exists(DamagedFile()), !loaded);
        return loaded;
    };
    for (std::size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        // The longest cut lacks just the final line end and must be refused like the others.
        EXPECT_FALSE(attempt(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length))));
    }
    int refused = 0;
    for (std::size_t at = 0; at < good.size(); ++at) {
        SCOPED_TRACE(at);
        Bytes changed = good;
        // XOR with 0xFF flips all eight bits, so the byte is sure to differ; the final 0x0A, for
        // example, becomes 0xF5.
        changed[at] ^= 0xFF;
        refused += attempt(changed) ? 0 : 1;
    }
    // Not every change can be noticed, since a different byte in a volume is still a valid number.
    // The exact count is therefore left open, and attempt checks that each result is consistent.
    EXPECT_GT(refused, 0);
}

// Counts and lengths far beyond the file are refused without allocating.
TEST_F(PlayerListTest, ImpossibleCountsAreRefused)
{
    // Read as signed 32-bit numbers, FF FF FF FF is -1 and FF FF FF 7F is 2147483647, so both a
    // negative and a huge positive length are tried. The item count case first needs a valid start
    // of a record, 4 bytes of name length, 8 of volumes and 2 of flags, or reading would not reach
    // its count. The last case is a valid empty list except for its final byte.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"huge current name", {1, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0x0A}},
        {"huge record count", {0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0A}},
        {"huge name in record",
         {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0A}},
        {"huge item count",
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0A}},
        {"wrong line end", {0, 0, 0, 0, 0, 0x0B}},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteAll(SaveFile(), bytes);
        ZCPlayerList list;
        EXPECT_FALSE(list.Load(Folder(), ""));
        EXPECT_EQ(list.GetPlayerCount(), 0);
        EXPECT_TRUE(fs::exists(DamagedFile()));
        // Clears the copy so that the next case's check cannot be met by this one's file.
        RemoveDamagedCopies();
    }
}

TEST_F(PlayerListTest, BytesAfterTheLineEndAreIgnored)
{
    // The first six bytes are the complete empty list from
    // EmptyListIsSixBytesAndLoadsAsNoProfiles.
    WriteAll(SaveFile(), {0, 0, 0, 0, 0, 0x0A, 'x', 'y'});
    ZCPlayerList list;
    EXPECT_TRUE(list.Load(Folder(), ""));
}

TEST_F(PlayerListTest, GameProfilesComeFromTheFactory)
{
    const auto factory = [] { return std::make_unique<GameProfile>(); };
    ZCPlayerList saved;
    saved.SetPlayerFactory(factory);
    auto profile = std::make_unique<GameProfile>();
    profile->SetName(L"g");
    profile->level = 17;
    saved.AddPlayer(std::move(profile));
    saved.Save(Folder());

    ZCPlayerList loaded;
    // Without the factory the record would be read as a plain profile, and the four bytes of the
    // level would remain where the line end is expected.
    loaded.SetPlayerFactory(factory);
    ASSERT_TRUE(loaded.Load(Folder(), ""));
    auto* game = dynamic_cast<GameProfile*>(loaded.FindPlayer(L"g"));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->level, 17);
}

TEST_F(PlayerListTest, ErrorInsideARecordRefusesTheFile)
{
    ZCPlayerList saved;
    auto profile = std::make_unique<GameProfile>();
    profile->SetName(L"g");
    profile->level = -1; // its loader throws on this
    saved.AddPlayer(std::move(profile));
    // Saving a negative level works, because GameProfile checks the value only when it reads it
    // back.
    saved.Save(Folder());

    ZCPlayerList loaded;
    loaded.SetPlayerFactory([] { return std::make_unique<GameProfile>(); });
    // Load turns the profile's exception into a refusal, whereas Save lets one pass through to its
    // caller.
    EXPECT_FALSE(loaded.Load(Folder(), ""));
    EXPECT_EQ(loaded.GetPlayerCount(), 0);
    EXPECT_TRUE(fs::exists(DamagedFile()));
}

// A save that stops before its rename (a crash, a full disk, a profile that
// cannot be written) leaves the previous file complete and readable.
TEST_F(PlayerListTest, InterruptedSaveLeavesThePreviousFile)
{
    ZCPlayerList list;
    FillThree(list);
    list.Save(Folder());
    const Bytes good = ReadAll(SaveFile());

    // What a crash during the write leaves: a partial temporary file.
    WriteAll(folder / "players.save.tmp", Bytes(good.begin(), good.begin() + 9));
    {
        ZCPlayerList loaded;
        // The good file loads although a partial temporary file lies beside it.
        ASSERT_TRUE(loaded.Load(Folder(), ""));
        EXPECT_EQ(loaded.GetPlayerCount(), 3);
    }

    // A profile whose data cannot be written throws in the middle of the save.
    auto failing = std::make_unique<GameProfile>();
    failing->SetName(L"fails");
    failing->failHalfway = true;
    list.AddPlayer(std::move(failing));
    // The throw must also clean up: the partial file planted above is gone afterwards, along with
    // anything this save wrote.
    EXPECT_THROW(list.Save(Folder()), std::runtime_error);
    EXPECT_EQ(ReadAll(SaveFile()), good);
    EXPECT_FALSE(fs::exists(folder / "players.save.tmp"));

    // The temporary file cannot even be made.
    fs::create_directories(folder / "players.save.tmp" / "blocked");
    // The failing profile has to go, or its exception could end the save instead of the blocked
    // temporary file.
    list.RemovePlayer(L"fails");
    list.AddPlayer(MakePlayer(L"new"));
    // A file that cannot be created is no exception and gives no text; the failure shows in
    // LastSaveSucceeded.
    EXPECT_EQ(list.Save(Folder()), "");
    EXPECT_FALSE(list.LastSaveSucceeded());
    EXPECT_EQ(ReadAll(SaveFile()), good);

    // Once the way is clear the next save replaces the file.
    fs::remove_all(folder / "players.save.tmp");
    list.Save(Folder());
    EXPECT_TRUE(list.LastSaveSucceeded());
    ZCPlayerList loaded;
    ASSERT_TRUE(loaded.Load(Folder(), ""));
    EXPECT_NE(loaded.FindPlayer(L"new"), nullptr);
}

// The names of the errors the cases below expect, "-" for none.
std::string ErrorName(const std::error_code& error)
{
    if (!error)
        return "-";
    switch (error.value()) {
    case EACCES: return "EACCES";
    case EISDIR: return "EISDIR";
    case EFBIG: return "EFBIG";
    case ENOSPC: return "ENOSPC";
    case ENOTDIR: return "ENOTDIR";
    case EEXIST: return "EEXIST";
    case EROFS: return "EROFS";
    // An unexpected error appears as its number, so a failed comparison still tells what happened.
    default: return std::to_string(error.value());
    }
}

std::string Describe(const ZCPlayerList& list)
{
    // Both tables are indexed by the enumerator's value, so their order must follow the enums in
    // ZCPlayerList; a new enumerator needs its name at the same place. A load and a save without
    // faults give "Loaded -, Saved -".
    static const char* const loads[] = {"NoFile", "Loaded", "SetAside", "Kept"};
    static const char* const saves[] = {"Saved", "NoFolder", "NotWritten", "NotReplaced", "Held"};
    return std::string(loads[static_cast<int>(list.GetLastLoad())]) + " " + ErrorName(list.GetLoadReason()) + ", " +
           saves[static_cast<int>(list.GetLastSave().stage)] + " " + ErrorName(list.GetLastSave().reason);
}

// What a save folder meets on a player's machine, each case run as a user the permissions
// bind: the load, then a save with one profile more. No progress the load could not read may
// be lost to the save, a save that fails keeps the previous file and leaves no temporary file,
// and a damaged file is moved to a copy of its own.
TEST_F(PlayerListTest, SaveFolderFaults)
{
    enum class Found { GoodFile, DamagedFile, Folder };
    const fs::perms none = fs::perms::none;
    // When the tests run as root the child is not the file's owner, so it can read the file only
    // through the permission for others.
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read;
    const fs::perms open = fs::perms::all;
    // The folder can be listed and entered, but no file in it can be created, renamed or removed.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // Limits of {true, -1} switch the user and set no size cap. The 16 bytes of the full disk case
    // are too few even for the current name at the start of the file, 1 + 4 + 12 = 17 bytes. In
    // the unreadable case the folder is open, so a rename could replace the file; Held is what
    // protects it.
    const struct {
        const char* what;
        Found found;
        fs::perms file;
        fs::perms folder;
        isolated::Limits limits;
        const char* outcome; // the load's outcome and reason, the save's stage and reason
        bool fileKept;       // "players.save" holds what it held before
        std::size_t copies;  // damaged copies afterwards
    } cases[] = {
        {"readable save", Found::GoodFile, readable, open, {true, -1}, "Loaded -, Saved -", false, 0},
        {"unreadable save", Found::GoodFile, none, open, {true, -1}, "Kept EACCES, Held EACCES", true, 0},
        {"folder in the save's place", Found::Folder, readable, open, {true, -1}, "Kept EISDIR, Held EISDIR", true, 0},
        {"read-only folder", Found::GoodFile, readable, readOnly, {true, -1}, "Loaded -, NotWritten EACCES", true, 0},
        {"full disk", Found::GoodFile, readable, open, {false, 16}, "Loaded -, NotWritten EFBIG", true, 0},
        {"damaged save", Found::DamagedFile, readable, open, {true, -1}, "SetAside -, Saved -", false, 1},
        {"damaged save in a read-only folder", Found::DamagedFile, readable, readOnly, {true, -1},
         "Kept EACCES, Held EACCES", true, 0},
    };
    Bytes good;
    {
        ZCPlayerList list;
        FillThree(list);
        list.Save(Folder());
        good = ReadAll(SaveFile());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder must be writable again before the leftovers of the previous case can be
        // removed.
        fs::permissions(folder, fs::perms::all);
        fs::remove_all(SaveFile());
        RemoveDamagedCopies();
        // Nine bytes end inside the current name: one flag byte, four of length and four of the
        // twelve bytes announced.
        const Bytes before = c.found == Found::DamagedFile ? Bytes(good.begin(), good.begin() + 9) : good;
        if (c.found == Found::Folder)
            fs::create_directories(SaveFile() / "inner");
        else
            WriteAll(SaveFile(), before);
        // Permissions come after the content is written, since a read-only folder would keep an
        // ordinary user from creating the file.
        fs::permissions(SaveFile(), c.file);
        fs::permissions(folder, c.folder);

        // The list lives and dies in the child. Only the files it changed and the returned text
        // reach this process, so the piece makes no assertions.
        const std::string outcome = isolated::Run(c.limits, [this] {
            ZCPlayerList list;
            list.Load(Folder(), "");
            // One more profile makes a successful save differ from the old file, which the
            // fileKept comparison relies on.
            list.AddPlayer(MakePlayer(L"new"));
            list.Save(Folder());
            return Describe(list);
        });

        // Access is restored before the checks, because an ordinary user could not read back the
        // file that was made unreadable.
        fs::permissions(folder, fs::perms::all);
        fs::permissions(SaveFile(), fs::perms::owner_all, fs::perm_options::add);
        EXPECT_EQ(outcome, c.outcome);
        if (c.found == Found::Folder) {
            EXPECT_TRUE(fs::is_directory(SaveFile() / "inner"));
        } else {
            // Works in both directions: a kept file must be unchanged, and a replaced one must
            // differ.
            EXPECT_EQ(ReadAll(SaveFile()) == before, c.fileKept);
        }
        EXPECT_FALSE(fs::exists(folder / "players.save.tmp"));
        ASSERT_EQ(DamagedCopies().size(), c.copies);
        if (c.copies == 1) {
            // The damaged bytes survive in the copy while the new save has taken their former
            // place.
            EXPECT_EQ(ReadAll(DamagedFile()), before);
        }
    }
}

// Every damaged file gets a copy of its own, also several within one second; the newest few
// are kept.
TEST_F(PlayerListTest, EachDamagedFileIsKeptUnderItsOwnName)
{
    std::vector<Bytes> damaged;
    // Two rounds more than the limit, so that the oldest copy has to make way twice.
    for (int i = 0; i < ZCPlayerList::kMaxDamagedCopies + 2; ++i) {
        // The second byte differs in each round, which lets a copy be matched to its round.
        // Together with the three FF bytes it forms an impossible record count.
        damaged.push_back(Bytes{0, static_cast<unsigned char>(i), 0xFF, 0xFF, 0xFF, 0x0A});
        WriteAll(SaveFile(), damaged.back());
        ZCPlayerList list;
        EXPECT_FALSE(list.Load(Folder(), ""));
        EXPECT_EQ(list.GetLastLoad(), ZCPlayerList::LoadOutcome::SetAside);
        // The number of copies grows to the limit and then stays there. One round past the limit,
        // copies[k] must hold damaged[k + 1], as the first file is gone.
        const std::vector<fs::path> copies = DamagedCopies();
        ASSERT_EQ(copies.size(), std::min<std::size_t>(damaged.size(), ZCPlayerList::kMaxDamagedCopies));
        // Oldest first: the copies hold the latest damaged files in the order they came.
        for (std::size_t k = 0; k < copies.size(); ++k)
            EXPECT_EQ(ReadAll(copies[k]), damaged[damaged.size() - copies.size() + k]) << k;
        EXPECT_EQ(fs::path(list.GetSetAsidePath()), copies.back());
    }
}

TEST_F(PlayerListTest, SaveMakesMissingFolders)
{
    // Two levels are missing, so creating just the last folder would not be enough.
    const std::string nested = Folder() + "company/product/";
    ZCPlayerList list;
    list.AddPlayer(MakePlayer(L"a"));
    list.Save(nested);
    EXPECT_TRUE(list.LastSaveSucceeded());
    ZCPlayerList loaded;
    EXPECT_TRUE(loaded.Load(nested, ""));
    EXPECT_EQ(loaded.GetPlayerCount(), 1);
}

TEST(PlayerList, CurrentProfileRules)
{
    ZCPlayerList list;
    RecordingListener listener;
    list.SetListener(&listener);
    EXPECT_TRUE(list.AddPlayer(MakePlayer(L"a")));
    EXPECT_FALSE(list.AddPlayer(MakePlayer(L"a")));
    EXPECT_TRUE(list.AddPlayer(MakePlayer(L"b")));
    EXPECT_EQ(list.GetPlayerCount(), 2);
    EXPECT_EQ(listener.changes, std::vector<std::wstring>{L"a"}); // only the first add

    EXPECT_FALSE(list.SetCurrentPlayer(L"c"));
    // The cast selects the overload that takes a pointer. A choice that fails leaves the current
    // profile as it was.
    EXPECT_FALSE(list.SetCurrentPlayer(static_cast<const ZCPlayer*>(nullptr)));
    EXPECT_EQ(list.GetCurrentPlayer()->GetName(), L"a");
    // This profile is not in the list and lends only its name: the list's own "b" becomes current,
    // not this local object.
    ZCPlayer other;
    other.SetName(L"b");
    EXPECT_TRUE(list.SetCurrentPlayer(&other)); // found by name
    EXPECT_EQ(list.GetCurrentPlayer(), list.FindPlayer(L"b"));

    EXPECT_TRUE(list.RemovePlayer(L"b"));
    EXPECT_EQ(list.GetCurrentPlayer(), nullptr); // no other one is chosen
    EXPECT_FALSE(list.RemovePlayer(L"b"));
    EXPECT_EQ(list.GetPlayerNames(), std::vector<std::wstring>{L"a"});
}

TEST(Player, XmlRoundTripAndMissingAttributes)
{
    ZCPlayer player;
    player.SetName(L"Zo\u00eb");
    player.SetSoundVolume(2.5f);
    player.SetMusicVolume(1e7f);
    player.SetTutorialPassed(true);
    player.SetItemCount("joker", 3);
    player.SetItemCount("coin", -2);

    pugi::xml_document document;
    pugi::xml_node node = document.append_child("player");
    player.SaveXml(node);
    EXPECT_STREQ(node.attribute("sound_volume").value(), "2.5");
    EXPECT_STREQ(node.attribute("music_volume").value(), "1e+07");
    EXPECT_STREQ(node.attribute("passed_tutorial").value(), "true");
    EXPECT_STREQ(node.attribute("game_cursor").value(), "true");
    // Items are written in name order, so "coin" comes before "joker" although it was set later.
    EXPECT_STREQ(node.child("playeritems").first_child().attribute("name").value(), "coin");

    ZCPlayer read;
    read.LoadXml(node);
    EXPECT_EQ(read.GetName(), player.GetName());
    EXPECT_EQ(read.GetSoundVolume(), 2.5f);
    EXPECT_EQ(read.GetMusicVolume(), 1e7f);
    EXPECT_TRUE(read.IsTutorialPassed());
    EXPECT_EQ(read.GetItems(), player.GetItems());

    pugi::xml_document bare;
    ZCPlayer defaults;
    // Missing attributes overwrite what a new profile starts with: the sound volume becomes 0
    // instead of 50, and the game cursor is switched off.
    defaults.LoadXml(bare.append_child("player"));
    EXPECT_EQ(defaults.GetName(), L"");
    EXPECT_EQ(defaults.GetSoundVolume(), 0.0f);
    EXPECT_FALSE(defaults.IsGameCursor());
}

TEST(Player, XmlVolumesIgnoreTheLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied because a later setlocale call may overwrite the text behind the returned
    // pointer.
    const std::string saved = previous != nullptr ? previous : "C";
    // German writes a decimal comma, so number conversion bound to the locale would read "2.5" as
    // 2 and write 0.75 as "0,75". A failed call changes nothing, so the skip has nothing to
    // restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("player");
    node.append_attribute("sound_volume").set_value("2.5");
    ZCPlayer player;
    player.LoadXml(node);
    player.SetMusicVolume(0.75f);
    pugi::xml_node written = document.append_child("written");
    player.SaveXml(written);
    // The locale belongs to the whole process and must be put back for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(player.GetSoundVolume(), 2.5f);
    EXPECT_STREQ(written.attribute("music_volume").value(), "0.75");
}

TEST(BinaryFile, ReadsPastTheEndFailAndZero)
{
    const fs::path path = fs::temp_directory_path() / ("zor_binary_" + std::to_string(std::random_device{}()));
    WriteAll(path, {5, 0, 0, 0, 'a', 'b', 7});
    ZCBinaryFile file;
    ASSERT_TRUE(file.OpenForReading(path.string()));
    std::string text = "old";
    EXPECT_FALSE(file.ReadString(text)); // 5 bytes announced, 3 there
    EXPECT_EQ(text, "");
    EXPECT_TRUE(file.Failed());
    std::int32_t value = 9;
    // At most three bytes are left and an int32 needs four. The failed read replaces the old 9
    // with 0, so no stale value remains.
    EXPECT_FALSE(file.ReadInt32(value));
    EXPECT_EQ(value, 0);
    // Close also reports the failure of the earlier reads.
    EXPECT_FALSE(file.Close());
    fs::remove(path);
}

} // namespace
