// Routines at scale: switching off 5,000 objects (each deactivation stops the routines of that
// object) while 5,000 routines run, once with a routine on every object and once with the
// routines on other objects; and starting plus finishing short routines in steady play.
// "allocs" is the heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "engine/routine/Routine.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

class Spinner : public engine::Component {
    ENGINE_COMPONENT(Spinner)
  public:
    engine::Routine Forever() {
        while (true) co_await engine::NextFrame();
    }
    engine::Routine Frames(int n) {
        for (int i = 0; i < n; ++i) co_await engine::NextFrame();
    }
};

constexpr int kObjects = 5000;

// range(0): 1 when the switched-off objects host the routines, 0 when other objects do.
void BM_DeactivateObjectsWhileRoutinesRun(benchmark::State& state) {
    const bool ownRoutines = state.range(0) != 0;
    engine::World world;
    std::vector<engine::GameObject*> switched;
    std::vector<Spinner*> hosts;
    for (int i = 0; i < kObjects; ++i) {
        engine::GameObject* go = world.CreateGameObject("tile");
        Spinner* s = go->AddComponent<Spinner>();
        switched.push_back(go);
        if (ownRoutines) {
            hosts.push_back(s);
        } else {
            hosts.push_back(world.CreateGameObject("other")->AddComponent<Spinner>());
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (engine::GameObject* go : switched) go->SetActive(true);
        world.Routines().StopAll();
        world.Step(1.0 / 60);
        for (Spinner* s : hosts) s->StartCoroutine(s->Forever());
        state.ResumeTiming();
        for (engine::GameObject* go : switched) go->SetActive(false);
    }
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_DeactivateObjectsWhileRoutinesRun)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// 200 hosts each start a 7-frame routine every 20 frames (a slide per beat), in steady play.
void BM_StartAndFinishRoutinesFrame(benchmark::State& state) {
    engine::World world;
    std::vector<Spinner*> hosts;
    for (int i = 0; i < 200; ++i) hosts.push_back(world.CreateGameObject("tile")->AddComponent<Spinner>());
    int frame = 0;
    auto step = [&] {
        if (frame++ % 20 == 0) {
            for (Spinner* s : hosts) s->StartCoroutine(s->Frames(7));
        }
        world.Step(1.0 / 60);
    };
    for (int i = 0; i < 60; ++i) step();
    const uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) step();
    state.counters["allocs"] = benchutil::AllocationsPerIteration(state, before);
}
BENCHMARK(BM_StartAndFinishRoutinesFrame);

}  // namespace

}  // namespace tilehop
