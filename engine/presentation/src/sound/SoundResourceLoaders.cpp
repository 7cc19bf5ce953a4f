/*
 * Connects the resource repository to the sound system in both directions. ZCSoundResourceLoaders
 * answers load and release requests by passing textures to another set of loaders and sounds to a
 * ZCSoundSystem, while ZCRepositorySoundProvider lets sound users acquire and release through the
 * repository.
 */
#include "presentation/SoundResourceLoaders.h"

#include "presentation/SoundSystem.h"

namespace ZOR
{

ZCSoundResourceLoaders::ZCSoundResourceLoaders(ZIResourceLoaders* textures, ZCSoundSystem* system)
    : mTextures(textures), mSystem(system)
{
}

ZCSoundSystem* ZCSoundResourceLoaders::System() const
{
    // A system given at construction wins; otherwise the current instance is looked up on each
    // call, so these loaders may be created before any system exists.
    return mSystem != nullptr ? mSystem : ZCSoundSystem::Instance();
}

ZS_TEXTURE* ZCSoundResourceLoaders::LoadTextureFromMemory(const unsigned char* bytes, std::size_t count)
{
    // Without texture loaders, texture requests answer null and releases do nothing.
    return mTextures != nullptr ? mTextures->LoadTextureFromMemory(bytes, count) : nullptr;
}

void ZCSoundResourceLoaders::ReleaseTexture(ZS_TEXTURE* texture)
{
    if (mTextures != nullptr)
    {
        mTextures->ReleaseTexture(texture);
    }
}

ZS_TEXTURE* ZCSoundResourceLoaders::GetDefaultTexture()
{
    return mTextures != nullptr ? mTextures->GetDefaultTexture() : nullptr;
}

ZCSound* ZCSoundResourceLoaders::LoadSound(const unsigned char* bytes, std::size_t count, int buffers,
                                           int whole)
{
    ZCSoundSystem* system = System();
    if (system == nullptr)
    {
        return nullptr;
    }
    return system->LoadSound(reinterpret_cast<const std::byte*>(bytes), count, buffers, whole != 0);
}

void ZCSoundResourceLoaders::ReleaseSound(ZCSound* sound)
{
    // Without a system there is nothing to do, since a system destroys the sounds it owns when it
    // closes.
    if (ZCSoundSystem* system = System(); system != nullptr)
    {
        system->ReleaseSound(sound);
    }
}

ZCSound* ZCRepositorySoundProvider::AcquireSound(const std::string& path, int bufferCount, bool whole)
{
    return mRepository.AcquireSound(path, bufferCount, whole ? 1 : 0);
}

void ZCRepositorySoundProvider::ReleaseSound(const std::string& path, ZCSound*)
{
    mRepository.Release(path);
}

} // namespace ZOR
