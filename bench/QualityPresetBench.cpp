// One frame of the game in a window on a 1,000-tile level under each quality preset (0 Low,
// 1 Medium, 2 High), drawn by Mesa's software renderer on a private 1920x1080 Xvfb display in
// a 1280x720 window (no vsync, fixed step). The preset is applied as the options panel does once
// the run plays; on this display Low draws at 1280x720 of 1920x1080 (853x480 in the window),
// Medium at 0.8 and High at full size. Reports ms and draw calls per frame and the drawing size.
#include <benchmark/benchmark.h>

#if TILEHOP_HAS_WINDOW
#include <memory>

#include "bench/BenchDisplay.h"
#include "bench/BenchWindowedGame.h"
#include "bench/FlatBenchLevel.h"
#include "engine/sdl/SdlBackend.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

constexpr const char* kLevelName = "BenchQuality_1000";

void BM_QualityPresetFrame1000Tiles(benchmark::State& state) {
    std::unique_ptr<engine::VirtualDisplay> display;
    if (!benchutil::UseBenchDisplay(state, display, 1920, 1080)) return;
    benchutil::FlatBenchLevel level("tilehop-qualitybench", kLevelName);
    benchutil::BenchWindowedGame windowed;
    if (!windowed.Open(state, kLevelName, level.SaveDir())) return;
    QualityManager* quality = QualityManager::Instance();
    if (quality == nullptr) {
        state.SkipWithError("the game scene has no quality manager");
        return;
    }
    quality->SetQuality(static_cast<QualityPreset>(state.range(0)));
    for (int i = 0; i < 60; ++i) windowed.Game().Step();  // the new drawing size and switches settle
    windowed.MeasureFrames(state);
    state.counters["draw_width"] = windowed.Game().Backend().Width();
    state.counters["draw_height"] = windowed.Game().Backend().Height();
    state.counters["playing"] = benchutil::BenchWindowedGame::Playing() ? 1 : 0;
}
BENCHMARK(BM_QualityPresetFrame1000Tiles)
    ->ArgName("preset")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

}  // namespace tilehop

#endif
