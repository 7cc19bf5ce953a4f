/*
 * Finds the numbered pack folders, registers them with the resource repository and builds a pack
 * object from each description. Unloading drops the packs before the groups they draw on. The
 * queries join two sources by pack name: the fixed data of the packs (levels, target score,
 * special cards) and the progress records of the current player profile. From these come the score
 * still needed, the count of full packs and what a win unlocks.
 */
#include "app/PackCatalogue.h"

#include "app/PlayerSolitaire.h"

#include "core/Files.h"
#include "core/Player.h"
#include "core/ResourceRepository.h"
#include "presentation/GuiBuilder.h"

#include <cstdio>

namespace
{

// "Pack01" ... "Pack99", "Pack100" ...: the number at least two digits wide.
std::string PackFolderName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "Pack%0*d", 2, number);
    return name;
}

// Counts the special cards of a level file: its first "card" element and
// every element after it whose "isSpecial" is true.
int CountSpecialCards(ZOR::ZCResourceRepository& repository, const std::string& resource)
{
    pugi::xml_document* document = repository.AcquireXml(resource);
    ZOR::CheckXmlLoaded(document, resource.c_str());
    if (document == nullptr)
        return 0;
    int count = 0;
    for (pugi::xml_node card = document->document_element().child("card"); card; card = card.next_sibling())
        if (card.type() == pugi::node_element && card.attribute("isSpecial").as_bool())
            ++count;
    repository.Release(resource);
    return count;
}

} // namespace

gPack::gPack(const pugi::xml_node& element, int index, std::string folder,
             ZOR::ZCResourceRepository& repository, const ZOR::ZCStringTable* strings)
    : m_folder(std::move(folder)), m_index(index)
{
    // A description without a "pack" element still yields a pack, with only folder and index
    // given, so positions in the catalogue keep matching the folder numbers.
    if (!element)
        return;
    m_name = element.attribute("name").as_string();
    m_targetScore = element.attribute("score_2_win").as_int(0);
    m_background = element.attribute("background").as_string();
    m_size.Parse(element.attribute("size").as_string());
    m_showLevelNumber = element.attribute("show_lvl_number").as_bool(false);

    if (const pugi::xml_node gui = element.child("GUI"))
    {
        const std::string source = m_folder + " Description.xml";
        ZOR::BuildGui(*this, gui, nullptr, source.c_str());
        ZOR::LocalizeGui(&GetRoot(), strings);
    }

    const pugi::xml_node levels = element.child("levels");
    for (pugi::xml_node level = levels.first_child(); level; level = level.next_sibling())
    {
        // Comments and text nodes are passed over, so a level's index counts elements only.
        if (level.type() != pugi::node_element)
            continue;
        gPackLevelEntry& entry = m_levels.emplace_back();
        entry.file = level.attribute("file").as_string();
        // A level without a file keeps its slot, so later indices do not shift. Otherwise folder
        // and file form the resource name: "Pack03" and "a.xml" give "Pack03 a.xml".
        if (!entry.file.empty())
            entry.specialCards = CountSpecialCards(repository, m_folder + " " + entry.file);
    }
    // A deep copy is needed because the catalogue releases the description document right after
    // this constructor returns.
    if (levels)
        m_levelsDocument.append_copy(levels);
}

const gPackLevelEntry* gPack::GetLevel(int index) const
{
    if (index < 0 || index >= GetLevelCount())
        return nullptr;
    return &m_levels[static_cast<std::size_t>(index)];
}

int gPack::GetSpecialCardTotal() const
{
    int total = 0;
    for (const gPackLevelEntry& level : m_levels)
        total += level.specialCards;
    return total;
}

std::string gPack::GetLevelResourceName(int index) const
{
    const gPackLevelEntry* level = GetLevel(index);
    return level != nullptr ? m_folder + " " + level->file : std::string();
}

gPackCatalogue::gPackCatalogue(ZOR::ZCResourceRepository& repository, const ZOR::ZCPlayerList* players,
                               bool bowling)
    : m_repository(repository), m_players(players), m_bowling(bowling)
{
}

gPackCatalogue::~gPackCatalogue()
{
    Unload();
}

std::string gPackCatalogue::PackFolderPath(const std::string& folder) const
{
    const std::string& root = m_repository.GetResourceFolder();
    return (root.empty() ? std::string(ZOR::ZCPaths::Get().GetResourceFolder()) : root) + folder;
}

// Expects an empty catalogue: packs are appended, and an index of number - 1 equals the position
// in m_packs only when the list starts empty. The first missing number ends the search, so with
// Pack01, Pack02 and Pack04 on disk two packs are loaded.
int gPackCatalogue::Load(const ZOR::ZCStringTable* strings)
{
    for (int number = 1;; ++number)
    {
        const std::string folder = PackFolderName(number);
        if (ZOR::GetPathKind(PackFolderPath(folder)) == ZOR::kPathMissing)
            break;
        // The folder is noted before its description is read, so that Unload also removes the
        // group of a folder whose description could not be had.
        m_repository.AddGroup(folder.c_str());
        m_packFolders.push_back(folder);

        const std::string description = folder + " Description.xml";
        pugi::xml_document* document = m_repository.AcquireXml(description);
        ZOR::CheckXmlLoaded(document, description.c_str());
        if (document == nullptr)
            break;
        const pugi::xml_node root = document->document_element();
        // These groups are added before the pack is built, because its constructor already reads
        // level files and builds widgets that may need them.
        for (pugi::xml_node extra = root.child("resource_list").first_child(); extra;
             extra = extra.next_sibling())
        {
            if (extra.type() != pugi::node_element)
                continue;
            const std::string name = extra.attribute("value").as_string();
            m_extraFolders.push_back(name);
            m_repository.AddGroup(name.c_str());
        }
        m_packs.push_back(
            std::make_unique<gPack>(root.child("pack"), number - 1, folder, m_repository, strings));
        m_repository.Release(description);
    }
    return GetPackCount();
}

