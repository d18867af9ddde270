/*
 * Creates the decoration once, in Awake; without a template nothing is created.
 */
#include "visuals/decor/ObjectSpawner.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace tilehop {

void ObjectSpawner::Awake() {
    const engine::GameObject* templ = prefabToInstantiate.Get();
    if (templ == nullptr) return;
    engine::GameObject* go = gameObject()->world().Instantiate(*templ);
    go->transform()->SetParent(transform(), true);
    // Position and scale are relative to the parent, so they are set after parenting and give the
    // same layout wherever the spawner stands.
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(localScale);
    go->SetLayer(gameObject()->Layer());
}

void ObjectSpawner::Reflect(engine::FieldVisitor& v) {
    v.Field("prefabToInstantiate", prefabToInstantiate);
    v.Field("localPosition", localPosition);
    v.Field("localScale", localScale);
}

}  // namespace tilehop
