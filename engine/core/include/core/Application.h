#pragma once

// The engine's spine: the callback records through which the engine calls the
// game, the program entry, the frame timer and the application singleton with
// its start-up, frame loop and shutdown.

#include "core/Vector.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace ZOR {

class ZCInput;
class ZCSystemWindow;
class ZCFrameTimer;
class ZCPropertyMap;
class ZIRendererService;
class ZISoundService;
class ZCResourceRepository;
struct ZS_THREAD;

// Process exit codes inside the program; ToProcessExitStatus turns them into
// what a POSIX exit status can hold.
inline constexpr int kExitNormal = 100500;
inline constexpr int kExitFailed = -100500;
inline constexpr int kExitDataMissing = -1;

// Answer of InvokeCallback for a missing record.
inline constexpr int kNoCallback = -108;
// Answer of ZCApplication::RunOneFrame when the loop is not running.
inline constexpr int kNotRunning = -109;

using ZS_CALLBACK_FN = int (*)(void* argument);

// One registered callback. The slot (or whoever else holds it) owns it.
struct ZS_CALLBACK
{
    void* arg = nullptr;
    std::string name;
    ZS_CALLBACK_FN fn = nullptr;
};

std::unique_ptr<ZS_CALLBACK> CreateCallback(ZS_CALLBACK_FN fn, const char* name = nullptr, void* arg = nullptr);

// -108 for a missing record, 0 when it has no function; else the function's
// result, called with the sender when there is one and with the record's
// argument otherwise.
int InvokeCallback(const ZS_CALLBACK* record, void* sender);
inline int InvokeCallback(const std::unique_ptr<ZS_CALLBACK>& record, void* sender)
{
    return InvokeCallback(record.get(), sender);
}

// Calls the record's function with the given parameter when there is one; the
// form the window and the message pump use. Key and button slots receive the
// code as the parameter (see CodeParam).
int CallSlot(const ZS_CALLBACK* record, void* param);
inline void* CodeParam(int code)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(code));
}
inline int CodeFromParam(void* param)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(param));
}

// The fixed slots through which the engine calls the game. An empty slot is
// never an error: raising it does nothing.
struct ZS_APP_CALLBACKS
{
    std::unique_ptr<ZS_CALLBACK> OnMain;
    std::unique_ptr<ZS_CALLBACK> OnClose;
    std::unique_ptr<ZS_CALLBACK> OnActivate;
    std::unique_ptr<ZS_CALLBACK> OnDeactivate;
    std::unique_ptr<ZS_CALLBACK> OnInit;
    std::unique_ptr<ZS_CALLBACK> OnStart;
    std::unique_ptr<ZS_CALLBACK> OnUpdate;
    std::unique_ptr<ZS_CALLBACK> OnRender;
    std::unique_ptr<ZS_CALLBACK> OnKeyDown;
    std::unique_ptr<ZS_CALLBACK> OnKeyUp;
    std::unique_ptr<ZS_CALLBACK> OnMouseMove;
    std::unique_ptr<ZS_CALLBACK> OnExit;
    std::unique_ptr<ZS_CALLBACK> OnReleaseObject;
    std::unique_ptr<ZS_CALLBACK> OnRunFrame;
    std::unique_ptr<ZS_CALLBACK> OnError;
    std::unique_ptr<ZS_CALLBACK> OnDeviceReset;
};

// Constant-initialised, so registrars running before main can fill it.
extern constinit ZS_APP_CALLBACKS gAppCallbacks;

// The command-line options, made and filled by RunMain; deleted by
// ZCApplication::Shutdown.
extern std::unique_ptr<ZCPropertyMap> gCommandLine;

// Seconds of the current frame, written once per update tick on the main
// thread and read everywhere (the sound thread included, hence atomic).
extern std::atomic<float> gFrameTime;

// The global frame timer (the one that writes gFrameTime), while the
// application holds one.
extern ZCFrameTimer* gFrameTimer;

// Fills OnMain with the game's entry and OnClose with DefaultCloseAction.
// Define one as a static object in the executable's own source file: an
// object in a static library would not be linked in.
class ZCMainRegistrar
{
public:
    explicit ZCMainRegistrar(ZS_CALLBACK_FN entry);
};

// Ends the process at once with the exit code -100500.
int DefaultCloseAction(void* argument);

// Fills the map from the arguments: "-key value" stores the value as text, a
// key followed by another key or by nothing stores true, a value without a
// pending key is ignored. The first argument (the program) is examined too.
template <class Map>
void FillCommandLine(Map& map, int argc, const char* const* argv)
{
    std::string pending;
    bool hasPending = false;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg == nullptr)
            continue;
        if (arg[0] == '-') {
            if (hasPending)
                map.SetBool(pending.c_str(), true);
            pending = arg + 1;
            hasPending = true;
        } else if (hasPending) {
            map.SetText(pending.c_str(), arg);
            hasPending = false;
        }
    }
    if (hasPending)
        map.SetBool(pending.c_str(), true);
}

