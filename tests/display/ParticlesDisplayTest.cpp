// A particle effect from the effects library drawn into the real window
// through OpenGL (Mesa under Xvfb) and read back from the back buffer.

#include "engine/presentation/ImageFixtures.h"

#include "core/ResourceRepository.h"
#include "core/SystemWindow.h"
#include "platform/Window.h"
#include "presentation/EffectsLibrary.h"
#include "presentation/Presentation.h"
#include "presentation/Renderer.h"
#include "presentation/TextureLoaders.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ZOR::testing {
namespace {

// The test sets no clear colour itself, so this has to equal the one the renderer starts with; the
// probes outside the particle compare against it.
constexpr std::uint32_t kClear = 0xFF444444u;

// Two still effects: "glow" a 40 x 40 orange square at (300, 200) on a white
// picture, "idle" a green one at (700, 200) that is never started.
const char *const kEffects = R"(<fx>
  <effect name="glow">
    <system type="sprite" loop="1" position="300 200" count_max="1" frame_count="1" row="1" col="1"
            frame_per_second="1"/>
    <emitter name="one">
      <emission><direction value="0"/><spread value="0"/><per_second value="10"/></emission>
      <particle>
        <life_time min="10" max="10"/><speed min="0" max="0"/>
        <size start_x="40" start_y="40" end_x="40" end_y="40"/>
        <color start="FFFF8000" end="FFFF8000"/>
      </particle>
    </emitter>
    <texture image="white.png"/>
  </effect>
  <effect name="idle">
    <system type="sprite" loop="1" position="700 200" count_max="1"/>
    <emitter name="one">
      <emission><per_second value="10"/></emission>
      <particle>
        <life_time min="10" max="10"/>
        <size start_x="40" start_y="40" end_x="40" end_y="40"/>
        <color start="FF00FF00" end="FF00FF00"/>
      </particle>
    </emitter>
    <texture image="white.png"/>
  </effect>
</fx>)";

::testing::AssertionResult
NearColour(std::uint32_t actual, std::uint32_t expected, int tolerance = 4) {
  // Red, green and blue are compared one by one and alpha is left out. With the default tolerance
  // an expected 0x80 accepts 0x7C to 0x84, and the first channel outside its range ends the check.
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      return ::testing::AssertionFailure() << std::hex << "pixel 0x" << actual
                                           << " instead of 0x" << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

// The parent at (100, 100) moves the glow from (300, 200) to (400, 300), so its 40 x 40 square
// covers x 380 to 420 and y 280 to 320.
TEST(ParticlesDisplay, StartedEffectIsDrawnUnderItsParent) {
  if (std::getenv("DISPLAY") == nullptr) {
    GTEST_SKIP() << "needs a display (run under xvfb-run)";
  }
  platform::SelectBackend(platform::Backend::Sdl);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "zor_particles_display";
  // The folder name is fixed, so whatever an earlier run left there is cleared first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    // An opaque white picture leaves the particle's own colour unchanged when the two are
    // multiplied.
    const auto png = EncodeImage(ImageFormat::Png, 16, 16,
                                 std::vector<std::uint32_t>(256, 0xFFFFFFFFu));
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // texture is loaded from it.
    std::ofstream(folder / "white.png", std::ios::binary)
        .write(reinterpret_cast<const char *>(png.data()),
               static_cast<std::streamsize>(png.size()));
  }

  ZCSystemWindow window({1024, 768});
  window.Create("particles");
  ASSERT_NE(window.GetHandle(), nullptr);
  ZCRenderer renderer;
  ASSERT_EQ(renderer.Init(window, 0.1f, 0.0f), 1);
  // The logical screen has the window's size, which lets the probes use logical positions directly
  // as pixel positions.
  renderer.SetScreenMode(1024, 768, false, false);
  ZCTextureResourceLoaders loaders(&renderer);
  auto repository =
      std::make_unique<ZCResourceRepository>(folder.string() + "/");
  repository->SetLoaders(&loaders);
  ASSERT_EQ(repository->AddGroup(""), 1);
  // Only a plain pointer is handed over; the unique_ptr here remains the owner.
  SetPresentationRepository(repository.get());

  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(kEffects));
    // The library lives in this inner block so that it is gone before the repository is destroyed.
    ZCFxLibrary library;
    ASSERT_TRUE(library.Load(document.document_element()));
    ASSERT_EQ(library.GetCount(), 2u);
    library.AcquireTextures();
    ZS_TRANSFORM parent;
    parent.SetPosition(100, 100, 0);
    library.Get("glow")->SetParent(&parent);
    ASSERT_EQ(library.Start("glow"), 1);
    // Three steps add up to 0.05, a small part of the life time of 10, and with zero speed the
    // particle stays where it was emitted.
    for (int i = 0; i < 3; ++i) {
      library.Update(1.0f / 60.0f);
    }
    ASSERT_EQ(renderer.BeginFrame(), 1);
    library.Draw();
    // The pixels are read before EndFrame, while the drawn frame is still in the back buffer.
    ASSERT_TRUE(renderer.ReadBackBuffer(pixels, width, height));
    renderer.EndFrame();
    library.ReleaseTextures();
  }
  // The shared pointer is cleared before the repository it points to is destroyed.
  SetPresentationRepository(nullptr);
  repository.reset();
  std::filesystem::remove_all(folder);

  // The lookup below does no bounds check, so the size must be confirmed first.
  ASSERT_EQ(width, 1024);
  ASSERT_EQ(height, 768);
  auto at = [&](int x, int y) {
    return pixels[static_cast<std::size_t>(y * width + x)];
  };
  // The edge probes sit 3 pixels inside or outside the square: 383 is past its left edge at 380,
  // 377 is short of it.
  const struct {
    const char *what;
    int x, y;
    std::uint32_t colour;
  } probes[] = {
      {"centre of the particle", 400, 300, 0xFFFF8000u},
      {"near its top left", 383, 283, 0xFFFF8000u},
      {"near its bottom right", 417, 317, 0xFFFF8000u},
      {"left of it", 377, 300, kClear},
      {"below it", 400, 323, kClear},
      {"without the parent", 300, 200, kClear},
      {"the effect never started", 700, 200, kClear},
  };
  for (const auto &probe : probes) {
    EXPECT_TRUE(NearColour(at(probe.x, probe.y), probe.colour)) << probe.what;
  }
}

} // namespace
} // namespace ZOR::testing
