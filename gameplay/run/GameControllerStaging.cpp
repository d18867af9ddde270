// The game controller's calls into the camera rig and the start machine, kept in one place.
//
// The scene's camera rig (cameraController) and start machine controller (startMachine) are
// plain objects for now. Until their components exist these steps do what the run needs of
// them without them: the camera keeps its place, and skipping the intro makes the ball skip
// its own intro (what the start machine's skip does to the ball). Without a start machine
// nothing drops the ball by animation; the first tap shows it.
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/run/GameController.h"

void GameController::StagingInitializeCamera() {}

void GameController::StagingInitializeStartMachine(bool /*restarted*/) {}

void GameController::StagingSkipIntroAnim() {
    BallController* balls = ballController.Get();
    if (Ball* ball = balls != nullptr ? balls->ball.Get() : nullptr) ball->SkipIntro();
}

void GameController::StagingReInitForRestart() {}

engine::Transform* GameController::GameCameraTransform() { return nullptr; }

void GameController::CameraLerpPos(float /*speed*/) {}

engine::Transform* GameController::EndMachineSpawnPoint() { return nullptr; }

void GameController::EndMachineGoOutEmpty() {}
