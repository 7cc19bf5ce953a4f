#pragma once

// A profile's progress in one pack (gPackProgress) and in each opened level of
// it (gLevelInfo), with their XML form (the player template) and their binary
// form (inside each record of "players.save").
//
// A level counts as open when its entry exists: entries are appended in level
// order, so a record with n entries has levels 0 to n-1 open. The entries are
// kept in a deque so that appending a level never moves the entries already
// there: the game process holds the current level's entry while the game
// controller opens the next one.
//
// Binary records come from a file that may be damaged: every count is checked
// against the bytes left in the file before anything is allocated, and a
// record that cannot be read whole marks the file failed and reports false.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace ZOR
{
class ZCBinaryFile;
}

class gLevelInfo
{
public:
    gLevelInfo() = default;
    gLevelInfo(const gLevelInfo&) = default;
    gLevelInfo& operator=(const gLevelInfo&) = default;
    virtual ~gLevelInfo() = default;

    bool IsOpen() const { return m_isOpen; }
    void SetOpen(bool open) { m_isOpen = open; }
    // The level's best result, one value per ball (the special cards removed
    // in that pass of the stock).
    const std::vector<std::int32_t>& GetProgress() const { return m_progress; }
    // The level's game process keeps its better result here.
    std::vector<std::int32_t>& GetProgress() { return m_progress; }
    void SetProgress(std::vector<std::int32_t> progress) { m_progress = std::move(progress); }
    // 0 past the end.
    std::int32_t GetResult(int index) const;
    std::int64_t GetResultSum() const;

    // Attribute "is_open" (absent: not open), one "progress" child per
    // result with the result in "val".
    void LoadXml(const pugi::xml_node& node);
    void SaveXml(pugi::xml_node& node) const;
    bool LoadBinary(ZOR::ZCBinaryFile& file);
    void SaveBinary(ZOR::ZCBinaryFile& file) const;

private:
    bool m_isOpen = false;
    std::vector<std::int32_t> m_progress;
};

class gPackProgress
{
public:
    // Bytes a record takes at least in "players.save" (empty name, last
    // level, level count), and a level entry (open byte, result count).
    static constexpr std::uint64_t kMinBinaryBytes = 12;
    static constexpr std::uint64_t kMinLevelBytes = 5;

    gPackProgress() = default;
    explicit gPackProgress(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // The last level won in hard difficulty; -1 for none.
    std::int32_t GetLastLevel() const { return m_lastLevel; }
    void SetLastLevel(std::int32_t level) { m_lastLevel = level; }

    int GetLevelCount() const { return static_cast<int>(m_levels.size()); }
    // Null for a negative index or one past the end.
    gLevelInfo* GetLevelInfo(int index);
    const gLevelInfo* GetLevelInfo(int index) const;
    bool HasOpenLevel() const;
    // A new entry, open, without results.
    gLevelInfo& AppendOpenLevel();
    // Level 0 open alone; the name and the last level stay.
    void Reset();
    // Results below 0 become 0 and a last level below -1 becomes -1 (for a record read from a
    // save file, which anyone may have changed).
    void HoldToRanges();

    // The results of entries 0 to upToLevel (negative or past the last entry:
    // all of them). With bowling the entries are the frames of a bowling game
    // and strikes and spares add the next balls.
    std::int64_t GetScoreTotal(int upToLevel, bool bowling) const;
    std::int64_t GetTotal(bool bowling) const { return GetScoreTotal(-1, bowling); }

    // False for a null element. Attribute "name", "last_level" (0 when
    // absent), one child element per level entry, whatever its name.
    bool LoadXml(const pugi::xml_node& element);
    void SaveXml(pugi::xml_node& element) const;
    // False (and the file marked failed) when the record cannot be read
    // whole; the record is then left as it was.
    bool LoadBinary(ZOR::ZCBinaryFile& file);
    void SaveBinary(ZOR::ZCBinaryFile& file) const;

private:
    std::string m_name;
    std::int32_t m_lastLevel = -1;
    std::deque<gLevelInfo> m_levels;
};
