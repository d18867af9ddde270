/*
 * Records a placed object's starting values and, in the editor, turns the object into an overlap
 * detector. Initialize has to run first: it fills the renderer and material lists that
 * ShowMaterials later indexes side by side. The trigger callbacks keep a list of overlapping
 * objects; an entry switches the item to the error tint, and an empty list brings the remembered
 * materials back. Outside the editor both callbacks return at once and those lists stay empty.
 */
#include "visuals/environment/EnvironmentItem.h"

#include <algorithm>

#include "core/util/Logger.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "visuals/environment/EnvironmentManager.h"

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
        // A negative result means the name is unknown; the item then keeps the layers it came with
        // and the rest of the setup still runs.
        if (layer >= 0) {
            SetLayerRecursively(gameObject(), layer);
        } else {
            Logger::LogWarning("EnvironmentItem: unknown render layer \"" + layerName + "\"");
        }
    }
    data = PrefabData{};
    data.resourcePath = prefabTypeName;
    // Read before the editor adds its own sphere below, so a root without a collider records 1 and
    // the added sphere gets that same 1.
    data.radius = GetRadius();
    data.defaultRotation = transform()->Rotation();
    data.defaultScale = transform()->LocalScale();
    if (isEditor) {
        // The overlap volume and the materials the tint replaces.
        meshRenderers.clear();
        defaultMaterials.clear();
        // Both lists grow together, so index i names a renderer and its own materials; adding to
        // just one would restore materials to the wrong renderer.
        for (engine::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            meshRenderers.emplace_back(renderer);
            defaultMaterials.push_back(renderer->SharedMaterials());
        }
        auto* sphere = GetComponent<engine::SphereCollider>();
        if (sphere == nullptr) {
            sphere = gameObject()->AddComponent<engine::SphereCollider>();
            sphere->radius = data.radius;
        }
        // Set on a sphere that came with the template as well, which otherwise keeps its own
        // radius.
        sphere->isTrigger = true;
    }
    initialized = true;
}

float EnvironmentItem::GetRadius() const {
    const auto* sphere = GetComponent<engine::SphereCollider>();
    return sphere != nullptr ? sphere->radius : 1.0f;
}

void EnvironmentItem::OnTriggerEnter(engine::Collider& other) {
    // Colliders on the item's own children do not count as an overlap.
    if (!isEditor || other.transform()->IsChildOf(transform())) return;
    engine::GameObject* object = other.gameObject();
    const bool listed = std::any_of(collisionEnterList.begin(), collisionEnterList.end(),
                                    [object](const auto& h) { return h.Get() == object; });
    if (!listed) collisionEnterList.emplace_back(object);
    const EnvironmentManager* manager = EnvironmentManager::Instance();
    if (manager != nullptr && manager->editorErrorMaterial) ShowMaterials(manager->editorErrorMaterial);
}

void EnvironmentItem::OnTriggerExit(engine::Collider& other) {
    if (!isEditor || other.transform()->IsChildOf(transform())) return;
    engine::GameObject* object = other.gameObject();
    // Objects destroyed meanwhile leave the list too.
    std::erase_if(collisionEnterList, [object](const auto& h) { return !h || h.Get() == object; });
    // The tint stays while any other live object is still listed.
    if (collisionEnterList.empty()) ShowMaterials(nullptr);
}

void EnvironmentItem::ShowMaterials(const std::shared_ptr<engine::Material>& tint) {
    for (size_t i = 0; i < meshRenderers.size(); ++i) {
        engine::MeshRenderer* renderer = meshRenderers[i].Get();
        // A renderer destroyed since Initialize is skipped rather than erased, which keeps the
        // indices of the two lists aligned.
        if (renderer == nullptr) continue;
        if (tint) {
            // Every material slot gets the tint: three remembered materials give three references
            // to it, and a renderer with none still gets one.
            renderer->SetSharedMaterials(
                std::vector<std::shared_ptr<engine::Material>>(std::max<size_t>(defaultMaterials[i].size(), 1), tint));
        } else {
            renderer->SetSharedMaterials(defaultMaterials[i]);
        }
    }
}

void EnvironmentItem::SetParent(engine::Transform* parent) { transform()->SetParent(parent, true); }
void EnvironmentItem::SetPosition(const engine::Vector3& position) { transform()->SetPosition(position); }
void EnvironmentItem::SetLoacalScale(const engine::Vector3& scale) { transform()->SetLocalScale(scale); }
void EnvironmentItem::SetRotation(const engine::Quaternion& rotation) { transform()->SetRotation(rotation); }

void EnvironmentItem::Reflect(engine::FieldVisitor& v) { v.Field("isStatic", isStatic); }

}  // namespace tilehop
