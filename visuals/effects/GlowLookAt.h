#pragma once
// A glow sprite kept between its owner and a target (the main camera's transform when none
// is set). Every frame after all updates, with q the rotation looking from the moved
// transform (tr, its own when none is set) to the target with tr's up, turned further by
// rotationOffSet in Euler angles: tr's local position becomes q × (-1, 0, 0) × offset and its
// rotation the quaternion of q's x and w alone (y and z 0, normalised).
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class GlowLookAt : public engine::Component {
    ENGINE_COMPONENT(GlowLookAt)

  public:
    engine::Handle<engine::Transform> target;
    engine::Handle<engine::Transform> tr;
    float offset = 30.0f;
    engine::Vector3 rotationOffSet{-90.0f, 0.0f, 0.0f};

    // One placement step (what LateUpdate does); nothing without a target.
    void Follow();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void LateUpdate() override { Follow(); }
};

}  // namespace tilehop
