#pragma once

// The transform of a drawable that either owns one of its own or observes another's (a
// parent's, a group's): `owned` holds the own one, if any, and `link` (the mesh's public
// transform pointer) the one in use, which is the own one whenever there is one.

#include "core/Transform.h"

#include <memory>

namespace ZOR::transformlink
{

// The copy's transform: a copy of its own when the original owns its transform, else the same
// observed one (or none).
inline void CopyFrom(std::unique_ptr<ZS_TRANSFORM>& owned, ZS_TRANSFORM*& link,
                     const std::unique_ptr<ZS_TRANSFORM>& otherOwned, ZS_TRANSFORM* otherLink)
{
    owned = otherOwned != nullptr ? std::make_unique<ZS_TRANSFORM>(*otherOwned) : nullptr;
    link = owned != nullptr ? owned.get() : otherLink;
}

// Observes the shared transform (none for null) and deletes the own one, unless the own one is
// what is handed back: that one is kept.
inline void Observe(std::unique_ptr<ZS_TRANSFORM>& owned, ZS_TRANSFORM*& link, ZS_TRANSFORM* shared)
{
    if (shared != nullptr && shared == owned.get())
        return;
    owned.reset();
    link = shared;
}

} // namespace ZOR::transformlink
