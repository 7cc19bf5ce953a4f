#pragma once

// Texture bookkeeping shared by the quad-based widgets: a widget takes each
// of its textures once, gives it back on release and then shows the
// renderer's default texture until the next load binds the real one again.

#include "core/ResourceRepository.h"
#include "presentation/Presentation.h"
#include "presentation/Quad.h"
#include "presentation/Renderer.h"

#include <string>

namespace ZOR::gui
{

inline ZS_TEXTURE* DefaultTexture()
{
    const ZCRenderer* renderer = ZCRenderer::Get();
    return renderer != nullptr ? renderer->GetDefaultTexture() : nullptr;
}

inline bool IsRealTexture(const ZS_TEXTURE* texture)
{
    return texture != nullptr && texture != DefaultTexture();
}

// The named texture, the default one when the repository has none, null
// without a renderer.
inline ZS_TEXTURE* TakeTexture(const std::string& name)
{
    ZCResourceRepository* repository = GetPresentationRepository();
    ZS_TEXTURE* texture = repository != nullptr ? repository->AcquireTexture(name) : nullptr;
    return texture != nullptr ? texture : DefaultTexture();
}

inline void GiveBack(ZS_TEXTURE* texture)
{
    if (!IsRealTexture(texture))
        return;
    if (ZCResourceRepository* repository = GetPresentationRepository())
        repository->ReleaseTexture(texture);
}

// Binds the named texture again where the quad's was given back; a quad
// still holding its own keeps it, so a second load takes no second reference.
inline void Rebind(ZCQuad& quad, const std::string& name)
{
    if (IsRealTexture(quad.texture))
        return;
    if (ZS_TEXTURE* texture = TakeTexture(name))
        quad.ZC_MESH::SetTexture(texture);
}

// Gives the quad's texture back and binds the default one.
inline void Unbind(ZCQuad& quad)
{
    if (!IsRealTexture(quad.texture))
        return;
    GiveBack(quad.texture);
    quad.ZC_MESH::SetTexture(DefaultTexture());
}

} // namespace ZOR::gui
