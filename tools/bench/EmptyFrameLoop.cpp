// The least a 60 Hz OpenGL window program costs: a 1024 x 768 window that is
// cleared and presented 60 times a second and does nothing else. `make bench`
// measures it beside the game as the floor the game's figures are compared
// with. It ends on a close request (the window's, SIGINT or SIGTERM).
//
// With ZOR_FRAME_STATS naming a file it keeps there, once a second, the line
// "<milliseconds since start> <frames drawn> <frames presented>", as the game
// does.

#include "platform/Events.h"
#include "platform/OpenGLDevice.h"
#include "platform/Window.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <memory>
#include <string>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;

void WriteStats(const char* path, Clock::duration elapsed, std::uint64_t frames)
{
    std::ofstream out(path, std::ios::trunc);
    out.imbue(std::locale::classic());
    out << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << ' ' << frames << ' ' << frames
        << '\n';
}

} // namespace

int main()
{
    using namespace ZOR::platform;
    InstallCloseSignalHandlers();
    std::unique_ptr<Window> window = CreateWindow("Empty frame loop", Extent{1024, 768});
    if (window == nullptr)
    {
        std::fprintf(stderr, "empty_frame_loop: no display\n");
        return 1;
    }
    window->Show();
    std::unique_ptr<GLContext> context = window->CreateGLContext(GLContextSettings{});
    if (context == nullptr || !window->MakeCurrent(context.get()))
    {
        std::fprintf(stderr, "empty_frame_loop: no OpenGL context\n");
        return 1;
    }
    window->SetSwapInterval(1);
    GLSurfaceHooks hooks;
    hooks.swapBuffers = [&window] { window->SwapBuffers(); };
    hooks.drawableSize = [&window](int& width, int& height) {
        const Extent size = window->GetDrawableSize();
        width = size.width;
        height = size.height;
    };
    std::unique_ptr<GraphicsDevice> device = CreateOpenGLDevice(std::move(hooks));
    if (device == nullptr || !device->Reset(PresentParameters{}))
    {
        std::fprintf(stderr, "empty_frame_loop: no OpenGL device\n");
        return 1;
    }

    const char* statsPath = std::getenv("ZOR_FRAME_STATS");
    const Clock::time_point start = Clock::now();
    Clock::time_point nextStats = start + std::chrono::seconds(1);
    constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / 60);
    Clock::time_point due = start;
    std::uint64_t frames = 0;
    bool running = true;
    while (running)
    {
        Event event;
        while (PollEvent(window.get(), event))
        {
            running = running && event.type != EventType::CloseRequest;
        }
        device->BeginScene();
        device->Clear(0xFF000000u, 1.0f);
        device->EndScene();
        device->Present();
        ++frames;
        const Clock::time_point now = Clock::now();
        if (statsPath != nullptr && now >= nextStats)
        {
            WriteStats(statsPath, now - start, frames);
            nextStats += std::chrono::seconds(1);
        }
        due += kFrame;
        if (due < now)
        {
            due = now; // fell behind: no burst of frames to catch up
        }
        std::this_thread::sleep_until(due);
    }
    device.reset();
    window->MakeCurrent(nullptr);
    return 0;
}
