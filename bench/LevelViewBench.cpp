// The level view and the level controller on generated levels: building a 1,000- and a
// 5,000-tile level the way a run does (spline wait, pooled spawns, placement, columns), and
// one frame of the level controller with 200 moving tiles near the ball (a beat frame, the
// level model's share of it, and a frame between beats). "allocs" is the heap allocations per
// iteration; a build allocates for every new tile object, a rebuild from the pool far less.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocCounter.h"
#include "bench/BenchTrack.h"
#include "bench/QuietLog.h"
#include "core/config/ConfigDatabase.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateRef.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/Tile3DPrefabProvider.h"
#include "gameplay/run/LevelController.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The game scene always holds a quality manager; without one every glow made for a tile
// would search the whole scene for it.
void AddQualityManager(engine::World& world) { world.CreateGameObject("Quality")->AddComponent<QualityManager>(); }

using benchutil::QuietLog;

// A track on the shipped "Straight" spline with stairs, spikes, ceiling spikes over columns,
// moving and growing tiles and checkpoints.
std::shared_ptr<LevelData> GenerateLevel(int32_t tiles) {
    auto level = std::make_shared<LevelData>();
    level->AddSpline(0, SplineData(std::string("Straight")));
    int32_t height = 1;
    for (int32_t i = 0; i < tiles; ++i) {
        const TileType type = benchutil::BenchTileType(i, tiles);
        if (i % 11 == 0) height = 1 + (height + 1) % 4;
        auto tile = std::make_shared<TileData>(i, height, 0, type);
        if (type == TileType::VerticalGrowing) tile->growingTileData.growHeight = 1;
        level->CreateTile(tile);
        // Columns under the track, some ending in a ceiling spike.
        for (int32_t h = height - 1; h >= 0; --h) {
            TileType below = (i % 13 == 0 && h == 0) ? TileType::CeilingSpike : TileType::Basic;
            level->CreateTile(std::make_shared<TileData>(i, h, 0, below));
        }
    }
    return level;
}

Level* MakeLevel(engine::World& world) {
    engine::GameObject* templ = engine::TemplateRef("Prefabs/Level/Level").Get();
    engine::GameObject* go = world.Instantiate(*templ, engine::Vector3::Zero(), engine::Quaternion::Identity());
    Level* level = go->GetComponent<Level>();
    level->Initialize(ThemeId::Laboratory, std::make_shared<Tile3DPrefabProvider>(ThemeId::Laboratory), 1.0f, 1.0f,
                      0.45f, false);
    return level;
}

void BuildToEnd(engine::World& world, Level* level) {
    engine::RoutineHandle h = level->StartCoroutine(level->BuildLevel(-1, true));
    while (world.Routines().IsRunning(h)) world.Step(kFrame);
}

void BM_LevelViewBuild(benchmark::State& state) {
    QuietLog quiet;
    engine::World world;
    AddQualityManager(world);
    const int32_t n = static_cast<int32_t>(state.range(0));
    std::shared_ptr<LevelData> data = GenerateLevel(n);
    const auto cells = static_cast<double>(data->tiles->Count());
    uint64_t allocs = 0;
    for (auto _ : state) {
        Level* level = MakeLevel(world);
        level->SetLevelData(data);
        const uint64_t before = benchutil::AllocationCount();
        BuildToEnd(world, level);
        level->Prepare();
        level->Beautify();
        allocs += benchutil::AllocationCount() - before;
        state.PauseTiming();
        level->SetLevelData(nullptr);
        world.Destroy(level->gameObject());
        world.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["cells"] = cells;
    state.counters["per_cell"] =
        benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelViewBuild)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Rebuilding a level whose tile objects are already in the pool (a rebuild after a teardown).
void BM_LevelViewRebuildFromPool(benchmark::State& state) {
    QuietLog quiet;
    engine::World world;
    AddQualityManager(world);
    std::shared_ptr<LevelData> data = GenerateLevel(static_cast<int32_t>(state.range(0)));
    Level* level = MakeLevel(world);
    level->SetLevelData(data);
    BuildToEnd(world, level);
    uint64_t allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level->ReturnTilesToPool();
        state.ResumeTiming();
        const uint64_t before = benchutil::AllocationCount();
        BuildToEnd(world, level);
        level->Prepare();
        level->Beautify();
        allocs += benchutil::AllocationCount() - before;
    }
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelViewRebuildFromPool)->Arg(5000)->Unit(benchmark::kMillisecond);

