#pragma once
// A sphere that 3D picking can hit: `center` in the object's local space, `radius` scaled by
// the largest axis of the object's world scale. Only active and enabled colliders are hit.
// There is no physics simulation: colliders only answer rays (PhysicsPick).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace engine {

class Camera;
template <class T>
class ActiveList;

class SphereCollider final : public Component {
    ENGINE_COMPONENT(SphereCollider)
  public:
    Vector3 center{};
    float radius = 0.5f;

    Vector3 WorldCenter() const;
    float WorldRadius() const;
    // The distance along the ray (direction of unit length) to where it enters the sphere
    // (0 when the origin is inside); false when it misses or the sphere is behind.
    bool Raycast(const Vector3& origin, const Vector3& direction, float& distance) const;

    void Reflect(FieldVisitor& v) override {
        v.Field("center", center);
        v.Field("radius", radius);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ActiveList<SphereCollider>;
    int activeListIndex_ = -1;
};

struct PhysicsHit {
    Handle<GameObject> gameObject;
    Handle<SphereCollider> collider;
    float distance = 0.0f;
    Vector3 point{};
};

namespace PhysicsPick {
// The nearest collider of this world on the ray whose object's layer is in layerMask.
bool Raycast(const World& world, const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
             PhysicsHit& hit);
// The ray of a camera through a screen point (pixels from the bottom left).
void ScreenRay(const Camera& camera, float x, float y, Vector3& origin, Vector3& direction);
}  // namespace PhysicsPick

}  // namespace engine
