/*
 * Opens the windowed game on a bench level, steps it until the run plays and has warmed up, then
 * measures it one frame per benchmark iteration. Open must have returned true before
 * MeasureFrames, which uses game_ unchecked. Both drive the game through Step, so no frame passes
 * between their calls.
 */
#include "bench/BenchWindowedGame.h"

#if TILEHOP_HAS_WINDOW
#include <chrono>
#include <cstdint>
#include <string>

#include "bench/AllocCounter.h"
#include "engine/sdl/SdlBackend.h"
#include "gameplay/run/GameController.h"

namespace tilehop {

namespace benchutil {

bool BenchWindowedGame::Open(benchmark::State& state, const std::string& levelName, const std::string& saveDir) {
    GameRunOptions run;
    run.kind = GameRunOptions::RunKind::TestLevel;
    run.levelName = levelName;
    run.saveDir = saveDir;
    WindowedOptions options;
    options.demo = true;
    WindowedGame::Setup setup;
    setup.fixedStep = 1.0 / 60.0;
    setup.window.title = "bench";
    // With vsync the frame time would include the wait for the display's refresh.
    setup.window.vsync = false;
    setup.window.resizable = false;
    WindowedGame::OpenError error{};
    game_ = WindowedGame::Open(run, options, setup, out_, err_, error);
    if (!game_) {
        const std::string why = "no OpenGL 3.3 window or no level: " + err_.str();
        state.SkipWithError(why.c_str());
        return false;
    }
    // Stops at the first playing frame, or gives up after 3000 steps, which is 50 s of game time
    // at 1/60 s each.
    for (int i = 0; i < 3000 && !Playing(); ++i) game_->Step();
    if (!Playing()) {
        state.SkipWithError("the run did not start");
        return false;
    }
    // Warm: uploads, pools, first moves and pickups, and the start-up loading of the sounds, one
    // every 0.15 s.
    for (int i = 0; i < 600; ++i) game_->Step();
    return true;
}

void BenchWindowedGame::MeasureFrames(benchmark::State& state) {
    uint64_t allocs = 0;
    double drawCalls = 0.0, uiDrawCalls = 0.0, batchedDraws = 0.0, indices = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The count brackets Step alone, and the renderer's figures are read after it, once the
        // frame is done.
        const uint64_t before = AllocationCount();
        game_->Step();
        allocs += AllocationCount() - before;
        drawCalls += game_->Backend().Stats().drawCalls;
        uiDrawCalls += game_->Backend().Stats().uiDrawCalls;
        batchedDraws += game_->Backend().Stats().batchedDraws;
        indices += game_->Backend().Stats().indices;
    }
    // Taken before the counters are filled in, so their cost stays out. This is wall time: 1500 ms
    // over 300 iterations gives 5 ms per frame.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms / n;
    state.counters["draw_calls_per_frame"] = drawCalls / n;
    state.counters["ui_draw_calls_per_frame"] = uiDrawCalls / n;
    state.counters["batched_draws_per_frame"] = batchedDraws / n;
    state.counters["indices_per_frame"] = indices / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
}

// False as well while no controller exists yet, which lets Open poll it from the first step.
bool BenchWindowedGame::Playing() {
    GameController* c = GameController::Instance();
    return c != nullptr && c->state == GameState::Playing;
}

}  // namespace benchutil

}  // namespace tilehop

#endif
