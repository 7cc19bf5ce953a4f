#pragma once

// The game's entry: the callbacks it installs in the application, its start-up
// (rates, archive password, resource folders, the game's services, the loading
// screen and its thread), the per-frame callback that runs the loading screen
// and then the game, the routing of input, and the exit.
//
// The game controller is reached through gcGameController: the entry calls it
// for the data load, the frame, input and the release at exit. It is the game
// controller the services made (gcGlobals::GetGame) unless another one is
// installed (SetGameController, for tests); with neither,
// gcBasicGameController stands in: it loads the texts, draws nothing and saves
// the settings.

#include "app/GameController.h"

#include <atomic>

class gcLoadingScreen;

// The stand-in controller: loads the texts of the language folder (so the
// window gets its title), selects nothing, saves the settings at exit.
class gcBasicGameController : public gcGameController {
public:
    bool LoadGameData() override;
    bool PrepareTitleWindows() override { return true; }
    void PreparePacksWindow() override {}
    bool OpenLevelFile(const char*) override { return true; }
    void GoToTitle(bool) override {}
    void SelectCurrentPlayer() override {}
    void Update() override {}
    void Draw() override {}
    int OnMouseDown(int) override { return 1; }
    int OnMouseUp(int) override { return 1; }
    int OnMouseMove() override { return 1; }
    bool GetProfileVolumes(float&, float&) const override { return false; }
    void EndGameplay() override {}
    void ReleaseResources() override;
};

// The controller the entry uses (never null). The given controller is not
// owned and is used instead of the game's own; null gives the game's own back.
void SetGameController(gcGameController* controller);
gcGameController& GetGameController();

// 0 while loading, 1 once the load has succeeded and the loading screen has
// finished; never back to 0 within a run.
enum : int { kGameLoading = 0, kGameRunning = 1 };
int GetGameRunState();

// The loading screen while it exists, else null.
gcLoadingScreen* GetLoadingScreen();

// The archive password given to the resource repository before any archive:
// the environment variable ZOR_ARCHIVE_PASSWORD when set, else the build
// setting of the same name. It is never printed.
const char* ArchivePassword();

// The game's entry, registered before main: installs the callbacks, starts
// the application and runs it. 100500 after a run, -100500 when start-up fails.
int GameAppMain(void* unused);
// GameAppMain in two steps, for a caller that runs the frames itself: the callbacks installed
// and the application started (1, or -100500 when start-up failed and everything made is
// gone again); once the loop has ended and OnExit has run, the status GameAppMain answers.
int StartGameApp();
int GameAppExitStatus();

// The callbacks (exposed for the tests).
int OnGameStart(void*);
int OnGameFrame(void*);
int OnGameExit(void*);
int OnAppKeyDown(void* code);
int OnAppKeyUp(void* code);
int OnAppMouseMove(void*);
int OnAppClose(void*);
int OnAppActivate(void*);
int OnAppDeactivate(void*);

// The loading thread's function; argument the loading screen.
int LoaderWork(void* loadingScreen);

// Back to the state before start-up (tests run several starts in one process).
void ResetGameEntryForTests();
