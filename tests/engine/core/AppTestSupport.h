/*
 * Stands in for the renderer and sound services with fakes that write calls to one shared log, so
 * a test can check the order of engine calls and callbacks in a single list. The fixture installs
 * factories for the fakes, and the application runs them during Init, so `renderer` and `sound`
 * stay null until then. Time comes from the fake clock and input from synthetic events. Tests
 * clear the log again after Init when only later calls matter.
 */
#pragma once

// Fakes of the engine services and a fixture that gives each test a fresh
// application on the null platform with a fake clock.

#include "FakeClock.h"
#include "core/Application.h"
#include "core/EngineServices.h"
#include "core/Input.h"
#include "core/SystemWindow.h"
#include "platform/Events.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace ZOR::test {

// What every fake and callback did, in order.
inline std::vector<std::string> gLog;

struct FakeRenderer final : ZIRendererService
{
    // The answer of BeginFrame; a test sets it to -1 to make the application skip a frame.
    int beginAnswer = 1;
    int Init(ZCSystemWindow& window, float nearPlane, float farPlane) override
    {
        gLog.push_back("renderer.init " + std::to_string(nearPlane) + " " + std::to_string(farPlane) +
                       (gSystemWindow == &window ? " window" : " other"));
        return 1;
    }
    int SetScreenMode(ZS_VECTOR2i size, bool fullscreen, bool letterbox) override
    {
        // The suffix "after-window" appears only if the system window already has the requested
        // full-screen state, which proves that the window was switched before the renderer.
        gLog.push_back("renderer.mode " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                       (fullscreen ? " full" : " windowed") + (letterbox ? " letterbox" : "") +
                       (gSystemWindow != nullptr && gSystemWindow->IsFullscreen() == fullscreen ? " after-window" : ""));
        return 1;
    }
    int BeginFrame() override { return beginAnswer; }
    int EndFrame() override
    {
        gLog.push_back("present");
        ++presented;
        return 0;
    }
    void OnWindowSizeChanged() override { gLog.push_back("renderer.resized"); }
    void RedrawNextFrame() override { gLog.push_back("renderer.redraw"); }
    std::uint64_t GetPresentedFrames() const override { return presented; }
    std::uint64_t presented = 0;
};

struct FakeSound final : ZISoundService
{
    explicit FakeSound(int openAnswer_) : openAnswer(openAnswer_) {}
    int openAnswer;
    // Stream passes are recorded in atomics and not in gLog, which has no lock, so UpdateStreams
    // may run on another thread than the test.
    std::atomic<int> passes{0};
    std::atomic<bool> closed{false};
    std::atomic<bool> passAfterClose{false};
    int Open() override
    {
        gLog.push_back("sound.open");
        return openAnswer;
    }
    void Close() override
    {
        closed = true;
        gLog.push_back("sound.close");
    }
    void UpdateStreams() override
    {
        if (closed)
            passAfterClose = true;
        ++passes;
    }
};

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLog.clear();
        platform::SelectBackend(platform::Backend::Null);
        platform::SetNullDesktopSize({1920, 1080});
        platform::ClearSyntheticEvents();
        ResetCallbacks();
        InstallRendererFactory([this] {
            gLog.push_back("renderer.make");
            auto r = std::make_unique<FakeRenderer>();
            // A plain view for the test; ownership goes to whoever called the factory, so the
            // pointer is good only while that service lives.
            renderer = r.get();
            return r;
        });
        InstallSoundFactory([this] {
            gLog.push_back("sound.make");
            // The answer is read when the factory runs, so a test can still change soundOpenAnswer
            // up to Init.
            auto s = std::make_unique<FakeSound>(soundOpenAnswer);
            sound = s.get();
            return s;
        });
        app = std::make_unique<ZCApplication>();
    }

    void TearDown() override
    {
        // The application goes first, while the clock and callbacks it may use still exist. The
        // factories are emptied next because they hold `this`.
        app.reset();
        InstallRendererFactory({});
        InstallSoundFactory({});
        ResetCallbacks();
        platform::ClearSyntheticEvents();
    }

    static void ResetCallbacks() { gAppCallbacks = ZS_APP_CALLBACKS{}; }

    // Puts a function into the slot that logs the slot's name when raised.
    static void Log(std::unique_ptr<ZS_CALLBACK>& slot, const char* name)
    {
        slot = CreateCallback(
            [](void* self) {
                gLog.push_back(static_cast<ZS_CALLBACK*>(self)->name);
                return 0;
            },
            name);
        // The callback gets itself as its argument, which is how a lambda without captures finds
        // the name to log.
        slot->arg = slot.get();
    }

    static void PushEvent(platform::EventType type, int code = 0, int x = 0, int y = 0)
    {
        platform::Event event;
        event.type = type;
        event.code = code;
        event.x = x;
        event.y = y;
        platform::PushSyntheticEvent(event);
    }

    FakeClock clock{1000};
    int soundOpenAnswer = 1;
    FakeRenderer* renderer = nullptr;
    FakeSound* sound = nullptr;
    std::unique_ptr<ZCApplication> app;
};

} // namespace ZOR::test
