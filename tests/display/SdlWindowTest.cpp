// The SDL window on a real (virtual) display: size, placement modes and the
// OpenGL context the renderer draws through.

#include "platform/Events.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace ZOR::platform {
namespace {

// Lets the display settle a size change: the new size arrives with events.
Extent WaitForSize(Window& window, Extent expected)
{
    for (int i = 0; i < 100 && window.GetClientSize() != expected; ++i) {
        Event event;
        while (window.PollNativeEvent(event)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return window.GetClientSize();
}

// Without a window manager (Xvfb) a full-screen request made before the
// display has mapped the window is lost; give the map time to arrive.
void SettleAfterShow(Window& window)
{
    for (int i = 0; i < 15; ++i) {
        Event event;
        while (window.PollNativeEvent(event)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

class SdlWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        SelectBackend(Backend::Sdl);
    }
};

TEST_F(SdlWindowTest, OpensWindowedAtTheLogicalSizeAndCoversTheDesktopInFullScreen)
{
    const Extent desktop = GetDesktopSize();
    ASSERT_GT(desktop.width, 0);
    auto window = CreateWindow("test", {1024, 768});
    ASSERT_NE(window, nullptr);
    window->Show();
    SettleAfterShow(*window);
    EXPECT_EQ(WaitForSize(*window, {1024, 768}), (Extent{1024, 768}));

    window->SetVideoMode({1024, 768}, WindowMode::FullscreenDesktop);
    EXPECT_EQ(WaitForSize(*window, desktop), desktop);

    window->SetVideoMode({1024, 768}, WindowMode::Windowed);
    EXPECT_EQ(WaitForSize(*window, {1024, 768}), (Extent{1024, 768}));
}

TEST_F(SdlWindowTest, MakesAGLContextThatCanBeCurrentAndPresent)
{
    auto window = CreateWindow("gl", {1024, 768});
    ASSERT_NE(window, nullptr);
    window->Show();
    auto context = window->CreateGLContext({});
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(window->MakeCurrent(context.get()));
    EXPECT_NE(window->GetGLProcAddress("glClear"), nullptr);
    EXPECT_EQ(window->GetDrawableSize(), (Extent{1024, 768}));
    window->SwapBuffers();

    // A second context sharing with the first, current on another thread, as
    // a loading thread's would be.
    GLContextSettings shared;
    shared.shareWithCurrent = true;
    auto loaderContext = window->CreateGLContext(shared);
    ASSERT_NE(loaderContext, nullptr);
    EXPECT_TRUE(window->MakeCurrent(context.get()));
    bool madeCurrent = false;
    std::thread([&] {
        madeCurrent = window->MakeCurrent(loaderContext.get());
        window->MakeCurrent(nullptr);
    }).join();
    EXPECT_TRUE(madeCurrent);
    EXPECT_TRUE(window->MakeCurrent(nullptr));
}

} // namespace
} // namespace ZOR::platform
