#pragma once

// Player profiles and the save file "players.save".
//
// ZCPlayer holds what every game keeps per player: a name, the sound and music
// volumes, the tutorial and cursor flags and named item counts. A game derives
// its own profile, overrides the four serialisation operations (calling the
// base first) and installs a factory on the list so loading makes profiles of
// its class.
//
// ZCPlayerList owns every profile in the order added and observes the current
// one. It saves them all to "players.save" in a save folder and loads them
// back. A save writes a temporary file in the same folder and renames it over
// the old file only once everything is written, so a crash or a full disk
// never damages the previous save. A load reads the whole file before it
// changes the list. A file it cannot use is moved aside to a name of its own
// ("players.save.bad-" and the time), the few latest such copies kept, and the
// list stays as it was, as on a first start. A file that is there but cannot be
// read at all (or cannot be moved aside) stays where it is, and the list then
// writes nothing over it: no save may destroy progress it could not read.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <pugixml.hpp>

#include "core/WholeFile.h"

namespace ZOR {

class ZCBinaryFile;
class ZCPlayerList;

class ZCPlayer {
public:
    ZCPlayer() = default;
    ZCPlayer(const ZCPlayer&) = default;
    ZCPlayer& operator=(const ZCPlayer&) = default;
    virtual ~ZCPlayer() = default;

    // The profile node of a player template: attributes "name",
    // "sound_volume", "music_volume", "passed_tutorial", "game_cursor" and a
    // "playeritems" child of "item" elements ("name", "count").
    virtual void LoadXml(const pugi::xml_node& node);
    virtual void SaveXml(pugi::xml_node& node) const;
    // The profile's record in "players.save". A loader that meets data it
    // cannot use marks the file failed (ZCBinaryFile::Fail) or throws a
    // std::exception; the list then refuses the whole file.
    virtual void LoadBinary(ZCBinaryFile& file);
    virtual void SaveBinary(ZCBinaryFile& file) const;

    const std::wstring& GetName() const { return mName; }
    std::string GetNameUtf8() const;
    void SetName(const std::wstring& name) { mName = name; }

    float GetSoundVolume() const { return mSoundVolume; }
    void SetSoundVolume(float volume) { mSoundVolume = volume; }
    float GetMusicVolume() const { return mMusicVolume; }
    void SetMusicVolume(float volume) { mMusicVolume = volume; }

    bool IsTutorialPassed() const { return mTutorialPassed != 0; }
    void SetTutorialPassed(bool passed) { mTutorialPassed = passed ? 1 : 0; }
    bool IsGameCursor() const { return mGameCursor != 0; }
    void SetGameCursor(bool on) { mGameCursor = on ? 1 : 0; }

    // 0 for an item never set.
    std::int32_t GetItemCount(const std::string& item) const;
    void SetItemCount(const std::string& item, std::int32_t count) { mItems[item] = count; }
    const std::map<std::string, std::int32_t>& GetItems() const { return mItems; }

private:
    std::map<std::string, std::int32_t> mItems;
    std::wstring mName;
    float mSoundVolume = 50.0f;
    float mMusicVolume = 50.0f;
    std::uint8_t mTutorialPassed = 0;
    std::uint8_t mGameCursor = 1;
};

// Told about changes of a ZCPlayerList; not owned by it.
class ZIPlayerListListener {
public:
    virtual ~ZIPlayerListListener() = default;
    // A profile became current.
    virtual void OnCurrentPlayerChanged(ZCPlayerList& /*list*/, ZCPlayer* /*player*/) {}
    // A load attempt finished (also when there was no file to load).
    virtual void OnPlayersLoaded(ZCPlayerList& /*list*/) {}
};

class ZCPlayerList {
public:
    // Makes an empty profile of the game's class for each record loaded.
    using PlayerFactory = std::function<std::unique_ptr<ZCPlayer>()>;

