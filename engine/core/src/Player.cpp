#include "core/Player.h"

#include "core/BinaryFile.h"
#include "core/Files.h"
#include "core/Text.h"
#include "core/TextUtf8.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

namespace ZOR {

namespace {

// Smallest record the base profile writes: an empty name (4), two volumes
// (8), two flags (2) and an empty item count (4). Bounds the record count
// read from a file before anything is allocated for it.
constexpr std::uint64_t kMinRecordBytes = 18;
// Smallest item: an empty name (4) and its count (4).
constexpr std::uint64_t kMinItemBytes = 8;

// The save file carries no digest on this platform.
std::string FileDigestLocal(const std::string&) { return {}; }
bool IsHostDrivenPlatformLocal() { return false; }

// Reads a float attribute without the locale; anything unreadable gives 0.
float ParseFloatAttribute(const pugi::xml_attribute& attribute)
{
    return ParseFloat(attribute.value());
}

// The time a damaged copy is set aside, as it appears in the copy's name: "20261101-143005",
// universal time, so the names sort in the order the copies were made.
std::string TimeStamp()
{
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// Removes the oldest damaged copies in the folder until at most `keep` are left.
void PruneDamagedCopies(const std::string& folder, std::size_t keep)
{
    std::error_code error;
    std::vector<std::filesystem::path> copies;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(ZCPlayerList::kDamagedPrefix, 0) == 0)
            copies.push_back(it->path());
    }
    if (copies.size() <= keep)
        return;
    std::sort(copies.begin(), copies.end());
    for (std::size_t i = 0; i + keep < copies.size(); ++i)
        std::filesystem::remove(copies[i], error);
}

} // namespace

// --- ZCPlayer ---------------------------------------------------------------

std::string ZCPlayer::GetNameUtf8() const
{
    return WideToUtf8(mName);
}

std::int32_t ZCPlayer::GetItemCount(const std::string& item) const
{
    const auto found = mItems.find(item);
    return found == mItems.end() ? 0 : found->second;
}

void ZCPlayer::LoadXml(const pugi::xml_node& node)
{
    mName = Utf8ToWide(node.attribute("name").value());
    mSoundVolume = ParseFloatAttribute(node.attribute("sound_volume"));
    mMusicVolume = ParseFloatAttribute(node.attribute("music_volume"));
    mTutorialPassed = node.attribute("passed_tutorial").as_bool() ? 1 : 0;
    mGameCursor = node.attribute("game_cursor").as_bool() ? 1 : 0;
    for (const pugi::xml_node item : node.child("playeritems").children("item"))
        mItems[item.attribute("name").value()] = item.attribute("count").as_int();
}

void ZCPlayer::SaveXml(pugi::xml_node& node) const
{
    node.append_attribute("name").set_value(GetNameUtf8().c_str());
    node.append_attribute("sound_volume").set_value(ToStringF(mSoundVolume).c_str());
    node.append_attribute("music_volume").set_value(ToStringF(mMusicVolume).c_str());
    node.append_attribute("passed_tutorial").set_value(mTutorialPassed ? "true" : "false");
    node.append_attribute("game_cursor").set_value(mGameCursor ? "true" : "false");
    pugi::xml_node items = node.append_child("playeritems");
    for (const auto& [name, count] : mItems) {
        pugi::xml_node item = items.append_child("item");
        item.append_attribute("name").set_value(name.c_str());
        item.append_attribute("count").set_value(count);
    }
}

void ZCPlayer::LoadBinary(ZCBinaryFile& file)
{
    std::string name;
    file.ReadString(name);
    mName = Utf8ToWide(name);
    file.ReadFloat(mSoundVolume);
    file.ReadFloat(mMusicVolume);
    file.ReadByte(mTutorialPassed);
    file.ReadByte(mGameCursor);
    std::uint32_t count = 0;
    if (!file.ReadCount(count, kMinItemBytes))
        return;
    mItems.clear();
    for (std::uint32_t i = 0; i < count && !file.Failed(); ++i) {
        std::string item;
        std::int32_t value = 0;
        file.ReadString(item);
        file.ReadInt32(value);
        mItems[item] = value;
    }
}

