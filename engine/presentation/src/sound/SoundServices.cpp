#include "presentation/SoundServices.h"

#include "core/EngineServices.h"
#include "presentation/SoundResourceLoaders.h"
#include "presentation/SoundSystem.h"

#include <memory>

namespace ZOR
{

void InstallSoundServices(ZIResourceLoaders* textureLoaders)
{
    InstallSoundFactory([] { return std::make_unique<ZCSoundSystem>(); });
    // The hooks outlive every repository: made once, never destroyed.
    static auto* loaders = new ZCSoundResourceLoaders;
    loaders->SetTextureLoaders(textureLoaders);
    SetResourceLoaders(loaders);
}

} // namespace ZOR
