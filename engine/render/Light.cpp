/*
 * Keeps enabled lights in a shared active list, from which MainDirectional takes the first
 * directional one in the wanted world.
 */
#include "engine/render/Light.h"

#include "engine/render/ActiveList.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/template/FieldVisitor.h"

namespace engine {

void Light::Reflect(FieldVisitor& v) {
    v.Field("type", type);
    v.Field("color", color);
    v.Field("intensity", intensity);
}

Vector3 Light::Direction() const { return transform()->Forward(); }

Light* Light::MainDirectional(const World* world) {
    // Without a current world this stays null, which no light's world address equals, so the
    // search ends in nullptr.
    if (!world) world = World::HasCurrent() ? &World::Current() : nullptr;
    for (const auto& h : ActiveList<Light>::Items()) {
        Light* l = h.Get();
        if (l && &l->gameObject()->world() == world && l->type == LightType::Directional) return l;
    }
    return nullptr;
}

void Light::OnEnable() { ActiveList<Light>::Add(this); }
void Light::OnDisable() { ActiveList<Light>::Remove(this); }
void Light::OnDestroy() { ActiveList<Light>::Remove(this); }

}  // namespace engine
