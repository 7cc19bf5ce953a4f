/*
 * Keeps the results of the levels in a pack, adds them up as plain points or by bowling rules, and
 * stores them as XML or in a binary file. A pack holds its levels in order, each with an open flag
 * and a list of results, and passes loading and saving down to them. The binary loaders read into
 * local values and take them over only after every read has worked, so a failed load leaves the
 * object as it was. The XML loaders add to the levels and results already present.
 */
#include "app/LevelProgress.h"

#include <algorithm>

#include "core/BinaryFile.h"

#include <numeric>

namespace
{

// Reads a signed count of records of at least minBytesEach bytes each: 0 or
// less means none; a count the rest of the file cannot hold fails the file.
bool ReadSignedCount(ZOR::ZCBinaryFile& file, std::uint64_t minBytesEach, std::size_t& count)
{
    std::int32_t stored = 0;
    count = 0;
    if (!file.ReadInt32(stored))
        return false;
    if (stored <= 0)
        return true;
    // The count is checked before the callers allocate for it. With 10 bytes left and 4 bytes per
    // record, 10 / 4 gives 2, so a count of 3 fails the file. minBytesEach must not be zero.
    if (static_cast<std::uint64_t>(stored) > file.Remaining() / minBytesEach)
    {
        file.Fail();
        return false;
    }
    count = static_cast<std::size_t>(stored);
    return true;
}

} // namespace

// An index outside the list gives 0, so the bowling score can ask for a ball that was not thrown.
std::int32_t gLevelInfo::GetResult(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_progress.size())
        return 0;
    return m_progress[static_cast<std::size_t>(index)];
}

std::int64_t gLevelInfo::GetResultSum() const
{
    // The 64-bit start value makes the whole sum run in 64 bits, so large 32-bit results do not
    // overflow it.
    return std::accumulate(m_progress.begin(), m_progress.end(), std::int64_t{0});
}

// A missing is_open attribute leaves the flag as it is.
void gLevelInfo::LoadXml(const pugi::xml_node& node)
{
    if (const pugi::xml_attribute open = node.attribute("is_open"))
        m_isOpen = open.as_bool();
    for (pugi::xml_node result = node.child("progress"); result; result = result.next_sibling())
        m_progress.push_back(result.attribute("val").as_int(0));
}

void gLevelInfo::SaveXml(pugi::xml_node& node) const
{
    node.append_attribute("is_open").set_value(m_isOpen);
    for (const std::int32_t result : m_progress)
        node.append_child("progress").append_attribute("val").set_value(result);
}

bool gLevelInfo::LoadBinary(ZOR::ZCBinaryFile& file)
{
    std::uint8_t open = 0;
    std::size_t count = 0;
    if (!file.ReadByte(open) || !ReadSignedCount(file, 4, count))
        return false;
    std::vector<std::int32_t> progress(count);
    for (std::int32_t& result : progress)
        if (!file.ReadInt32(result))
            return false;
    m_isOpen = open != 0;
    m_progress = std::move(progress);
    return true;
}

void gLevelInfo::SaveBinary(ZOR::ZCBinaryFile& file) const
{
    file.WriteByte(m_isOpen ? 1 : 0);
    file.WriteInt32(static_cast<std::int32_t>(m_progress.size()));
    for (const std::int32_t result : m_progress)
        file.WriteInt32(result);
}

// The levels sit in a deque, so a returned pointer stays valid when AppendOpenLevel adds one at
// the end. Reset and a successful LoadBinary end its validity.
gLevelInfo* gPackProgress::GetLevelInfo(int index)
{
    if (index < 0 || index >= GetLevelCount())
        return nullptr;
    return &m_levels[static_cast<std::size_t>(index)];
}

const gLevelInfo* gPackProgress::GetLevelInfo(int index) const
{
    return const_cast<gPackProgress*>(this)->GetLevelInfo(index);
}

bool gPackProgress::HasOpenLevel() const
{
    for (const gLevelInfo& level : m_levels)
        if (level.IsOpen())
            return true;
    return false;
}

gLevelInfo& gPackProgress::AppendOpenLevel()
{
    gLevelInfo& level = m_levels.emplace_back();
    level.SetOpen(true);
    return level;
}

// Leaves one open level without results; the name and the last level are kept.
void gPackProgress::Reset()
{
    m_levels.clear();
    AppendOpenLevel();
}

