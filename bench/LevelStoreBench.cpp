// Loading and saving a 5,000-tile level through the level-file store: the whole load (read the
// file, open the container, parse the level JSON, build and prepare the grid) and the whole save
// (serialize, re-indent, compress, write atomically), and the container and parse steps alone.
// The "per_tile" counter is the time per tile.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchTrack.h"
#include "bench/QuietLog.h"
#include "bench/ScratchFolder.h"
#include "core/save/FileManager.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/SerializedLevelDataManager.h"

namespace tilehop {

namespace {

// It sets both the length of the generated track and the divisor behind per_tile, so a new value
// here keeps that counter right by itself.
constexpr int kTiles = 5000;

// A track of kTiles tiles with climbs, spikes, moving and growing tiles, coins and checkpoints.
std::shared_ptr<LevelData> MakeLevel() {
    auto level = std::make_shared<LevelData>();
    level->environmentName = "Laboratory Environment";
    level->AddSpline(0, SplineData(std::string("Track Spline")));
    int32_t height = 0;
    for (int32_t i = 0; i < kTiles; ++i) {
        const TileType type = benchutil::BenchTileType(i, kTiles, {.movingEvery = 29, .checkpointEvery = 250});
        // Climbs and drops alternate every 20 tiles: tiles 0 to 19 lie at height 0, tiles 20 to 39
        // at 1, and tile 40 brings the track back to 0. At tile 0 the height is already 0, so the
        // second check leaves it alone.
        if (i % 40 == 20 && height < 20) ++height;
        if (i % 40 == 0 && height > 0) --height;
        auto tile = TileData::Make(Position(i, height, 0), type);
        if (i % 7 == 3) tile->pickupData = PickupData(PickupType::Coin);
        if (type == TileType::VerticalGrowing) tile->growingTileData.growHeight = 2;
        // Divides by the same 250 as checkpointEvery above, so a checkpoint on tile 500 gets value
        // 2. Change both numbers together.
        if (type == TileType::Checkpoint) tile->checkpointData.checkpointValue = i / 250;
        level->CreateTile(tile);
    }
    return level;
}

void PerTile(benchmark::State& state) {
    // The rate flag multiplies the tiles by the iterations and divides by the measured time; the
    // invert flag turns that into seconds per tile. At 10 ms an iteration, 5,000 tiles give
    // 500,000 tiles a second, shown as 2 microseconds.
    state.counters["per_tile"] =
        benchmark::Counter(kTiles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LevelStoreLoad(benchmark::State& state) {
    // QuietLog's constructor resets the application paths, so it has to come before anything that
    // redirects them.
    benchutil::QuietLog quiet;
    benchutil::ScratchFolder store;
    auto level = MakeLevel();
    // Saved once outside the timed loop, so the loop times loading only.
    if (!SerializedLevelDataManager::SaveLevelData("Bench", *level, FileManager::DirectoryType::GameDirectory,
                                                   FileManager::FileType::LevelSave, true)) {
        state.SkipWithError("could not save the level");
        return;
    }
    for (auto _ : state) {
        auto loaded = SerializedLevelDataManager::LoadLevelData("Bench", FileManager::DirectoryType::GameDirectory,
                                                                FileManager::FileType::LevelSave);
        if (!loaded) {
            // The library needs the loop left at once after an error, hence the return, which also
            // keeps per_tile from being reported.
            state.SkipWithError("could not load the level");
            return;
        }
        // Preparing is timed as part of the load here, while BM_LevelStoreParse stops after
        // Deserialize.
        loaded->Prepare();
        benchmark::DoNotOptimize(loaded->EndPosition());
    }
    PerTile(state);
}
BENCHMARK(BM_LevelStoreLoad)->Unit(benchmark::kMillisecond);

void BM_LevelStoreSave(benchmark::State& state) {
    benchutil::QuietLog quiet;
    benchutil::ScratchFolder store;
    auto level = MakeLevel();
    for (auto _ : state) {
        // The name stays the same, so iterations after the first save over an existing level.
        bool ok = SerializedLevelDataManager::SaveLevelData("Bench", *level, FileManager::DirectoryType::GameDirectory,
                                                            FileManager::FileType::LevelSave, true);
        if (!ok) {
            state.SkipWithError("could not save the level");
            return;
        }
    }
    PerTile(state);
}
BENCHMARK(BM_LevelStoreSave)->Unit(benchmark::kMillisecond);

void BM_LevelStoreContainerOpen(benchmark::State& state) {
    auto level = MakeLevel();
    // Compresses the formatted text once, before the loop, so neither serializing nor compressing
    // is timed.
    auto container = FileManager::Compress(SerializedLevelDataManager::SerializeFormatted(*level));
    if (!container) {
        state.SkipWithError("could not compress");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(FileManager::Decompress(*container));
    state.counters["bytes"] = static_cast<double>(container->size());
    PerTile(state);
}
BENCHMARK(BM_LevelStoreContainerOpen)->Unit(benchmark::kMillisecond);

void BM_LevelStoreContainerBuild(benchmark::State& state) {
    auto level = MakeLevel();
    const std::string text = SerializedLevelDataManager::SerializeFormatted(*level);
    for (auto _ : state) benchmark::DoNotOptimize(FileManager::Compress(text));
    state.counters["text_bytes"] = static_cast<double>(text.size());
    PerTile(state);
}
BENCHMARK(BM_LevelStoreContainerBuild)->Unit(benchmark::kMillisecond);

void BM_LevelStoreParse(benchmark::State& state) {
    auto level = MakeLevel();
    const std::string text = SerializedLevelDataManager::SerializeFormatted(*level);
    // The parsed level is a temporary that dies at the end of this statement, so freeing its tiles
    // is timed along with the parse.
    for (auto _ : state) benchmark::DoNotOptimize(SerializedLevelDataManager::Deserialize(text));
    PerTile(state);
}
BENCHMARK(BM_LevelStoreParse)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace tilehop
