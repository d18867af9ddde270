/*
 * Staggers a material swap over many instances, using the shared counter ID to give each its own
 * delay.
 */
#include "visuals/decor/MaterialChangeTest.h"

#include "engine/scene/GameObject.h"

namespace tilehop {

void MaterialChangeTest::Awake() {
    id = ID++;
    renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    b = gameObject()->GetComponent<Batchable>();
    StartCoroutine(Change());
}

engine::Routine MaterialChangeTest::Change() {
    // The instance with id 3 waits 0.6 seconds.
    co_await engine::WaitForSeconds(static_cast<float>(id) * kStepSeconds);
    // The new material must be in place before the Batchable registers again.
    if (engine::MeshRenderer* r = renderer.Get()) r->SetSharedMaterial(otherMat.shared());
    if (Batchable* batchable = b.Get()) batchable->OnObjectChanged();
}

void MaterialChangeTest::Reflect(engine::FieldVisitor& v) { v.Field("otherMat", otherMat); }

}  // namespace tilehop