// The run of the controller rig: the ball stands at a fixed cell.
class BenchLevelRun : public engine::Component, public ILevelRunHost {
    ENGINE_COMPONENT(BenchLevelRun)

  public:
    Position ball;
    engine::Event<const TileData&> onPickup;
    engine::Event<const TileData&> onCheckpoint;
    engine::Event<> onBallKilled;
    engine::Event<> onInitialized;
    engine::Event<bool> onGameEnded;

    Position BallCell() const override { return ball; }
    engine::Event<const TileData&>& OnPickupEvent() override { return onPickup; }
    engine::Event<const TileData&>& OnCheckpointEvent() override { return onCheckpoint; }
    engine::Event<>& OnBallKilledEvent() override { return onBallKilled; }
    engine::Event<>& OnInitializedEvent() override { return onInitialized; }
    engine::Event<bool>& OnGameEndedEvent() override { return onGameEnded; }
    engine::InterfaceHandle<ILevelViewHost> LevelViewHost() override { return {}; }
};

// A level whose 200 moving tiles all lie within the beat window around the ball.
struct ControllerRig {
    engine::World world;
    LevelController* controller = nullptr;
    Position ball{100, 1, 0};

    ControllerRig() {
        AddQualityManager(world);
        auto data = std::make_shared<LevelData>();
        for (int32_t i = 0; i < 400; ++i) {
            TileType type = (i % 2 == 1 && i < 400) ? TileType::HorizontalMoving : TileType::Basic;
            if (i == 0) type = TileType::Start;
            auto tile = std::make_shared<TileData>(i, 1, 0, type);
            data->CreateTile(tile);
        }
        // Two hundred moving tiles on a second layer, all near the ball.
        for (int32_t i = 0; i < 200; ++i) {
            auto tile = std::make_shared<TileData>(93 + (i % 23), 3 + i / 23, 1, TileType::HorizontalMoving);
            data->CreateTile(tile);
        }
        data->Prepare();
        controller = world.CreateGameObject("Level Controller")->AddComponent<LevelController>();
        auto* run = world.CreateGameObject("Run")->AddComponent<BenchLevelRun>();
        run->ball = ball;
        controller->SetRunHost(run);
        engine::RoutineHandle h = controller->StartCoroutine(controller->BuildLevel(data, ThemeId::Laboratory, false));
        while (world.Routines().IsRunning(h)) world.Step(kFrame);
    }
};

void BM_LevelControllerBeatFrame(benchmark::State& state) {
    QuietLog quiet;
    ControllerRig rig;
    int beat = 0;
    for (int i = 0; i < 8; ++i) {  // warm up: every tile has slid once each way
        rig.controller->Beat(beat++, 0.0f);
        rig.world.Step(kFrame);
    }
    const uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) {
        rig.controller->Beat(beat++, 0.0f);
        rig.world.Step(kFrame);
    }
    state.counters["allocs"] = benchutil::AllocationsPerIteration(state, before);
}
BENCHMARK(BM_LevelControllerBeatFrame)->Unit(benchmark::kMicrosecond);

// The level model's share of a beat frame (the same rig, the view not told).
void BM_LevelControllerBeatModelOnly(benchmark::State& state) {
    QuietLog quiet;
    ControllerRig rig;
    LevelData* data = rig.controller->level->Data();
    data->onMovingTileMoved.Reset();
    int beat = 0;
    for (int i = 0; i < 8; ++i) data->Beat(beat++, rig.ball.index);
    const uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) data->Beat(beat++, rig.ball.index);
    state.counters["allocs"] = benchutil::AllocationsPerIteration(state, before);
}
BENCHMARK(BM_LevelControllerBeatModelOnly)->Unit(benchmark::kMicrosecond);

void BM_LevelControllerFrameBetweenBeats(benchmark::State& state) {
    QuietLog quiet;
    ControllerRig rig;
    for (int i = 0; i < 8; ++i) {
        rig.controller->Beat(i, 0.0f);
        rig.world.Step(kFrame);
    }
    for (int i = 0; i < 30; ++i) rig.world.Step(kFrame);  // the slides have ended
    const uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) rig.world.Step(kFrame);
    state.counters["allocs"] = benchutil::AllocationsPerIteration(state, before);
}
BENCHMARK(BM_LevelControllerFrameBetweenBeats)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace tilehop
