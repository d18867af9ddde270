#pragma once
// A sphere of `radius` around `center` (local), scaled by the largest axis of the object's
// world scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
  public:
    SphereCollider() : Collider(Shape::Sphere) {}
    float radius = 0.5f;

    void Reflect(FieldVisitor& v) override;

  protected:
    float WorldRadius() const override;
};

}  // namespace engine
