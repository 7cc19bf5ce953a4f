// The renderer drawing into the real window through OpenGL (Mesa under
// Xvfb): a picture sprite, a tinted quad and a line of text, read back from
// the back buffer, windowed and full screen letterboxed on the wider screen.

#include "engine/presentation/ImageFixtures.h"

#include "core/SystemWindow.h"
#include "gl/TextureStorage.h"
#include "platform/Events.h"
#include "platform/Window.h"
#include "presentation/Font.h"
#include "presentation/Quad.h"
#include "presentation/Renderer.h"
#include "presentation/Sprite.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

namespace ZOR::testing
{
namespace
{

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kClear = 0xFF444444u;
constexpr std::uint32_t kOrange = 0xFFFF8000u;

// A 64 x 64 picture: red, green / blue, white quadrants.
std::vector<unsigned char> QuadrantPicture()
{
    std::vector<std::uint32_t> pixels(64 * 64);
    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            pixels[static_cast<std::size_t>(y * 64 + x)] = y < 32 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kWhite);
        }
    }
    return EncodeImage(ImageFormat::Png, 64, 64, pixels);
}

// A glyph page with one white 8 x 10 'A' at its top left; the rest clear.
std::vector<unsigned char> GlyphPage()
{
    std::vector<std::uint32_t> pixels(32 * 16, 0u);
    for (int y = 0; y < 10; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            pixels[static_cast<std::size_t>(y * 32 + x)] = kWhite;
        }
    }
    return EncodeImage(ImageFormat::Png, 32, 16, pixels);
}

const char* const kGlyphFont = "<font><info face='Blocks'/><common lineHeight='10' base='10' scaleW='32' scaleH='16'/>"
                               "<chars><char id='65' x='0' y='0' width='8' height='10' xadvance='12'/></chars></font>";

