#pragma once
// Turns its object toward the main camera: once when created (rotateOnAwake) and every frame
// after all updates (rotateOnUpdate). The angles that look at the camera, plus
// rotationOffSet, replace the Euler angles selected by x, y and z; the others keep the values
// the object had when created (origEu). Nothing without a main camera.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class LookAt : public engine::Component {
    ENGINE_COMPONENT(LookAt)

  public:
    bool rotateOnAwake = false;
    bool rotateOnUpdate = true;
    bool x = false;
    bool y = false;
    bool z = false;
    engine::Vector3 rotationOffSet{-90.0f, 0.0f, 0.0f};
    engine::Vector3 origEu{};

    void Turn();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace tilehop
