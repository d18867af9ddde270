/*
 * Supplies the sphere's world radius and its ray test, which works from the centre's projection
 * onto the ray.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"

namespace engine {

float SphereCollider::WorldRadius() const {
    const Vector3 s = transform()->LossyScale();
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

bool SphereCollider::Raycast(const Vector3& origin, const Vector3& direction, float& distance) const {
    const Vector3 toCenter = WorldCenter() - origin;
    const float r = WorldRadius();
    const float along = Vector3::Dot(toCenter, direction);
    // Squared distance from centre to ray. For a centre at (3, 0, 10), a ray from the origin along
    // z and radius 5: along = 10, d2 = 109 - 100 = 9, half = 4, distance = 6.
    const float d2 = toCenter.SqrMagnitude() - along * along;
    const float r2 = r * r;
    if (d2 > r2) return false;
    const float half = std::sqrt(r2 - d2);
    if (along + half < 0.0f) return false;
    distance = std::max(along - half, 0.0f);
    return true;
}

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("radius", radius);
}

}  // namespace engine
