#include "visuals/environment/EnvironmentItem.h"

#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace tilehop {

namespace {

void SetLayerRecursively(engine::GameObject* object, int layer) {
    object->SetLayer(layer);
    engine::Transform* t = object->transform();
    for (size_t i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

}  // namespace

void EnvironmentItem::Initialize(const std::string& prefabTypeName, const std::string& layerName, bool isEditor_) {
    isEditor = isEditor_;
    if (isEditor) {
        const int layer = engine::Layers::NameToLayer(layerName);
        if (layer >= 0) {
            SetLayerRecursively(gameObject(), layer);
        } else {
            Logger::LogWarning("EnvironmentItem: unknown render layer \"" + layerName + "\"");
        }
    }
    data = PrefabData{};
    data.resourcePath = prefabTypeName;
    data.defaultRotation = transform()->Rotation();
    data.defaultScale = transform()->LocalScale();
    initialized = true;
}

void EnvironmentItem::SetParent(engine::Transform* parent) { transform()->SetParent(parent, true); }
void EnvironmentItem::SetPosition(const engine::Vector3& position) { transform()->SetPosition(position); }
void EnvironmentItem::SetLoacalScale(const engine::Vector3& scale) { transform()->SetLocalScale(scale); }
void EnvironmentItem::SetRotation(const engine::Quaternion& rotation) { transform()->SetRotation(rotation); }

void EnvironmentItem::Reflect(engine::FieldVisitor& v) { v.Field("isStatic", isStatic); }

}  // namespace tilehop