void WaitForDrawable(platform::Window& window, platform::Extent expected)
{
    for (int i = 0; i < 150 && window.GetDrawableSize() != expected; ++i)
    {
        platform::Event event;
        while (window.PollNativeEvent(event))
        {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

::testing::AssertionResult NearColour(std::uint32_t actual, std::uint32_t expected, int tolerance = 4)
{
    for (int shift : {16, 8, 0})
    {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
        {
            return ::testing::AssertionFailure() << std::hex << "pixel 0x" << actual << " instead of 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

class RendererDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
        {
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        }
        platform::SelectBackend(platform::Backend::Sdl);
    }

    // A 1024 x 768 window with a renderer on it, its drawable at that size.
    void OpenScreen(const char* title)
    {
        m_window = std::make_unique<ZCSystemWindow>(ZS_VECTOR2i{1024, 768});
        m_window->Create(title);
        platform::Window* handle = m_window->GetHandle();
        ASSERT_NE(handle, nullptr);
        m_renderer = std::make_unique<ZCRenderer>();
        ASSERT_EQ(m_renderer->Init(*m_window, 0.1f, 0.0f), 1);
        WaitForDrawable(*handle, {1024, 768});
    }

    std::unique_ptr<ZCSystemWindow> m_window;
    std::unique_ptr<ZCRenderer> m_renderer; // made after the window, gone before it
};

std::size_t DifferingPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        differing += a[i] != b[i] ? 1 : 0;
    }
    return differing;
}

TEST_F(RendererDisplay, DrawsPictureQuadAndTextWindowedAndLetterboxed)
{
    ZCSystemWindow window({1024, 768});
    window.Create("renderer");
    platform::Window* handle = window.GetHandle();
    ASSERT_NE(handle, nullptr);
    ZCRenderer renderer;
    ASSERT_EQ(renderer.Init(window, 0.1f, 0.0f), 1);

    const auto picture = QuadrantPicture();
    ZS_TEXTURE* pictureTexture = renderer.LoadTextureFromMemory(picture.data(), picture.size());
    ASSERT_NE(pictureTexture, renderer.GetDefaultTexture());
    G_SPRITE sprite;
    sprite.BindTexture(pictureTexture);
    sprite.SetHotSpot(HS_UL);
    sprite.transform->SetPosition(100, 100, 0);

    ZS_TEXTURE* white = renderer.CreateTexture(16, 16);
    std::vector<std::uint32_t> whitePixels(256, kWhite);
    ASSERT_EQ(white->Upload(whitePixels.data()), 1);
    ZCQuad quad(white, nullptr);
    quad.SetSize(100, 50);
    quad.SetColor(kOrange);
    quad.transform->SetPosition(400, 300, 0);

    const auto page = GlyphPage();
    ZS_TEXTURE* pageTexture = renderer.LoadTextureFromMemory(page.data(), page.size());
    pugi::xml_document description;
    ASSERT_TRUE(description.load_string(kGlyphFont));
    ZCFont font;
    ASSERT_TRUE(font.Load(&description, pageTexture, 600));
    font.SetHotSpot(HS_UL);

    struct Mode
    {
        const char* name;
        bool fullscreen;
    };
    for (const Mode mode : {Mode{"windowed", false}, Mode{"full screen letterboxed", true}})
    {
        SCOPED_TRACE(mode.name);
        if (mode.fullscreen)
        {
            // Without a window manager (Xvfb) a full-screen switch alone
            // leaves the X window at its old size; a window already covering
            // the desktop keeps it.
            handle->SetVideoMode(platform::GetDesktopSize(), platform::WindowMode::Windowed);
            WaitForDrawable(*handle, platform::GetDesktopSize());
        }
        window.SetVideoMode(1024, 768, mode.fullscreen, mode.fullscreen);
        const platform::Extent expected =
            mode.fullscreen ? platform::GetDesktopSize() : platform::Extent{1024, 768};
        WaitForDrawable(*handle, expected);
        renderer.SetScreenMode(1024, 768, mode.fullscreen, mode.fullscreen);
        ASSERT_EQ(renderer.GetBackBufferWidth(), expected.width);
        ASSERT_EQ(renderer.GetBackBufferHeight(), expected.height);

        // The first frame after a size change lets the context take up the
        // new drawable.
        ASSERT_EQ(renderer.BeginFrame(), 1);
        sprite.Draw();
        quad.DrawWorld();
        font.DrawString(600, 200, L"AAA");
        std::vector<std::uint32_t> pixels;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(renderer.ReadBackBuffer(pixels, width, height));
        renderer.EndFrame();
        ASSERT_EQ(width, expected.width);
        ASSERT_EQ(height, expected.height);

        // Logical points land on the scaled, centred screen.
        const double scale = std::min(width / 1024.0, height / 768.0);
        const double offsetX = (width - 1024.0 * scale) / 2.0;
        const double offsetY = (height - 768.0 * scale) / 2.0;
        auto at = [&](double x, double y) {
            const auto px = static_cast<std::size_t>(offsetX + x * scale);
            const auto py = static_cast<std::size_t>(offsetY + y * scale);
            return pixels[py * static_cast<std::size_t>(width) + px];
        };
        const struct
        {
            const char* what;
            double x, y;
            std::uint32_t colour;
        } probes[] = {
            {"picture top left", 116, 116, kRed},     {"picture top right", 148, 116, kGreen},
            {"picture bottom left", 116, 148, kBlue}, {"picture bottom right", 148, 148, kWhite},
            {"left of the picture", 90, 116, kClear}, {"above the picture", 116, 90, kClear},
            {"tinted quad", 450, 325, kOrange},       {"below the quad", 450, 355, kClear},
            {"first glyph", 604, 205, kWhite},        {"between glyphs", 610, 205, kClear},
            {"second glyph", 616, 205, kWhite},       {"third glyph", 628, 205, kWhite},
            {"after the text", 640, 205, kClear},
        };
        for (const auto& probe : probes)
        {
            EXPECT_TRUE(NearColour(at(probe.x, probe.y), probe.colour)) << probe.what;
        }
        if (mode.fullscreen && offsetX > 10)
        {
            EXPECT_TRUE(NearColour(pixels[static_cast<std::size_t>(height / 2 * width + 5)], kClear))
                << "the bars show the clear colour";
            EXPECT_TRUE(NearColour(at(-2, 116), kClear));
        }
    }
}

// A 64 x 64 picture with detail in every pixel: one-pixel stripes, a
// checker, and alpha falling off to the right.
std::vector<unsigned char> DetailPicture()
{
    std::vector<std::uint32_t> pixels(64 * 64);
    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            const std::uint32_t alpha = static_cast<std::uint32_t>(255 - x * 3) << 24;
            const std::uint32_t rgb = y < 32 ? (x % 2 == 0 ? 0xFF2040u : 0x20C0FFu) : ((x + y) % 2 == 0 ? 0xFFFFFFu : 0x000000u);
            pixels[static_cast<std::size_t>(y * 64 + x)] = alpha | rgb;
        }
    }
    return EncodeImage(ImageFormat::Png, 64, 64, pixels);
}

