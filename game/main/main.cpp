// The program entry. The game's entry registers itself before main through
// the registrar below; it lives in this file because a static object in a
// library would not be linked into the program.
//
// For now the entry installs the renderer and the sound system and the
// callbacks that exist: the loop runs capped at 60 updates and frames a
// second, and closing the window (or SIGINT or SIGTERM) ends it with the
// normal exit code.

#include "core/Application.h"
#include "core/SystemWindow.h"
#include "presentation/Presentation.h"
#include "presentation/SoundServices.h"

namespace {

using ZOR::ZCApplication;

int OnClose(void*)
{
    ZCApplication::GetInstance().SetRunning(false);
    return 0;
}

int OnInit(void*)
{
    ZCApplication& app = ZCApplication::GetInstance();
    app.SetMaxUps(60);
    app.SetMaxFps(60);
    if (ZOR::gSystemWindow != nullptr)
        ZOR::gSystemWindow->SetTitle("Solitaire");
    return 0;
}

int OnUpdate(void*)
{
    return 1;
}

int OnRender(void*)
{
    return 1;
}

int OnExit(void*)
{
    return ZCApplication::GetInstance().Shutdown();
}

int GameEntry(void*)
{
    ZCApplication& app = ZCApplication::GetInstance();
    auto& slots = ZOR::gAppCallbacks;
    slots.OnClose = ZOR::CreateCallback(&OnClose, "OnClose");
    slots.OnInit = ZOR::CreateCallback(&OnInit, "OnInit");
    slots.OnUpdate = ZOR::CreateCallback(&OnUpdate, "OnUpdate");
    slots.OnRender = ZOR::CreateCallback(&OnRender, "OnRender");
    slots.OnExit = ZOR::CreateCallback(&OnExit, "OnExit");
    ZOR::InstallSoundServices(ZOR::InstallRendererServices());
    if (app.Init("") < 0)
        return ZOR::kExitFailed;
    app.Run();
    return ZOR::kExitNormal;
}

const ZOR::ZCMainRegistrar gRegistrar(&GameEntry);

} // namespace

int main(int argc, char** argv)
{
    return ZOR::ToProcessExitStatus(ZOR::RunMain(argc, argv));
}
