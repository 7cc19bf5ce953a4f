// The game's entry, start-up, frame and exit.

#include "app/GameEntry.h"

#include "app/Game.h"
#include "app/GameParts.h"
#include "app/Globals.h"
#include "app/LoadingScreen.h"
#include "core/Application.h"
#include "core/FatalError.h"
#include "core/Files.h"
#include "core/PropertyMap.h"
#include "core/ResourceRepository.h"
#include "core/StringTable.h"
#include "core/SystemWindow.h"
#include "presentation/Renderer.h"
#include "presentation/SoundLibrary.h"
#include "presentation/WindowManager.h"
#include "platform/System.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The folders start-up adds, in order; the exit removes them in reverse.
constexpr const char* kStartFolders[] = {"", "data", "data/share/main/other", "data/share/image/gui",
                                         "data/share/image/title"};

constexpr int kStartFailed = -112;
// The loading thread's answer when the level named by "-level" cannot be opened.
constexpr int kLevelFileFailed = -113;
constexpr int kGameAppNormal = 100500;
constexpr int kGameAppFailed = -100500;
constexpr float kDefaultVolume = 0.8f;

gcBasicGameController gBasicController;
// A controller installed by SetGameController (tests); null: the game's own.
gcGameController* gInstalled = nullptr;

// The installed controller, else the game controller of the services, else the stand-in.
gcGameController& Controller()
{
    if (gInstalled != nullptr)
        return *gInstalled;
    if (gcGame* game = gcGlobals::Get().GetGame())
        return *game;
    return gBasicController;
}

// Written and read on the main thread only.
int gGameRunState = kGameLoading;
// Set when the data load failed, so the program ends with the failed status.
bool gLoadFailed = false;
// The "-level" file that could not be opened: written by the loading thread before it ends,
// read by the main thread once it has waited for it.
std::string gFailedLevelFile;
std::unique_ptr<gcLoadingScreen> gLoadingScreen;

void SetGameWindowTitle()
{
    Controller().SelectCurrentPlayer();
    ZOR::ZCStringTable* strings = gcGlobals::Get().GetStringTable();
    if (strings != nullptr && ZOR::gSystemWindow != nullptr)
        ZOR::gSystemWindow->SetTitle(strings->Get("windowtitle"));
}

void SetGroupVolumes(float music, float sounds)
{
    ZOR::ZCSoundLibrary* library = gcGlobals::Get().GetSoundLibrary();
    if (library == nullptr)
        return;
    library->SetGroupVolume("music", music);
    library->SetGroupVolume("sounds", sounds);
}

int AnswerOne(void*)
{
    return 1;
}

// The game's data folder must be there and hold something; otherwise start-up
// ends saying where the data was looked for.
bool ResourceFolderHoldsData(const ZOR::ZCResourceRepository& repository)
{
    const std::string& folder = repository.GetResourceFolder();
    if (ZOR::GetPathKind(folder) != ZOR::kPathFolder) {
        gcGlobals::ShowError("The game's data folder \"" + folder + "\" is missing.");
        return false;
    }
    std::error_code error;
    if (std::filesystem::directory_iterator(folder, error) == std::filesystem::directory_iterator()) {
        gcGlobals::ShowError("The game's data folder \"" + folder + "\" is empty.");
        return false;
    }
    return true;
}

} // namespace

bool gcBasicGameController::LoadGameData()
{
    // The texts of the language folder; the rest of the data belongs to the
    // game controller.
    ZOR::ZCResourceRepository* repository = ZOR::ZCApplication::GetInstance().GetRepository();
    ZOR::ZCStringTable* strings = gcGlobals::Get().GetStringTable();
    if (repository == nullptr || strings == nullptr)
        return false;
    pugi::xml_document* document = repository->AcquireXml("strings.xml");
    ZOR::CheckXmlLoaded(document, "strings.xml");
    if (document == nullptr)
        return false;
    strings->Load(*document);
    repository->ReleaseObject(document);
    return true;
}

void gcBasicGameController::ReleaseResources()
{
    gcGlobals::Get().SaveSettings();
}

void SetGameController(gcGameController* controller)
{
    gInstalled = controller;
}

gcGameController& GetGameController()
{
    return Controller();
}

int GetGameRunState()
{
    return gGameRunState;
}

gcLoadingScreen* GetLoadingScreen()
{
    return gLoadingScreen.get();
}

void ResetGameEntryForTests()
{
    gGameRunState = kGameLoading;
    gLoadFailed = false;
    gFailedLevelFile.clear();
    gLoadingScreen.reset();
    gcLoadingScreen::ArmFirstUpdateSkip();
}

