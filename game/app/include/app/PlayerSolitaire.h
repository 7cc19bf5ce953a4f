#pragma once

// The game's player profile: the engine profile (name, volumes, flags, items)
// with a dictionary of integer counters (money, jokers, shuffles, undos,
// reserve slots, card back and faces, strike counters), the chosen difficulty
// and the progress of every pack in normal (easy) and in hard difficulty.
//
// The profile owns its two record lists; a copy is deep (records copied, the
// dictionary's entries copied without its change callback, the card-face
// texture not shared). The card-face texture it holds belongs to the resource
// repository that gave it out; ReleaseCardFaces hands it back (the destructor
// does not).
//
// Difficulty selectors: 0 the easy list, 1 the hard list, any other value (2 by
// convention) the current list, which is the hard list whenever the difficulty
// is not 0.

#include "app/LevelProgress.h"

#include "core/Player.h"
#include "core/Plist.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ZOR
{
class ZCResourceRepository;
struct ZS_TEXTURE;
} // namespace ZOR

// Where the values of a profile read from a save file must lie: ids among those the content
// has, counts never below 0.
struct gProfileRanges
{
    // Card backs 0 to backCount - 1.
    int backCount = 0;
    // The card-face ids of the content in ascending order; empty, any id from 0 up.
    std::vector<int> faceIds;
    // Reserve slots 0 to maxSlots.
    int maxSlots = 0;
};

class gPlayer_Solitaire : public ZOR::ZCPlayer
{
public:
    using Records = std::deque<gPackProgress>;

    static constexpr int kEasy = 0;
    static constexpr int kHard = 1;
    static constexpr int kCurrent = 2;

    gPlayer_Solitaire();
    gPlayer_Solitaire(const gPlayer_Solitaire& other);
    gPlayer_Solitaire& operator=(const gPlayer_Solitaire&) = delete;
    ~gPlayer_Solitaire() override;

    // The default counters, difficulty 0.
    void SetDefaults();

    ZOR::gPlist& GetProperties() { return m_properties; }
    const ZOR::gPlist& GetProperties() const { return m_properties; }
    int GetProperty(const char* key) const { return m_properties.GetInt(key); }
    // Adding to "player_money" also adds to "player_money_counter" (first).
    // Sums are held at the ends of the 32-bit range.
    void AddProperty(const char* key, int amount);
    // The counter becomes current - amount, or 0 when amount is greater than
    // the current value: never negative.
    void SubtractProperty(const char* key, int amount);
    void SetProperty(const char* key, int value);
    // Called after every store with the key and the dictionary.
    void SetPropertyCallback(void* context, ZOR::PlistChangeCallback::Function function);

    int GetDifficulty() const { return m_difficulty; }
    void SetDifficulty(int difficulty) { m_difficulty = difficulty; }
    // The second easy record has an open level.
    bool IsHardModeOpen() const;

    Records& GetRecords(int selector);
    const Records& GetRecords(int selector) const;
    gPackProgress* FindPackProgress(const std::string& pack, int selector);
    const gPackProgress* FindPackProgress(const std::string& pack, int selector) const;
    // The level's entry; null when the record or the entry is missing.
    gLevelInfo* IsLevelOpen(const std::string& pack, int level, int selector);
    // A new record (last level -1) with its first level open, unless the
    // selected list has one of the pack.
    void OpenPack(const std::string& pack, int selector);
    // Appends an open level to an existing record; nothing without one.
    void OpenNextLevel(const std::string& pack, int selector);
    // On the pack's hard record, whatever the difficulty.
    void SetLastLevel(const std::string& pack, int level);

    int CountPacksWithScore(std::int64_t minimum, int selector, bool bowling) const;
    std::int64_t GetEasyScoreTotal(bool bowling) const;
    std::int64_t GetHardScoreTotal(bool bowling) const;

    // The trophies the profile has earned, kept as items (count 1) of the engine profile under
    // the trophy's name, so that a trophy pays its bonus once per profile even when the value
    // that opened it falls again (money spent, a hard pack started over).
    bool HasEarnedTrophy(const std::string& trophy) const { return GetItemCount(trophy) > 0; }
    void MarkTrophyEarned(const std::string& trophy) { SetItemCount(trophy, 1); }

    // Finds the card-face file of an id ("" for an id the list lacks).
    using FaceFileLookup = std::function<std::string(int id)>;
    // Releases the texture held and holds the faces of "player_faces_id"
    // from the repository, which must outlive the hold.
    void ApplyCardFaces(ZOR::ZCResourceRepository& repository, const FaceFileLookup& faceFile);
    void ReleaseCardFaces();
    // The texture held; null while none is (the renderer's default applies).
    ZOR::ZS_TEXTURE* GetCardFaces() const { return m_faces; }

    // Holds every value to its range: an id the content lacks becomes the first one it has
    // (card back 0, the lowest face id), reserve slots stay within the board's, every other
    // "player_" counter and every item count at 0 or more, the difficulty 0 or 1, the volumes
    // gains from 0 to 1 (a value that is no number: kFallbackVolume). The game applies it to
    // every profile it reads from the save file, which anyone may have changed.
    void HoldToRanges(const gProfileRanges& ranges);
    static constexpr float kFallbackVolume = 0.8f;

    // The player template's form: the engine's attributes, a "plist" child,
    // attribute "difficulty" and "packs" > "packs_easy" / "packs_hard".
    void LoadXml(const pugi::xml_node& node) override;
    void SaveXml(pugi::xml_node& node) const override;
    // The game's part of the profile's record in "players.save".
    void LoadBinary(ZOR::ZCBinaryFile& file) override;
    void SaveBinary(ZOR::ZCBinaryFile& file) const override;

private:
    void Store(const char* key, std::int64_t value);

    ZOR::gPlist m_properties;
    Records m_easy;
    Records m_hard;
    std::int32_t m_difficulty = 0;
    ZOR::ZS_TEXTURE* m_faces = nullptr;
    ZOR::ZCResourceRepository* m_facesRepository = nullptr;
};
