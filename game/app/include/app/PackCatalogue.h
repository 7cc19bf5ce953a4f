#pragma once

// Packs of levels and the catalogue that loads them.
//
// A pack is a folder under the resource folder (Pack01, Pack02, ...) holding
// its level files and "Description.xml". The catalogue loads every pack folder
// once at start, in number order until the first missing number, mounts each
// folder (and the extra folders the descriptions name) as a resource group,
// keeps the packs in folder order and remembers which pack and level are
// current. It owns the packs; Unload (and the destructor) unmounts what Load
// mounted. The profile's progress in each pack lives in the profile
// (gPlayer_Solitaire); the catalogue reads it through the player list's
// current profile, which it observes.
//
// A description or level file that is not readable XML ends the program
// through the engine's XML load check, as every data XML the game needs does.

#include "app/LevelProgress.h"

#include "core/Vector.h"
#include "presentation/GuiTree.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace ZOR
{
class ZCPlayerList;
class ZCResourceRepository;
class ZCStringTable;
} // namespace ZOR

class gPlayer_Solitaire;

struct gPackLevelEntry
{
    std::string file;
    int specialCards = 0;
};

// One pack, built from its description's "pack" element; the pack's own widget
// tree comes from the element's "GUI" child.
class gPack : public ZOR::ZCGuiTree
{
public:
    gPack(const pugi::xml_node& element, int index, std::string folder, ZOR::ZCResourceRepository& repository,
          const ZOR::ZCStringTable* strings);

    const std::string& GetName() const { return m_name; }
    const std::string& GetFolder() const { return m_folder; }
    const std::string& GetBackground() const { return m_background; }
    ZOR::ZS_VECTOR2f GetSize() const { return m_size; }
    bool GetShowLevelNumber() const { return m_showLevelNumber; }
    int GetIndex() const { return m_index; }
    int GetTargetScore() const { return m_targetScore; }

    int GetLevelCount() const { return static_cast<int>(m_levels.size()); }
    // Null for a negative index or one not below the count.
    const gPackLevelEntry* GetLevel(int index) const;
    int GetSpecialCardTotal() const;
    // The resource name of a level file: the folder, a blank and the file.
    std::string GetLevelResourceName(int index) const;

    // The description's "levels" element (with its layout attributes and one
    // child per level), kept for the level screen's pages.
    pugi::xml_node GetLevelsElement() const { return m_levelsDocument.first_child(); }

private:
    std::vector<gPackLevelEntry> m_levels;
    std::string m_name;
    std::string m_folder;
    std::string m_background;
    ZOR::ZS_VECTOR2f m_size{};
    bool m_showLevelNumber = false;
    int m_index = 0;
    int m_targetScore = 0;
    pugi::xml_document m_levelsDocument;
};

class gPackCatalogue
{
public:
    // players: the list whose current profile's progress the look-ups read
    // (observed, may be null: no progress). bowling: the edition's setting,
    // for the score totals.
    gPackCatalogue(ZOR::ZCResourceRepository& repository, const ZOR::ZCPlayerList* players, bool bowling);
    ~gPackCatalogue();
    gPackCatalogue(const gPackCatalogue&) = delete;
    gPackCatalogue& operator=(const gPackCatalogue&) = delete;

    // Loads Pack01, Pack02, ... until the first number without a folder;
    // strings localises the packs' widget trees (may be null). The number of
    // packs loaded.
    int Load(const ZOR::ZCStringTable* strings = nullptr);
    // Frees what is unused, unmounts every folder Load mounted, deletes the
    // packs and forgets the current pack.
    void Unload();

    void SetPlayerList(const ZOR::ZCPlayerList* players) { m_players = players; }
    bool IsBowling() const { return m_bowling; }
    void SetBowling(bool bowling) { m_bowling = bowling; }

    int GetPackCount() const { return static_cast<int>(m_packs.size()); }
    gPack* GetPack(int index) const;
    gPack* FindPack(const std::string& name) const;
    const std::vector<std::string>& GetExtraFolders() const { return m_extraFolders; }

    void SetCurrentPackName(const std::string& name) { m_currentPack = name; }
    void SetCurrentPackByIndex(int index);
    std::string GetCurrentPackName() const { return m_currentPack; }
    void SetCurrentLevel(int index) { m_currentLevel = index; }
    int GetCurrentLevel() const { return m_currentLevel; }
    gPack* GetCurrentPack() const { return FindPack(m_currentPack); }
    int GetCurrentPackIndex() const;
    const gPackLevelEntry* GetCurrentLevelEntry() const;

    // The current profile's record of the pack (selector as the profile's).
    gPackProgress* FindPackProgress(const std::string& pack, int selector) const;
    gPackProgress* GetCurrentPackProgress() const;
    gLevelInfo* GetCurrentLevelInfo() const;
    // What the pack's record still lacks of its target; 0 when reached or
    // when the pack or the record is missing.
    std::int64_t GetScoreToTarget(const std::string& pack, int selector) const;
    // Every pack has a record in the selected list at or above its target.
    bool AllPacksReachTarget(int selector) const;
    // The profile's records (selector as the profile's) whose pack is here and whose total
    // equals the pack's special-card total (in this catalogue's variant).
    int CountFullPacks(const gPlayer_Solitaire& profile, int selector) const;

    // What winning a level of a pack opens in the profile's current
    // difficulty: the pack's next level (unless open), the hard record's last
    // level (a hard win only), and, once the pack's total reaches its target,
    // the first level of the next pack by position (unless it has a record).
    void UnlockAfterWin(gPlayer_Solitaire& profile, const std::string& pack, int wonLevel) const;

private:
    gPlayer_Solitaire* CurrentProfile() const;
    std::string PackFolderPath(const std::string& folder) const;

    ZOR::ZCResourceRepository& m_repository;
    const ZOR::ZCPlayerList* m_players;
    bool m_bowling;
    std::vector<std::unique_ptr<gPack>> m_packs;
    std::vector<std::string> m_extraFolders;
    std::vector<std::string> m_packFolders;
    std::string m_currentPack;
    int m_currentLevel = -1;
};
