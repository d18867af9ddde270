// One frame of the game in a window on a 1,000-tile level, drawn by Mesa's software renderer
// on a private Xvfb display (1280x720, no vsync, fixed step): the game's frame, the
// collection and drawing of the scene, the copy to the window and the swap. Reports ms and
// draw calls per frame. Skipped without Xvfb and without a display.
#include <benchmark/benchmark.h>

#if TILEHOP_HAS_WINDOW
#include <memory>
#include <string>

#include "bench/BenchDisplay.h"
#include "bench/BenchWindowedGame.h"
#include "bench/FlatBenchLevel.h"

namespace tilehop {

namespace {

constexpr const char* kLevelName = "BenchWindow_1000";

void BM_WindowedGameFrame1000Tiles(benchmark::State& state) {
    std::unique_ptr<engine::VirtualDisplay> display;
    if (!benchutil::UseBenchDisplay(state, display)) return;
    benchutil::FlatBenchLevel level("tilehop-windowbench", kLevelName);
    benchutil::BenchWindowedGame windowed;
    if (!windowed.Open(state, kLevelName, level.SaveDir())) return;
    windowed.MeasureFrames(state);
    state.counters["playing"] = benchutil::BenchWindowedGame::Playing() ? 1 : 0;
}
BENCHMARK(BM_WindowedGameFrame1000Tiles)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

}  // namespace tilehop

#endif
