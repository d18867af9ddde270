/*
 * Answers ray queries against spheres for 3D picking. Enabled colliders register in ActiveList;
 * PhysicsPick::Raycast scans that list, filters by world and layer, and keeps the nearest sphere's
 * hit. ScreenRay builds a suitable unit-length ray from a camera and a screen point.
 */
#include "engine/render/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ActiveList.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void SphereCollider::OnEnable() { ActiveList<SphereCollider>::Add(this); }
void SphereCollider::OnDisable() { ActiveList<SphereCollider>::Remove(this); }

Vector3 SphereCollider::WorldCenter() const { return transform()->TransformPoint(center); }

float SphereCollider::WorldRadius() const {
    const Vector3 s = transform()->LossyScale();
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

bool SphereCollider::Raycast(const Vector3& origin, const Vector3& direction, float& distance) const {
    const Vector3 c = WorldCenter();
    const float r = WorldRadius();
    const Vector3 toCenter = c - origin;
    const float along = Vector3::Dot(toCenter, direction);
    // Squared distance from the centre to the ray's line, by Pythagoras, which holds only for a
    // unit direction. A centre 5 ahead and 3 aside gives 34 - 25 = 9; with radius 5, half is 4 and
    // the sphere spans distances 1 to 9.
    const float d2 = toCenter.SqrMagnitude() - along * along;
    const float r2 = r * r;
    if (d2 > r2) return false;
    const float half = std::sqrt(r2 - d2);
    const float enter = along - half;
    const float exit = along + half;
    if (exit < 0.0f) return false;
    distance = std::max(enter, 0.0f);
    return true;
}

namespace PhysicsPick {

bool Raycast(const World& world, const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
             PhysicsHit& hit) {
    bool any = false;
    float best = maxDistance;
    for (const auto& handle : ActiveList<SphereCollider>::Items()) {
        SphereCollider* collider = handle.Get();
        if (collider == nullptr || &collider->gameObject()->world() != &world) continue;
        const int layer = collider->gameObject()->Layer();
        // The range test comes first because shifting a 32-bit value by a negative count or by 32
        // and more is undefined.
        if (layer < 0 || layer > 31 || ((layerMask >> layer) & 1u) == 0) continue;
        float distance = 0.0f;
        // A hit at exactly maxDistance counts, and on equal distances the later collider in the
        // list wins. Without a hit, the caller's hit stays untouched.
        if (!collider->Raycast(origin, direction, distance) || distance > best) continue;
        best = distance;
        any = true;
        hit.gameObject = Handle<GameObject>(collider->gameObject());
        hit.collider = handle;
        hit.distance = distance;
        hit.point = origin + direction * distance;
    }
    return any;
}

void ScreenRay(const Camera& camera, float x, float y, Vector3& origin, Vector3& direction) {
    const Vector3 near = camera.ScreenToWorldPoint({x, y, 0.0f});
    const Vector3 far = camera.ScreenToWorldPoint({x, y, 1.0f});
    origin = near;
    direction = (far - near).Normalized();
}

}  // namespace PhysicsPick

}  // namespace engine
