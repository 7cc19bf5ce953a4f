// The animator list's per-frame walk: a list already in priority order is walked without a
// sort; one object out of order costs one sort in its frame only. Also the run queue and a
// list of named animators, the commonest occupants of window effect lists.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/Application.h"
#include "core/Transform.h"
#include "presentation/BotList.h"
#include "presentation/NamedBots.h"

namespace
{

class Idle : public ZOR::ZC_BASE
{
public:
    explicit Idle(float priority) { SetPriority(priority); }
    int Message(int, float, float, float, ZOR::MsgArg) override { return 0; }
};

void SortedWalk(benchmark::State& state)
{
    ZOR::ZCBotList list;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        list.Add(std::make_unique<Idle>(static_cast<float>(n - i)));
    for (auto _ : state)
        list.Update();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(SortedWalk)->Arg(16)->Arg(256)->Arg(4096);

void WalkAfterAddingAtTheBack(benchmark::State& state)
{
    // Each frame one high-priority object joins at the back and one leaves, so every walk
    // sorts once.
    ZOR::ZCBotList list;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        list.Add(std::make_unique<Idle>(static_cast<float>(n - i)));
    for (auto _ : state)
    {
        list.Add(std::make_unique<Idle>(static_cast<float>(n + 1)));
        list.Update();
        list.Remove(list.At(0)).reset();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(WalkAfterAddingAtTheBack)->Arg(16)->Arg(256)->Arg(4096);

void NamedMovesToTheirEnd(benchmark::State& state)
{
    ZOR::gFrameTime = 1.0f / 60.0f;
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<ZOR::ZS_TRANSFORM> targets(n);
    for (auto _ : state)
    {
        ZOR::ZCBotList list;
        for (auto& t : targets)
            list.Add(ZOR::CreateBotMove(t, 0.25f, 100.0f, 50.0f, 0.0f, 0.0f));
        while (!list.IsEmpty())
            list.Update();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
BENCHMARK(NamedMovesToTheirEnd)->Arg(64)->Arg(1024);

void QueueHandsOnFinishedFronts(benchmark::State& state)
{
    ZOR::gFrameTime = 1.0f / 60.0f;
    for (auto _ : state)
    {
        ZOR::ZCBotQueue queue;
        for (int i = 0; i < 64; ++i)
            queue.Push(ZOR::CreateBotSleep(nullptr, nullptr, 0.0f, 0));
        queue.Tick();
        benchmark::DoNotOptimize(queue.IsEmpty());
    }
}
BENCHMARK(QueueHandsOnFinishedFronts);

} // namespace