TEST_F(RendererDisplay, OnTheSoftwareRasteriserTheAnisotropicFilterDrawsAsLinear)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreen("anisotropy"));
    ZCRenderer& renderer = *m_renderer;
    const auto picture = DetailPicture();
    ZS_TEXTURE* texture = renderer.LoadTextureFromMemory(picture.data(), picture.size());
    ASSERT_NE(texture, renderer.GetDefaultTexture());
    G_SPRITE sprite;
    sprite.BindTexture(texture);
    sprite.SetHotSpot(HS_UL);

    // Sprites, quads and glyphs ask for anisotropic filtering (filter field
    // 3); Xvfb's Mesa rasterises in software, where that filter blurs even a
    // picture drawn 1:1 and costs more than twice the linear one. There it
    // falls to linear filtering (field 2): the same pixels.
    std::vector<std::uint32_t> shots[2];
    for (const std::uint32_t filter : {2u, 3u})
    {
        SCOPED_TRACE(filter);
        sprite.state = (RenderState::kSprite & ~RenderState::kFilterMask) | (filter << RenderState::kFilterShift);
        renderer.RedrawNextFrame();
        ASSERT_EQ(renderer.BeginFrame(), 1);
        for (const auto& [x, y] : {std::pair{100, 100}, std::pair{301, 157}, std::pair{640, 480}})
        {
            sprite.transform->SetPosition(static_cast<float>(x), static_cast<float>(y), 0);
            sprite.Draw();
        }
        int width = 0;
        int height = 0;
        ASSERT_TRUE(renderer.ReadBackBuffer(shots[filter - 2], width, height));
        renderer.EndFrame();
        ASSERT_EQ(width, 1024);
        // The picture came through: the stripes of the first sprite, red, then blue.
        const std::uint32_t red = shots[filter - 2][101 * 1024 + 100];
        const std::uint32_t blue = shots[filter - 2][101 * 1024 + 101];
        EXPECT_GT((red >> 16) & 0xFF, (red & 0xFF) + 100);
        EXPECT_GT(blue & 0xFF, ((blue >> 16) & 0xFF) + 100);
    }
    ASSERT_EQ(shots[0].size(), shots[1].size());
    EXPECT_EQ(DifferingPixels(shots[0], shots[1]), 0u);
    sprite.BindTexture(nullptr);
}

