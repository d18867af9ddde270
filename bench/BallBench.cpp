// Steady play of the ball: per frame the beat clock's step, the ball controller's late-tap check
// and the ball's move, on a long flat track with a jump every fourth beat. Reports the frame
// cost and the allocations per frame (the restarts at the end of the track are not counted).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/core/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/ball/IBallRunHost.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/level/ILevelView.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/run/GameInputController.h"

namespace tilehop {

namespace {

// The tiles have indexes 0 to 1999, and the timed loop restarts once t passes 1980 beat lengths,
// 20 short of this count.
constexpr int kTrackLength = 2000;

// A level view over levelData alone. The dynamic tile root and the prefab provider are null, so
// the run has tile data and coordinates but no tile objects.
class BenchLevel : public engine::Component, public ILevelView {
    ENGINE_COMPONENT(BenchLevel)

  public:
    LevelData levelData;
    engine::Component* LevelComponent() override { return this; }
    // Computed from the position itself with no tile lookup: index 5 at height 0 gives (5, 0, 0)
    // with no rotation, and an index past the track still gets a point.
    LevelWorldCoords GetWorldCoordsForPosition(const Position& p) override {
        return {engine::Vector3(static_cast<float>(p.index), static_cast<float>(p.height), 0.0f),
                engine::Quaternion::Identity()};
    }
    engine::Transform* GetDynamicTileRoot() override { return nullptr; }
    const LevelData* GetLevelData() const override { return &levelData; }
    ITilePrefabProvider* GetTilePrefabProvider() override { return nullptr; }
};

// The run as the ball and its controller see it. There is no input controller, so the benchmark
// loop passes the taps to the ball controller itself.
class BenchRun : public engine::Component, public IBallRunHost {
    ENGINE_COMPONENT(BenchRun)

  public:
    BeatController* clock = nullptr;
    BenchLevel* level = nullptr;
    engine::Event<> killed, finished;
    bool playing = true;
    int pickups = 0;

    engine::Object* RunHostObject() override { return this; }
    bool IsPlaying() const override { return playing; }
    BeatController* GetBeatController() override { return clock; }
    GameInputController* GetInputController() override { return nullptr; }
    ILevelView* GetLevelView() override { return level; }
    engine::Event<>& OnBallKilledEvent() override { return killed; }
    engine::Event<>& OnBallFinishedEvent() override { return finished; }
    // Finishing and dying both just clear the flag; the timed loop reads it at the top of its next
    // iteration and restarts there, outside the ball's own step.
    void FinishGame() override { playing = false; }
    void KillBall() override { playing = false; }
    void PickUp(const TileDataPtr&) override { ++pickups; }
    void SaveCheckpoint(const TileDataPtr&) override {}
};

// The loop never calls world.Step: it steps the clock, the controller and the ball by hand, so the
// time holds these calls and the taps, not a whole engine frame.
void BM_BallSteadyPlayFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::World world;
    engine::RegisterRenderComponents();
    BeatController* clock = world.CreateGameObject("Beat")->AddComponent<BeatController>();
    BenchLevel* level = world.CreateGameObject("Level")->AddComponent<BenchLevel>();
    for (int i = 0; i < kTrackLength; ++i) {
        const TileType type = i == 0 ? TileType::Start : (i == kTrackLength - 1 ? TileType::End : TileType::Basic);
        level->levelData.CreateTile(TileData::Make(Position(i, 0, 0), type));
    }
    level->levelData.Prepare();
    BenchRun* run = world.CreateGameObject("Run")->AddComponent<BenchRun>();
    run->clock = clock;
    run->level = level;
    BallController* controller = world.CreateGameObject("Ball Controller")->AddComponent<BallController>();
    controller->SetRunHost(run);

    // Used for the first start and for each later one. The old ball is looked up through the
    // controller before DestroyBall, and the check covers a start with no ball yet. The clock gets
    // its timeline before the controller is initialized, and plays last, when the ball and the
    // playing flag are set for the new run.
    auto restart = [&] {
        clock->ClearBeatListener();
        if (Ball* b = controller->ball.Get()) world.DestroyImmediate(b->gameObject());
        controller->DestroyBall();
        clock->Initialize(BeatTimeline(177.0f));
        controller->Initialize(level->levelData.StartPosition(), true);
        run->playing = true;
        clock->Play();
    };
    restart();
    // The loop calls FrameStep on the ball without a null check, so a run without one has to stop
    // here.
    if (!controller->ball) {
        state.SkipWithError("no ball template");
        return;
    }
    // Read once, since every restart builds the timeline from the same 177.
    const float L = clock->Timeline().GetBeatLength();
    const float frame = 1.0f / 60.0f;
    float t = 0.0f;
    int nextTapBeat = 4;
    uint64_t allocs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // The time and the next tap go back together with the clock. With an old nextTapBeat the
        // new run would get no jumps until t caught up with it.
        if (!run->playing || t > static_cast<float>(kTrackLength - 20) * L) {
            state.PauseTiming();
            restart();
            t = 0.0f;
            nextTapBeat = 4;
            state.ResumeTiming();
        }
        const uint64_t before = benchutil::AllocationCount();
        t += frame;
        clock->Step(t);
        // Taps 0.05 s ahead of beats 4, 8, 12 and so on: if L were 0.5 s, the first would come in
        // the first frame with t at 1.95 s or more.
        if (t >= static_cast<float>(nextTapBeat) * L - 0.05f) {
            controller->InputOccured(InputEventType::Jump);
            nextTapBeat += 4;
        }
        controller->FrameStep();
        controller->ball.Get()->FrameStep();
        allocs += benchutil::AllocationCount() - before;
        ++frames;
    }
    benchmark::DoNotOptimize(run->pickups);
    // Gives 0 instead of dividing by zero when no frame ran.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0);
}
BENCHMARK(BM_BallSteadyPlayFrame);

}  // namespace

}  // namespace tilehop
