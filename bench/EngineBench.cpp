// One engine frame with 1,000 idle components, and the number of heap allocations that a
// steady frame makes (expected: 0), counted by the benchmark's allocation counter.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/routine/Routine.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

class IdleComponent : public engine::Component {
    ENGINE_COMPONENT(IdleComponent)
  public:
    int ticks = 0;
    engine::Routine Loop() {
        while (true) co_await engine::NextFrame();
    }

  protected:
    void Update() override { ++ticks; }
};

void BM_EngineFrame1000Idle(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        auto* c = world.CreateGameObject("idle")->AddComponent<IdleComponent>();
        if (i % 10 == 0) c->StartCoroutine(c->Loop());  // 100 routines waiting a frame
    }
    for (int i = 0; i < 3; ++i) world.Step(1.0 / 60);  // Start calls and warm-up
    const long long before = static_cast<long long>(benchutil::AllocationCount());
    long long frames = 0;
    for (auto _ : state) {
        world.Step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(static_cast<long long>(benchutil::AllocationCount()) - before) /
                           static_cast<double>(frames));
}
BENCHMARK(BM_EngineFrame1000Idle);

}  // namespace

}  // namespace tilehop
