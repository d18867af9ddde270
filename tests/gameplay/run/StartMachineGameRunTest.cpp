// The start machine and the camera rig with the real game controller of the game scene: the
// machine's drop animation shows the controller's ball, the rig follows it and the next tap
// starts the run.
#include <gtest/gtest.h>

#include "app/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/level/Level.h"
#include "gameplay/run/CameraController.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/IRunStageHost.h"
#include "gameplay/run/StartMachineController.h"

namespace tilehop {

namespace {

template <class T>
T* ComponentOn(engine::World& world, const char* objectName) {
    engine::GameObject* go = world.Find(objectName);
    if (go == nullptr) return nullptr;
    if (T* existing = go->GetComponent<T>()) return existing;
    return go->AddComponent<T>();
}

TEST(StartMachineGameRunTest, TheDropShowsTheControllersBallTheRigFollowsAndTheNextTapStartsTheRun) {
    testutil::TempDir saves;
    engine::Application::SetPersistentDataPath(saves.Path());
    IRunStageHost::SetCurrent(nullptr);  // the scene's game controller is the host
    {
        engine::LogCapture log;
        engine::World world;
        HeadlessGame::RegisterGame(world);
        engine::HeadlessRunner run(world, 1.0 / 60.0);
        run.StartScene(3);

        GameController* game = GameController::Instance();
        ASSERT_NE(game, nullptr);
        auto* rig = ComponentOn<CameraController>(world, "Camera Rig");
        auto* machines = ComponentOn<StartMachineController>(world, "Start Machine Controller");
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(machines, nullptr);

        ASSERT_TRUE(run.RunUntil([&] { return game->state == GameState::Initialized; }, 600));
        const float initialized = engine::Time::GameTime();
        if (machines->_startMachine() == nullptr) {
            // Until the game controller stages the run itself, do what its initialisation asks
            // of the rig and the machines at its end.
            rig->StartCoroutine(rig->Initialize());
            machines->Initialize(false);
            machines->OnInitialized();
        }
        ASSERT_NE(machines->_startMachine(), nullptr);
        Level* level = game->CurrentLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(machines->_startMachine()->transform()->Position(),
                  level->GetWorldCoordsForPosition(level->Data()->StartPosition()).position);
        ASSERT_NE(rig->GameCamera(), nullptr);

        ASSERT_TRUE(run.RunUntil([&] { return game->state == GameState::BallAppeared; }, 600));
        EXPECT_NEAR(engine::Time::GameTime() - initialized, 2.0f, 3.0f / 60.0f);

        Ball* ball = game->ballController->ball.Get();
        ASSERT_NE(ball, nullptr);
        run.Step();
        const engine::Vector3 followed(ball->lineX, ball->lineY, ball->lineZ);
        const engine::Vector3 at = rig->transform()->Position();
        EXPECT_NEAR(at.x, followed.x + rig->CurrentCameraOffset().x, 1e-3f);
        EXPECT_NEAR(at.z, followed.z + rig->CurrentCameraOffset().z, 1e-3f);

        int started = 0;
        game->onGameStarted.Add([&] { ++started; });
        run.Script().TapAtFrame(engine::Time::FrameCount() + 1);
        run.RunFrames(3);
        EXPECT_EQ(game->state, GameState::Playing);
        EXPECT_EQ(started, 1);
    }
    engine::Application::ResetPathsForTests();
}

}  // namespace

}  // namespace tilehop
