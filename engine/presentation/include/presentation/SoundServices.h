#pragma once

namespace ZOR
{

class ZIResourceLoaders;

// Makes the application create a ZCSoundSystem as its sound service, and
// installs the resource repository's hooks: sounds through the sound system,
// textures through `textureLoaders` (the renderer's hooks; null: none).
// textureLoaders must live until the process ends. Call before
// ZCApplication::Init.
void InstallSoundServices(ZIResourceLoaders* textureLoaders);

} // namespace ZOR
