// A screen's widget tree per frame: drawing from the precomputed layers,
// where widgets of one texture are adjacent, against a plain recursive draw
// in tree order, where two interleaved textures end the renderer's batch at
// every widget (the "draws" counter is the device's draw calls per frame);
// and the mouse-move walk over every widget of the screen.

#include <benchmark/benchmark.h>

#include "core/Input.h"
#include "platform/RecordingGraphicsDevice.h"
#include "presentation/GuiTree.h"
#include "presentation/Quad.h"
#include "presentation/Renderer.h"

#include <memory>

namespace
{

// A widget drawing one quad of a given texture.
class QuadWidget : public ZOR::ZC_GUI_OBJECT
{
public:
    QuadWidget(std::int32_t id, ZOR::ZS_TEXTURE* texture)
        : ZC_GUI_OBJECT(id), m_quad(texture, &GetTransform())
    {
        m_quad.SetSize(20.0f, 20.0f);
        m_quad.SetHotSpot(ZOR::HS_MID);
    }
    void Draw() override
    {
        if (IsVisible())
            m_quad.DrawWorld();
    }
    ZOR::ZS_TEXTURE* GetTexture() const override { return m_quad.texture; }

private:
    ZOR::ZCQuad m_quad;
};

struct Screen
{
    explicit Screen(int widgets)
    {
        auto recording = std::make_unique<ZOR::platform::RecordingGraphicsDevice>();
        recording->keepGeometry = false;
        device = recording.get();
        renderer = std::make_unique<ZOR::ZCRenderer>(std::move(recording));
        renderer->Init(0.1f, 0.0f);
        ZOR::ZS_TEXTURE* textures[2] = {renderer->CreateTexture(64, 64), renderer->CreateTexture(64, 64)};
        for (int i = 0; i < widgets; ++i)
        {
            auto panel = std::make_unique<QuadWidget>(i + 1, textures[i % 2]);
            panel->SetPosition(static_cast<float>(i % 32) * 30.0f, static_cast<float>(i / 32) * 30.0f, 0.0f);
            panel->AddChild(std::make_unique<QuadWidget>(1000 + i, textures[(i + 1) % 2]));
            tree.AddWidget(std::move(panel));
        }
        tree.RebuildLayers();
    }

    template <class Draw> void Frame(Draw draw)
    {
        device->calls.clear();
        renderer->BeginFrame();
        draw();
        renderer->EndFrame();
    }

    ZOR::platform::RecordingGraphicsDevice* device = nullptr;
    std::unique_ptr<ZOR::ZCRenderer> renderer;
    ZOR::ZCGuiTree tree;
};

void DrawLayers(benchmark::State& state)
{
    Screen screen(static_cast<int>(state.range(0)));
    for (auto _ : state)
        screen.Frame([&] { screen.tree.Draw(); });
    state.counters["draws"] = static_cast<double>(
        screen.device->CountOf(ZOR::platform::RecordingGraphicsDevice::CallKind::DrawIndexed));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(DrawLayers)->Arg(16)->Arg(128)->Arg(512);

void DrawInTreeOrder(benchmark::State& state)
{
    Screen screen(static_cast<int>(state.range(0)));
    for (auto _ : state)
        screen.Frame([&] { screen.tree.GetRoot().DrawRecursive(); });
    state.counters["draws"] = static_cast<double>(
        screen.device->CountOf(ZOR::platform::RecordingGraphicsDevice::CallKind::DrawIndexed));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(DrawInTreeOrder)->Arg(16)->Arg(128)->Arg(512);

void MoveWalk(benchmark::State& state)
{
    Screen screen(static_cast<int>(state.range(0)));
    ZOR::ZCInput input;
    ZOR::ZCInput* const previous = ZOR::gInput;
    ZOR::gInput = &input;
    input.HandleMouseMove({500, 300});
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.tree.OnMouseMove());
    ZOR::gInput = previous;
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(MoveWalk)->Arg(16)->Arg(128)->Arg(512);

} // namespace
