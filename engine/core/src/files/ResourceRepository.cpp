/*
 * Finds resources by name, loads them on first use and shares them by reference count. AddGroup
 * only records names, from an archive, a folder or, for an empty path, the resource folder itself.
 * The Acquire methods look an entry up with FindEntry, load and convert it if needed and add a
 * reference; releasing takes one away, while the unloading waits for CollectUnused. mLastEntry
 * points at the result of the latest lookup, so it must be cleared before entries are deleted.
 */
#include "core/ResourceRepository.h"

#include <algorithm>
#include <deque>

#include "core/Application.h"
#include "core/FatalError.h"
#include "core/Files.h"
#include "core/Text.h"
#include "files/FileSupport.h"

namespace ZOR {

namespace {

// Not owned here. An entry calls the loaders that made its texture or sound when it is unloaded,
// so they must live at least until then.
ZIResourceLoaders* gInstalledLoaders = nullptr;

} // namespace

void SetResourceLoaders(ZIResourceLoaders* loaders)
{
    gInstalledLoaders = loaders;
}

ZIResourceLoaders* GetResourceLoaders()
{
    return gInstalledLoaders;
}

// Group paths are appended to the folder without a separator, so a folder given here must end in
// "/".
ZCResourceRepository::ZCResourceRepository(std::string resourceFolder)
    : mResourceFolder(resourceFolder.empty() ? std::string(ZCPaths::Get().GetResourceFolder())
                                             : std::move(resourceFolder))
{
}

ZCResourceRepository::~ZCResourceRepository() = default;

ZIResourceLoaders* ZCResourceRepository::Loaders() const
{
    return mLoaders ? mLoaders : gInstalledLoaders;
}

void ZCResourceRepository::SetPassword(const char* password)
{
    // Entries take their copy when AddGroup makes them, so this must come before the group is
    // added and leaves existing entries as they are.
    mPassword = password ? password : "";
}

// Returns -1 for a null path or a container that is missing or lists nothing, -110 when the group
// already has as many entries as names were listed, and otherwise 1. An empty path gives 1 even if
// no file was found.
int ZCResourceRepository::AddGroup(const char* path)
{
    if (!path)
        return -1;
    const std::string groupPath = path;

    if (groupPath.empty()) {
        std::deque<std::string> names;
        ListDirectory(mResourceFolder, names, kListFiles, "*");
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            // FindBare looks through the groups too, so a file whose name a group already has is
            // not added to the main entries.
            if (!FindBare(*it))
                mMain.emplace(*it, std::make_unique<ZCResourceEntry>(*it, "", ""));
        }
        if (mMain.empty())
            gEngineErrorText = "Main repository is empty";
        files::RaiseOnError();
        return 1;
    }

    const std::string full = mResourceFolder + groupPath;
    std::deque<std::string> names;
    switch (GetPathKind(full)) {
    case kPathFile: ListZipEntries(full, names); break;
    case kPathFolder: ListDirectory(full, names, kListFiles, "*"); break;
    default: return -1;
    }
    if (names.empty())
        return -1;

    auto found = std::find_if(mGroups.begin(), mGroups.end(),
                              [&](const auto& group) { return group->mName == groupPath; });
    ZCResourceGroup* group = found != mGroups.end() ? found->get() : nullptr;
    // Only the numbers are compared: 12 entries against 12 listed names end the call here, with
    // entries and passwords unchanged.
    if (group && group->mEntries.size() == names.size())
        return -110;
    if (!group) {
        mGroups.push_back(std::make_unique<ZCResourceGroup>(groupPath, mPassword));
        group = mGroups.back().get();
    }
    // Withdraws an earlier RemoveGroup; with the flag still set the next collection would delete
    // the fresh entries too.
    group->mRemove = false;

    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        auto& slot = group->mEntries[*it];
        // A loaded entry stays as it is: its holders keep pointers to what it
        // holds. Anything else is made afresh with the current password.
        if (slot && slot->IsLoaded()) {
            slot->mRemove = false;
            continue;
        }
        // The assignment below deletes the old entry, so the remembered pointer must not go on
        // pointing at it.
        if (mLastEntry == slot.get())
            mLastEntry = nullptr;
        slot = std::make_unique<ZCResourceEntry>(*it, groupPath, mPassword);
    }
    return 1;
}

// Main entries that are not loaded go at once; a group goes at once only if none of its entries is
// loaded. Whatever stays can still be found and released. For a group the result is true even
// while it stays.
bool ZCResourceRepository::RemoveGroup(const char* path)
{
    if (!path)
        return true;
    const std::string groupPath = path;
    mLastEntry = nullptr;

    if (groupPath.empty()) {
        for (auto it = mMain.begin(); it != mMain.end();) {
            if (it->second->MarkForRemoval())
                it = mMain.erase(it);
            else
                ++it;
        }
        return mMain.empty();
    }

    auto found = std::find_if(mGroups.begin(), mGroups.end(),
                              [&](const auto& group) { return group->mName == groupPath; });
    if (found == mGroups.end())
        return true;
    ZCResourceGroup& group = **found;
    group.mRemove = true;
    // Every entry is flagged, so that a collection can delete each one once it
    // is no longer used and the group with the last of them.
    bool anyLoaded = false;
    for (auto& [name, entry] : group.mEntries) {
        if (!entry->MarkForRemoval())
            anyLoaded = true;
    }
    if (!anyLoaded)
        mGroups.erase(found);
    return true;
}

