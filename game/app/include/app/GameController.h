#pragma once

// gcGameController: what the game's entry asks of the game controller (the data load, the
// frame, input and the release at exit). Loading-thread calls are marked; everything else
// runs on the main thread once loading has finished. The controller (gcGame) implements it;
// the entry holds whichever controller is installed. Declared apart from the entry so that
// the controller needs none of the entry's declarations.

class gcGameController {
public:
    virtual ~gcGameController() = default;

    // Loading thread.
    virtual bool LoadGameData() = 0;
    virtual bool PrepareTitleWindows() = 0;
    virtual void PreparePacksWindow() = 0;
    // The level named on the command line; false when it cannot be opened.
    virtual bool OpenLevelFile(const char* file) = 0;
    virtual void GoToTitle(bool firstTime) = 0;

    // Main thread, running.
    virtual void SelectCurrentPlayer() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual int OnMouseDown(int code) = 0;
    virtual int OnMouseUp(int code) = 0;
    virtual int OnMouseMove() = 0;
    // The current profile's volumes; false when no profile is selected.
    virtual bool GetProfileVolumes(float& music, float& sounds) const = 0;

    // Exit (after a finished load only).
    virtual void EndGameplay() = 0;
    // Releases the game's resources and saves everything.
    virtual void ReleaseResources() = 0;
};