// A glyph page: white in every pixel, its alpha a pattern of hard steps, one-pixel lines and
// soft ramps, so that filtering at any position mixes very different values.
std::vector<std::uint32_t> WhitePage()
{
    std::vector<std::uint32_t> pixels(64 * 32);
    for (int y = 0; y < 32; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            std::uint32_t alpha = 0;
            if (y < 16)
                alpha = (x / 4 + y / 4) % 2 == 0 ? 255u : 0u;
            else if (x < 32)
                alpha = x % 2 == 0 ? 255u : 40u;
            else
                alpha = static_cast<std::uint32_t>((x - 32) * 8 + (y - 16) * 4) & 0xFFu;
            pixels[static_cast<std::size_t>(y * 64 + x)] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    return pixels;
}

TEST_F(RendererDisplay, AWhitePictureKeptAsItsAlphaAloneDrawsTheSamePixels)
{
    ASSERT_NO_FATAL_FAILURE(OpenScreen("alpha textures"));
    ZCRenderer& renderer = *m_renderer;

    // The same pixels twice: loaded from a file, the device keeps one channel; made empty and
    // filled afterwards, it keeps the four it was made with.
    const std::vector<std::uint32_t> page = WhitePage();
    const auto encoded = EncodeImage(ImageFormat::Png, 64, 32, page);
    ZS_TEXTURE* alone = renderer.LoadTextureFromMemory(encoded.data(), encoded.size());
    ASSERT_NE(alone, renderer.GetDefaultTexture());
    ZS_TEXTURE* full = renderer.CreateTexture(64, 32);
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(full->Upload(page.data()), 1);
    ASSERT_EQ(platform::gl::StoredChannels(alone->texture), 1);
    ASSERT_EQ(platform::gl::StoredChannels(full->texture), 4);

    G_SPRITE sprite;
    sprite.SetHotSpot(HS_MID);
    struct Placement
    {
        float x, y, scale, angle;
        std::uint32_t colour;
        std::uint32_t state;
    };
    const std::uint32_t additive = RenderState::kSprite | RenderState::kAdditive;
    const Placement placements[] = {
        {200.0f, 150.0f, 1.0f, 0.0f, 0xFFFFFFFFu, RenderState::kSprite},
        {420.3f, 260.7f, 2.35f, 0.3f, 0xFF40C0FFu, RenderState::kSprite},
        {700.5f, 500.25f, 0.6f, -1.1f, 0xC0FF8020u, RenderState::kSprite},
        {300.0f, 560.0f, 3.0f, 0.0f, 0xFF2080FFu, additive},
    };
    std::vector<std::uint32_t> shots[2];
    ZS_TEXTURE* const textures[2] = {alone, full};
    for (int k = 0; k < 2; ++k)
    {
        sprite.BindTexture(textures[k]);
        renderer.RedrawNextFrame();
        ASSERT_EQ(renderer.BeginFrame(), 1);
        for (const Placement& p : placements)
        {
            sprite.state = p.state;
            sprite.SetColor(p.colour);
            sprite.transform->SetPosition(p.x, p.y, 0);
            sprite.transform->SetScale(p.scale, p.scale, 1);
            sprite.transform->SetAngle(p.angle);
            sprite.Draw();
        }
        int width = 0;
        int height = 0;
        ASSERT_TRUE(renderer.ReadBackBuffer(shots[k], width, height));
        renderer.EndFrame();
        ASSERT_EQ(width, 1024);
    }
    // The picture came through, tinted where it was tinted.
    EXPECT_TRUE(NearColour(shots[0][static_cast<std::size_t>(150 - 14) * 1024 + (200 - 30)], kWhite, 8));
    ASSERT_EQ(shots[0].size(), shots[1].size());
    const auto drawn = std::count_if(shots[0].begin(), shots[0].end(), [](std::uint32_t pixel) {
        return (pixel & 0x00FFFFFFu) != (kClear & 0x00FFFFFFu);
    });
    EXPECT_GT(drawn, 5000);
    EXPECT_EQ(DifferingPixels(shots[0], shots[1]), 0u);
    sprite.BindTexture(nullptr);
}

} // namespace
} // namespace ZOR::testing