// Main entries come first, then the groups in the order they were added, so the earliest added
// group wins when several have the name.
ZCResourceEntry* ZCResourceRepository::FindBare(const std::string& name)
{
    if (auto it = mMain.find(name); it != mMain.end())
        return it->second.get();
    for (const auto& group : mGroups) {
        if (auto it = group->mEntries.find(name); it != group->mEntries.end())
            return it->second.get();
    }
    return nullptr;
}

// Accepts a bare name or a group and a name: "gfx logo.png" looks for logo.png in the group gfx.
// Without such a group the whole text is tried as a bare name, which lets a file name contain one
// blank. If the group exists but lacks the entry, nothing else is tried.
ZCResourceEntry* ZCResourceRepository::FindEntry(const std::string& name)
{
    mLastEntry = nullptr;
    if (name.empty())
        return nullptr;
    // A name splits at single blanks; two blanks in a row make an empty piece,
    // so such a name finds nothing.
    const std::deque<std::string> pieces = std::move(*Split(name, ' ', true));
    if (pieces.size() == 1) {
        mLastEntry = FindBare(name);
    } else if (pieces.size() == 2) {
        auto found = std::find_if(mGroups.begin(), mGroups.end(),
                                  [&](const auto& group) { return group->mName == pieces[0]; });
        if (found == mGroups.end()) {
            mLastEntry = FindBare(name);
        } else {
            auto it = (*found)->mEntries.find(pieces[1]);
            mLastEntry = it != (*found)->mEntries.end() ? it->second.get() : nullptr;
        }
    }
    return mLastEntry;
}

ZCResourceEntry* ZCResourceRepository::FindEntryByObject(const void* object)
{
    if (!object)
        return nullptr;
    for (const auto& [name, entry] : mMain) {
        if (entry->GetObject() == object)
            return entry.get();
    }
    for (const auto& group : mGroups) {
        for (const auto& [name, entry] : group->mEntries) {
            if (entry->GetObject() == object)
                return entry.get();
        }
    }
    return nullptr;
}

const unsigned char* ZCResourceRepository::AcquireData(const std::string& name)
{
    ZCResourceEntry* entry = FindEntry(name);
    if (!entry)
        return nullptr;
    if (entry->mLoaded) {
        // A name is acquired as one kind; an entry holding something else is
        // not loaded over, which would pull the bytes from under its holders.
        if (entry->mKind != kResourceRaw)
            return nullptr;
        ++entry->mReferences;
        return entry->mData.get();
    }
    if (entry->Load(mResourceFolder) != 1) {
        files::ReportEngineError("Cant load res ");
        return nullptr;
    }
    // Load leaves the kind at kResourceBytes, for which GetObject returns null; as kResourceRaw
    // the entry can be found again by ReleaseObject.
    entry->mKind = kResourceRaw;
    entry->mLoaded = true;
    ++entry->mReferences;
    return entry->mData.get();
}

// A failure gives the loaders' default texture, or null without loaders. The default is not
// counted, and ReleaseTexture turns it away, so callers may release whatever they got.
ZS_TEXTURE* ZCResourceRepository::AcquireTexture(const std::string& name)
{
    ZIResourceLoaders* loaders = Loaders();
    ZS_TEXTURE* fallback = loaders ? loaders->GetDefaultTexture() : nullptr;
    ZCResourceEntry* entry = FindEntry(name);
    if (!entry)
        return fallback;
    if (entry->mLoaded) {
        if (entry->mKind != kResourceTexture)
            return fallback;
        ++entry->mReferences;
        return entry->mTexture;
    }
    if (!loaders || entry->Load(mResourceFolder) != 1)
        return fallback;
    ZS_TEXTURE* texture = loaders->LoadTextureFromMemory(entry->mData.get(), entry->mSize);
    entry->mData.reset();
    entry->mSize = 0;
    entry->mKind = kResourceNone;
    // Storing the default texture would let Unload release it while others still use it. The entry
    // stays unloaded, so the next call tries again.
    if (!texture || texture == fallback)
        return fallback;
    entry->mTexture = texture;
    entry->mMaker = loaders;
    entry->mKind = kResourceTexture;
    entry->mLoaded = true;
    ++entry->mReferences;
    return texture;
}

ZS_TEXTURE* ZCResourceRepository::AcquireRequiredTexture(const std::string& name)
{
    ZS_TEXTURE* texture = AcquireTexture(name);
    ZIResourceLoaders* loaders = Loaders();
    if (loaders != nullptr && (texture == nullptr || texture == loaders->GetDefaultTexture()))
        EndWithFatalMessage(name, "The picture \"" + name + "\" could not be loaded: the file is missing or damaged.",
                            kExitDataMissing);
    return texture;
}

