// The beat clock's frame step with the game's four listeners: must not allocate.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/beat/BeatController.h"

namespace tilehop {

namespace {

// Only counts beats; the other callbacks are empty, so the listeners add no allocations of their
// own to the count.
struct Sink : IBeatListener {
    int beats = 0;
    void Play(float) override {}
    void Stop() override {}
    void Beat(int, float) override { ++beats; }
    void EnteringBeat(int, float) override {}
    void LeavingBeat(int, float) override {}
};

void BM_BeatClockFrameStep(benchmark::State& state) {
    engine::World world;
    BeatController* clock = world.CreateGameObject("Beat")->AddComponent<BeatController>();
    clock->Initialize(BeatTimeline(177.0f));
    Sink listeners[4];
    for (Sink& s : listeners) clock->AddBeatListener(&s);
    clock->Play();
    float t = 0.0f;
    // Read after the listeners are added and the clock plays, which leaves that setup out of the
    // result.
    const uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        clock->Step(t);
        benchmark::DoNotOptimize(listeners[0].beats);
    }
    // kAvgIterations divides the total by the iterations: 30 allocations in 600 steps show as
    // 0.05. The right side is evaluated first, so the count is read before the counter's map entry
    // exists.
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(benchutil::AllocationCount() - before),
                                                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BeatClockFrameStep);

}  // namespace

}  // namespace tilehop
