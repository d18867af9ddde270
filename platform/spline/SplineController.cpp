/*
 * Turns speed in world units into a step of relative position each frame, then lets Place write
 * the object's transform from the curve. Place can also be called without playing.
 */
#include "platform/spline/SplineController.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace platform {

void SplineController::Start() {
    if (playOnStart) Play();
}

void SplineController::Place() {
    SplineComponent* s = spline.Get();
    if (s == nullptr || !s->IsInitialized()) return;
    const Spline& curve = s->GetSpline();
    // Only the copy is clamped; the public field keeps the value it was given.
    const float t = std::clamp(relativePosition, 0.0f, 1.0f);
    transform()->SetPosition(curve.GetPointAtRelative(t));
    if (orientToPath) transform()->SetRotation(engine::Quaternion::LookRotation(curve.GetTangentAtRelative(t)));
}

void SplineController::Update() {
    if (!playing_) return;
    SplineComponent* s = spline.Get();
    if (s == nullptr || !s->IsInitialized()) return;
    const float length = s->GetSpline().Length();
    // Guards the division below, and a NaN length fails this form of the test too.
    if (!(length > 0.0f)) return;
    // At speed 2, a frame of 0.5 s and length 10, the position grows by 2 * 0.5 / 10 = 0.1.
    relativePosition = std::min(1.0f, relativePosition + speed * engine::Time::DeltaTime() / length);
    Place();
}

void SplineController::Reflect(engine::FieldVisitor& v) {
    v.Field("spline", spline);
    v.Field("speed", speed);
    v.Field("relativePosition", relativePosition);
    v.Field("orientToPath", orientToPath);
    v.Field("playOnStart", playOnStart);
}

}  // namespace platform
