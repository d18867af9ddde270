// Object pool churn and the per-frame draw collection: neither should allocate once warm.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

// Spawns 5,000 copies of a template and despawns them again, per iteration.
void BM_PoolSpawnDespawn5000(benchmark::State& state) {
    engine::World world;
    engine::GameObject* tpl = world.CreateTemplateObject("Tile");
    tpl->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMeshes::Cube());
    tpl->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Lit"));
    engine::GameObject* level = world.CreateGameObject("Level");
    engine::ObjectPool* pool = engine::ObjectPool::Shared();
    // Sized up front, so storing the spawned objects by index adds no allocation to the count.
    std::vector<engine::GameObject*> live(5000);
    // All 5,000 copies are live before the first one goes back. Despawning each right after its
    // spawn would let the pool get by with far fewer copies and would measure something else.
    auto cycle = [&] {
        for (size_t i = 0; i < live.size(); ++i) {
            live[i] = pool->Spawn(*tpl, {float(i), 0, 0}, engine::Quaternion::Identity(), level->transform());
        }
        for (engine::GameObject* go : live) pool->Despawn(go);
    };
    cycle();  // creates the copies
    // Read after the warm-up cycle, so creating the copies is left out of the count.
    const uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) {
        cycle();
        benchmark::DoNotOptimize(live.data());
    }
    // The right side of an assignment is evaluated first, so the count is read before the new
    // counter entry allocates. The flag divides by the iterations: 500 allocations over 100 cycles
    // show as 5.
    state.counters["allocs_per_cycle"] = benchmark::Counter(static_cast<double>(benchutil::AllocationCount() - before),
                                                            benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PoolSpawnDespawn5000)->Unit(benchmark::kMillisecond);

// One collection pass over 1,000 renderers seen by two cameras (one sees half the layers).
void BM_DrawCollection1000(benchmark::State& state) {
    engine::World world;
    engine::RenderWorld render;
    auto mesh = engine::PrimitiveMeshes::Cube();
    auto mat = std::make_shared<engine::Material>("Lit");
    world.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
    auto* ui = world.CreateGameObject("UI")->AddComponent<engine::Camera>();
    ui->depth = 1;
    // Lets through layers 0 to 15. With layers dealt out as i % 32, layers 0 to 7 hold 32 tiles
    // each and the rest 31, so this camera's mask admits 504 of the 1,000.
    ui->cullingMask = 0x0000FFFFu;
    engine::GameObject* root = world.CreateGameObject("Level");
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = world.CreateGameObject("Tile");
        go->SetLayer(i % 32);
        go->transform()->SetParent(root->transform());
        // The integer division is intended: it lays the tiles out in 25 rows of 40, with tile 999
        // at x 39, z 24.
        go->transform()->SetLocalPosition({float(i % 40), 0, float(i / 40)});
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
    }
    render.Render(world);  // sizes the buffers
    const uint64_t before = benchutil::AllocationCount();
    // The world is not stepped and nothing moves between passes, so the time is for an unchanged
    // scene, without component updates.
    for (auto _ : state) {
        render.Render(world);
        benchmark::DoNotOptimize(render.DrawCallCount());
    }
    const uint64_t allocs = benchutil::AllocationCount() - before;  // before the counters below allocate
    state.counters["draws"] = static_cast<double>(render.DrawCallCount());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawCollection1000)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace tilehop