// The program entry: makes and fills gCommandLine, raises OnMain with no
// sender and answers its result (-108 when nothing registered an entry).
int RunMain(int argc, char** argv);

// The exit status for the process: 100500 -> 0, -100500 -> 1, -1 -> 2,
// anything else unchanged (POSIX keeps its low 8 bits).
int ToProcessExitStatus(int code);

// Measures the time between ticks on the 32-bit millisecond clock.
class ZCFrameTimer
{
public:
    // sink receives every measured delta; may be null.
    explicit ZCFrameTimer(std::atomic<float>* sink = nullptr);

    // Seconds since the previous tick (correct across a clock wrap).
    float Tick();
    // The last tick's clock value in seconds (not the clock now).
    double GetTimeSeconds() const;

    float GetDeltaSeconds() const { return deltaSeconds_; }
    float GetAccumulatedSeconds() const { return accumulatedSeconds_; }
    std::uint32_t GetDeltaMs() const { return deltaMs_; }
    // The last tick's clock value in milliseconds.
    std::uint32_t GetLastTickMs() const { return lastTickTime_; }

private:
    std::atomic<float>* sink_;
    std::uint32_t startTime_;
    std::uint32_t lastTickTime_;
    std::uint32_t previousTime_;
    float accumulatedSeconds_ = 0.0f;
    float deltaSeconds_ = 0.0f;
    std::uint32_t deltaMs_ = 0;
};

// The application singleton. It owns the engine services from Init to
// Shutdown; the process-wide observers (gInput, gSystemWindow, gFrameTimer)
// point at them meanwhile. Main thread only, except the sound thread it runs.
class ZCFrameStats;

class ZCApplication
{
public:
    static ZCApplication& GetInstance();

    // Tests make instances of their own; the program uses GetInstance.
    ZCApplication();
    ~ZCApplication();
    ZCApplication(const ZCApplication&) = delete;
    ZCApplication& operator=(const ZCApplication&) = delete;

    // Start-up; the result of OnInit (-108 when empty).
    int Init(const std::string& title);
    void Run();
    bool LimitUpdateRate();
    void UpdateTick();
    void RenderTick();
    int RunOneFrame();
    void SetVideoMode(int width, int height, bool fullscreen, bool letterbox);
    int Shutdown();

    bool IsRunning() const { return running_; }
    // The loop's only stop signal: the game clears it to end the loop.
    void SetRunning(bool running) { running_ = running; }

    void SetMaxFps(int fps) { maxFps_ = fps; }
    void SetMaxUps(int ups) { maxUps_ = ups; }
    int GetMaxFps() const { return maxFps_; }
    int GetMaxUps() const { return maxUps_; }
    int GetFps() const { return fps_; }
    int GetUps() const { return ups_; }

    bool IsFullscreen() const { return fullscreen_; }
    bool IsLetterbox() const { return letterbox_; }
    void SetLetterbox(bool letterbox) { letterbox_ = letterbox; }
    const std::string& GetTitle() const { return title_; }
    ZS_VECTOR2i GetDesktopSize() const { return desktopSize_; }
    ZS_VECTOR2i GetLogicalSize() const { return logicalSize_; }

    ZCInput* GetInput() const { return input_.get(); }
    ZCSystemWindow* GetWindow() const { return window_.get(); }
    ZIRendererService* GetRenderer() const { return renderer_.get(); }
    ZCFrameTimer* GetFrameTimer() const { return frameTimer_.get(); }
    ZISoundService* GetSoundSystem() const { return soundSystem_.get(); }
    ZCResourceRepository* GetRepository() const { return repository_.get(); }

private:
    void StopSoundThread();

    bool fullscreen_ = false;
    bool letterbox_ = false;
    bool running_ = false;
    std::string title_ = "QuenZOR Game";
    std::string className_ = "QuenZOR";
    ZS_VECTOR2i desktopSize_{0, 0};
    ZS_VECTOR2i logicalSize_{1024, 768};
    int fps_ = 0;
    int maxFps_ = 60;
    int ups_ = 0;
    int maxUps_ = 0;
    float renderAccumulator_ = 0.0f;
    float updateAccumulator_ = 0.0f;
    bool frameTimeUnrendered_ = false; // an update tick measured a frame time not yet added for rendering
    ZCFrameTimer limiterTimer_;
    int renderCount_ = 0;
    int updateCount_ = 0;
    ZS_THREAD* soundThread_ = nullptr; // the record belongs to the thread list

    std::unique_ptr<ZCInput> input_;
    std::unique_ptr<ZCSystemWindow> window_;
    std::unique_ptr<ZIRendererService> renderer_;
    std::unique_ptr<ZCFrameTimer> frameTimer_;
    std::unique_ptr<ZISoundService> soundSystem_;
    std::unique_ptr<ZCResourceRepository> repository_;
    std::unique_ptr<ZCFrameStats> frameStats_; // the benchmark's frame counts
};

// Hands a loaded object back to the resource repository (OnReleaseObject).
int ReleaseRepositoryObject(void* object);

} // namespace ZOR