    static constexpr const char* kFileName = "players.save";
    // A damaged save file is kept next to the save file under this prefix
    // followed by the time it was set aside; at most kMaxDamagedCopies of
    // them are kept, the oldest removed first.
    static constexpr const char* kDamagedPrefix = "players.save.bad-";
    static constexpr int kMaxDamagedCopies = 5;
    // The temporary file a save writes before it replaces the old file.
    static constexpr const char* kTemporarySuffix = kSaveTemporarySuffix;

    // What the last Load found.
    enum class LoadOutcome : std::uint8_t {
        NoFile,   // no save file: a first start
        Loaded,   // the file was read whole
        SetAside, // the file could not be used and was moved to GetSetAsidePath()
        Kept,     // the file is there but could not be read or moved aside: it
                  // stays, and Save writes nothing over it (GetLoadReason says why)
    };

    ZCPlayerList();
    ~ZCPlayerList();
    ZCPlayerList(const ZCPlayerList&) = delete;
    ZCPlayerList& operator=(const ZCPlayerList&) = delete;

    void SetListener(ZIPlayerListListener* listener) { mListener = listener; }
    // A null factory restores the default, which makes plain ZCPlayer objects.
    void SetPlayerFactory(PlayerFactory factory);

    // Takes the profile; false (and the profile is destroyed) when one of the
    // same name exists. The first profile of an empty list becomes current.
    bool AddPlayer(std::unique_ptr<ZCPlayer> player);
    bool RemovePlayer(const std::wstring& name);
    ZCPlayer* FindPlayer(const std::wstring& name) const;
    std::vector<std::wstring> GetPlayerNames() const;
    int GetPlayerCount() const { return static_cast<int>(mPlayers.size()); }
    ZCPlayer* GetCurrentPlayer() const { return mCurrent; }
    // By the profile's name; false (nothing changes) for null or an unknown name.
    bool SetCurrentPlayer(const ZCPlayer* player);
    bool SetCurrentPlayer(const std::wstring& name);

    // Writes every profile to folder + "players.save" (folder ends in "/";
    // missing folders are made). Returns the file's digest text, empty on this
    // platform. When anything cannot be written the old file stays as it was
    // and GetLastSave() says where the save stopped and why; after a load that
    // kept an unreadable file nothing is written at all (stage Held). An
    // exception thrown by a profile's SaveBinary leaves the old file too, and
    // reaches the caller.
    std::string Save(const std::string& folder);
    const ZSSaveOutcome& GetLastSave() const { return mLastSave; }
    bool LastSaveSucceeded() const { return mLastSave.Saved(); }

    // Adds the profiles of folder + "players.save". False when there is no
    // file, when its digest differs from a non-empty expected digest, or when
    // it cannot be read whole; the list is then unchanged, and a refused file
    // is moved aside (or, when that fails, kept from being saved over).
    bool Load(const std::string& folder, const std::string& expectedDigest);
    LoadOutcome GetLastLoad() const { return mLastLoad; }
    // Why the file was kept (LoadOutcome::Kept); empty otherwise.
    const std::error_code& GetLoadReason() const { return mLoadReason; }
    // Where the refused file went (LoadOutcome::SetAside); empty otherwise.
    const std::string& GetSetAsidePath() const { return mSetAsidePath; }
    // True while Save refuses to write over a file it could not read.
    bool IsSaveHeld() const { return mLastLoad == LoadOutcome::Kept; }

private:
    enum class ReadResult { Read, CannotOpen, Damaged };
    ReadResult ReadFile(const std::string& path, bool& hasCurrent, std::wstring& currentName,
                        std::vector<std::unique_ptr<ZCPlayer>>& players);
    // Moves a refused file to a damaged-copy name of its own; Kept when it cannot.
    void SetAside(const std::string& folder);
    void Keep(std::error_code reason);
    void MakeCurrent(ZCPlayer* player);

    ZCPlayer* mCurrent = nullptr;
    std::vector<std::unique_ptr<ZCPlayer>> mPlayers;
    ZIPlayerListListener* mListener = nullptr;
    PlayerFactory mFactory;
    ZSSaveOutcome mLastSave;
    LoadOutcome mLastLoad = LoadOutcome::NoFile;
    std::error_code mLoadReason;
    std::string mSetAsidePath;
};

} // namespace ZOR
