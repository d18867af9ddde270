#pragma once
// A drifting decoration of a PsychoObjectSpawner. Each time it is enabled (every pool spawn)
// it logs "ObjectPooledStart <name>" and draws a random turn. Every frame it drifts along the
// spawner's forward direction at moveSpeed and turns about its own axes by randomRot ×
// rotationSpeed degrees per second; it returns to the pool once it is 60 units or more from
// the spawner, or when the spawner is gone.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class PsychoPooledObject : public engine::Component {
    ENGINE_COMPONENT(PsychoPooledObject)

  public:
    static constexpr float kReturnDistance = 60.0f;

    float moveSpeed = 0.0f;
    float rotationSpeed = 0.0f;
    engine::Handle<engine::Transform> orient;
    engine::Vector3 orientVector{};
    engine::Vector3 randomRot{};

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace tilehop
