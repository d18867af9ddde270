#pragma once
// A sphere of `radius` around `center` (local), scaled by the largest axis of the object's
// world scale. Besides the trigger tests it answers rays (PhysicsPick: 3D picking).
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
  public:
    SphereCollider() : Collider(Shape::Sphere) {}
    float radius = 0.5f;

    void Reflect(FieldVisitor& v) override;

    float WorldRadius() const override;
    // The distance along the ray (direction of unit length) to where it enters the sphere
    // (0 when the origin is inside); false when it misses or the sphere is behind.
    bool Raycast(const Vector3& origin, const Vector3& direction, float& distance) const;
};

}  // namespace engine
