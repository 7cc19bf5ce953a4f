#include "presentation/Presentation.h"

#include <atomic>

namespace ZOR
{

namespace
{
std::atomic<ZCResourceRepository*> sRepository{nullptr};
} // namespace

void SetPresentationRepository(ZCResourceRepository* repository) { sRepository.store(repository); }

ZCResourceRepository* GetPresentationRepository() { return sRepository.load(); }

} // namespace ZOR
