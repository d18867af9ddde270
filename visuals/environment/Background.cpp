#include "visuals/environment/Background.h"

#include "core/util/Logger.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace tilehop {

void Background::Initialize(bool isEditor_) {
    isEditor = isEditor_;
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
        const engine::Vector3 size = r->WorldBounds().Size();
        groundSize = engine::Vector3{size.x, 0.0f, size.z};
    } else {
        Logger::LogError("Background: the ground template \"" + ground.Path() + "\" has no mesh to measure");
    }
}

void Background::Reflect(engine::FieldVisitor& v) {
    v.Field("flarePosObject", flarePosObject);
    v.Field("ground", ground);
    v.Field("followCameraHeight", followCameraHeight);
    v.Field("groundSize", groundSize);
}

}  // namespace tilehop
