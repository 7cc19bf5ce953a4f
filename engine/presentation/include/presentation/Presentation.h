#pragma once

namespace ZOR
{

class ZCResourceRepository;

// The repository that sprites, fonts and the cursor take their textures and
// documents from. Not owned; null (the default) makes them keep the default
// texture.
void SetPresentationRepository(ZCResourceRepository* repository);
ZCResourceRepository* GetPresentationRepository();

} // namespace ZOR
