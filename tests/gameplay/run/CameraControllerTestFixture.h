#pragma once
// A stand-in run for the staging (camera rig, machines, distance checks): it serves a level
// whose cell (i, h, l) lies at world (i, h, 0) without rotation, a ball made in code, the
// theme, the camera rig and the two run events, and keeps the three start states of a run
// like the game controller: the machine's drop or a tap shows the ball, the next tap starts.
// Registered as the current run host for the test; save data goes to a temporary folder;
// the shipped registry and templates are used.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/level/ILevelView.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/run/CameraController.h"
#include "gameplay/run/IRunStageHost.h"
#include "gameplay/run/StartMachineController.h"

namespace tilehop {

class StageTestRun : public engine::Component, public IRunStageHost, public ILevelView {
    ENGINE_COMPONENT(StageTestRun)

  public:
    enum class State { Uninitialized, Initialized, BallAppeared, Playing, FinishedSuccess, FinishedFailed };
    State state = State::Uninitialized;
    LevelData levelData;
    std::optional<ThemeId> theme = ThemeId::Laboratory;
    engine::Handle<Ball> ball;
    engine::Handle<CameraController> rig;
    engine::Handle<StartMachineController> machines;
    engine::Event<> onInitialized;
    engine::Event<> onBallFinished;
    std::vector<float> dropCalls;    // game time of every DropDownBall
    std::vector<float> appearTimes;  // game time at which the ball appeared
    float startTime = -1.0f;         // game time at which the run started

    // ---- IRunStageHost
    engine::Object* RunHostObject() override { return this; }
    bool IsRunInitialized() const override { return state != State::Uninitialized; }
    bool IsRunFailed() const override { return state == State::FinishedFailed; }
    Ball* GetBall() override { return ball.Get(); }
    ILevelView* GetLevelView() override { return this; }
    std::optional<ThemeId> GetPlayedTheme() override { return theme; }
    CameraController* GetCameraController() override { return rig.Get(); }
    engine::Event<>& OnInitializedEvent() override { return onInitialized; }
    engine::Event<>& OnBallFinishedEvent() override { return onBallFinished; }
    void DropDownBall() override {
        dropCalls.push_back(engine::Time::GameTime());
        if (state != State::Initialized) return;
        if (Ball* b = ball.Get()) b->Appear();
        state = State::BallAppeared;
        appearTimes.push_back(engine::Time::GameTime());
    }

    // ---- the run's start, as the game controller does it
    void SkipIntroAnim() {
        if (StartMachineController* m = machines.Get()) m->SkipIntroAnim();
        if (state == State::Initialized) DropDownBall();
    }
    void Tap() {
        if (state == State::BallAppeared) {
            state = State::Playing;
            startTime = engine::Time::GameTime();
        }
        if (state == State::Initialized) SkipIntroAnim();
    }

    // ---- ILevelView
    engine::Component* LevelComponent() override { return this; }
    LevelWorldCoords GetWorldCoordsForPosition(const Position& p) override {
        return {engine::Vector3(static_cast<float>(p.index), static_cast<float>(p.height), 0.0f),
                engine::Quaternion::Identity()};
    }
    engine::Transform* GetDynamicTileRoot() override { return nullptr; }
    const LevelData* GetLevelData() const override { return &levelData; }
    ITilePrefabProvider* GetTilePrefabProvider() override { return nullptr; }
};

class StageFixture : public ::testing::Test {
  protected:
    testutil::TempDir persistent;
    engine::LogCapture log;
    engine::World world;
    engine::HeadlessRunner run{world, 1.0 / 60.0};
    StageTestRun* host = nullptr;

    void SetUp() override {
        engine::Application::SetPersistentDataPath(persistent.Path());
        engine::RegisterRenderComponents();
        host = world.CreateGameObject("Run")->AddComponent<StageTestRun>();
        IRunStageHost::SetCurrent(host);
    }
    void TearDown() override {
        IRunStageHost::SetCurrent(nullptr);
        engine::Time::SetTimeScale(1.0f);
        engine::Application::ResetPathsForTests();
    }

    // A ball at the given follow point.
    Ball* MakeBall(const engine::Vector3& at = {}) {
        Ball* b = world.CreateGameObject("Ball")->AddComponent<Ball>();
        b->lineX = at.x;
        b->lineY = at.y;
        b->lineZ = at.z;
        host->ball = b;
        return b;
    }

    // A rig with its camera root; inEditor sets the scene before the rig is created.
    CameraController* MakeRig(bool inEditor = false) {
        engine::GameObject* go = world.CreateGameObject("Camera Rig");
        go->SetActive(false);
        world.CreateGameObject("Camera Root")->transform()->SetParent(go->transform(), false);
        CameraController* rig = go->AddComponent<CameraController>();
        if (inEditor) rig->scene = Scenes::LevelEditor;
        go->SetActive(true);
        host->rig = rig;
        return rig;
    }

    // Runs the rig's initialisation to its end.
    void InitializeRig(CameraController* rig) {
        rig->StartCoroutine(rig->Initialize());
        run.Step();
    }

    static void SetFollowPoint(Ball* b, const engine::Vector3& p) {
        b->lineX = p.x;
        b->lineY = p.y;
        b->lineZ = p.z;
    }
};

}  // namespace tilehop
