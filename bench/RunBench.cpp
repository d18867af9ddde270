// The running game scene: one frame of a run in progress on a 1,000-tile level, and the time
// from the payload to the first playable frame (the level read, built, beautified and the ball
// made), with heap allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "app/RunSession.h"
#include "bench/AllocCounter.h"
#include "core/model/LevelEditorTestData.h"
#include "core/save/FileManager.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Application.h"
#include "engine/scene/World.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/SerializedLevelDataManager.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/autoplay/AutoPlayer.h"

namespace {

constexpr const char* kLevelName = "BenchRun_1000";

// A flat 1,000-tile track on the "Straight" spline over a floor, with coins and points, written
// to a resource folder of its own layered over the packaged resources.
struct BenchResources {
    std::string root;
    std::string saves;
    BenchResources() {
        const std::string base = (std::filesystem::temp_directory_path() / "tilehop-runbench").string();
        root = base + "/res";
        saves = base + "/save";
        std::filesystem::create_directories(root);
        std::filesystem::create_directories(saves);
        engine::Application::ResetPathsForTests();
        engine::Application::SetPersistentDataPath(saves);
        Varel::DebugMode::ResetForTests();
        engine::Log::SetConsoleEnabled(false);
        FileManager::SetResourcesRoot(root);
        LevelData level;
        level.AddSpline(0, SplineData(std::string("Straight")));
        for (int32_t i = 0; i < 1000; ++i) {
            TileType type = i == 0 ? TileType::Start : (i == 999 ? TileType::End : TileType::Basic);
            auto tile = std::make_shared<TileData>(i, 1, 0, type);
            if (i % 7 == 3) tile->pickupData = PickupData(PickupType::Coin);
            if (i % 11 == 5) tile->pickupData = PickupData(PickupType::Point);
            level.CreateTile(tile);
            level.CreateTile(std::make_shared<TileData>(i, 0, 0, TileType::Basic));
        }
        SerializedLevelDataManager::SaveLevelData(kLevelName, level, FileManager::DirectoryType::ResourcesDirectory,
                                                  FileManager::FileType::LevelSave, true);
    }
    ~BenchResources() {
        FileManager::SetResourcesRoot("");
        engine::Log::SetConsoleEnabled(true);
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(root).parent_path(), ec);
    }
};

std::shared_ptr<engine::AnyTable> Payload() {
    auto payload = std::make_shared<engine::AnyTable>();
    payload->Set(GameController::LevelEditorTestData_, LevelEditorTestData(kLevelName, ThemeId::Laboratory));
    return payload;
}

struct Scene {
    engine::World world;
    engine::HeadlessRunner runner{world, 1.0 / 60.0};
    RunSession session{runner, nullptr};
    Scene() { HeadlessGame::RegisterGame(world); }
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
    BenchResources resources;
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
    scene.runner.RunFrames(120);  // warm: pools, first moves, pickups
    uint64_t allocs = 0;
    for (auto _ : state) {
        const uint64_t before = benchutil::AllocationCount();
        scene.runner.Step();
        allocs += benchutil::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["playing"] = GameController::Instance()->state == GameState::Playing ? 1 : 0;
}
BENCHMARK(BM_RunFrame1000Tiles)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_PayloadToFirstPlayableFrame(benchmark::State& state) {
    BenchResources resources;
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
