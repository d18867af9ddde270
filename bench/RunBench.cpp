// The running game scene: one frame of a run in progress on a 1,000-tile level with the HUD
// open, and the time from the payload to the first playable frame (the level read, built,
// beautified and the ball made), with heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "app/RunSession.h"
#include "bench/AllocCounter.h"
#include "bench/FlatBenchLevel.h"
#include "core/model/LevelEditorTestData.h"
#include "engine/anim/Animator.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/scene/World.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/autoplay/AutoPlayer.h"

namespace tilehop {

namespace {

constexpr const char* kLevelName = "BenchRun_1000";

std::shared_ptr<engine::AnyTable> Payload() {
    auto payload = std::make_shared<engine::AnyTable>();
    payload->Set(GameController::LevelEditorTestData_, LevelEditorTestData(kLevelName, ThemeId::Laboratory));
    return payload;
}

struct Scene {
    engine::World world;
    engine::HeadlessRunner runner{world, 1.0 / 60.0};
    RunSession session{runner, nullptr};
    Scene() {
        HeadlessGame::RegisterGame(world);
        // As the game binaries run: no animator call logs.
        engine::Animator::SetCallLogs(false);
    }
    bool UntilInitialized() {
        return runner.RunUntil(
            [] {
                GameController* c = GameController::Instance();
                return c != nullptr && c->InitializationDone();
            },
            5000);
    }
};

void BM_RunFrame1000Tiles(benchmark::State& state) {
    benchutil::FlatBenchLevel level("tilehop-runbench", kLevelName);
    Scene scene;
    scene.session.Load(Payload());
    if (!scene.UntilInitialized()) {
        state.SkipWithError("the game scene did not initialise");
        return;
    }
    IdlePlayer idle;
    scene.runner.RunUntil(
        [&] {
            idle.AfterFrame(scene.runner.Script());
            return GameController::Instance()->state == GameState::Playing;
        },
        2000);
    if (GameController::Instance()->state != GameState::Playing) {
        state.SkipWithError("the run did not start");
        return;
    }
    // Warm: pools, first moves, pickups, and the start-up loading of the sounds, one every 0.15 s.
    scene.runner.RunFrames(600);
    uint64_t allocs = 0;
    for (auto _ : state) {
        const uint64_t before = benchutil::AllocationCount();
        scene.runner.Step();
        allocs += benchutil::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["playing"] = GameController::Instance()->state == GameState::Playing ? 1 : 0;
    tilehop::IngameGuiManager* gui = tilehop::IngameGuiManager::Ingame();
    state.counters["hud_open"] =
        gui != nullptr && gui->CurrentPanel() == tilehop::IngameGuiManager::kIngamePanel ? 1 : 0;
}
BENCHMARK(BM_RunFrame1000Tiles)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_PayloadToFirstPlayableFrame(benchmark::State& state) {
    benchutil::FlatBenchLevel level("tilehop-runbench", kLevelName);
    uint64_t allocs = 0;
    for (auto _ : state) {
        Scene scene;
        const uint64_t before = benchutil::AllocationCount();
        scene.session.Load(Payload());
        if (!scene.UntilInitialized()) {
            state.SkipWithError("the game scene did not initialise");
            return;
        }
        allocs += benchutil::AllocationCount() - before;
    }
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PayloadToFirstPlayableFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace tilehop
