#pragma once

// ZCPlistDocument: a property list loaded from the resource repository, with
// one of its nested dictionaries selected by key. The edition configuration is
// chosen out of the editions list this way. Both dictionaries are held by
// value; the document keeps no reference to the repository.

#include "core/Plist.h"

namespace ZOR {

class ZCResourceRepository;

class ZCPlistDocument {
public:
    ZCPlistDocument() = default;

    // Reads the named resource into the loaded dictionary, replacing it, and
    // then, with a key, selects it (SelectKey). False when the repository has
    // no such resource (nothing changes) or the key is missing. A damaged list
    // raises the reader's error (std::runtime_error) and leaves the document
    // as it was; the resource is released in every case.
    bool LoadResource(ZCResourceRepository& repository, const char* name, const char* key);
    // The selected dictionary becomes a copy of the one stored under the key;
    // false (the selection unchanged) when the loaded list has no such key.
    bool SelectKey(const char* key);

    const gPlist& GetLoaded() const { return mLoaded; }
    const gPlist& GetSelected() const { return mSelected; }

private:
    gPlist mLoaded;
    gPlist mSelected;
};

} // namespace ZOR
