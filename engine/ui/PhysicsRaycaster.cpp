/*
 * Finds the physics object under a screen pixel by casting rays through the cameras that sit
 * beside enabled raycasters. OnEnable and OnDisable maintain the shared list that RaycastAll
 * walks. The result comes from a single camera, and out is left untouched on a miss.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/physics/PhysicsPick.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

void PhysicsRaycaster::OnEnable() { ActiveList<PhysicsRaycaster>::Add(this); }
void PhysicsRaycaster::OnDisable() { ActiveList<PhysicsRaycaster>::Remove(this); }

bool PhysicsRaycaster::RaycastAll(const World& world, Vector2 pixels, RaycastResult& out) {
    const PhysicsRaycaster* chosen = nullptr;
    const Camera* chosenCamera = nullptr;
    PhysicsHit chosenHit;
    for (const auto& handle : ActiveList<PhysicsRaycaster>::Items()) {
        const PhysicsRaycaster* raycaster = handle.Get();
        if (raycaster == nullptr || &raycaster->gameObject()->world() != &world) continue;
        const Camera* camera = raycaster->gameObject()->GetComponent<Camera>();
        if (camera == nullptr || !camera->IsActiveAndEnabled()) continue;
        // A camera is chosen only after a hit, so one that hits nothing leaves the pixel to
        // cameras of lower depth. At equal depth the earlier hit in the list wins.
        if (chosenCamera != nullptr && camera->depth <= chosenCamera->depth) continue;
        Vector3 origin, direction;
        PhysicsPick::ScreenRay(*camera, pixels.x, pixels.y, origin, direction);
        PhysicsHit hit;
        if (!PhysicsPick::Raycast(world, origin, direction, raycaster->maxDistance,
                                  camera->cullingMask & raycaster->eventMask, hit))
            continue;
        chosen = raycaster;
        chosenCamera = camera;
        chosenHit = hit;
    }
    if (chosen == nullptr) return false;
    out = {};
    out.gameObject = chosenHit.gameObject;
    out.screenPosition = pixels;
    return true;
}

}  // namespace engine
