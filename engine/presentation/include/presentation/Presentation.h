#pragma once

namespace ZOR
{

class ZCResourceRepository;
class ZIResourceLoaders;

// Makes the application create a ZCRenderer as its renderer service and
// installs the resource repository's texture hooks (through the renderer).
// Returns those hooks, which live until the process ends, for the sound
// hooks to forward texture requests to. Call before ZCApplication::Init.
ZIResourceLoaders* InstallRendererServices();

// The repository that sprites, fonts and the cursor take their textures and
// documents from. Not owned; null (the default) means the application's.
void SetPresentationRepository(ZCResourceRepository* repository);
ZCResourceRepository* GetPresentationRepository();

} // namespace ZOR
