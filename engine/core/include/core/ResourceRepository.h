#pragma once

// The one cache through which every data file, texture, sound and XML
// document is found and loaded by name.
//
// Resource names are a bare file name, found in the resource folder first and
// then in the groups in the order they were added, or a group's path, one
// blank and a file name, found in that group only. A group is the files of
// one folder or the entries of one zip archive under the resource folder.
// Loaded things are reference-counted per entry; nothing is unloaded by a
// release, only by CollectUnused. The repository owns its groups and entries
// and the bytes and XML documents they hold; textures and sounds belong to
// the renderer and the sound system, which make and free them through the
// ZIResourceLoaders hooks.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace ZOR {

struct ZS_TEXTURE; // the renderer's texture record
class ZCSound;     // a sound of the sound system

// What the repository asks of the renderer and the sound system. Presentation
// installs the real ones (SetResourceLoaders); without any, textures and
// sounds are never made.
class ZIResourceLoaders {
public:
    virtual ~ZIResourceLoaders() = default;
    // A texture from encoded image bytes, or null.
    virtual ZS_TEXTURE* LoadTextureFromMemory(const unsigned char* bytes, std::size_t count) = 0;
    // Hands a texture made by LoadTextureFromMemory back to the renderer.
    virtual void ReleaseTexture(ZS_TEXTURE* texture) = 0;
    // The renderer's default texture (never counted, never released), or null.
    virtual ZS_TEXTURE* GetDefaultTexture() = 0;
    // A sound from encoded bytes, which stay valid until ReleaseSound; the two
    // integers are the caller's buffer count and whole-sound flag.
    virtual ZCSound* LoadSound(const unsigned char* bytes, std::size_t count, int buffers,
                               int whole) = 0;
    virtual void ReleaseSound(ZCSound* sound) = 0;
};

// Installs the hooks every repository without hooks of its own uses (an
// observer; null removes them).
void SetResourceLoaders(ZIResourceLoaders* loaders);
ZIResourceLoaders* GetResourceLoaders();

// Kinds of what an entry holds.
inline constexpr int kResourceNone = 0;
inline constexpr int kResourceBytes = 1; // just read, not yet turned into a kind
inline constexpr int kResourceTexture = 2;
inline constexpr int kResourceSound = 3;
inline constexpr int kResourceXml = 4;
inline constexpr int kResourceRaw = 5;

// One file of the repository: its name in its container, the container's path
// relative to the resource folder (empty for the resource folder itself), and
// what is loaded of it.
class ZCResourceEntry {
public:
    ZCResourceEntry(std::string name, std::string container, std::string password);
    ~ZCResourceEntry();
    ZCResourceEntry(const ZCResourceEntry&) = delete;
    ZCResourceEntry& operator=(const ZCResourceEntry&) = delete;

    // Reads the entry's bytes from its zip archive or folder under the
    // resource folder (ZCPaths). 1 loaded, -1 container missing or no readable
    // archive, -108 file or archive entry cannot be opened, -109 short read,
    // bad size or failed unpacking (nothing is kept then).
    int Load();
    // The same under another resource folder (ending with "/").
    int Load(const std::string& resourceFolder);
    // Frees the bytes when they are all the entry holds (kinds 1 and 5).
    void FreeData();
    // Frees what is loaded; false while references are held.
    bool Unload();
    // Flags the entry for removal; true when it is not loaded.
    bool MarkForRemoval();
    // Drops one reference (never below 0); true when none is left.
    bool DropReference();

    const std::string& GetName() const { return mName; }
    const std::string& GetContainer() const { return mContainer; }
    // The loaded byte count; bytes read from a folder count the NUL stored
    // after them (so text files can be used as they are).
    std::uint32_t GetSize() const { return mSize; }
    // The file's own bytes: GetSize without that NUL. What a reader of binary
    // data wants.
    std::uint32_t GetContentSize() const { return mTerminated && mSize > 0 ? mSize - 1 : mSize; }
    const unsigned char* GetData() const { return mData.get(); }
    int GetKind() const { return mKind; }
    int GetReferences() const { return mReferences; }
    bool IsLoaded() const { return mLoaded; }
    bool IsMarkedForRemoval() const { return mRemove; }
    // The loaded object (bytes, texture, sound or document), or null.
    const void* GetObject() const;

private:
    friend class ZCResourceRepository;

