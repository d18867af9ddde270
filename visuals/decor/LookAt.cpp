/*
 * Computes Euler angles facing the main camera and writes the selected ones to the transform;
 * Awake and LateUpdate both go through Turn.
 */
#include "visuals/decor/LookAt.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace tilehop {

void LookAt::Awake() {
    // Saved before the first Turn, which overwrites the angles.
    origEu = transform()->EulerAngles();
    if (rotateOnAwake) Turn();
}

void LookAt::LateUpdate() {
    if (rotateOnUpdate) Turn();
}

void LookAt::Turn() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    const engine::Vector3 toCamera = camera->transform()->Position() - transform()->Position();
    const engine::Vector3 e = engine::Quaternion::LookRotation(toCamera).EulerAngles() + rotationOffSet;
    // With only y set, the result is (origEu.x, e.y, origEu.z), so outside changes to x and z are
    // overwritten.
    transform()->SetEulerAngles({x ? e.x : origEu.x, y ? e.y : origEu.y, z ? e.z : origEu.z});
}

void LookAt::Reflect(engine::FieldVisitor& v) {
    v.Field("rotateOnAwake", rotateOnAwake);
    v.Field("rotateOnUpdate", rotateOnUpdate);
    v.Field("x", x);
    v.Field("y", y);
    v.Field("z", z);
    v.Field("rotationOffSet", rotationOffSet);
}

}  // namespace tilehop
