/*
 * Gives the engine its renderer factory and texture loader hooks, and chooses the repository for
 * presentation code: the one set here, or the application's own when none is set.
 */
#include "presentation/Presentation.h"

#include "core/Application.h"
#include "core/EngineServices.h"
#include "presentation/Renderer.h"
#include "presentation/TextureLoaders.h"

#include <atomic>

namespace ZOR
{

namespace
{
// Atomic so that one thread can replace the pointer while another reads it.
std::atomic<ZCResourceRepository*> sRepository{nullptr};
} // namespace

void SetPresentationRepository(ZCResourceRepository* repository) { sRepository.store(repository); }

ZCResourceRepository* GetPresentationRepository()
{
    if (ZCResourceRepository* repository = sRepository.load())
    {
        return repository;
    }
    return ZCApplication::GetInstance().GetRepository();
}

ZIResourceLoaders* InstallRendererServices()
{
    InstallRendererFactory([] { return std::make_unique<ZCRenderer>(); });
    // The hooks outlive every repository: made once, never destroyed.
    static auto* loaders = new ZCTextureResourceLoaders;
    SetResourceLoaders(loaders);
    return loaders;
}

} // namespace ZOR
