/*
 * Keeps named groups of sounds described in XML and plays them singly or as timed playlists. Load
 * only builds the entries; LoadGroup then acquires their sounds through a provider, and until that
 * has happened Play has nothing to start. Each sound pointer in an entry is on loan from the
 * provider and goes back through UnloadGroup. A group's volume applies to all its entries, while
 * the playlist timer is shared by all groups and advances in Update.
 */
#include "presentation/SoundLibrary.h"

#include "core/Application.h"
#include "core/ResourceRepository.h"
#include "core/Text.h"
#include "presentation/Sound.h"
#include "presentation/SoundResourceLoaders.h"

namespace ZOR
{
namespace
{

// "sound.xml" booleans: true when the text begins with 1, t, T, y or Y.
bool ReadBool(const pugi::xml_attribute& attribute)
{
    // A missing attribute yields an empty string, whose first character is the terminator, so it
    // counts as false.
    const char first = attribute.as_string()[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

// The application's repository at the time of each call (none: no sound).
class ApplicationSoundProvider final : public ZISoundProvider
{
public:
    ZCSound* AcquireSound(const std::string& path, int bufferCount, bool whole) override
    {
        ZCResourceRepository* repository = ZCApplication::GetInstance().GetRepository();
        return repository == nullptr ? nullptr : repository->AcquireSound(path, bufferCount, whole ? 1 : 0);
    }
    // The repository releases by path, so the sound pointer is not needed.
    void ReleaseSound(const std::string& path, ZCSound*) override
    {
        if (ZCResourceRepository* repository = ZCApplication::GetInstance().GetRepository())
        {
            repository->Release(path);
        }
    }
};

} // namespace

ZCSoundEntry* ZCSoundGroup::FindEntry(const std::string& name) const
{
    auto found = entries.find(name);
    return found == entries.end() ? nullptr : found->second.get();
}

// mProvider refers to the object mOwnProvider holds, so mOwnProvider must be declared, and thereby
// initialized, before it.
ZCSoundLibrary::ZCSoundLibrary()
    : mOwnProvider(std::make_unique<ApplicationSoundProvider>()), mProvider(*mOwnProvider)
{
}

ZCSoundLibrary::ZCSoundLibrary(ZCResourceRepository& repository)
    : mOwnProvider(std::make_unique<ZCRepositorySoundProvider>(repository)), mProvider(*mOwnProvider)
{
}

// The caller keeps ownership of this provider, which must outlive the library's use of it.
ZCSoundLibrary::ZCSoundLibrary(ZISoundProvider& provider) : mProvider(provider) {}

ZCSoundLibrary::~ZCSoundLibrary() = default;

int ZCSoundLibrary::Load(const pugi::xml_node& sound)
{
    for (pugi::xml_node groupNode : sound.children())
    {
        // Comments and text between the elements are nodes too and are skipped; the element's tag
        // name does not matter.
        if (groupNode.type() != pugi::node_element)
        {
            continue;
        }
        auto group = std::make_unique<ZCSoundGroup>();
        for (pugi::xml_node soundNode : groupNode.children())
        {
            if (soundNode.type() != pugi::node_element)
            {
                continue;
            }
            auto entry = std::make_unique<ZCSoundEntry>();
            entry->name = soundNode.attribute("name").as_string();
            entry->path = soundNode.attribute("path").as_string();
            entry->streamed = ReadBool(soundNode.attribute("streamed"));
            entry->looped = ReadBool(soundNode.attribute("looped"));
            entry->cnt_buffers = ParseInt(soundNode.attribute("cnt_buffers").as_string());
            // The name is copied out first because the entry is given away in the next statement.
            // A repeated name within a group replaces the earlier entry.
            const std::string name = entry->name;
            group->entries[name] = std::move(entry);
        }
        const std::string name = groupNode.attribute("name").as_string();
        // A group read again replaces the old one; sounds it still held go back.
        if (auto old = mGroups.find(name); old != mGroups.end())
        {
            // This must run before the map slot is overwritten: UnloadGroup looks the group up by
            // name and would otherwise find the new one, leaving the old sounds acquired.
            UnloadGroup(name);
        }
        mGroups[name] = std::move(group);
    }
    return 1;
}

// Entries that already hold a sound are skipped, so repeated calls do not acquire twice. An entry
// whose acquisition gave null is tried again on the next call, and the result is 1 as long as the
// group exists.
int ZCSoundLibrary::LoadGroup(const std::string& name)
{
    ZCSoundGroup* group = FindGroup(name);
    if (group == nullptr)
    {
        return 0;
    }
    for (auto& [key, entry] : group->entries)
    {
        if (entry->sound == nullptr)
        {
            // "streamed" asks for the whole-sound decode at load.
            entry->sound = mProvider.AcquireSound(entry->path, entry->cnt_buffers, entry->streamed);
        }
    }
    return 1;
}

int ZCSoundLibrary::UnloadGroup(const std::string& name)
{
    ZCSoundGroup* group = FindGroup(name);
    if (group == nullptr)
    {
        return 0;
    }
    for (auto& [key, entry] : group->entries)
    {
        if (entry->sound != nullptr)
        {
            mProvider.ReleaseSound(entry->path, entry->sound);
            // Clearing the pointer keeps a second unload from releasing again and lets LoadGroup
            // acquire anew.
            entry->sound = nullptr;
        }
    }
    return 1;
}

int ZCSoundLibrary::SetGroupVolume(const std::string& name, float volume)
{
    ZCSoundGroup* group = FindGroup(name);
    if (group == nullptr)
    {
        return -1;
    }
    // Stored even when no sound is loaded, since PlayEntry applies it at each start.
    group->volume = volume;
    for (auto& [key, entry] : group->entries)
    {
        if (entry->sound != nullptr)
        {
            entry->sound->SetVolume(volume);
        }
    }
    return 1;
}

void ZCSoundLibrary::PlayEntry(const ZCSoundGroup& group, ZCSoundEntry& entry)
{
    // Written as a negated comparison so that a NaN volume is silent too, along with zero and
    // negative ones.
    if (entry.sound == nullptr || !(group.volume > 0.0f))
    {
        return;
    }
    // The gain is set first so that not even the start sounds louder.
    entry.sound->SetVolume(group.volume);
    entry.sound->Play();
}

// Answers -1 for an unknown group, an unknown name or a sound that is not loaded. A muted group
// still answers 1, although PlayEntry starts nothing.
int ZCSoundLibrary::Play(const std::string& groupName, const std::string& name)
{
    ZCSoundGroup* group = FindGroup(groupName);
    ZCSoundEntry* entry = group == nullptr ? nullptr : group->FindEntry(name);
    if (entry == nullptr || entry->sound == nullptr)
    {
        return -1;
    }
    PlayEntry(*group, *entry);
    return 1;
}

int ZCSoundLibrary::StartPlaylist(const std::string& groupName, float intervalSeconds)
{
    mPlaylist = true;
    ZCSoundGroup* group = FindGroup(groupName);
    if (group == nullptr)
    {
        return -1;
    }
    // The interval and the elapsed time belong to the library, so starting a playlist in one group
    // also resets the timing of those in other groups.
    mInterval = intervalSeconds;
    mElapsed = 0.0f;
    if (group->entries.empty())
    {
        return -1;
    }
    group->current = group->entries.begin()->second.get();
    PlayEntry(*group, *group->current);
    group->playing = true;
    return 1;
}

void ZCSoundLibrary::Update(float frameSeconds)
{
    if (!mPlaylist)
    {
        return;
    }
    // With an interval of 2 seconds and frames of 0.5, the fourth call gets past the check. The
    // timer then restarts from zero, so any excess is dropped.
    mElapsed += frameSeconds;
    if (mElapsed < mInterval)
    {
        return;
    }
    mElapsed = 0.0f;
    for (auto& [name, group] : mGroups)
    {
        if (group->playing)
        {
            NextTrack(*group);
        }
    }
}

void ZCSoundLibrary::Update()
{
    // Relaxed order is enough because only this one value is read and no other data depends on it.
    Update(gFrameTime.load(std::memory_order_relaxed));
}

// Moves on by one entry, wrapping to the first after the last: from the last of three entries it
// goes to the first. An entry without a sound still becomes current, so the list passes over it at
// a later interval instead of getting stuck.
void ZCSoundLibrary::NextTrack(ZCSoundGroup& group)
{
    if (group.current == nullptr || group.entries.empty())
    {
        return;
    }
    // A track that is still playing is left alone and looked at again after the next interval, so
    // the interval is a polling step and not a fixed track length.
    if (group.current->sound != nullptr && group.current->sound->HasPlayingFlag())
    {
        return;
    }
    // The lookup relies on each entry's name being equal to its map key, which Load ensures.
    auto at = group.entries.find(group.current->name);
    if (at == group.entries.end() || ++at == group.entries.end())
    {
        at = group.entries.begin();
    }
    group.current = at->second.get();
    PlayEntry(group, *group.current);
}

// The group stays owned by the map; the pointer is invalid once Load replaces that group.
ZCSoundGroup* ZCSoundLibrary::FindGroup(const std::string& name) const
{
    auto found = mGroups.find(name);
    return found == mGroups.end() ? nullptr : found->second.get();
}

ZCSoundEntry* ZCSoundLibrary::FindEntry(const std::string& group, const std::string& name) const
{
    const ZCSoundGroup* found = FindGroup(group);
    return found == nullptr ? nullptr : found->FindEntry(name);
}

} // namespace ZOR
