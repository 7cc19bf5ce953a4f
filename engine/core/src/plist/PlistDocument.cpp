/*
 * Reads a named resource as a plist into mLoaded and can then narrow it to one of its dictionaries
 * in mSelected; a missing resource or key gives false, while malformed bytes leave as an
 * exception.
 */
#include "core/PlistDocument.h"

#include "core/PlistReader.h"
#include "core/ResourceRepository.h"

namespace ZOR {

namespace {

// Gives the resource back however the read ends.
class ReleaseOnExit {
public:
    ReleaseOnExit(ZCResourceRepository& repository, const char* name) : mRepository(repository), mName(name) {}
    ~ReleaseOnExit() { mRepository.Release(mName); }
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

private:
    ZCResourceRepository& mRepository;
    std::string mName;
};

} // namespace

bool ZCPlistDocument::LoadResource(ZCResourceRepository& repository, const char* name, const char* key)
{
    if (name == nullptr)
        return false;
    const unsigned char* bytes = repository.AcquireData(name);
    if (bytes == nullptr)
        return false;
    {
        // Built only once AcquireData has succeeded and before the parse, so an exception from
        // LoadPlistFromMemory still releases the resource.
        const ReleaseOnExit release(repository, name);
        const ZCResourceEntry* entry = repository.FindEntry(name);
        // A resource without an entry gets size 0, which the reader refuses by throwing.
        const std::uint64_t size = entry != nullptr ? entry->GetContentSize() : 0;
        LoadPlistFromMemory(mLoaded, bytes, size);
    }
    return key == nullptr || SelectKey(key);
}

bool ZCPlistDocument::SelectKey(const char* key)
{
    if (key == nullptr || !mLoaded.Has(key))
        return false;
    mSelected = mLoaded.GetDictionary(key);
    return true;
}

} // namespace ZOR