void gPackCatalogue::Unload()
{
    // Makes a second call do nothing, as when the destructor follows an explicit unload.
    if (m_packFolders.empty() && m_extraFolders.empty() && m_packs.empty())
        return;
    // The packs' widgets may hold resources of the folders; they go first.
    m_packs.clear();
    m_repository.CollectUnused();
    for (const std::string& folder : m_extraFolders)
        m_repository.RemoveGroup(folder.c_str());
    for (const std::string& folder : m_packFolders)
        m_repository.RemoveGroup(folder.c_str());
    m_extraFolders.clear();
    m_packFolders.clear();
    m_currentPack.clear();
    m_currentLevel = -1;
}

gPack* gPackCatalogue::GetPack(int index) const
{
    if (index < 0 || index >= GetPackCount())
        return nullptr;
    return m_packs[static_cast<std::size_t>(index)].get();
}

gPack* gPackCatalogue::FindPack(const std::string& name) const
{
    for (const auto& pack : m_packs)
        if (pack->GetName() == name)
            return pack.get();
    return nullptr;
}

// An index out of range keeps the current pack. The choice is stored by name, and the current
// level is not touched.
void gPackCatalogue::SetCurrentPackByIndex(int index)
{
    if (const gPack* pack = GetPack(index))
        m_currentPack = pack->GetName();
}

int gPackCatalogue::GetCurrentPackIndex() const
{
    const gPack* pack = GetCurrentPack();
    return pack != nullptr ? pack->GetIndex() : -1;
}

const gPackLevelEntry* gPackCatalogue::GetCurrentLevelEntry() const
{
    const gPack* pack = GetCurrentPack();
    return pack != nullptr ? pack->GetLevel(m_currentLevel) : nullptr;
}

// Null without a player list, without a current player, or when that player is of another class,
// so callers have to test the result.
gPlayer_Solitaire* gPackCatalogue::CurrentProfile() const
{
    return m_players != nullptr ? dynamic_cast<gPlayer_Solitaire*>(m_players->GetCurrentPlayer()) : nullptr;
}

gPackProgress* gPackCatalogue::FindPackProgress(const std::string& pack, int selector) const
{
    gPlayer_Solitaire* profile = CurrentProfile();
    return profile != nullptr ? profile->FindPackProgress(pack, selector) : nullptr;
}

gPackProgress* gPackCatalogue::GetCurrentPackProgress() const
{
    return FindPackProgress(m_currentPack, gPlayer_Solitaire::kCurrent);
}

gLevelInfo* gPackCatalogue::GetCurrentLevelInfo() const
{
    gPackProgress* record = GetCurrentPackProgress();
    return record != nullptr ? record->GetLevelInfo(m_currentLevel) : nullptr;
}

// With a target of 500, a total of 320 gives 180 and a total of 500 or more gives 0. An unknown
// pack or a missing record gives 0 too, so 0 alone does not prove the target was reached.
std::int64_t gPackCatalogue::GetScoreToTarget(const std::string& pack, int selector) const
{
    const gPack* found = FindPack(pack);
    const gPackProgress* record = FindPackProgress(pack, selector);
    if (found == nullptr || record == nullptr)
        return 0;
    const std::int64_t total = record->GetTotal(m_bowling);
    return total <= found->GetTargetScore() ? found->GetTargetScore() - total : 0;
}

// A pack without a record counts as not reached; an empty catalogue gives true.
bool gPackCatalogue::AllPacksReachTarget(int selector) const
{
    for (const auto& pack : m_packs)
    {
        const gPackProgress* record = FindPackProgress(pack->GetName(), selector);
        if (record == nullptr || record->GetTotal(m_bowling) < pack->GetTargetScore())
            return false;
    }
    return true;
}

// Walks the profile's records, not the packs, and passes over records whose pack is not loaded.
// Only an exact match with the number of special cards counts.
int gPackCatalogue::CountFullPacks(const gPlayer_Solitaire& profile, int selector) const
{
    int count = 0;
    for (const gPackProgress& record : profile.GetRecords(selector))
    {
        const gPack* pack = FindPack(record.GetName());
        if (pack != nullptr && record.GetTotal(m_bowling) == pack->GetSpecialCardTotal())
            ++count;
    }
    return count;
}

void gPackCatalogue::UnlockAfterWin(gPlayer_Solitaire& profile, const std::string& pack, int wonLevel) const
{
    const gPack* found = FindPack(pack);
    gPackProgress* record = profile.FindPackProgress(pack, gPlayer_Solitaire::kCurrent);
    if (found == nullptr || record == nullptr || wonLevel < 0)
        return;
    // Levels count from 0: in a pack of 10, winning level 9 opens nothing here. OpenNextLevel
    // appends to the end of the record, so without the null test replaying an old level would open
    // a further one each time.
    if (wonLevel + 1 < found->GetLevelCount() && record->GetLevelInfo(wonLevel + 1) == nullptr)
        profile.OpenNextLevel(pack, gPlayer_Solitaire::kCurrent);
    // The field is the last level won in hard: hard levels are played in order from it.
    if (profile.GetDifficulty() == gPlayer_Solitaire::kHard)
        profile.SetLastLevel(pack, wonLevel);
    // Reached on later wins as well, which does no harm since OpenPack leaves an existing record
    // alone. It may add to the list that holds record, so record must not be used after it.
    if (record->GetTotal(m_bowling) >= found->GetTargetScore())
        if (const gPack* next = GetPack(found->GetIndex() + 1))
            profile.OpenPack(next->GetName(), gPlayer_Solitaire::kCurrent);
}
