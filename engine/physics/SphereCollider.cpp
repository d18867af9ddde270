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

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("radius", radius);
}

}  // namespace engine
