/*
 * Places and turns a transform relative to a target once per frame. The position written is local
 * while the direction is taken from world positions, so each placement feeds into the next frame's
 * direction.
 */
#include "visuals/effects/GlowLookAt.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace tilehop {

void GlowLookAt::Follow() {
    engine::Transform* moved = tr.Get() ? tr.Get() : transform();
    engine::Transform* to = target.Get();
    if (to == nullptr) {
        engine::Camera* main = engine::Camera::Main();
        if (main == nullptr) return;
        to = main->transform();
    }
    const engine::Vector3 forward = to->Position() - moved->Position();
    engine::Quaternion q = engine::Quaternion::LookRotation(forward, moved->Up());
    q = engine::Quaternion::Euler(q.EulerAngles() + rotationOffSet);
    // A negative offset puts it on the opposite side.
    moved->SetLocalPosition(q * engine::Vector3::Left() * offset);
    // q's turn about x alone; a q with neither (a half turn about another axis) leaves none.
    const bool none = q.x * q.x + q.w * q.w < 1e-12f;
    moved->SetRotation(none ? engine::Quaternion::Identity() : engine::Quaternion{q.x, 0.0f, 0.0f, q.w});
}

void GlowLookAt::Reflect(engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("tr", tr);
    v.Field("offset", offset);
    v.Field("rotationOffSet", rotationOffSet);
}

}  // namespace tilehop
