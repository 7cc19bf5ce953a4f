#include "core/Player.h"

#include "core/BinaryFile.h"
#include "core/Files.h"
#include "core/Text.h"
#include "core/TextUtf8.h"

#include <algorithm>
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

// Moves a file that cannot be used out of the way, so the next save does not
// overwrite what it still holds.
void KeepAside(const std::string& path)
{
    std::error_code error;
    std::filesystem::rename(path, path + ZCPlayerList::kDamagedSuffix, error);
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
    mLastSaveSucceeded = false;
    CreateDirectories(folder);
    const std::string path = folder + kFileName;
    const std::string temporary = path + kTemporarySuffix;

    // A temporary file left by an interrupted save is stale; start it afresh
    // so no old bytes remain after the new end.
    std::error_code error;
    std::filesystem::remove(temporary, error);

    bool written = false;
    {
        ZCBinaryFile file;
        if (file.Open(temporary)) {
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
                std::filesystem::remove(temporary, error);
                throw;
            }
            written = file.Close();
        }
    }
    if (!written) {
        std::filesystem::remove(temporary, error);
        return {};
    }
    // Replacing by rename is atomic: the save file is either the old one or
    // the complete new one, never a part of either.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return {};
    }
    mLastSaveSucceeded = true;
    if (IsHostDrivenPlatformLocal())
        return {};
    return FileDigestLocal(path);
}

ZCPlayerList::ReadResult ZCPlayerList::ReadFile(const std::string& path, bool& hasCurrent,
                                                std::wstring& currentName,
                                                std::vector<std::unique_ptr<ZCPlayer>>& players)
{
    ZCBinaryFile file;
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

bool ZCPlayerList::Load(const std::string& folder, const std::string& expectedDigest)
{
    const std::string path = folder + kFileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (mListener != nullptr)
            mListener->OnPlayersLoaded(*this);
        return false;
    }
    // Something else under the file's name (a folder) is left alone.
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    if (!IsHostDrivenPlatformLocal() && !expectedDigest.empty() &&
        FileDigestLocal(path) != expectedDigest) {
        KeepAside(path);
        return false;
    }

    bool hasCurrent = false;
    std::wstring currentName;
    std::vector<std::unique_ptr<ZCPlayer>> players;
    switch (ReadFile(path, hasCurrent, currentName, players)) {
    case ReadResult::CannotOpen:
        return false;
    case ReadResult::Damaged:
        // Nothing of a damaged file is taken: the game goes on as on a first
        // start, and the file is kept for whoever wants to look at it.
        KeepAside(path);
        if (mListener != nullptr)
            mListener->OnPlayersLoaded(*this);
        return false;
    case ReadResult::Read:
        break;
    }

    for (auto& player : players)
        AddPlayer(std::move(player)); // a repeated name is dropped
    if (mListener != nullptr)
        mListener->OnPlayersLoaded(*this);
    if (hasCurrent)
        SetCurrentPlayer(currentName);
    return true;
}

} // namespace ZOR
