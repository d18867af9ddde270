// Static mesh batching.
//   BM_WindowedLevel1000Tiles/merged:0|1  one frame of the game in a window on a 1,000-tile
//       level, with the static tiles and their pickups merged into chunks and the small
//       neighbouring draws batched by the window's renderer (1), and every object drawn one by
//       one (0), side by side in one run: ms, draw calls and indices drawn per frame (the CPU
//       column is the main thread's; on Mesa's software renderer the wall time also waits for
//       its rasteriser threads: the pixels, the bloom passes and the present, which merging
//       does not shorten; with LP_NUM_THREADS=0 that work shows in the CPU column too).
//   BM_ChunkFullRebuild / BM_ChunkShowHideOneMember  the rebuild of one full chunk (30,000
//       vertices of 1,250 cube members) against showing or hiding one member of it; the
//       second also counts allocations once the index array has grown.
//   BM_ShowHideFrames  a member hidden or shown and the two frames until the chunk has its
//       new triangles (the tree's pass and the rebuild routine): allocations per cycle.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/AllocCounter.h"
#include "bench/QuietLog.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/World.h"
#include "visuals/batching/BatchFinal.h"
#include "visuals/batching/BatchPosition.h"
#include "visuals/batching/Batchable.h"

#if TILEHOP_HAS_WINDOW
#include "bench/BenchDisplay.h"
#include "bench/BenchWindowedGame.h"
#include "bench/FlatBenchLevel.h"
#include "engine/sdl/SdlBackend.h"
#endif

namespace tilehop {

namespace {

// 1,250 cubes (24 vertices each, no culling) of one tag in one grid cell: one chunk of 30,000
// vertices.
struct FullChunk {
    engine::World world;
    std::vector<Batchable*> members;
    BatchFinal* chunk = nullptr;

    FullChunk() {
        auto mesh = engine::PrimitiveMeshes::Cube();
        auto material = std::make_shared<engine::Material>("Lit");
        for (int i = 0; i < 1250; ++i) {
            engine::GameObject* go = world.CreateGameObject("Cube");
            go->transform()->SetPosition(
                {0.4f * static_cast<float>(i % 50) - 10.0f, 0.0f, 0.4f * static_cast<float>(i / 50)});
            go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
            go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
            auto* b = go->AddComponent<Batchable>();
            b->batchingTag = "Bench";
            b->StartBatching(false);
            members.push_back(b);
        }
        world.Step(1.0 / 60.0);
        world.Step(1.0 / 60.0);
        BatchPosition* tree = BatchPosition::FindWithTag("Bench");
        chunk = dynamic_cast<BatchFinal*>(tree->AllLowerLevel()[0]->AllLowerLevel()[0]->AllLowerLevel()[0].Get());
    }
};

void BM_ChunkFullRebuild(benchmark::State& state) {
    benchutil::QuietLog quiet;
    FullChunk scene;
    for (auto _ : state) {
        scene.chunk->BuildFully();
        benchmark::DoNotOptimize(scene.chunk->CombinedMesh()->VertexCount());
    }
    state.counters["vertices"] = static_cast<double>(scene.chunk->CombinedMesh()->VertexCount());
}
BENCHMARK(BM_ChunkFullRebuild)->Unit(benchmark::kMicrosecond);

void BM_ChunkShowHideOneMember(benchmark::State& state) {
    benchutil::QuietLog quiet;
    FullChunk scene;
    Batchable* member = scene.members[600];
    bool visible = true;
    const uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) {
        visible = !visible;
        member->SetVisible(visible);
        scene.chunk->BuildTriangles();
        benchmark::DoNotOptimize(scene.chunk->CombinedMesh()->IndexCount());
    }
    state.counters["allocs_per_toggle"] = benchutil::AllocationsPerIteration(state, before);
}
BENCHMARK(BM_ChunkShowHideOneMember)->Unit(benchmark::kMicrosecond);

void BM_ShowHideFrames(benchmark::State& state) {
    benchutil::QuietLog quiet;
    FullChunk scene;
    Batchable* member = scene.members[600];
    bool visible = true;
    for (int i = 0; i < 4; ++i) {  // routine frames and the scheduler reach their sizes
        visible = !visible;
        member->SetVisible(visible);
        scene.world.Step(1.0 / 60.0);
        scene.world.Step(1.0 / 60.0);
    }
    const uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) {
        visible = !visible;
        member->SetVisible(visible);
        scene.world.Step(1.0 / 60.0);
        scene.world.Step(1.0 / 60.0);
    }
    state.counters["allocs_per_cycle"] = benchutil::AllocationsPerIteration(state, before);
}
BENCHMARK(BM_ShowHideFrames)->Unit(benchmark::kMicrosecond);

#if TILEHOP_HAS_WINDOW

constexpr const char* kLevelName = "BenchBatching_1000";

void BM_WindowedLevel1000Tiles(benchmark::State& state) {
    const bool merged = state.range(0) != 0;
    std::unique_ptr<engine::VirtualDisplay> display;
    if (!benchutil::UseBenchDisplay(state, display)) return;
    Batchable::SetMergingEnabled(merged);
    struct Restore {
        ~Restore() { Batchable::SetMergingEnabled(true); }
    } restore;
    benchutil::FlatBenchLevel level("tilehop-batchbench", kLevelName);
    benchutil::BenchWindowedGame windowed;
    if (!windowed.Open(state, kLevelName, level.SaveDir())) return;
    // The unmerged side draws every object with its own call.
    windowed.Game().Backend().SetDynamicBatching(merged);
    windowed.MeasureFrames(state);
    state.counters["chunks"] = static_cast<double>(engine::World::Current().FindObjectsOfType<BatchFinal>().size());
}
BENCHMARK(BM_WindowedLevel1000Tiles)
    ->ArgName("merged")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#endif

}  // namespace

}  // namespace tilehop
