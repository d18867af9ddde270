// STAND-IN: replaced by the owner's class at merge
#include "editor/environment/LevelEditorEnvironmentConfig.h"

#include "engine/scene/World.h"

namespace tilehop {

LevelEditorEnvironmentConfig* LevelEditorEnvironmentConfig::Instance() {
    if (LevelEditorEnvironmentConfig* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    LevelEditorEnvironmentConfig* found = engine::World::Current().FindObjectOfType<LevelEditorEnvironmentConfig>();
    instance = found;
    return found;
}

void LevelEditorEnvironmentConfig::Reflect(engine::FieldVisitor& v) {
    v.Field("inverseSplineOffset", inverseSplineOffset);
    v.Field("globalPrefabXOffset", globalPrefabXOffset);
}

void LevelEditorEnvironmentConfig::Awake() { instance = this; }

void LevelEditorEnvironmentConfig::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace tilehop
