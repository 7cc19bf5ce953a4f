/*
 * Forwards texture loading, release and the default texture to a renderer; without one, the loads
 * answer null and a release does nothing.
 */
#include "presentation/TextureLoaders.h"

#include "presentation/Renderer.h"

namespace ZOR
{

ZCRenderer* ZCTextureResourceLoaders::Renderer() const
{
    // The renderer set on this object wins over the global one, which is looked up anew on each
    // call.
    return mRenderer != nullptr ? mRenderer : ZCRenderer::Get();
}

ZS_TEXTURE* ZCTextureResourceLoaders::LoadTextureFromMemory(const unsigned char* bytes, std::size_t count)
{
    ZCRenderer* renderer = Renderer();
    return renderer != nullptr ? renderer->LoadTextureFromMemory(bytes, count) : nullptr;
}

void ZCTextureResourceLoaders::ReleaseTexture(ZS_TEXTURE* texture)
{
    if (ZCRenderer* renderer = Renderer())
    {
        renderer->ReleaseTexture(texture);
    }
}

ZS_TEXTURE* ZCTextureResourceLoaders::GetDefaultTexture()
{
    ZCRenderer* renderer = Renderer();
    return renderer != nullptr ? renderer->GetDefaultTexture() : nullptr;
}

} // namespace ZOR
