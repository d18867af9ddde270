/*
 * Turns the box's size and the object's world scale into half extents; fabs keeps mirrored scales
 * from giving negative ones, which would reverse the clamp limits in SphereBox.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"

namespace engine {

Vector3 BoxCollider::WorldHalfExtents() const {
    const Vector3 s = transform()->LossyScale();
    return {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
}

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("size", size);
}

}  // namespace engine
