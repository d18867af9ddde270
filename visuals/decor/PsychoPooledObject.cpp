/*
 * Moves one pooled decoration until it is far enough from its spawner, then gives it back. The
 * spawner fills in the speeds and orient after the spawn, so OnEnable relies on none of them.
 */
#include "visuals/decor/PsychoPooledObject.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace tilehop {

void PsychoPooledObject::OnEnable() {
    // Built on the stack: a spawn in a running frame allocates nothing.
    char line[128];
    // The text is cut to fit: the prefix takes 18 of 127 usable bytes, leaving 109 for the name.
    std::snprintf(line, sizeof line, "ObjectPooledStart %s", gameObject()->Name().c_str());
    engine::Log::Info(line);
    randomRot = engine::Random::RotationUniform().EulerAngles();
}

void PsychoPooledObject::Update() {
    engine::Transform* spawner = orient.Get();
    // The null test comes first because the distance needs the spawner. Squared lengths are
    // compared, 3600 for 60 units, which saves a square root.
    if (spawner == nullptr ||
        (transform()->Position() - spawner->Position()).SqrMagnitude() >= kReturnDistance * kReturnDistance) {
        engine::ObjectPool::Shared()->Despawn(gameObject());
        return;
    }
    const float dt = engine::Time::DeltaTime();
    transform()->SetPosition(transform()->Position() + spawner->Forward() * (dt * moveSpeed));
    transform()->Rotate(randomRot * (dt * rotationSpeed));
}

void PsychoPooledObject::Reflect(engine::FieldVisitor& v) {
    v.Field("moveSpeed", moveSpeed);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("orient", orient);
    v.Field("randomRot", randomRot);
}

}  // namespace tilehop
