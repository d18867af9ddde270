/*
 * Creates a ground from a template and measures it, then keeps this object at the ball's x and z.
 * The ground copy and the follow step are independent: Initialize does the first, LateUpdate the
 * second. Start hands the flare object to the main camera's bloom, if it has one.
 */
#include "visuals/environment/Background.h"

#include "core/util/Logger.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/run/GameController.h"
#include "visuals/effects/Bloom.h"

namespace tilehop {

void Background::Initialize(bool isEditor_) {
    isEditor = isEditor_;
    // The earlier copy goes first, so a repeated call does not leave two grounds, and an empty or
    // unloadable template leaves none.
    if (engine::GameObject* old = myGround.Get()) engine::Destroy(old);
    myGround.Reset();
    if (ground.Empty()) return;
    engine::GameObject* source = ground.Get();
    if (source == nullptr) {
        Logger::LogError("Background: the ground template \"" + ground.Path() + "\" cannot be loaded");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(*source, engine::Vector3{}, engine::Quaternion{});
    myGround = copy;
    if (auto* r = copy->GetComponentInChildren<engine::MeshRenderer>(true)) {
        // Only the footprint is kept, with y set to zero; when no renderer is found, groundSize
        // keeps its previous value.
        const engine::Vector3 size = r->WorldBounds().Size();
        groundSize = engine::Vector3{size.x, 0.0f, size.z};
    } else {
        Logger::LogError("Background: the ground template \"" + ground.Path() + "\" has no mesh to measure");
    }
}

void Background::Start() {
    if (flarePosObject) StartCoroutine(AnchorFlare());
}

// Checks once per frame until a main camera exists and then finishes, so a camera that becomes
// main later gets no flare node from here.
engine::Routine Background::AnchorFlare() {
    engine::Camera* camera = engine::Camera::Main();
    while (camera == nullptr) {
        co_await engine::NextFrame();
        camera = engine::Camera::Main();
    }
    if (auto* bloom = camera->gameObject()->GetComponent<Bloom>()) bloom->flareNode = flarePosObject;
}

void Background::LateUpdate() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    const GameController* game = GameController::Instance();
    const BallController* balls = game != nullptr ? game->ballController.Get() : nullptr;
    const Ball* ball = balls != nullptr ? balls->ball.Get() : nullptr;
    if (ball == nullptr) return;
    engine::Transform* t = transform();
    // Without following the camera, the object's own height is written back unchanged.
    height = followCameraHeight ? camera->transform()->Position().y : t->Position().y;
    const engine::Vector3 at = ball->transform()->Position();
    t->SetPosition(engine::Vector3{at.x, height, at.z});
}

void Background::Reflect(engine::FieldVisitor& v) {
    v.Field("flarePosObject", flarePosObject);
    v.Field("ground", ground);
    v.Field("followCameraHeight", followCameraHeight);
    v.Field("groundSize", groundSize);
}

}  // namespace tilehop
