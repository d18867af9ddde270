// The game controller's calls into the camera rig and the start machine, kept in one place.
// A scene without a start machine still plays: skipping the intro then makes the ball skip
// its own intro, and the first tap shows the ball.
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/run/CameraController.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/StartMachine.h"
#include "gameplay/run/StartMachineController.h"

namespace tilehop {

void GameController::StagingInitializeCamera() {
    if (CameraController* rig = cameraController.Get()) rig->StartCoroutine(rig->Initialize());
}

void GameController::StagingInitializeStartMachine(bool restarted) {
    if (StartMachineController* machines = startMachine.Get()) machines->Initialize(restarted);
}

void GameController::StagingSkipIntroAnim() {
    if (StartMachineController* machines = startMachine.Get()) {
        machines->SkipIntroAnim();
        return;
    }
    BallController* balls = ballController.Get();
    if (Ball* ball = balls != nullptr ? balls->ball.Get() : nullptr) ball->SkipIntro();
}

void GameController::StagingReInitForRestart() {
    if (StartMachineController* machines = startMachine.Get()) machines->ReInitForRestart();
}

engine::Transform* GameController::GameCameraTransform() {
    CameraController* rig = cameraController.Get();
    engine::Camera* camera = rig != nullptr ? rig->GameCamera() : nullptr;
    return camera != nullptr ? camera->transform() : nullptr;
}

void GameController::CameraLerpPos(float speed) {
    if (CameraController* rig = cameraController.Get())
        rig->CameraLerpPos(rig->cameraOffset, rig->ballPosOffset, speed);
}

engine::Transform* GameController::EndMachineSpawnPoint() {
    StartMachineController* machines = startMachine.Get();
    return machines != nullptr ? machines->EndMachineSpawnPointTransform() : nullptr;
}

void GameController::EndMachineGoOutEmpty() {
    StartMachineController* machines = startMachine.Get();
    if (StartMachine* end = machines != nullptr ? machines->_endMachine() : nullptr) end->GoOutEmpty();
}

}  // namespace tilehop
