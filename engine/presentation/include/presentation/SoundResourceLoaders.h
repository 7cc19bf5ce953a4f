#pragma once

#include "core/ResourceRepository.h"
#include "presentation/SoundLibrary.h"

#include <cstddef>
#include <string>

namespace ZOR
{

class ZCSoundSystem;

// The resource repository's sound hooks: sounds are made and destroyed by
// the sound system (the one given, or else the published
// ZCSoundSystem::Instance()). Texture requests go on to `textures`, the
// renderer's hooks, and answer null without them. Both observers must outlive
// every repository that uses these hooks.
//
// A sound the system already destroyed (it was closed first) is not touched
// again: the system only releases sounds it still holds.
class ZCSoundResourceLoaders final : public ZIResourceLoaders
{
public:
    explicit ZCSoundResourceLoaders(ZIResourceLoaders* textures = nullptr, ZCSoundSystem* system = nullptr);

    void SetTextureLoaders(ZIResourceLoaders* textures) { mTextures = textures; }

    ZS_TEXTURE* LoadTextureFromMemory(const unsigned char* bytes, std::size_t count) override;
    void ReleaseTexture(ZS_TEXTURE* texture) override;
    ZS_TEXTURE* GetDefaultTexture() override;
    ZCSound* LoadSound(const unsigned char* bytes, std::size_t count, int buffers, int whole) override;
    void ReleaseSound(ZCSound* sound) override;

private:
    ZCSoundSystem* System() const;

    ZIResourceLoaders* mTextures;
    ZCSoundSystem* mSystem;
};

// The sound library's sounds, taken from a resource repository by name.
class ZCRepositorySoundProvider final : public ZISoundProvider
{
public:
    // repository must outlive the provider.
    explicit ZCRepositorySoundProvider(ZCResourceRepository& repository) : mRepository(repository) {}

    ZCSound* AcquireSound(const std::string& path, int bufferCount, bool whole) override;
    void ReleaseSound(const std::string& path, ZCSound* sound) override;

private:
    ZCResourceRepository& mRepository;
};

} // namespace ZOR
