// The program entry. The game's entry (GameAppMain) registers itself before
// main through the registrar below; it lives in this file because a static
// object in a library would not be linked into the program. The renderer and
// the sound system are installed here, before the application starts them.

#include "app/GameEntry.h"
#include "core/Application.h"
#include "presentation/Presentation.h"
#include "presentation/SoundServices.h"

namespace {

int ProgramEntry(void* unused)
{
    ZOR::InstallSoundServices(ZOR::InstallRendererServices());
    return GameAppMain(unused);
}

const ZOR::ZCMainRegistrar gRegistrar(&ProgramEntry);

} // namespace

int main(int argc, char** argv)
{
    // 100500 -> 0, -100500 -> 1, -1 -> 2.
    return ZOR::ToProcessExitStatus(ZOR::RunMain(argc, argv));
}
