/*
 * Builds one randomly varied rock in Awake; an empty list or a missing template leaves the object
 * bare.
 */
#include "visuals/decor/RockInitaliazer.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace tilehop {

void RockInitaliazer::Awake() {
    if (rocks.empty()) return;
    const float yaw = engine::Random::RotationUniform().EulerAngles().y;
    const int index = engine::Random::Range(0, static_cast<int>(rocks.size()) - 1);
    const engine::GameObject* templ = rocks[static_cast<size_t>(index)].Get();
    if (templ == nullptr) return;
    engine::GameObject* rock = gameObject()->world().Instantiate(*templ, transform());
    engine::Transform* t = rock->transform();
    t->SetLocalPosition(engine::Vector3::Zero());
    // Sets the rotation itself, not the local one, so a tilted parent does not tilt the rock.
    t->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    if (minMaxScaleY.x > 0.0f || minMaxScaleY.y > 0.0f) {
        engine::Vector3 s = t->LocalScale();
        // The draw replaces the template's y scale and does not multiply it: 2 with a draw of 1.5
        // becomes 1.5. The x and z scales stay.
        s.y = engine::Random::Range(minMaxScaleY.x, minMaxScaleY.y);
        t->SetLocalScale(s);
    }
}

void RockInitaliazer::Reflect(engine::FieldVisitor& v) {
    v.Field("rocks", rocks);
    v.Field("minMaxScaleY", minMaxScaleY);
}

}  // namespace tilehop
