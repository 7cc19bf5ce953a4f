/*
 * Keeps what a solitaire player owns and has achieved: integer counters in a property list, and
 * separate lists of pack records for easy and hard play. A selector picks the list, and a record
 * is then looked up by pack name. The profile is read from and written to XML or a binary file,
 * and HoldToRanges brings its values into limits given by the caller. The card face sheet is a
 * texture borrowed from the repository and given back to the same one.
 */
#include "app/PlayerSolitaire.h"


#include "core/BinaryFile.h"
#include "core/PlistReader.h"
#include "core/PlistWriter.h"
#include "core/ResourceRepository.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

namespace
{

// The default counters, in the order they are set.
struct DefaultCounter
{
    const char* key;
    int value;
};
constexpr DefaultCounter kDefaultCounters[] = {
    {"player_back_id", 0},         {"player_faces_id", 0},           {"player_money", 0},
    {"player_money_counter", 0},   {"player_slots_amount", 2},       {"player_shuffle_amount", 0},
    {"player_shuffle_counter", 0}, {"player_joker_amount", 0},       {"player_joker_counter", 0},
    {"player_strike_counter", 0},  {"player_strike_counter_max", 0}, {"player_undo_amount", 0},
    {"player_undo_counter", 0},    {"player_undo_bought", 0},
};

// An element that the record refuses is skipped and the rest still load, unlike the binary
// version, where one bad record ends the read.
void LoadRecords(const pugi::xml_node& list, gPlayer_Solitaire::Records& records)
{
    for (pugi::xml_node element = list.first_child(); element; element = element.next_sibling())
    {
        if (element.type() != pugi::node_element)
            continue;
        gPackProgress record;
        if (record.LoadXml(element))
            records.push_back(std::move(record));
    }
}

void SaveRecords(pugi::xml_node list, const gPlayer_Solitaire::Records& records)
{
    for (const gPackProgress& record : records)
    {
        pugi::xml_node element = list.append_child("pack");
        record.SaveXml(element);
    }
}

// On failure the records read so far stay in the list, so the caller passes a list it can throw
// away.
bool LoadRecords(ZOR::ZCBinaryFile& file, gPlayer_Solitaire::Records& records)
{
    std::uint32_t count = 0;
    if (!file.ReadCount(count, gPackProgress::kMinBinaryBytes))
        return false;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        gPackProgress record;
        if (!record.LoadBinary(file))
            return false;
        records.push_back(std::move(record));
    }
    return true;
}

void SaveRecords(ZOR::ZCBinaryFile& file, const gPlayer_Solitaire::Records& records)
{
    file.WriteUInt32(static_cast<std::uint32_t>(records.size()));
    for (const gPackProgress& record : records)
        record.SaveBinary(file);
}

} // namespace

gPlayer_Solitaire::gPlayer_Solitaire()
{
    SetDefaults();
}

// The card sheet is left out: the reference taken from the repository stays with the source, and
// the copy has to call ApplyCardFaces for its own.
gPlayer_Solitaire::gPlayer_Solitaire(const gPlayer_Solitaire& other)
    : ZOR::ZCPlayer(other), m_properties(other.m_properties), m_easy(other.m_easy), m_hard(other.m_hard),
      m_difficulty(other.m_difficulty)
{
}

gPlayer_Solitaire::~gPlayer_Solitaire() = default;

// Sets only the listed counters and the difficulty; other properties and the pack records stay as
// they are.
void gPlayer_Solitaire::SetDefaults()
{
    for (const DefaultCounter& counter : kDefaultCounters)
        m_properties.SetInt(counter.key, counter.value);
    m_difficulty = 0;
}

// Takes 64 bits so that a caller's sum cannot overflow before it is held: 2147483647 + 1 arrives
// whole and is stored as 2147483647.
void gPlayer_Solitaire::Store(const char* key, std::int64_t value)
{
    // Held at the ends of the 32-bit range: a counter that wrapped round would
    // turn a rich player poor (or the other way round).
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    m_properties.SetInt(key, static_cast<int>(value < kLow ? kLow : (value > kHigh ? kHigh : value)));
}

// Money is counted twice: "player_money" is the balance, while "player_money_counter" grows with
// it here but is not lowered when money is subtracted. From zero, adding 50 and subtracting 20
// leaves 30 and 50.
void gPlayer_Solitaire::AddProperty(const char* key, int amount)
{
    if (key == nullptr)
        return;
    if (std::string_view(key) == "player_money")
        Store("player_money_counter", std::int64_t{m_properties.GetInt("player_money_counter")} + amount);
    Store(key, std::int64_t{m_properties.GetInt(key)} + amount);
}

void gPlayer_Solitaire::SubtractProperty(const char* key, int amount)
{
    if (key == nullptr)
        return;
    const int current = m_properties.GetInt(key);
    // Taking 8 from 5 stores 0. The difference is made in 64 bits because a negative amount raises
    // the value and could pass the int range.
    Store(key, amount <= current ? std::int64_t{current} - amount : 0);
}