    std::string mName;
    std::string mContainer;
    std::string mPassword;
    std::uint32_t mSize = 0;
    bool mTerminated = false; // mSize counts a NUL after the bytes
    std::unique_ptr<unsigned char[]> mData;
    ZS_TEXTURE* mTexture = nullptr;
    ZCSound* mSound = nullptr;
    std::unique_ptr<pugi::xml_document> mXml;
    ZIResourceLoaders* mMaker = nullptr; // who made mTexture or mSound
    std::int32_t mReferences = 0;
    int mKind = kResourceNone;
    bool mLoaded = false;
    bool mRemove = false;
};

// The entries of one folder or zip archive, named by the path it was added as.
class ZCResourceGroup {
public:
    using EntryMap = std::map<std::string, std::unique_ptr<ZCResourceEntry>>;

    ZCResourceGroup(std::string name, std::string password)
        : mName(std::move(name)), mPassword(std::move(password)) {}

    const std::string& GetName() const { return mName; }
    const EntryMap& GetEntries() const { return mEntries; }
    bool IsMarkedForRemoval() const { return mRemove; }

private:
    friend class ZCResourceRepository;

    std::string mName;
    std::string mPassword;
    EntryMap mEntries;
    bool mRemove = false;
};

class ZCResourceRepository {
public:
    // resourceFolder: the folder every group path is relative to, ending with
    // "/"; empty means the resource folder of ZCPaths.
    explicit ZCResourceRepository(std::string resourceFolder = {});
    ~ZCResourceRepository();
    ZCResourceRepository(const ZCResourceRepository&) = delete;
    ZCResourceRepository& operator=(const ZCResourceRepository&) = delete;

    // Hooks for this repository only (an observer; null: the installed ones).
    void SetLoaders(ZIResourceLoaders* loaders) { mLoaders = loaders; }

    // The archive password that groups added later receive. Kept only here
    // and in the entries; never printed.
    void SetPassword(const char* password);

    // 1 added; -1 null path or nothing found there; -110 already added with
    // the same number of entries. "" scans the resource folder itself.
    int AddGroup(const char* path);
    // "" flags the resource folder's entries and deletes the unloaded ones
    // (true when none is left); a path flags its group and deletes it at once
    // when nothing of it is loaded (true). Null does nothing (true).
    bool RemoveGroup(const char* path);

    ZCResourceEntry* FindEntry(const std::string& name);
    // The entry holding a loaded object, or null.
    ZCResourceEntry* FindEntryByObject(const void* object);

    const unsigned char* AcquireData(const std::string& name);
    // Never null while a renderer is installed: unknown or unreadable names
    // give the default texture.
    ZS_TEXTURE* AcquireTexture(const std::string& name);
    // For a picture the program cannot be used without (a card sheet, a font page): as
    // AcquireTexture, but when the repository makes textures and this one cannot be had, the
    // program ends as CheckXmlLoaded ends it, with a message naming the file (status 2).
    ZS_TEXTURE* AcquireRequiredTexture(const std::string& name);
    ZCSound* AcquireSound(const std::string& name, int buffers, int whole);
    pugi::xml_document* AcquireXml(const std::string& name);

    void Release(const std::string& name);
    bool ReleaseTexture(const ZS_TEXTURE* texture);
    bool ReleaseObject(const void* object);

    // Unloads every unreferenced entry, deletes what was removed and is no
    // longer used; the number of unreferenced entries met.
    unsigned CollectUnused();

    // Visits the groups still mounted, in the order they were added; the
    // number visited.
    std::size_t WalkGroups(const std::function<void(const ZCResourceGroup&)>& visit) const;

    unsigned GetUnusedCount() const { return mUnusedCount; }
    const std::string& GetResourceFolder() const { return mResourceFolder; }

private:
    ZCResourceEntry* FindBare(const std::string& name);
    ZIResourceLoaders* Loaders() const;
    void NoteDropped(ZCResourceEntry& entry);

    std::string mResourceFolder;
    std::string mPassword;
    std::map<std::string, std::unique_ptr<ZCResourceEntry>> mMain;
    std::vector<std::unique_ptr<ZCResourceGroup>> mGroups;
    ZCResourceEntry* mLastEntry = nullptr;
    unsigned mUnusedCount = 0;
    ZIResourceLoaders* mLoaders = nullptr;
};

// Ends the program when a data XML the game needs could not be loaded: a
// message box naming the file, then exit status 2 (the program's -1), through
// EndWithFatalMessage (FatalError.h): on the loading thread the message is
// left for the main thread, which shows it. Does nothing when the document is
// there.
void CheckXmlLoaded(const pugi::xml_document* document, const char* fileName);

} // namespace ZOR