// The values of buffers and whole take effect only when the sound is first loaded; later calls
// share that sound, whatever they pass.
ZCSound* ZCResourceRepository::AcquireSound(const std::string& name, int buffers, int whole)
{
    ZCResourceEntry* entry = FindEntry(name);
    if (!entry)
        return nullptr;
    if (entry->mLoaded) {
        if (entry->mKind != kResourceSound)
            return nullptr;
        ++entry->mReferences;
        return entry->mSound;
    }
    ZIResourceLoaders* loaders = Loaders();
    if (!loaders || entry->Load(mResourceFolder) != 1)
        return nullptr;
    // The sound decodes from the entry's bytes, which stay until the entry is
    // unloaded.
    ZCSound* sound = loaders->LoadSound(entry->mData.get(), entry->mSize, buffers, whole);
    if (!sound) {
        entry->mData.reset();
        entry->mSize = 0;
        entry->mKind = kResourceNone;
        return nullptr;
    }
    entry->mSound = sound;
    entry->mMaker = loaders;
    entry->mKind = kResourceSound;
    entry->mLoaded = true;
    ++entry->mReferences;
    return sound;
}

pugi::xml_document* ZCResourceRepository::AcquireXml(const std::string& name)
{
    ZCResourceEntry* entry = FindEntry(name);
    if (!entry)
        return nullptr;
    if (entry->mLoaded) {
        if (entry->mKind != kResourceXml)
            return nullptr;
        ++entry->mReferences;
        return entry->mXml.get();
    }
    if (entry->Load(mResourceFolder) != 1)
        return nullptr;
    auto document = std::make_unique<pugi::xml_document>();
    // load_buffer parses its own copy, so the entry's bytes can go right after, even though the
    // document lives on.
    const pugi::xml_parse_result parsed = document->load_buffer(entry->mData.get(), entry->mSize);
    entry->mData.reset();
    entry->mSize = 0;
    entry->mKind = kResourceNone;
    if (!parsed)
        return nullptr;
    entry->mXml = std::move(document);
    entry->mKind = kResourceXml;
    entry->mReferences = 0;
    entry->mLoaded = true;
    ++entry->mReferences;
    return entry->mXml.get();
}

// Counts an entry only on its way from 1 to 0. With two holders the first release leaves
// mUnusedCount alone, the second adds 1, and a third finds held false and adds nothing.
void ZCResourceRepository::NoteDropped(ZCResourceEntry& entry)
{
    const bool held = entry.mReferences > 0;
    if (entry.DropReference() && held)
        ++mUnusedCount;
}

void ZCResourceRepository::Release(const std::string& name)
{
    if (ZCResourceEntry* entry = FindEntry(name))
        NoteDropped(*entry);
}

bool ZCResourceRepository::ReleaseTexture(const ZS_TEXTURE* texture)
{
    ZIResourceLoaders* loaders = Loaders();
    if (!texture || (loaders && texture == loaders->GetDefaultTexture()))
        return false;
    return ReleaseObject(texture);
}

bool ZCResourceRepository::ReleaseObject(const void* object)
{
    ZCResourceEntry* entry = FindEntryByObject(object);
    if (!entry || entry->mReferences < 1)
        return false;
    NoteDropped(*entry);
    return entry->mReferences < 1;
}

// Unloads the entries without references; the result counts them all, including those never
// loaded. A removed group with one held entry loses the others now and goes with that one in a
// later call.
unsigned ZCResourceRepository::CollectUnused()
{
    unsigned count = 0;
    mLastEntry = nullptr;
    auto collect = [&count](auto& entries, bool removeAll) {
        for (auto it = entries.begin(); it != entries.end();) {
            ZCResourceEntry& entry = *it->second;
            if (entry.mReferences > 0) {
                ++it;
                continue;
            }
            ++count;
            // Must come before the erase: the destructor does not hand textures and sounds back to
            // their loaders.
            entry.Unload();
            if (removeAll || entry.mRemove)
                it = entries.erase(it);
            else
                ++it;
        }
    };
    for (auto it = mGroups.begin(); it != mGroups.end();) {
        ZCResourceGroup& group = **it;
        collect(group.mEntries, group.mRemove);
        if (group.mRemove && group.mEntries.empty())
            it = mGroups.erase(it);
        else
            ++it;
    }
    collect(mMain, false);
    return count;
}

// Groups waiting for removal are visited too. An empty visit is allowed and leaves just the number
// of groups. The visitor must not add or remove groups during the walk.
std::size_t ZCResourceRepository::WalkGroups(
    const std::function<void(const ZCResourceGroup&)>& visit) const
{
    for (const auto& group : mGroups) {
        if (visit)
            visit(*group);
    }
    return mGroups.size();
}

} // namespace ZOR
