/*
 * Keeps one named resource, the form it currently has and the number of its holders. Load only
 * brings in the bytes, from a zip archive or a folder; it is the repository that turns them into a
 * texture, sound or XML document, sets mLoaded and adds references. Unload gives everything back
 * once no holder is left, after which the entry can be loaded again.
 */
#include <new>

#include "core/FilePacked.h"
#include "core/Files.h"
#include "core/ResourceRepository.h"
#include "files/FileSupport.h"

namespace ZOR {

ZCResourceEntry::ZCResourceEntry(std::string name, std::string container, std::string password)
    : mName(std::move(name)), mContainer(std::move(container)), mPassword(std::move(password))
{
}

// Textures and sounds are not handed back here: the renderer and the sound
// system are closed before the repository and free what they made themselves.
ZCResourceEntry::~ZCResourceEntry() = default;

int ZCResourceEntry::Load()
{
    return Load(ZCPaths::Get().GetResourceFolder());
}

int ZCResourceEntry::Load(const std::string& resourceFolder)
{
    // An empty container leaves the resource folder itself: with "/app/Resources/" and the name
    // "a.xml" the file opened is "/app/Resources/a.xml".
    const std::string container = resourceFolder + mContainer;
    switch (GetPathKind(container)) {
    case kPathFile: {
        std::unique_ptr<unsigned char[]> data;
        std::uint32_t size = 0;
        const int result = files::LoadZipEntry(container, mName, mPassword, data, size);
        if (result != 1)
            return result;
        mData = std::move(data);
        mSize = size;
        mTerminated = false;
        mKind = kResourceBytes;
        return 1;
    }
    case kPathFolder: {
        const bool slash = !container.empty() && container.back() == '/';
        ZCPackedFile file;
        if (!file.Open(container + (slash ? "" : "/") + mName))
            return -108;
        if (!file.HasPlausibleSize())
            return -109;
        const std::size_t content = file.GetContentSize();
        std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[content + 1]);
        if (!data || !file.ReadAll(data.get(), content))
            return -109;
        // Bytes read from a folder end with a NUL that is counted in the size,
        // so text files can be used as they are.
        data[content] = 0;
        mData = std::move(data);
        // A 10-byte file gets size 11 here but 10 from an archive; mTerminated tells the two
        // apart.
        mSize = static_cast<std::uint32_t>(content + 1);
        mTerminated = true;
        mKind = kResourceBytes;
        return 1;
    }
    default:
        return -1;
    }
}

void ZCResourceEntry::FreeData()
{
    if (mKind == kResourceBytes || mKind == kResourceRaw) {
        mData.reset();
        mKind = kResourceNone;
    }
}

bool ZCResourceEntry::Unload()
{
    if (mReferences > 0)
        return false;
    if (!mLoaded)
        return true;
    // Textures and sounds go back to the loaders that made them, and before mData is freed,
    // because a sound still reads from it.
    switch (mKind) {
    case kResourceTexture:
        if (mMaker && mTexture)
            mMaker->ReleaseTexture(mTexture);
        break;
    case kResourceSound:
        if (mMaker && mSound)
            mMaker->ReleaseSound(mSound);
        break;
    default:
        break;
    }
    mTexture = nullptr;
    mSound = nullptr;
    mMaker = nullptr;
    mXml.reset();
    mData.reset();
    mKind = kResourceNone;
    mSize = 0;
    mTerminated = false;
    mReferences = 0;
    mLoaded = false;
    return true;
}

bool ZCResourceEntry::MarkForRemoval()
{
    // True tells the caller it may delete the entry at once; a loaded one has to wait for a
    // collection.
    mRemove = true;
    return !mLoaded;
}

bool ZCResourceEntry::DropReference()
{
    if (mReferences > 0)
        --mReferences;
    // Also true when the count was 0 already, so a caller that counts releases must look at it
    // beforehand.
    return mReferences < 1;
}

const void* ZCResourceEntry::GetObject() const
{
    if (!mLoaded)
        return nullptr;
    switch (mKind) {
    case kResourceTexture: return mTexture;
    case kResourceSound: return mSound;
    case kResourceXml: return mXml.get();
    case kResourceRaw: return mData.get();
    default: return nullptr;
    }
}

} // namespace ZOR
