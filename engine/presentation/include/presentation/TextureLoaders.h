#pragma once

#include "core/ResourceRepository.h"

namespace ZOR
{

class ZCRenderer;

// The resource repository's texture hooks: textures are made from the bytes
// of an entry and given back through the renderer (the one given, or else the
// published ZCRenderer::Get()). They may be called on any thread. Sound
// requests answer null; the sound hooks forward their texture requests here.
class ZCTextureResourceLoaders final : public ZIResourceLoaders
{
public:
    explicit ZCTextureResourceLoaders(ZCRenderer* renderer = nullptr) : mRenderer(renderer) {}

    ZS_TEXTURE* LoadTextureFromMemory(const unsigned char* bytes, std::size_t count) override;
    void ReleaseTexture(ZS_TEXTURE* texture) override;
    ZS_TEXTURE* GetDefaultTexture() override;
    ZCSound* LoadSound(const unsigned char*, std::size_t, int, int) override { return nullptr; }
    void ReleaseSound(ZCSound*) override {}

private:
    ZCRenderer* Renderer() const;

    ZCRenderer* mRenderer;
};

} // namespace ZOR