void ZCPlayer::SaveBinary(ZCBinaryFile& file) const
{
    file.WriteString(GetNameUtf8());
    file.WriteFloat(mSoundVolume);
    file.WriteFloat(mMusicVolume);
    file.WriteByte(mTutorialPassed);
    file.WriteByte(mGameCursor);
    // std::map keeps the names in ascending byte order, the order of the file.
    file.WriteUInt32(static_cast<std::uint32_t>(mItems.size()));
    for (const auto& [name, count] : mItems) {
        file.WriteString(name);
        file.WriteInt32(count);
    }
}

// --- ZCPlayerList -----------------------------------------------------------

ZCPlayerList::ZCPlayerList()
{
    SetPlayerFactory(nullptr);
}

ZCPlayerList::~ZCPlayerList() = default;

void ZCPlayerList::SetPlayerFactory(PlayerFactory factory)
{
    if (factory)
        mFactory = std::move(factory);
    else
        mFactory = [] { return std::make_unique<ZCPlayer>(); };
}

void ZCPlayerList::MakeCurrent(ZCPlayer* player)
{
    mCurrent = player;
    if (mListener != nullptr)
        mListener->OnCurrentPlayerChanged(*this, player);
}

bool ZCPlayerList::AddPlayer(std::unique_ptr<ZCPlayer> player)
{
    if (!player || FindPlayer(player->GetName()) != nullptr)
        return false;
    mPlayers.push_back(std::move(player));
    if (mPlayers.size() == 1)
        MakeCurrent(mPlayers.front().get());
    return true;
}

bool ZCPlayerList::RemovePlayer(const std::wstring& name)
{
    const auto found = std::find_if(mPlayers.begin(), mPlayers.end(),
                                    [&](const auto& player) { return player->GetName() == name; });
    if (found == mPlayers.end())
        return false;
    if (found->get() == mCurrent)
        mCurrent = nullptr;
    mPlayers.erase(found);
    return true;
}

ZCPlayer* ZCPlayerList::FindPlayer(const std::wstring& name) const
{
    for (const auto& player : mPlayers) {
        if (player->GetName() == name)
            return player.get();
    }
    return nullptr;
}

std::vector<std::wstring> ZCPlayerList::GetPlayerNames() const
{
    std::vector<std::wstring> names;
    names.reserve(mPlayers.size());
    for (const auto& player : mPlayers)
        names.push_back(player->GetName());
    return names;
}

bool ZCPlayerList::SetCurrentPlayer(const ZCPlayer* player)
{
    return player != nullptr && SetCurrentPlayer(player->GetName());
}

bool ZCPlayerList::SetCurrentPlayer(const std::wstring& name)
{
    ZCPlayer* player = FindPlayer(name);
    if (player == nullptr)
        return false;
    MakeCurrent(player);
    return true;
}

std::string ZCPlayerList::Save(const std::string& folder)
{
    if (IsSaveHeld()) {
        mLastSave = ZSSaveOutcome{ZSSaveOutcome::Stage::Held, mLoadReason};
        return {};
    }
    mLastSave = SaveWholeFile(folder, kFileName, [this](const std::string& temporary) {
        ZCBinaryFile file;
        if (!file.Open(temporary))
            return false;
        try {
            file.WriteByte(mCurrent != nullptr ? 1 : 0);
            if (mCurrent != nullptr)
                file.WriteString(mCurrent->GetNameUtf8());
            file.WriteUInt32(static_cast<std::uint32_t>(mPlayers.size()));
            for (const auto& player : mPlayers)
                player->SaveBinary(file);
            file.EndLine();
        } catch (...) {
            file.Close();
            throw;
        }
        return file.Close();
    });
    if (!mLastSave.Saved() || IsHostDrivenPlatformLocal())
        return {};
    return FileDigestLocal(folder + kFileName);
}

