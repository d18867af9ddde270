// The level model and its JSON on a generated 5,000-tile level: parsing the stored text into a
// grid, building the grid tile by tile, serializing (compact and as stored), and one beat of the
// moving tiles. "per_tile" is the time per tile; "allocs" the heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocCounter.h"
#include "bench/BenchTrack.h"
#include "bench/QuietLog.h"
#include "engine/core/Log.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/SerializedLevelDataManager.h"

namespace tilehop {

namespace {

constexpr int32_t kLevelTiles = 5000;

// A track that climbs and falls, with spikes, moving and growing tiles, coins, points and checkpoints.
std::shared_ptr<LevelData> GenerateLevel() {
    auto level = std::make_shared<LevelData>();
    level->environmentName = "Environment_Bench";
    level->themeId = ThemeId::Jungle;
    level->AddSpline(0, SplineData(std::string("Splines/Bench")));
    int32_t height = 0;
    for (int32_t i = 0; i < kLevelTiles; ++i) {
        const TileType type = benchutil::BenchTileType(i, kLevelTiles);
        if (i % 11 == 0) height = (height + 1) % 4;
        auto tile = std::make_shared<TileData>(i, height, 0, type);
        if (i % 5 == 0) tile->pickupData = PickupData(i % 10 == 0 ? PickupType::Coin : PickupType::Point);
        if (type == TileType::VerticalGrowing) tile->growingTileData.growHeight = 1 + i % 2;
        if (type == TileType::Checkpoint) tile->checkpointData.checkpointValue = i / 97;
        level->CreateTile(tile);
    }
    return level;
}

using benchutil::QuietLog;

void PerTile(benchmark::State& state, uint64_t allocsBefore) {
    state.counters["per_tile"] = benchmark::Counter(
        static_cast<double>(kLevelTiles), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = benchmark::Counter(benchutil::AllocationsPerIteration(state, allocsBefore));
}

// Reads the stored text of the generated level, then prepares the grid for play when asked.
void Parse(benchmark::State& state, bool prepare) {
    QuietLog quiet;
    const std::string text = SerializedLevelDataManager::SerializeFormatted(*GenerateLevel());
    uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) {
        auto level = SerializedLevelDataManager::Deserialize(text);
        if (prepare) level->Prepare();
        benchmark::DoNotOptimize(level);
    }
    PerTile(state, before);
    if (!prepare) state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_LevelParse(benchmark::State& state) { Parse(state, false); }
BENCHMARK(BM_LevelParse)->Unit(benchmark::kMillisecond);

void BM_LevelParseAndPrepare(benchmark::State& state) { Parse(state, true); }
BENCHMARK(BM_LevelParseAndPrepare)->Unit(benchmark::kMillisecond);

void BM_LevelBuildGrid(benchmark::State& state) {
    QuietLog quiet;
    uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) {
        auto level = GenerateLevel();
        benchmark::DoNotOptimize(level);
    }
    PerTile(state, before);
}
BENCHMARK(BM_LevelBuildGrid)->Unit(benchmark::kMillisecond);

// Writes the generated level with `serialize`.
template <class Serialize>
void Write(benchmark::State& state, Serialize serialize) {
    QuietLog quiet;
    auto level = GenerateLevel();
    uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(serialize(*level));
    PerTile(state, before);
}

void BM_LevelSerializeCompact(benchmark::State& state) {
    Write(state, [](const LevelData& l) { return SerializedLevelDataManager::Serialize(l); });
}
BENCHMARK(BM_LevelSerializeCompact)->Unit(benchmark::kMillisecond);

void BM_LevelSerializeStored(benchmark::State& state) {
    Write(state, [](const LevelData& l) { return SerializedLevelDataManager::SerializeFormatted(l); });
}
BENCHMARK(BM_LevelSerializeStored)->Unit(benchmark::kMillisecond);

// One beat with the ball in the middle of the track: the moving tiles in its window step.
void BM_LevelBeat(benchmark::State& state) {
    QuietLog quiet;
    auto level = GenerateLevel();
    level->Prepare();
    int32_t beat = 0;
    for (auto _ : state) level->Beat(beat++, kLevelTiles / 2);
    state.counters["moving_tiles"] = static_cast<double>(level->movingTiles.size());
}
BENCHMARK(BM_LevelBeat)->Unit(benchmark::kMicrosecond);

// Lookups of every cell of a column, stored and missing.
void BM_LevelCellLookup(benchmark::State& state) {
    auto level = GenerateLevel();
    int32_t i = 0;
    for (auto _ : state) {
        bool empty = level->IsEmptyAt({i, 0, 0}) && level->IsEmptyAt({i, 5, 0});
        benchmark::DoNotOptimize(empty);
        i = (i + 1) % kLevelTiles;
    }
}
BENCHMARK(BM_LevelCellLookup);

}  // namespace

}  // namespace tilehop
