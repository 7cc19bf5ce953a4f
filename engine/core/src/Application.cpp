// The application: start-up order, the capped frame loop and shutdown.

#include "core/Application.h"
#include "FrameStats.h"
#include "core/EngineServices.h"
#include "core/FatalError.h"
#include "core/Input.h"
#include "core/PropertyMap.h"
#include "core/ResourceRepository.h"
#include "core/Thread.h"
#include "core/SystemWindow.h"
#include "platform/Clock.h"
#include "platform/Window.h"


namespace ZOR {

std::atomic<float> gFrameTime{0.0f};
ZCFrameTimer* gFrameTimer = nullptr;

namespace {

constexpr char kNoGraphicsText[] = "The graphics device could not be started.";
constexpr char kNoSoundText[] = "No sound device has been detected. The game will continue without audio.";
constexpr unsigned kSoundPassMs = 10;

// The repository of the application that is between Init and Shutdown.
ZCResourceRepository* gActiveRepository = nullptr;

int RunOneFrameThunk(void* application)
{
    return static_cast<ZCApplication*>(application)->RunOneFrame();
}

// Refills the streaming sounds every 10 ms until asked to stop. The stop
// request is read once per pass, so a stop waits for the pass and its sleep
// to end and never cuts the thread off while it holds the sound lock.
int SoundThreadMain(void* sound)
{
    auto& service = *static_cast<ZISoundService*>(sound);
    while (!ThisThreadStopRequested()) {
        service.UpdateStreams();
        // The real sleep: a test clock paces the main loop only.
        platform::SystemClock().SleepMs(kSoundPassMs);
    }
    return 0;
}

} // namespace

ZCApplication& ZCApplication::GetInstance()
{
    static ZCApplication instance;
    return instance;
}

ZCApplication::ZCApplication() = default;

ZCApplication::~ZCApplication()
{
    // A program that never reached Shutdown still stops its sound thread
    // before the sound system goes, and leaves no observer dangling.
    StopSoundThread();
    if (gInput == input_.get())
        gInput = nullptr;
    if (gSystemWindow == window_.get())
        gSystemWindow = nullptr;
    if (gFrameTimer == frameTimer_.get())
        gFrameTimer = nullptr;
    if (gActiveRepository == repository_.get())
        gActiveRepository = nullptr;
}

int ZCApplication::Init(const std::string& title)
{
    title_ = title;
    input_ = std::make_unique<ZCInput>();
    gInput = input_.get();

    window_ = std::make_unique<ZCSystemWindow>(logicalSize_);
    gSystemWindow = window_.get();
    window_->Create(title_);

    desktopSize_ = ZOR::GetDesktopSize();

    renderer_ = CreateRendererService();
    const int rendererStarted = renderer_->Init(*window_, 0.1f, 0.0f);
    // On the real platform a window that could not be opened, or one that
    // cannot draw, would leave a program nobody can see or end: start-up
    // ends with a message. The headless null platform has no window to draw
    // on and the loop runs all the same.
    if (rendererStarted < 0 && platform::GetBackend() == platform::Backend::Sdl)
    {
        // A window that could not be opened has said so already.
        if (window_->GetHandle() != nullptr)
            window_->ShowMessageBox("Error", kNoGraphicsText);
        return kExitFailed;
    }
    renderer_->SetScreenMode(logicalSize_, fullscreen_, letterbox_);

    frameTimer_ = std::make_unique<ZCFrameTimer>(&gFrameTime);
    gFrameTimer = frameTimer_.get();

    soundSystem_ = CreateSoundService();
    if (soundSystem_->Open() != 1)
        window_->ShowMessageBox("Warning", kNoSoundText);

    repository_ = std::make_unique<ZCResourceRepository>();
    gActiveRepository = repository_.get();

    gAppCallbacks.OnReleaseObject = CreateCallback(&ReleaseRepositoryObject, "ReleaseRepositoryObject");
    gAppCallbacks.OnRunFrame = CreateCallback(&RunOneFrameThunk, "RunOneFrame", this);

    return InvokeCallback(gAppCallbacks.OnInit, nullptr);
}

void ZCApplication::Run()
{
    if (!input_ || !renderer_)
        return;
    if (GetPlatformKind() != 3 && soundSystem_)
        soundThread_ = StartThread(&SoundThreadMain, soundSystem_.get());
    running_ = true;
    frameStats_ = std::make_unique<ZCFrameStats>(platform::GetTickMs());
    InvokeCallback(gAppCallbacks.OnStart, nullptr);
    while (running_) {
        UpdateTick();
        if (running_)
            RenderTick();
    }
    InvokeCallback(gAppCallbacks.OnExit, nullptr);
}

bool ZCApplication::LimitUpdateRate()
{
    updateAccumulator_ += limiterTimer_.Tick();
    if (maxUps_ == 0)
        return true;
    const float due = static_cast<float>(updateCount_ + 1) * (1.0f / static_cast<float>(maxUps_));
    if (due > updateAccumulator_) {
        // The accumulator grows by whole milliseconds of the frame clock, so
        // the update is due at the first millisecond that brings it to the
        // due time: sleep to exactly then. (A sleep cut to whole milliseconds
        // would leave a part of one to pass in a burst of yields.)
        std::uint32_t waitMs = 1;
        while (updateAccumulator_ + static_cast<float>(waitMs) / 1000.0f < due)
            ++waitMs;
        platform::SleepUntilMs(limiterTimer_.GetLastTickMs() + waitMs);
        return false;
    }
    return true;
}

void ZCApplication::UpdateTick()
{
    if (!LimitUpdateRate())
        return;
    ++updateCount_;
    if (updateAccumulator_ >= 1.0f) {
        ups_ = updateCount_;
        updateAccumulator_ = 0.0f;
        updateCount_ = 0;
    }
    if (frameTimer_)
        frameTimer_->Tick();
    frameTimeUnrendered_ = true;
    InvokeCallback(gAppCallbacks.OnUpdate, nullptr);
    if (input_ && window_) {
        input_->AgeStates();
        ZCInput::PumpMessages(*input_, *window_);
        if (window_->TakeSizeChange() && renderer_)
            renderer_->OnWindowSizeChanged();
        if (window_->TakeRedrawRequest() && renderer_)
            renderer_->RedrawNextFrame();
    }
    // A fatal message left by the loading thread is shown here, by the
    // thread that owns the window, and ends the program.
    ShowPendingFatalMessage();
}

void ZCApplication::RenderTick()
{
    // Each measured frame time counts once. Counting it again on a pass whose
    // update tick slept would let the render side run once per pass: twice
    // per update without a display wait, and the game, which advances its
    // animations in OnRender by gFrameTime, would run at double speed.
    if (frameTimeUnrendered_) {
        renderAccumulator_ += gFrameTime.load(std::memory_order_relaxed);
        frameTimeUnrendered_ = false;
    }
    if (maxFps_ != 0) {
        const float due = static_cast<float>(renderCount_ + 1) * (1.0f / static_cast<float>(maxFps_));
        if (due > renderAccumulator_)
            return;
    }
    if (!renderer_ || renderer_->BeginFrame() != 1)
        return;
    ++renderCount_;
    if (renderAccumulator_ >= 1.0f) {
        fps_ = renderCount_;
        renderAccumulator_ = 0.0f;
        renderCount_ = 0;
    }
    InvokeCallback(gAppCallbacks.OnRender, nullptr);
    const std::uint64_t presented = renderer_->GetPresentedFrames();
    renderer_->EndFrame();
    if (frameStats_)
        frameStats_->CountFrame(platform::GetTickMs(), renderer_->GetPresentedFrames() != presented);
}

int ZCApplication::RunOneFrame()
{
    if (!running_)
        return kNotRunning;
    UpdateTick();
    if (!running_)
        return kNotRunning;
    RenderTick();
    return 1;
}

void ZCApplication::SetVideoMode(int width, int height, bool fullscreen, bool letterbox)
{
    if (logicalSize_ == ZS_VECTOR2i{width, height} && fullscreen_ == fullscreen && letterbox_ == letterbox)
        return;
    logicalSize_ = {width, height};
    fullscreen_ = fullscreen;
    letterbox_ = letterbox;
    if (window_)
        window_->SetVideoMode(width, height, fullscreen, letterbox);
    if (renderer_)
        renderer_->SetScreenMode(logicalSize_, fullscreen, letterbox);
}

int ZCApplication::Shutdown()
{
    // The sound thread must have ended before anything it uses is deleted.
    StopSoundThread();
    gInput = nullptr;
    input_.reset();
    renderer_.reset();
    gSystemWindow = nullptr;
    window_.reset();
    gFrameTimer = nullptr;
    frameTimer_.reset();
    if (soundSystem_) {
        soundSystem_->Close();
        soundSystem_.reset();
    }
    gActiveRepository = nullptr;
    repository_.reset();
    gCommandLine.reset();
    gAppCallbacks.OnReleaseObject.reset();
    gAppCallbacks.OnRunFrame.reset();
    return 1;
}

void ZCApplication::StopSoundThread()
{
    if (soundThread_ == nullptr)
        return;
    KillThread(soundThread_);
    soundThread_ = nullptr;
}

int ReleaseRepositoryObject(void* object)
{
    if (gActiveRepository == nullptr)
        return 0;
    const ZCResourceEntry* entry = gActiveRepository->FindEntryByObject(object);
    if (entry == nullptr)
        return 0;
    switch (entry->GetKind()) {
    case kResourceTexture:
    case kResourceXml:
    case kResourceRaw:
        gActiveRepository->ReleaseObject(object);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace ZOR
