#pragma once
// A ball controller and its ball on a small level built in code, served by a stand-in run:
// the stand-in starts the clock on the first tap (like the game controller, it is the first
// input listener), ends the run when the ball finishes or dies and records what the ball
// reports. Cell (i, h, l) lies at world (i, h, 0) without rotation.
//
// Two ways to drive it: the engine's frame loop (HeadlessRunner, scripted taps), or manual
// frames at exact clock times (Frame), which call the components' frame steps in the engine's
// order (clock, input, ball controller, ball).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/ball/IBallRunHost.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/level/ILevelView.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/run/GameInputController.h"

namespace tilehop {

class BallTestLevel : public engine::Component, public ILevelView {
    ENGINE_COMPONENT(BallTestLevel)

  public:
    LevelData levelData;

    engine::Component* LevelComponent() override { return this; }
    LevelWorldCoords GetWorldCoordsForPosition(const Position& p) override {
        return {engine::Vector3(static_cast<float>(p.index), static_cast<float>(p.height), 0.0f),
                engine::Quaternion::Identity()};
    }
    engine::Transform* GetDynamicTileRoot() override { return nullptr; }
    const LevelData* GetLevelData() const override { return &levelData; }
    ITilePrefabProvider* GetTilePrefabProvider() override { return nullptr; }
};

class BallTestRun : public engine::Component, public IBallRunHost, public IInputListener {
    ENGINE_COMPONENT(BallTestRun)

  public:
    enum class State { Initialized, Appeared, Playing, Finished, Failed };
    State state = State::Initialized;
    BeatController* clock = nullptr;
    GameInputController* input = nullptr;
    BallTestLevel* level = nullptr;
    engine::Event<> onBallKilled;
    engine::Event<> onBallFinished;

    // What the ball reported, with the clock time of the report.
    std::vector<Position> pickups;
    std::vector<Position> checkpoints;
    std::vector<std::string> calls;  // "kill", "finish", "pickup (i, h, l)" in order
    float killTime = NAN;
    float finishTime = NAN;
    std::vector<int64_t> tapFrames;
    float startGameTime = NAN;

    engine::Object* RunHostObject() override { return this; }
    bool IsPlaying() const override { return state == State::Playing; }
    BeatController* GetBeatController() override { return clock; }
    GameInputController* GetInputController() override { return input; }
    ILevelView* GetLevelView() override { return level; }
    engine::Event<>& OnBallKilledEvent() override { return onBallKilled; }
    engine::Event<>& OnBallFinishedEvent() override { return onBallFinished; }

    void FinishGame() override {
        calls.push_back("finish");
        finishTime = clock->CurrentTime();
        onBallFinished.Invoke();
        state = State::Finished;
        clock->Stop();
    }
    void KillBall() override {
        calls.push_back("kill");
        killTime = clock->CurrentTime();
        onBallKilled.Invoke();
        state = State::Failed;
        clock->Stop();
    }
    // Like the run: a pickup is taken once; every report is recorded.
    std::vector<Position> collected;
    void PickUp(const TileDataPtr& tile) override {
        pickups.push_back(tile->position);
        if (tile->pickupData.type != PickupType::Empty && !tile->pickupData.isPickedUp) {
            tile->pickupData.isPickedUp = true;
            collected.push_back(tile->position);
        }
        calls.push_back("pickup " + tile->position.ToString());
    }
    void SaveCheckpoint(const TileDataPtr& tile) override { checkpoints.push_back(tile->position); }

    void InputOccured(InputEventType type) override {
        if (type != InputEventType::Jump) return;
        tapFrames.push_back(engine::Time::FrameCount());
        if (state == State::Appeared) {
            state = State::Playing;
            startGameTime = engine::Time::GameTime();
            clock->Play();
        }
    }
};

class BallFixture : public ::testing::Test {
  public:
    engine::LogCapture log;
    // Saves and preferences go to a folder of the test's own.
    testutil::TempDir persistent;
    bool pathSet = (engine::Application::SetPersistentDataPath(persistent.Path()), true);
    engine::World world;
    engine::HeadlessRunner run{world, 1.0 / 60.0};
    BeatController* clock = nullptr;
    GameInputController* input = nullptr;
    BallTestLevel* level = nullptr;
    BallTestRun* host = nullptr;
    BallController* controller = nullptr;
    std::vector<BallAction> actions;
    std::vector<float> actionTimes;  // clock time of each announced move
    const float L = BeatTimeline(177.0f).GetBeatLength();

    void TearDown() override { engine::Application::ResetPathsForTests(); }

    void SetUp() override {
        engine::RegisterRenderComponents();
        clock = world.CreateGameObject("Beat Controller")->AddComponent<BeatController>();
        clock->Initialize(BeatTimeline(177.0f));
        input = world.CreateGameObject("Input")->AddComponent<GameInputController>();
        input->inputEnaled = true;
        level = world.CreateGameObject("Level")->AddComponent<BallTestLevel>();
        host = world.CreateGameObject("Run")->AddComponent<BallTestRun>();
        host->clock = clock;
        host->input = input;
        host->level = level;
        input->AddInputListener(host);
        controller = world.CreateGameObject("Ball Controller")->AddComponent<BallController>();
        controller->restVerticalOffset = 0.0f;
        controller->bouncingVerticalOffset = 0.0f;
        controller->SetRunHost(host);
        controller->onBallAction.Add([this](BallAction a) {
            actions.push_back(a);
            actionTimes.push_back(clock->CurrentTime());
        });
    }

    // A flat track of Basic tiles at height 0 from index 0 to last, Start at 0 and End at last,
    // with the given tiles replacing or adding cells.
    void BuildTrack(int last, const std::vector<TileDataPtr>& extra = {}) {
        LevelData& d = level->levelData;
        for (int i = 0; i <= last; ++i) {
            TileType type = i == 0 ? TileType::Start : (i == last ? TileType::End : TileType::Basic);
            d.CreateTile(TileData::Make(Position(i, 0, 0), type));
        }
        for (const TileDataPtr& t : extra) d.CreateTile(t);
        d.Prepare();
    }

    // Initialises the controller on the level's start cell and shows the ball.
    void InitBall() {
        controller->Initialize(level->levelData.StartPosition(), false);
        ASSERT_TRUE(controller->ball);
        host->state = BallTestRun::State::Appeared;
    }

    Ball* ball() const { return controller->ball.Get(); }

    // ---- manual frames at exact clock times (the clock is started at game time 0)
    void StartManually() {
        ASSERT_EQ(engine::Time::GameTime(), 0.0f);
        host->state = BallTestRun::State::Playing;
        clock->Play();
    }
    void Frame(float clockTime, bool tap = false) {
        clock->Step(clockTime);
        if (tap) controller->InputOccured(InputEventType::Jump);
        controller->FrameStep();
        if (Ball* b = ball()) b->FrameStep();
    }
    // Manual frames at 60 fps strictly before the clock time (from the last frame on).
    void FramesBefore(float clockTime) {
        while (true) {
            lastFrame += 1.0f / 60.0f;
            if (!(lastFrame < clockTime)) break;
            Frame(lastFrame);
        }
        lastFrame = clockTime;
    }
    void FrameAt(float clockTime, bool tap = false) {
        FramesBefore(clockTime);
        Frame(clockTime, tap);
    }
    float lastFrame = 0.0f;

    std::vector<BallAction> ActionsOfBeat(int beat) const {
        std::vector<BallAction> out;
        for (const BallAction& a : actions) {
            if (a.beatIndex == beat) out.push_back(a);
        }
        return out;
    }
};

}  // namespace tilehop