// The range includes upToLevel, and a negative or too large value means all levels. Without
// bowling, closed levels count too. With it, frames of 10 then 3 and 4 give 10 + 7 for the strike
// and 7 for the second frame, 24 in all. Bonus balls may come from frames beyond upToLevel.
std::int64_t gPackProgress::GetScoreTotal(int upToLevel, bool bowling) const
{
    const int count = GetLevelCount();
    if (count == 0)
        return 0;
    const int last = (upToLevel < 0 || upToLevel >= count) ? count - 1 : upToLevel;
    std::int64_t total = 0;
    for (int i = 0; i <= last; ++i)
    {
        const gLevelInfo& frame = m_levels[static_cast<std::size_t>(i)];
        const std::int64_t sum = frame.GetResultSum();
        if (!bowling)
        {
            total += sum;
            continue;
        }
        if (!frame.IsOpen() || sum == 0)
            continue;
        total += sum;
        // Strikes and spares take their bonus balls from the following frames;
        // the record's last frame (the tenth, with its own extra balls) adds
        // only its own pins.
        if (i == count - 1 || sum != 10)
            continue;
        const gLevelInfo& next = m_levels[static_cast<std::size_t>(i + 1)];
        const std::size_t balls = frame.GetProgress().size();
        // Ten pins in two balls is a spare, which earns the next ball: 6 and 4 followed by 5 and 2
        // gives 15 for the first frame.
        if (balls == 2)
        {
            total += next.GetResult(0);
        }
        else if (balls == 1)
        {
            if (next.GetProgress().size() >= 2)
            {
                total += next.GetResult(0) + std::int64_t{next.GetResult(1)};
            }
            else
            {
                // A next frame with a single ball is usually another strike, so the second bonus
                // ball comes from the frame after it. For 10, 10, then 4 and 3, the first frame
                // scores 10 + 10 + 4 = 24. If that later frame does not exist yet, nothing is
                // added for it.
                total += next.GetResultSum();
                if (i + 2 < count)
                    total += m_levels[static_cast<std::size_t>(i + 2)].GetResult(0);
            }
        }
    }
    return total;
}

bool gPackProgress::LoadXml(const pugi::xml_node& element)
{
    if (!element)
        return false;
    m_name = element.attribute("name").as_string();
    m_lastLevel = element.attribute("last_level").as_int(0);
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
    {
        // Comments and text between the elements are skipped; an element of any name counts as a
        // level.
        if (child.type() != pugi::node_element)
            continue;
        m_levels.emplace_back().LoadXml(child);
    }
    return true;
}

void gPackProgress::SaveXml(pugi::xml_node& element) const
{
    element.append_attribute("name").set_value(m_name.c_str());
    element.append_attribute("last_level").set_value(m_lastLevel);
    for (const gLevelInfo& level : m_levels)
    {
        pugi::xml_node node = element.append_child("level");
        level.SaveXml(node);
    }
}

// Both loaders keep the numbers as they read them, so the limits hold only after this call. The
// last level may be as low as -1, a result no lower than 0.
void gPackProgress::HoldToRanges()
{
    m_lastLevel = std::max(m_lastLevel, -1);
    for (gLevelInfo& level : m_levels)
        for (std::int32_t& result : level.GetProgress())
            result = std::max(result, 0);
}

bool gPackProgress::LoadBinary(ZOR::ZCBinaryFile& file)
{
    std::string name;
    std::int32_t lastLevel = -1;
    std::size_t count = 0;
    if (!file.ReadString(name) || !file.ReadInt32(lastLevel) || !ReadSignedCount(file, kMinLevelBytes, count))
        return false;
    std::deque<gLevelInfo> levels(count);
    for (gLevelInfo& level : levels)
        if (!level.LoadBinary(file))
            return false;
    m_name = std::move(name);
    m_lastLevel = lastLevel;
    m_levels = std::move(levels);
    return true;
}

// The order of the fields must match LoadBinary, since the file carries no field names.
void gPackProgress::SaveBinary(ZOR::ZCBinaryFile& file) const
{
    file.WriteString(m_name);
    file.WriteInt32(m_lastLevel);
    file.WriteInt32(static_cast<std::int32_t>(m_levels.size()));
    for (const gLevelInfo& level : m_levels)
        level.SaveBinary(file);
}
