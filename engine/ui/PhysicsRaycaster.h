#pragma once
// Lets the event system reach 3D objects: on a camera's object, a pointer that is over no
// interface graphic is cast as a ray from that camera and hits the nearest SphereCollider
// on a layer both the camera and eventMask see. The hit object then gets the same pointer
// events (down, up, click, drags) as an interface element. Of several raycasters the camera
// with the highest depth is asked first.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/EventData.h"

namespace engine {

template <class T>
class ActiveList;

class PhysicsRaycaster final : public Component {
    ENGINE_COMPONENT(PhysicsRaycaster)
  public:
    uint32_t eventMask = 0xffffffffu;
    float maxDistance = 10000.0f;

    // The nearest 3D hit at a pixel over every active raycaster of the world.
    static bool RaycastAll(const World& world, Vector2 pixels, RaycastResult& out);

    void Reflect(FieldVisitor& v) override {
        v.Field("eventMask", eventMask);
        v.Field("maxDistance", maxDistance);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ActiveList<PhysicsRaycaster>;
    int activeListIndex_ = -1;
};

}  // namespace engine
