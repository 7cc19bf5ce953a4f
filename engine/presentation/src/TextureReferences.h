#pragma once

// The reference bookkeeping of the textures that widgets and particle effects
// take from the presentation's repository. A holder takes each of its
// textures once and gives it back once; before, in between and after, it
// shows the renderer's default texture, which the repository hands out
// without counting a reference and which is never given back.

#include "core/ResourceRepository.h"
#include "presentation/Presentation.h"
#include "presentation/Quad.h"
#include "presentation/Renderer.h"

#include <string>

namespace ZOR::textures
{

inline ZS_TEXTURE* Default()
{
    const ZCRenderer* renderer = ZCRenderer::Get();
    return renderer != nullptr ? renderer->GetDefaultTexture() : nullptr;
}

inline bool IsReal(const ZS_TEXTURE* texture)
{
    return texture != nullptr && texture != Default();
}

// The named texture, the default one when the repository has none, null
// without a renderer.
inline ZS_TEXTURE* TakeOrDefault(const std::string& name)
{
    ZCResourceRepository* repository = GetPresentationRepository();
    ZS_TEXTURE* texture = repository != nullptr ? repository->AcquireTexture(name) : nullptr;
    return texture != nullptr ? texture : Default();
}

// The named texture; null for an empty name, without a repository, or when
// the repository can only answer the default texture.
inline ZS_TEXTURE* TakeReal(const std::string& name)
{
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository == nullptr || name.empty())
        return nullptr;
    ZS_TEXTURE* texture = repository->AcquireTexture(name);
    return IsReal(texture) ? texture : nullptr;
}

inline void GiveBack(ZS_TEXTURE* texture)
{
    if (!IsReal(texture))
        return;
    if (ZCResourceRepository* repository = GetPresentationRepository())
        repository->ReleaseTexture(texture);
}

// Binds the named texture again where the quad's was given back; a quad
// still holding its own keeps it, so a second load takes no second reference.
inline void Rebind(ZCQuad& quad, const std::string& name)
{
    if (IsReal(quad.texture))
        return;
    if (ZS_TEXTURE* texture = TakeOrDefault(name))
        quad.ZC_MESH::SetTexture(texture);
}

// Gives the quad's texture back and binds the default one.
inline void Unbind(ZCQuad& quad)
{
    if (!IsReal(quad.texture))
        return;
    GiveBack(quad.texture);
    quad.ZC_MESH::SetTexture(Default());
}

} // namespace ZOR::textures