void gPlayer_Solitaire::SetProperty(const char* key, int value)
{
    if (key != nullptr)
        m_properties.SetInt(key, value);
}

void gPlayer_Solitaire::SetPropertyCallback(void* context, ZOR::PlistChangeCallback::Function function)
{
    m_properties.SetChangeCallback(context, function);
}

// Index 1 is the second easy record, in the order the packs were opened or loaded.
bool gPlayer_Solitaire::IsHardModeOpen() const
{
    return m_easy.size() >= 2 && m_easy[1].HasOpenLevel();
}

// kEasy and kHard name a list outright; any other selector follows the difficulty, where 0 is easy
// and everything else hard.
gPlayer_Solitaire::Records& gPlayer_Solitaire::GetRecords(int selector)
{
    if (selector == kEasy)
        return m_easy;
    if (selector == kHard)
        return m_hard;
    return m_difficulty != 0 ? m_hard : m_easy;
}

const gPlayer_Solitaire::Records& gPlayer_Solitaire::GetRecords(int selector) const
{
    return const_cast<gPlayer_Solitaire*>(this)->GetRecords(selector);
}

// The pointer leads into the record list, so do not keep it across OpenPack or a load, which add
// records.
gPackProgress* gPlayer_Solitaire::FindPackProgress(const std::string& pack, int selector)
{
    for (gPackProgress& record : GetRecords(selector))
        if (record.GetName() == pack)
            return &record;
    return nullptr;
}

const gPackProgress* gPlayer_Solitaire::FindPackProgress(const std::string& pack, int selector) const
{
    return const_cast<gPlayer_Solitaire*>(this)->FindPackProgress(pack, selector);
}

gLevelInfo* gPlayer_Solitaire::IsLevelOpen(const std::string& pack, int level, int selector)
{
    gPackProgress* record = FindPackProgress(pack, selector);
    return record != nullptr ? record->GetLevelInfo(level) : nullptr;
}

// A new record starts with its first level open. An existing one is left alone, so a repeated call
// neither loses progress nor opens a level.
void gPlayer_Solitaire::OpenPack(const std::string& pack, int selector)
{
    if (FindPackProgress(pack, selector) != nullptr)
        return;
    gPackProgress& record = GetRecords(selector).emplace_back(pack);
    record.AppendOpenLevel();
}

void gPlayer_Solitaire::OpenNextLevel(const std::string& pack, int selector)
{
    if (gPackProgress* record = FindPackProgress(pack, selector))
        record->AppendOpenLevel();
}

void gPlayer_Solitaire::SetLastLevel(const std::string& pack, int level)
{
    // Writes to the hard list whatever the current difficulty.
    if (gPackProgress* record = FindPackProgress(pack, kHard))
        record->SetLastLevel(level);
}

int gPlayer_Solitaire::CountPacksWithScore(std::int64_t minimum, int selector, bool bowling) const
{
    int count = 0;
    for (const gPackProgress& record : GetRecords(selector))
        if (record.GetTotal(bowling) >= minimum)
            ++count;
    return count;
}

std::int64_t gPlayer_Solitaire::GetEasyScoreTotal(bool bowling) const
{
    std::int64_t total = 0;
    for (const gPackProgress& record : m_easy)
        total += record.GetTotal(bowling);
    return total;
}

std::int64_t gPlayer_Solitaire::GetHardScoreTotal(bool bowling) const
{
    std::int64_t total = 0;
    for (const gPackProgress& record : m_hard)
        total += record.GetTotal(bowling);
    return total;
}

void gPlayer_Solitaire::ApplyCardFaces(ZOR::ZCResourceRepository& repository, const FaceFileLookup& faceFile)
{
    // The old sheet goes back first, while the repository it came from is still known; otherwise
    // its reference would be lost.
    ReleaseCardFaces();
    const std::string name = faceFile ? faceFile(m_properties.GetInt("player_faces_id")) : std::string();
    // The sheet holds every card's face and back: without it the board would be invisible.
    m_faces = name.empty() ? repository.AcquireTexture(name) : repository.AcquireRequiredTexture(name);
    // Kept for the later release, so the repository has to outlive the sheet's use here.
    m_facesRepository = &repository;
}

void gPlayer_Solitaire::ReleaseCardFaces()
{
    // The repository gives out its default texture for a name it cannot load;
    // that one is never counted, and releasing it is harmless.
    if (m_faces != nullptr && m_facesRepository != nullptr)
        m_facesRepository->ReleaseTexture(m_faces);
    m_faces = nullptr;
    m_facesRepository = nullptr;
}

