#pragma once
// 3D picking: rays against the active and enabled sphere colliders of a world. There is no
// physics simulation; boxes only take part in trigger tests.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class GameObject;
class SphereCollider;
class World;

struct PhysicsHit {
    Handle<GameObject> gameObject;
    Handle<SphereCollider> collider;
    float distance = 0.0f;
    Vector3 point{};
};

namespace PhysicsPick {
// The nearest sphere collider of this world on the ray whose object's layer is in layerMask.
bool Raycast(const World& world, const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
             PhysicsHit& hit);
// The ray of a camera through a screen point (pixels from the bottom left).
void ScreenRay(const Camera& camera, float x, float y, Vector3& origin, Vector3& direction);
}  // namespace PhysicsPick

}  // namespace engine
