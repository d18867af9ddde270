/*
 * Answers the staging's questions about the current run by forwarding them to the game controller.
 * One shared host holds a handle to that controller, and the queries about the run resolve it
 * anew, falling back to null, false, an empty optional or an event nobody raises once the
 * controller is gone. The camera rig is the exception: it is looked up in the current world.
 */
#include "gameplay/run/GameControllerStageHost.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/level/Level.h"
#include "gameplay/run/CameraController.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameState.h"

namespace tilehop {

namespace {

// Raised by nobody: what a host without controller hands out (never the case while the host
// is handed out, since ForSceneController checks the controller first).
engine::Event<> noEvent;

}  // namespace

IRunStageHost* GameControllerStageHost::ForSceneController() {
    // The host has static storage, so callers must not delete it. A later call points the same
    // host at the current controller, and pointers handed out earlier follow along.
    static GameControllerStageHost host;
    GameController* gc = GameController::Instance();
    if (gc == nullptr) return nullptr;
    host.controller = gc;
    return &host;
}

GameController* GameControllerStageHost::Controller() const { return controller.Get(); }

engine::Object* GameControllerStageHost::RunHostObject() {
    GameController* gc = Controller();
    return gc != nullptr ? gc->gameObject() : nullptr;
}

bool GameControllerStageHost::IsRunInitialized() const {
    const GameController* gc = Controller();
    // Finished runs count as initialised too. FastRestart sets the state back to Uninitialized, so
    // this turns false again during a restart.
    return gc != nullptr && gc->state != GameState::Uninitialized;
}

bool GameControllerStageHost::IsRunFailed() const {
    const GameController* gc = Controller();
    return gc != nullptr && gc->state == GameState::FinishedFailed;
}

Ball* GameControllerStageHost::GetBall() {
    GameController* gc = Controller();
    BallController* balls = gc != nullptr ? gc->ballController.Get() : nullptr;
    // Can be null in the middle of a run's life, for example after a restart has destroyed the old
    // ball, so callers should ask again instead of keeping the pointer.
    return balls != nullptr ? balls->ball.Get() : nullptr;
}

ILevelView* GameControllerStageHost::GetLevelView() {
    GameController* gc = Controller();
    return gc != nullptr ? gc->GetLevelView() : nullptr;
}

std::optional<ThemeId> GameControllerStageHost::GetPlayedTheme() {
    GameController* gc = Controller();
    const Level* level = gc != nullptr ? gc->CurrentLevel() : nullptr;
    if (level == nullptr) return std::nullopt;
    return level->Theme();
}

CameraController* GameControllerStageHost::GetCameraController() {
    if (!engine::World::HasCurrent()) return nullptr;
    return engine::World::Current().FindObjectOfType<CameraController>();
}

engine::Event<>& GameControllerStageHost::OnInitializedEvent() {
    GameController* gc = Controller();
    // The reference points into the controller, so it must not be kept beyond the controller's
    // life.
    return gc != nullptr ? gc->onInitialized : noEvent;
}

engine::Event<>& GameControllerStageHost::OnBallFinishedEvent() {
    GameController* gc = Controller();
    return gc != nullptr ? gc->onBallFinished : noEvent;
}

void GameControllerStageHost::DropDownBall() {
    if (GameController* gc = Controller()) gc->DropDownBall();
}

}  // namespace tilehop
