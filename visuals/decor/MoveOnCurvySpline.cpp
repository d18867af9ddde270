/*
 * Moves objects along the spline by keeping one relative position per object in posOnSpline,
 * parallel to objectsToMove. Start lays out these positions, and Update advances them and hands
 * each to Place, which writes the transform. In wave mode objOut holds the objects still
 * travelling and objectsActivated marks a wave in progress; a new wave needs the list empty and
 * the flag cleared.
 */
#include "visuals/decor/MoveOnCurvySpline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace tilehop {

void MoveOnCurvySpline::Start() {
    posOnSpline.resize(objectsToMove.size());
    for (size_t i = 0; i < posOnSpline.size(); ++i) posOnSpline[i] = gapObjects * static_cast<float>(i);
}

void MoveOnCurvySpline::Place(engine::GameObject* object, const platform::Spline& curve, float relative) const {
    engine::Transform* t = object->transform();
    t->SetPosition(curve.GetPointAtRelative(relative));
    if (!turnOnSpline) return;
    // Only yaw follows the curve; the object's own x and z angles are kept. A tangent of (1, 0, 0)
    // gives 90 degrees, (0, 0, 1) gives 0.
    const engine::Vector3 tangent = curve.GetTangentAtRelative(relative);
    const engine::Vector3 e = t->EulerAngles();
    const float yaw = std::atan2(tangent.x, tangent.z) * 180.0f / std::numbers::pi_v<float>;
    t->SetEulerAngles({e.x, yaw, e.z});
}

void MoveOnCurvySpline::Update() {
    platform::SplineComponent* spline = splines.empty() ? nullptr : splines[0].Get();
    if (spline == nullptr || !spline->IsInitialized()) return;
    const platform::Spline& curve = spline->GetSpline();
    // Objects added after Start have no position entry, so they are left out.
    const size_t count = std::min(objectsToMove.size(), posOnSpline.size());
    if (waitForAll && objOut.empty() && !objectsActivated) {
        for (size_t i = 0; i < count; ++i) {
            posOnSpline[i] = gapObjects * static_cast<float>(i);
            // Missing objects never enter objOut, since the loop below skips them and could not
            // take them out again.
            if (engine::GameObject* o = objectsToMove[i].Get()) {
                objOut.push_back(objectsToMove[i]);
                o->SetActive(true);
            }
        }
        objectsActivated = true;
    }
    const float dt = engine::Time::DeltaTime();
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* o = objectsToMove[i].Get();
        if (o == nullptr) continue;
        if (posOnSpline[i] < 1.0f) {
            // The step can pass 1: from 0.98 with speed 3 and a frame of 0.02 s, Place gets 1.04.
            // The end is handled on the next frame.
            posOnSpline[i] += dt * speed;
            Place(o, curve, posOnSpline[i]);
        } else if (waitForAll) {
            const auto it = std::find(objOut.begin(), objOut.end(), objectsToMove[i]);
            if (it != objOut.end()) {
                objOut.erase(it);
                o->SetActive(false);
            }
            if (objOut.empty()) objectsActivated = false;
        } else {
            posOnSpline[i] = gapObjects * static_cast<float>(i);
        }
    }
}

void MoveOnCurvySpline::Reflect(engine::FieldVisitor& v) {
    v.Field("objectsToMove", objectsToMove);
    v.Field("splines", splines);
    v.Field("gapObjects", gapObjects);
    v.Field("turnOnSpline", turnOnSpline);
    v.Field("speed", speed);
    v.Field("waitForAll", waitForAll);
}

}  // namespace tilehop
