/*
 * Looks the ball up again every frame through the game controller, so a replaced ball is followed
 * without any notice to this object.
 */
#include "visuals/environment/BG.h"

#include "gameplay/ball/BallController.h"
#include "gameplay/run/GameController.h"

namespace tilehop {

void BG::LateUpdate() {
    const GameController* game = GameController::Instance();
    const BallController* balls = game != nullptr ? game->ballController.Get() : nullptr;
    const Ball* ball = balls != nullptr ? balls->ball.Get() : nullptr;
    target = ball != nullptr ? ball->transform() : nullptr;
    engine::Transform* t = target.Get();
    // When a link to the ball is missing, target is null and the object stays where it is.
    if (t == nullptr) return;
    const engine::Vector3 at = t->Position();
    transform()->SetPosition(engine::Vector3{at.x, transform()->Position().y, at.z});
}

void BG::Reflect(engine::FieldVisitor& v) {
    v.Field("offset", offset);
    v.Field("x", x);
    v.Field("y", y);
    v.Field("z", z);
    v.Field("origTr", origTr);
    v.Field("lightPos", lightPos);
}

}  // namespace tilehop
