// The loading screen drawn by the real renderer on a (virtual) display: the
// pixels read back show the first splash at its position on top of its
// backdrop, which covers the screen behind it.

#include "app/LoadingScreen.h"
#include "core/Files.h"
#include "core/SystemWindow.h"
#include "platform/Window.h"
#include "presentation/Renderer.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

int NoWork(void*)
{
    return 1;
}

// An uncompressed 32-bit TGA of one colour (blue, green, red bytes).
void WriteTga(const fs::path& path, int side, unsigned char red, unsigned char green, unsigned char blue)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<unsigned char>(side), 0,
                                      static_cast<unsigned char>(side), 0, 32, 8};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (int i = 0; i < side * side; ++i) {
        const unsigned char pixel[4] = {blue, green, red, 255};
        out.write(reinterpret_cast<const char*>(pixel), sizeof pixel);
    }
}

TEST(LoadingScreenDisplay, DrawsTheBackgroundAndTheFirstSplashOnTop)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    ZOR::platform::SelectBackend(ZOR::platform::Backend::Sdl);
    ZOR::ZCSystemWindow window({1024, 768});
    window.Create("loading");
    if (window.GetHandle() == nullptr)
        GTEST_SKIP() << "no window";
    window.GetHandle()->Show();
    ZOR::ZCRenderer renderer;
    ASSERT_EQ(renderer.Init(window, 0.1f, 0.0f), 1);
    renderer.SetClearColor(0xFF000000u);

    const fs::path folder = fs::path(ZOR::ZCPaths::Get().GetResourceFolder()) / "loading_display_test";
    WriteTga(folder / "splash.tga", 64, 200, 40, 10);
    pugi::xml_document layout;
    ASSERT_TRUE(layout.load_string(R"(<screen>
        <background><HOT_SPOT>HS_UL</HOT_SPOT><POS>0 0</POS><SIZE>1024 768</SIZE><COLOR>255 24 72 40</COLOR></background>
        <splashes back_color="255 0 0 0">
          <s><FILE>loading_display_test/splash.tga</FILE><POS>512 384</POS><HOT_SPOT/></s>
        </splashes></screen>)"));
    {
        gcLoadingScreen screen(&NoWork, layout.document_element());
        ASSERT_EQ(screen.GetSplashCount(), 1u);
        screen.LoadPictures();

        ASSERT_EQ(renderer.BeginFrame(), 1);
        screen.Draw();
        renderer.Flush();
        glFinish();
        const ZOR::platform::Extent size = window.GetHandle()->GetDrawableSize();
        const int width = size.width;
        const int height = size.height;
        ASSERT_EQ(width, 1024);
        ASSERT_EQ(height, 768);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        renderer.EndFrame();
        screen.ReleasePictures();

        const auto at = [&](int x, int y) {
            const std::size_t i = static_cast<std::size_t>(((height - 1 - y) * width + x) * 4);
            return (std::uint32_t{rgba[i]} << 16) | (std::uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
        };
        // Over the splash's backdrop (black) the splash itself lies on top.
        EXPECT_EQ(at(512, 384), 0xC8280Au);
        // The backdrop covers the screen behind the splash.
        EXPECT_EQ(at(20, 20), 0x000000u);
    }
    fs::remove_all(folder);
}

} // namespace