ZCPlayerList::ReadResult ZCPlayerList::ReadFile(const std::string& path, bool& hasCurrent,
                                                std::wstring& currentName,
                                                std::vector<std::unique_ptr<ZCPlayer>>& players)
{
    ZCBinaryFile file;
    errno = 0;
    if (!file.OpenForReading(path))
        return ReadResult::CannotOpen;
    try {
        std::uint8_t flag = 0;
        file.ReadByte(flag);
        hasCurrent = flag == 1;
        if (hasCurrent) {
            std::string name;
            file.ReadString(name);
            currentName = Utf8ToWide(name);
        }
        std::uint32_t count = 0;
        file.ReadCount(count, kMinRecordBytes);
        for (std::uint32_t i = 0; i < count && !file.Failed(); ++i) {
            std::unique_ptr<ZCPlayer> player = mFactory();
            if (!player)
                return ReadResult::Damaged;
            player->LoadBinary(file);
            players.push_back(std::move(player));
        }
        std::uint8_t lineEnd = 0;
        file.ReadByte(lineEnd);
        if (lineEnd != 0x0A)
            file.Fail();
    } catch (const std::exception&) {
        // A profile's own data (its property list, for one) was damaged.
        return ReadResult::Damaged;
    }
    return file.Close() ? ReadResult::Read : ReadResult::Damaged;
}

void ZCPlayerList::Keep(std::error_code reason)
{
    mLastLoad = LoadOutcome::Kept;
    mLoadReason = reason ? reason : std::make_error_code(std::errc::io_error);
}

void ZCPlayerList::SetAside(const std::string& folder)
{
    const std::string path = folder + kFileName;
    // "players.save.bad-20261101-143005-01": copies made within one second are numbered in
    // order, so the names sort as the copies came and the oldest is pruned first.
    const std::string stamped = std::string(kDamagedPrefix) + TimeStamp() + "-";
    int number = 1;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() == stamped.size() + 2 && name.compare(0, stamped.size(), stamped) == 0)
            number = std::max(number, ParseInt(name.substr(stamped.size())) + 1);
    }
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%02d", number);
    const std::string aside = folder + stamped + suffix;
    error.clear();
    // A taken name is never replaced (rename would do so silently).
    if (number > 99 || std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found)
        error = std::make_error_code(std::errc::file_exists);
    else
        std::filesystem::rename(path, aside, error);
    if (error) {
        // The damaged file could not be moved: it stays, and no save may replace it.
        Keep(error);
        return;
    }
    mLastLoad = LoadOutcome::SetAside;
    mSetAsidePath = aside;
    PruneDamagedCopies(folder, kMaxDamagedCopies);
}

bool ZCPlayerList::Load(const std::string& folder, const std::string& expectedDigest)
{
    mLastLoad = LoadOutcome::NoFile;
    mLoadReason.clear();
    mSetAsidePath.clear();
    const std::string path = folder + kFileName;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        if (mListener != nullptr)
            mListener->OnPlayersLoaded(*this);
        return false;
    }
    // A name the system cannot look at, or something else under the file's name (a folder):
    // left alone, and never replaced by a save.
    if (status.type() != std::filesystem::file_type::regular) {
        if (!error)
            error = std::make_error_code(status.type() == std::filesystem::file_type::directory
                                             ? std::errc::is_a_directory
                                             : std::errc::invalid_argument);
        Keep(error);
        if (mListener != nullptr)
            mListener->OnPlayersLoaded(*this);
        return false;
    }
    if (!IsHostDrivenPlatformLocal() && !expectedDigest.empty() &&
        FileDigestLocal(path) != expectedDigest) {
        SetAside(folder);
        return false;
    }

    bool hasCurrent = false;
    std::wstring currentName;
    std::vector<std::unique_ptr<ZCPlayer>> players;
    switch (ReadFile(path, hasCurrent, currentName, players)) {
    case ReadResult::CannotOpen:
        // No permission to read, an I/O error: the progress in it is not lost by the next save.
        Keep(errno != 0 ? std::error_code(errno, std::generic_category()) : std::error_code());
        if (mListener != nullptr)
            mListener->OnPlayersLoaded(*this);
        return false;
    case ReadResult::Damaged:
        // Nothing of a damaged file is taken: the game goes on as on a first start, and the
        // file is kept for whoever wants to look at it.
        SetAside(folder);
        if (mListener != nullptr)
            mListener->OnPlayersLoaded(*this);
        return false;
    case ReadResult::Read:
        break;
    }

    mLastLoad = LoadOutcome::Loaded;
    for (auto& player : players)
        AddPlayer(std::move(player)); // a repeated name is dropped
    if (mListener != nullptr)
        mListener->OnPlayersLoaded(*this);
    if (hasCurrent)
        SetCurrentPlayer(currentName);
    return true;
}

} // namespace ZOR
