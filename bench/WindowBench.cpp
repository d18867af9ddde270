// One windowed frame of 1,000 lit cubes on Mesa's software renderer (a private Xvfb display):
// collection, upload-free drawing, the copy to the window and the swap. Skipped without
// Xvfb or a display.
#include <benchmark/benchmark.h>

#if TILEHOP_HAS_WINDOW
#include <chrono>
#include <memory>

#include "bench/AllocCounter.h"
#include "bench/BenchDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/World.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/WindowRunner.h"

namespace tilehop {

namespace {

void BM_WindowFrame1000Cubes(benchmark::State& state) {
    std::unique_ptr<engine::VirtualDisplay> display;
    // display is held by this function, declared before the backend and the runner, so a virtual
    // display outlives the window opened on it. A false return ends the benchmark before anything
    // is built.
    if (!benchutil::UseBenchDisplay(state, display)) return;
    engine::World world;
    engine::WindowOptions options;
    options.title = "bench";
    // Waiting for the refresh in the swap would hide the cost of the frame.
    options.vsync = false;
    auto backend = engine::SdlBackend::Create(options);
    if (!backend) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    // The runner works on world and backend, so it is declared last of the three and destroyed
    // first.
    engine::WindowRunner runner(world, *backend, 1.0 / 60.0);

    engine::GameObject* cam = world.CreateGameObject("Main Camera");
    // The camera stands above the near side of the grid and looks down along +x and +z, towards
    // the cubes.
    cam->transform()->SetPosition({20, 18, -12});
    cam->transform()->SetRotation(engine::Quaternion::LookRotation({0.6f, -0.5f, 0.6f}));
    cam->AddComponent<engine::Camera>()->clearFlags = engine::CameraClearFlags::SolidColor;
    world.CreateGameObject("Sun")->AddComponent<engine::Light>()->transform()->SetEulerAngles({50, 30, 0});
    // All cubes share this one mesh and one material, so they differ only in their transform.
    auto mesh = engine::PrimitiveMeshes::Cube();
    auto mat = std::make_shared<engine::Material>("Lit");
    mat->SetColor(engine::Color{0.9f, 0.5f, 0.2f, 1});
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = world.CreateGameObject("Tile");
        // Forty cubes to a row and 25 rows, 1.2 apart: x runs from 0 to 46.8 and z from 20 to
        // 48.8. Cube 85 is column 5 of row 2, at x = 6 and z = 22.4.
        go->transform()->SetPosition({float(i % 40) * 1.2f, 0, float(i / 40) * 1.2f + 20});
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
    }
    runner.RunFrames(2);  // uploads and shader compilation
    const uint64_t before = benchutil::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) runner.Step();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const uint64_t allocs = benchutil::AllocationCount() - before;  // before the counters below allocate
    // Read once after the loop, so this is the count left by the last frame, not an average.
    state.counters["draw_calls_per_frame"] = backend->Stats().drawCalls;
    state.counters["ms_per_frame"] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowFrame1000Cubes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

}  // namespace tilehop

#endif
