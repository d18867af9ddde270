/*
 * Finds the nearest sphere on a ray and makes such rays from screen points. Raycast filters the
 * active list by world and layer, leaves the geometry to SphereCollider, and writes hit only when
 * it finds something. ScreenRay normalises the direction because the sphere test needs unit
 * length.
 */
#include "engine/physics/PhysicsPick.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace PhysicsPick {

bool Raycast(const World& world, const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
             PhysicsHit& hit) {
    bool any = false;
    float best = maxDistance;
    for (const auto& handle : ActiveList<Collider>::Items()) {
        // Holes in the list and boxes both come out of the cast as null.
        auto* collider = dynamic_cast<SphereCollider*>(handle.Get());
        if (collider == nullptr || &collider->gameObject()->world() != &world) continue;
        const int layer = collider->gameObject()->Layer();
        // The range test keeps the shift defined; a mask of 5 accepts layers 0 and 2.
        if (layer < 0 || layer > 31 || ((layerMask >> layer) & 1u) == 0) continue;
        float distance = 0.0f;
        // best shrinks with each hit; on a tie the later entry wins.
        if (!collider->Raycast(origin, direction, distance) || distance > best) continue;
        best = distance;
        any = true;
        hit.gameObject = Handle<GameObject>(collider->gameObject());
        hit.collider = Handle<SphereCollider>(collider);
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
