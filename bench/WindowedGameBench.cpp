// One frame of the game in a window on a 1,000-tile level, drawn by Mesa's software renderer
// on a private Xvfb display (1280x720, no vsync, fixed step): the game's frame, the
// collection and drawing of the scene, the copy to the window and the swap. Reports ms and
// draw calls per frame. Skipped without Xvfb and without a display.
#include <benchmark/benchmark.h>

#if TILEHOP_HAS_WINDOW
#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "app/WindowedGame.h"
#include "bench/AllocCounter.h"
#include "bench/BenchDisplay.h"
#include "bench/FlatBenchLevel.h"
#include "engine/sdl/SdlBackend.h"
#include "gameplay/run/GameController.h"

namespace tilehop {

namespace {

constexpr const char* kLevelName = "BenchWindow_1000";

void BM_WindowedGameFrame1000Tiles(benchmark::State& state) {
    std::unique_ptr<engine::VirtualDisplay> display;
    if (!benchutil::UseBenchDisplay(state, display)) return;
    benchutil::FlatBenchLevel level("tilehop-windowbench", kLevelName);
    GameRunOptions run;
    run.kind = GameRunOptions::RunKind::TestLevel;
    run.levelName = kLevelName;
    run.saveDir = level.SaveDir();
    WindowedOptions options;
    options.demo = true;  // the oracle starts the run; the flat track needs no jumps
    WindowedGame::Setup setup;
    setup.fixedStep = 1.0 / 60.0;
    setup.window.title = "bench";
    setup.window.vsync = false;
    setup.window.resizable = false;
    std::ostringstream out, err;
    WindowedGame::OpenError error{};
    std::unique_ptr<WindowedGame> game = WindowedGame::Open(run, options, setup, out, err, error);
    if (!game) {
        state.SkipWithError("no OpenGL 3.3 window or no level");
        return;
    }
    auto playing = [] {
        GameController* c = GameController::Instance();
        return c != nullptr && c->state == GameState::Playing;
    };
    for (int i = 0; i < 3000 && !playing(); ++i) game->Step();
    if (!playing()) {
        state.SkipWithError("the run did not start");
        return;
    }
    // Warm: uploads, pools, first moves and pickups, and the start-up loading of the sounds, one
    // every 0.15 s.
    for (int i = 0; i < 600; ++i) game->Step();

    uint64_t allocs = 0;
    double drawCalls = 0.0, uiDrawCalls = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const uint64_t before = benchutil::AllocationCount();
        game->Step();
        allocs += benchutil::AllocationCount() - before;
        drawCalls += game->Backend().Stats().drawCalls;
        uiDrawCalls += game->Backend().Stats().uiDrawCalls;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms / n;
    state.counters["draw_calls_per_frame"] = drawCalls / n;
    state.counters["ui_draw_calls_per_frame"] = uiDrawCalls / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["playing"] = playing() ? 1 : 0;
}
BENCHMARK(BM_WindowedGameFrame1000Tiles)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

}  // namespace tilehop

#endif
