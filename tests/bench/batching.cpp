// The renderer's batching path: a frame of sprites submitted through
// AddPrimitive (processor transform, index offsets, flushes at the batch
// capacity) to the recording device, which keeps the calls but not the
// geometry. One iteration is one frame; the reported time is per frame.

#include <benchmark/benchmark.h>

#include "platform/RecordingGraphicsDevice.h"
#include "presentation/Renderer.h"
#include "presentation/Sprite.h"

#include <memory>
#include <vector>

namespace
{

using ZOR::ZCRenderer;

struct Scene
{
    Scene()
    {
        auto recording = std::make_unique<ZOR::platform::RecordingGraphicsDevice>();
        recording->keepGeometry = false;
        device = recording.get();
        renderer = std::make_unique<ZCRenderer>(std::move(recording));
        renderer->Init(0.1f, 0.0f);
        textures[0] = renderer->CreateTexture(64, 64);
        textures[1] = renderer->CreateTexture(64, 64);
    }

    ZOR::platform::RecordingGraphicsDevice* device = nullptr;
    std::unique_ptr<ZCRenderer> renderer;
    ZOR::ZS_TEXTURE* textures[2] = {};
};

// Sprites placed over the screen, each with its own transform; textureRun
// sprites in a row share a texture before it changes.
void SpritesPerFrame(benchmark::State& state)
{
    Scene scene;
    const auto count = static_cast<int>(state.range(0));
    const auto textureRun = static_cast<int>(state.range(1));
    std::vector<ZOR::G_SPRITE> sprites(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        ZOR::G_SPRITE& sprite = sprites[static_cast<std::size_t>(i)];
        sprite.BindTexture(scene.textures[(i / textureRun) % 2]);
        sprite.transform->SetPosition(static_cast<float>(i % 1024), static_cast<float>((i / 1024) * 10 % 768), 0);
        sprite.transform->SetAngle(static_cast<float>(i % 7) * 0.1f);
    }
    for (auto _ : state)
    {
        scene.renderer->BeginFrame();
        for (ZOR::G_SPRITE& sprite : sprites)
        {
            sprite.Draw();
        }
        scene.renderer->EndFrame();
        scene.device->calls.clear();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(SpritesPerFrame)->Args({10000, 10000})->Args({10000, 100})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

// The bare submission path: one prepared quad submitted 10,000 times.
void QuadSubmissions(benchmark::State& state)
{
    Scene scene;
    ZOR::ZS_VERTEX quad[4];
    quad[1].x = 64;
    quad[2].x = 64;
    quad[2].y = 64;
    quad[3].y = 64;
    const std::uint32_t sprite = ZOR::RenderState::kSprite;
    for (auto _ : state)
    {
        scene.renderer->BeginFrame();
        for (int i = 0; i < 10000; ++i)
        {
            scene.renderer->AddPrimitive(quad, scene.textures[0], &sprite, 4, ZOR::kQuadIndices, 6);
        }
        scene.renderer->EndFrame();
        scene.device->calls.clear();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

BENCHMARK(QuadSubmissions)->Unit(benchmark::kMicrosecond);

} // namespace
