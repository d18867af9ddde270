// The segment generator on the shipped segments: building a 120-tile daily track the way a run
// does (warm-up view, drawn segments, splines, coin reduction, batching), and the cost of one
// frame of an endless run, with a ball action on every beat and the joins and freeing it causes.
// "allocs" is the heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "bench/AllocCounter.h"
#include "bench/QuietLog.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "gameplay/generation/EndlessController.h"
#include "gameplay/generation/SegmentDatabase.h"
#include "gameplay/run/LevelController.h"

namespace tilehop {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// 177 beats a minute at 60 frames a second: a ball action about every 20 frames.
constexpr int kFramesPerBeat = 20;

using benchutil::QuietLog;

// The run a track is grown for: the ball's cell is the scene's.
class BenchEndlessRun : public engine::Component, public IEndlessRunHost {
    ENGINE_COMPONENT(BenchEndlessRun)
  public:
    const std::optional<Position>* ball = nullptr;
    std::optional<Position> EndlessBallCell() const override { return ball != nullptr ? *ball : std::nullopt; }
};

struct Scene {
    engine::World world;
    SegmentDatabase* database = nullptr;
    LevelController* levels = nullptr;
    EndlessController* generator = nullptr;
    std::optional<Position> ball;

    Scene() {
        engine::GameObject* copy = engine::Templates::Instantiate(SegmentDatabase::kTemplateResource);
        database = copy != nullptr ? copy->GetComponent<SegmentDatabase>() : nullptr;
        levels = world.CreateGameObject("Level Controller")->AddComponent<LevelController>();
        generator = world.CreateGameObject("Endless Controller")->AddComponent<EndlessController>();
        auto* run = world.CreateGameObject("Run")->AddComponent<BenchEndlessRun>();
        run->ball = &ball;
        generator->SetRunHost(run);
    }

    bool Run(engine::Routine routine) {
        engine::RoutineHandle h = generator->StartCoroutine(std::move(routine));
        for (int i = 0; i < 1000 && world.Routines().IsRunning(h); ++i) world.Step(kFrame);
        return !world.Routines().IsRunning(h);
    }
};

void BM_DailyTrack120(benchmark::State& state) {
    QuietLog quiet;
    Scene scene;
    if (scene.database == nullptr || scene.database->dailyWeightEntries.empty()) {
        state.SkipWithError("no segment database");
        return;
    }
    auto weight = std::make_shared<Weight>(scene.database->dailyWeightEntries[0]);
    int day = 1;
    uint64_t allocs = 0;
    for (auto _ : state) {
        // Another day each time, so no stored document is used.
        DailyChallengeData data(platform::DateTime(2021, 3, 1).AddDays(day++ % 300), weight, 12, 120,
                                DailyChallengeDifficulty::Easy);
        const uint64_t before = benchutil::AllocationCount();
        if (!scene.Run(scene.generator->BuildTrack(*scene.levels, data, false))) {
            state.SkipWithError("the build did not end");
            return;
        }
        allocs += benchutil::AllocationCount() - before;
        state.PauseTiming();
        scene.world.Step(kFrame);  // the replaced view goes
        state.ResumeTiming();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DailyTrack120)->Unit(benchmark::kMillisecond);

void BM_EndlessFrame(benchmark::State& state) {
    QuietLog quiet;
    Scene scene;
    if (scene.database == nullptr || !scene.Run(scene.generator->BuildTrack(*scene.levels, std::nullopt, false))) {
        state.SkipWithError("no endless track");
        return;
    }
    int32_t index = 0;
    int frame = 0;
    uint64_t allocs = 0;
    for (auto _ : state) {
        const uint64_t before = benchutil::AllocationCount();
        if (frame++ % kFramesPerBeat == 0) {
            scene.ball = Position(index++, 1, 0);
            scene.generator->OnBallAction(BallAction());
        }
        scene.world.Step(kFrame);
        allocs += benchutil::AllocationCount() - before;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.counters["tiles"] = static_cast<double>(index);
}
BENCHMARK(BM_EndlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace tilehop
