// One frame of the game in a window on a 1,000-tile level, drawn by Mesa's software renderer
// on a private Xvfb display (1280x720, no vsync, fixed step): the game's frame, the
// collection and drawing of the scene, the copy to the window and the swap. Reports ms and
// draw calls per frame. Skipped without Xvfb and without a display.
#include <benchmark/benchmark.h>

#if TILEHOP_HAS_WINDOW
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/WindowedGame.h"
#include "bench/AllocCounter.h"
#include "core/save/FileManager.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/VirtualDisplay.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/SerializedLevelDataManager.h"
#include "gameplay/run/GameController.h"

namespace {

constexpr const char* kLevelName = "BenchWindow_1000";

// A flat 1,000-tile track on the "Straight" spline over a floor, with coins and points, in a
// resource folder of its own layered over the packaged resources.
struct BenchLevel {
    std::string base = (std::filesystem::temp_directory_path() / "tilehop-windowbench").string();
    BenchLevel() {
        const std::string root = base + "/res";
        std::filesystem::create_directories(root);
        std::filesystem::create_directories(base + "/save");
        engine::Application::ResetPathsForTests();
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
    ~BenchLevel() {
        FileManager::SetResourcesRoot("");
        engine::Log::SetConsoleEnabled(true);
        engine::Application::ResetPathsForTests();
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }
};

void BM_WindowedGameFrame1000Tiles(benchmark::State& state) {
    std::unique_ptr<engine::VirtualDisplay> display = engine::VirtualDisplay::Start(1280, 720);
    if (display) {
        display->Use();
    } else if (std::getenv("DISPLAY")) {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    } else {
        state.SkipWithError("no display (Xvfb is not installed)");
        return;
    }
    BenchLevel level;
    GameRunOptions run;
    run.kind = GameRunOptions::RunKind::TestLevel;
    run.levelName = kLevelName;
    run.saveDir = level.base + "/save";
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
    for (int i = 0; i < 120; ++i) game->Step();  // warm: uploads, pools, first moves and pickups

    uint64_t allocs = 0;
    double drawCalls = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const uint64_t before = benchutil::AllocationCount();
        game->Step();
        allocs += benchutil::AllocationCount() - before;
        drawCalls += game->Backend().Stats().drawCalls;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms / n;
    state.counters["draw_calls_per_frame"] = drawCalls / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["playing"] = playing() ? 1 : 0;
}
BENCHMARK(BM_WindowedGameFrame1000Tiles)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif
