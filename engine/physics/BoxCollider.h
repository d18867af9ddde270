#pragma once
// A box of `size` around `center` (local), turned and scaled with the object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
  public:
    BoxCollider() : Collider(Shape::Box) {}
    Vector3 size{1.0f, 1.0f, 1.0f};

    void Reflect(FieldVisitor& v) override;

  protected:
    Vector3 WorldHalfExtents() const override;
};

}  // namespace engine
