#pragma once
// The component every decoration template carries: one placed environment object.
// Initialize records the template's own values (resource path, radius, rotation, scale);
// outside the editor a static item goes under the manager's static root, which mesh batching
// merges.
//
// The radius is that of a sphere collider on the template's root (1 without one). In the
// editor the item gets a trigger sphere of that radius: while another collider overlaps it,
// every renderer of the item shows the manager's editor error material (when one is set), and
// the remembered materials come back when the last one leaves.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ITriggerReceiver.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"

namespace engine {
class MeshRenderer;
}

namespace tilehop {

class EnvironmentItem : public engine::Component, public engine::ITriggerReceiver {
    ENGINE_COMPONENT(EnvironmentItem)

  public:
    // Per-template data, cached by the environment manager.
    struct PrefabData {
        std::string resourcePath;
        float radius = 1.0f;
        engine::Quaternion defaultRotation{};
        engine::Vector3 defaultScale{1.0f, 1.0f, 1.0f};
    };

    bool isStatic = true;
    PrefabData data;

    // Stores the editor flag; in the editor puts the item and its children on the named
    // render layer. Records the template path and the item's current rotation and scale.
    void Initialize(const std::string& prefabTypeName, const std::string& layerName, bool isEditor);
    bool Initialized() const { return initialized; }
    bool IsEditor() const { return isEditor; }

    // Parent (keeping the world placement), world position, local scale, world rotation.
    void SetParent(engine::Transform* parent);
    void SetPosition(const engine::Vector3& position);
    void SetLoacalScale(const engine::Vector3& scale);
    void SetRotation(const engine::Quaternion& rotation);

    // The radius of the sphere collider on the item's root (its own value, not scaled); 1
    // without one.
    float GetRadius() const;
    // True while another collider overlaps the item (editor only).
    bool IsCollision() const { return !collisionEnterList.empty(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void ShowMaterials(const std::shared_ptr<engine::Material>& tint);

    bool isEditor = false;
    bool initialized = false;
    std::vector<engine::Handle<engine::GameObject>> collisionEnterList;
    std::vector<engine::Handle<engine::MeshRenderer>> meshRenderers;
    std::vector<std::vector<std::shared_ptr<engine::Material>>> defaultMaterials;
};

}  // namespace tilehop