void gPlayer_Solitaire::HoldToRanges(const gProfileRanges& ranges)
{
    // The keys are gathered first, since SetInt below changes the very entries being walked.
    std::vector<std::string> keys;
    for (const auto& entry : m_properties.Entries())
        if (entry.first.rfind("player_", 0) == 0)
            keys.push_back(entry.first);
    for (const std::string& key : keys)
    {
        const int value = m_properties.GetInt(key.c_str());
        int held = std::max(value, 0);
        // With a backCount of 5, 4 stays and 5 becomes 0. With faceIds 1, 3 and 7, 3 stays and 4
        // becomes 1, the first id; the ids must be sorted ascending for binary_search. With
        // maxSlots 6, 9 slots become 6. Other counters are only kept from going negative.
        if (key == "player_back_id")
            held = value < ranges.backCount ? held : 0;
        else if (key == "player_faces_id" && !ranges.faceIds.empty())
            held = std::binary_search(ranges.faceIds.begin(), ranges.faceIds.end(), value) ? value
                                                                                          : ranges.faceIds.front();
        else if (key == "player_slots_amount")
            held = std::min(held, ranges.maxSlots);
        // Only integers are counters; a value of another kind reads as 0 and is left alone.
        if (held != value && m_properties.ValueAt(key.c_str()).Is<std::int32_t>())
            m_properties.SetInt(key.c_str(), held);
    }
    for (const auto& [item, count] : GetItems())
        if (count < 0)
            SetItemCount(item, 0);
    m_difficulty = m_difficulty != 0 ? 1 : 0;
    // NaN is tested first because clamp would let it through, its comparisons being false. 1.5
    // becomes 1 and -0.2 becomes 0.
    const auto gain = [](float volume) { return std::isnan(volume) ? kFallbackVolume : std::clamp(volume, 0.0f, 1.0f); };
    SetSoundVolume(gain(GetSoundVolume()));
    SetMusicVolume(gain(GetMusicVolume()));
    for (Records* records : {&m_easy, &m_hard})
        for (gPackProgress& record : *records)
            record.HoldToRanges();
}

void gPlayer_Solitaire::LoadXml(const pugi::xml_node& node)
{
    ZOR::ZCPlayer::LoadXml(node);
    if (const pugi::xml_node plist = node.child("plist"))
    {
        // The template is shipped data; a damaged dictionary leaves the
        // defaults rather than ending the load of the whole profile.
        try
        {
            ZOR::LoadPlistFromXmlNode(m_properties, plist);
        }
        catch (const std::exception& error)
        {
            std::fprintf(stderr, "player template: %s\n", error.what());
        }
    }
    m_difficulty = node.attribute("difficulty").as_int(0);
    // Records are appended, so a profile that already has some could hold a pack twice, and
    // lookups would find the older one.
    if (const pugi::xml_node packs = node.child("packs"))
    {
        LoadRecords(packs.child("packs_easy"), m_easy);
        LoadRecords(packs.child("packs_hard"), m_hard);
    }
}

void gPlayer_Solitaire::SaveXml(pugi::xml_node& node) const
{
    ZOR::ZCPlayer::SaveXml(node);
    pugi::xml_node plist = node.append_child("plist");
    ZOR::SavePlistXml(m_properties, plist);
    node.append_attribute("difficulty").set_value(m_difficulty);
    pugi::xml_node packs = node.append_child("packs");
    SaveRecords(packs.append_child("packs_easy"), m_easy);
    SaveRecords(packs.append_child("packs_hard"), m_hard);
}

void gPlayer_Solitaire::LoadBinary(ZOR::ZCBinaryFile& file)
{
    ZOR::ZCPlayer::LoadBinary(file);
    // Read into fresh parts first: a record cut short leaves the profile as
    // it was, and the file marked failed so the list refuses it whole.
    ZOR::gPlist properties;
    std::int32_t difficulty = 0;
    Records easy;
    Records hard;
    if (file.Failed() || !ZOR::LoadPlistFromStream(properties, file) || !file.ReadInt32(difficulty) ||
        !LoadRecords(file, easy) || !LoadRecords(file, hard))
    {
        file.Fail();
        return;
    }
    // Only the entries are moved, so a change callback set on m_properties stays. They replace the
    // old ones outright: a default counter absent from the file is gone afterwards.
    m_properties.Entries() = std::move(properties.Entries());
    m_difficulty = difficulty;
    // Appended as in LoadXml, so load into a profile without records.
    m_easy.insert(m_easy.end(), std::make_move_iterator(easy.begin()), std::make_move_iterator(easy.end()));
    m_hard.insert(m_hard.end(), std::make_move_iterator(hard.begin()), std::make_move_iterator(hard.end()));
}

// LoadBinary reads by position, so a change of order or width here has to be made there too.
void gPlayer_Solitaire::SaveBinary(ZOR::ZCBinaryFile& file) const
{
    ZOR::ZCPlayer::SaveBinary(file);
    ZOR::SavePlistToStream(m_properties, file);
    file.WriteInt32(m_difficulty);
    SaveRecords(file, m_easy);
    SaveRecords(file, m_hard);
}