int LoaderWork(void* argument)
{
    auto* screen = static_cast<gcLoadingScreen*>(argument);
    screen->SetProgress(10);
    gcGameController& game = Controller();
    if (!game.LoadGameData())
        return kStartFailed;
    game.PrepareTitleWindows();
    game.PreparePacksWindow();
    if (ZOR::ZCWindowManager* windows = gcGlobals::Get().GetWindowManager())
        windows->RefreshAll();
    if (ZOR::gCommandLine != nullptr && ZOR::gCommandLine->Has("level")) {
        const std::string file = ZOR::gCommandLine->Get("level").GetString();
        if (!game.OpenLevelFile(file.c_str())) {
            gFailedLevelFile = file;
            return kLevelFileFailed;
        }
    } else
        game.GoToTitle(true);
    screen->SetProgress(100);
    return 1;
}

const char* ArchivePassword()
{
    if (const char* fromEnvironment = std::getenv("ZOR_ARCHIVE_PASSWORD"))
        return fromEnvironment;
    return ZOR_ARCHIVE_PASSWORD;
}

int OnGameStart(void*)
{
    ZOR::ZCApplication& app = ZOR::ZCApplication::GetInstance();
    app.SetMaxUps(60);
    app.SetMaxFps(60);
    if (ZOR::ZCRenderer* renderer = ZOR::ZCRenderer::Get())
        renderer->SetClearColor(0xFF000000u);
    ZOR::ZCResourceRepository* repository = app.GetRepository();
    if (repository == nullptr)
        return kStartFailed;
    if (!ResourceFolderHoldsData(*repository))
        return kStartFailed;
    repository->SetPassword(ArchivePassword());
    for (const char* folder : kStartFolders)
        repository->AddGroup(folder);
    if (!gcGlobals::Get().InitGame(gcGlobals::kSettingsFile, GameParts()))
        return kStartFailed;
    if (!gcGlobals::Get().LoadResourceList(gcGlobals::kResourceListFile))
        return kStartFailed;
    gLoadingScreen = std::make_unique<gcLoadingScreen>(&LoaderWork);
    gLoadingScreen->LoadPictures();
    gLoadingScreen->Start();
    return 1;
}

int OnGameFrame(void*)
{
    if (gGameRunState == kGameRunning) {
        Controller().Update();
        if (ZOR::ZCSoundLibrary* library = gcGlobals::Get().GetSoundLibrary())
            library->Update();
    } else if (gLoadingScreen != nullptr) {
        gLoadingScreen->Update(ZOR::gFrameTime);
    }

    if (gGameRunState == kGameRunning) {
        Controller().Draw();
        gcGlobals::Get().DrawLetterboxEars();
        return 1;
    }
    if (gLoadingScreen == nullptr)
        return 1;
    gLoadingScreen->Draw();
    if (!gLoadingScreen->IsFinished())
        return 1;
    if (gLoadingScreen->GetThreadExitCode() < 0) {
        // A failed load: say so and stop; the exit deletes the screen and saves nothing.
        // A load stopped by a missing data file left its own message, which ends the
        // program here.
        ZOR::ShowPendingFatalMessage();
        gLoadFailed = true;
        gLoadingScreen->WaitForThread();
        if (gLoadingScreen->GetThreadExitCode() == kLevelFileFailed)
            gcGlobals::ShowError("The level file \"" + gFailedLevelFile + "\" could not be opened.");
        else
            gcGlobals::ShowError("The game data could not be loaded.");
        ZOR::ZCApplication::GetInstance().SetRunning(false);
        return 1;
    }
    // The thread has set its final progress as its last act; wait for it to
    // return so nothing of it runs once the game takes over.
    gLoadingScreen->WaitForThread();
    SetGameWindowTitle();
    gGameRunState = kGameRunning;
    gLoadingScreen->ReleasePictures();
    gLoadingScreen.reset();
    // Nothing else shows the loading pictures: let them go now rather than with the first
    // window that happens to be closed. The load's decoded pictures, freed once uploaded,
    // go back to the system with them.
    if (ZOR::ZCResourceRepository* repository = ZOR::ZCApplication::GetInstance().GetRepository())
        repository->CollectUnused();
    ZOR::platform::ReturnFreedMemory();
    return 1;
}

