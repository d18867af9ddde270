/*
 * Passes the godMode flag to the ball controller on every update, so switching it off also reaches
 * the controller.
 */
#include "gameplay/hud/GodMode.h"

#include "gameplay/ball/BallController.h"
#include "gameplay/run/GameController.h"

namespace tilehop {

void GodMode::Update() {
    GameController* game = GameController::Instance();
    if (BallController* balls = game != nullptr ? game->ballController.Get() : nullptr)
        balls->SetDebugInvincible(godMode);
}

}  // namespace tilehop
