#pragma once
// The component every decoration template carries: one placed environment object.
// Initialize records the template's own values (resource path, rotation, scale); outside the
// editor a static item goes under the manager's static root, which mesh batching merges.
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class EnvironmentItem : public engine::Component {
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

    void Reflect(engine::FieldVisitor& v) override;

  private:
    bool isEditor = false;
    bool initialized = false;
};

}  // namespace tilehop