int OnGameExit(void*)
{
    ZOR::ZCApplication& app = ZOR::ZCApplication::GetInstance();
    const bool loaded = gGameRunState == kGameRunning;
    if (!loaded) {
        // Closed during loading or a failed load: wait for the thread, then
        // shut down without releasing or saving anything.
        if (gLoadingScreen != nullptr)
            gLoadingScreen->WaitForThread();
        gLoadingScreen.reset();
        // A load that ended on a missing data file still says so.
        ZOR::ShowPendingFatalMessage();
    } else {
        Controller().EndGameplay();
        Controller().ReleaseResources();
        // The edition configuration stays readable after the shutdown.
        gcGlobals::Get().ShutdownGame();
        if (ZOR::ZCResourceRepository* repository = app.GetRepository()) {
            repository->CollectUnused();
            gcGlobals::Get().RemoveExtraFolders();
            for (std::size_t i = std::size(kStartFolders); i-- > 0;)
                repository->RemoveGroup(kStartFolders[i]);
            repository->CollectUnused();
            repository->WalkGroups([](const ZOR::ZCResourceGroup&) {});
        }
        const std::string start = ZOR::ZCPaths::Get().GetWorkingFolder();
        for (const char* key : {"url_file", "exe_file"}) {
            const std::string file = gcGlobals::Get().GetConfig().GetString(key);
            if (!file.empty())
                ZOR::OpenWithShell(start + file);
        }
    }
    if (!loaded)
        gcGlobals::Get().ShutdownGame();
    app.Shutdown();

    auto& slots = ZOR::gAppCallbacks;
    slots.OnUpdate.reset();
    slots.OnRender.reset();
    slots.OnInit.reset();
    slots.OnKeyDown.reset();
    slots.OnKeyUp.reset();
    slots.OnMouseMove.reset();
    slots.OnClose.reset();
    slots.OnActivate.reset();
    slots.OnDeactivate.reset();
    // OnExit is the record running now; it and OnMain are freed by whoever
    // invoked them, once they have returned.
    return 1;
}

int OnAppKeyDown(void* code)
{
    if (gGameRunState == kGameRunning)
        return Controller().OnMouseDown(ZOR::CodeFromParam(code));
    if (gLoadingScreen != nullptr)
        gLoadingScreen->NextSplash();
    return 1;
}

int OnAppKeyUp(void* code)
{
    if (gGameRunState == kGameRunning)
        return Controller().OnMouseUp(ZOR::CodeFromParam(code));
    return 1;
}

int OnAppMouseMove(void*)
{
    if (gGameRunState == kGameRunning)
        return Controller().OnMouseMove();
    return 1;
}

int OnAppClose(void*)
{
    ZOR::ZCApplication::GetInstance().SetRunning(false);
    return 1;
}

int OnAppActivate(void*)
{
    if (gGameRunState != kGameRunning || &Controller() == &gBasicController)
        return 1;
    float music = kDefaultVolume;
    float sounds = kDefaultVolume;
    if (!Controller().GetProfileVolumes(music, sounds)) {
        music = kDefaultVolume;
        sounds = kDefaultVolume;
    }
    SetGroupVolumes(music, sounds);
    return 1;
}

int OnAppDeactivate(void*)
{
    if (gGameRunState != kGameRunning || &Controller() == &gBasicController)
        return 1;
    SetGroupVolumes(0.0f, 0.0f);
    return 1;
}

int StartGameApp()
{
    ZOR::ZCApplication& app = ZOR::ZCApplication::GetInstance();
    auto& slots = ZOR::gAppCallbacks;
    slots.OnUpdate = ZOR::CreateCallback(&AnswerOne, "OnUpdate");
    slots.OnRender = ZOR::CreateCallback(&OnGameFrame, "OnGameFrame");
    slots.OnInit = ZOR::CreateCallback(&OnGameStart, "OnGameStart");
    slots.OnKeyDown = ZOR::CreateCallback(&OnAppKeyDown, "OnAppKeyDown");
    slots.OnKeyUp = ZOR::CreateCallback(&OnAppKeyUp, "OnAppKeyUp");
    slots.OnMouseMove = ZOR::CreateCallback(&OnAppMouseMove, "OnAppMouseMove");
    slots.OnExit = ZOR::CreateCallback(&OnGameExit, "OnGameExit");
    // The engine's default close record is freed by the replacement.
    slots.OnClose = ZOR::CreateCallback(&OnAppClose, "OnAppClose");
    slots.OnActivate = ZOR::CreateCallback(&OnAppActivate, "OnAppActivate");
    slots.OnDeactivate = ZOR::CreateCallback(&OnAppDeactivate, "OnAppDeactivate");
    if (app.Init("") < 0) {
        // Start-up failed after the services may have been made.
        if (gLoadingScreen != nullptr)
            gLoadingScreen->WaitForThread();
        gLoadingScreen.reset();
        gcGlobals::Get().ShutdownGame();
        app.Shutdown();
        return kGameAppFailed;
    }
    return 1;
}

int GameAppExitStatus()
{
    return gLoadFailed ? kGameAppFailed : kGameAppNormal;
}

int GameAppMain(void*)
{
    if (StartGameApp() < 0)
        return kGameAppFailed;
    ZOR::ZCApplication::GetInstance().Run();
    return GameAppExitStatus();
}
