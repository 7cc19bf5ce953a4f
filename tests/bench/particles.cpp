// A particle system's frame: moving every live particle (dead ones replaced
// by the last live one) and emitting, at steady state with the capacity full,
// then drawing the sprite kind through the renderer on a recording device
// that keeps no geometry.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/RecordingGraphicsDevice.h"
#include "presentation/ParticleSystem.h"
#include "presentation/Particles.h"
#include "presentation/Renderer.h"

namespace
{

ZOR::ZS_EMITTER_DESC Fountain()
{
    ZOR::ZS_EMITTER_DESC d;
    d.direction = 90;
    d.spread = 45;
    d.per_second = 100000;  // one particle every update
    d.life_time_min = 5.0f; // about 1000 alive after the warm-up, some dying each frame
    d.life_time_max = 30.0f;
    d.speed_min = 50;
    d.speed_max = 150;
    d.acceleration_min = -10;
    d.acceleration_max = 10;
    d.gravitation_min = d.gravitation_max = 100;
    d.spin_min = -90;
    d.spin_max = 90;
    d.size_start_x = d.size_start_y = 16;
    d.size_end_x = d.size_end_y = 2;
    d.color_start = ZOR::ZS_COLORf(1, 1, 1, 1);
    d.color_end = ZOR::ZS_COLORf(1, 0.5f, 0, 0);
    return d;
}

class Bare : public ZOR::ZC_APARTICLE_SYSTEM
{
public:
    int Draw() override { return 1; }
};

void MoveAndEmit(benchmark::State& state)
{
    ZOR::SeedParticleRandom(1);
    Bare system;
    system.SetDescription(Fountain());
    system.SetCountMax(static_cast<int>(state.range(0)));
    system.SetLoop(true);
    system.Start();
    for (int i = 0; i < 3000; ++i)
        system.Update(1.0f / 60.0f);
    for (auto _ : state)
        system.Update(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * system.GetCount());
}
BENCHMARK(MoveAndEmit)->Arg(64)->Arg(1024)->Arg(8192);

void DrawSprites(benchmark::State& state)
{
    auto device = std::make_unique<ZOR::platform::RecordingGraphicsDevice>();
    device->keepGeometry = false;
    auto* recording = device.get();
    ZOR::ZCRenderer renderer(std::move(device));
    renderer.Init(0.1f, 0.0f);
    auto effect = ZOR::ZCParticles::CreateByType("sprite");
    ZOR::ZC_APARTICLE_SYSTEM& system = effect->GetSystem();
    system.SetDescription(Fountain());
    system.SetCountMax(static_cast<int>(state.range(0)));
    system.SetLoop(true);
    system.SetFrameCount(1);
    system.Start();
    for (int i = 0; i < 3000; ++i)
        system.Update(1.0f / 60.0f);
    for (auto _ : state)
    {
        renderer.BeginFrame();
        effect->Draw();
        renderer.EndFrame();
        recording->calls.clear();
    }
    state.SetItemsProcessed(state.iterations() * system.GetCount());
}
BENCHMARK(DrawSprites)->Arg(64)->Arg(1024);

} // namespace
