#pragma once
// A small follower for scene objects that travel with the ball: every frame, after the other
// per-frame work, it moves to the ball's x and z and keeps its own height. Only target is
// used; the other fields are kept for the objects that set them.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class BG : public engine::Component {
    ENGINE_COMPONENT(BG)

  public:
    // The ball of the game controller, taken each frame.
    engine::Handle<engine::Transform> target;
    engine::Vector3 offset{};
    bool x = false, y = false, z = false;
    engine::Handle<engine::Transform> origTr;
    engine::Handle<engine::GameObject> lightPos;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void LateUpdate() override;
};

}  // namespace tilehop
