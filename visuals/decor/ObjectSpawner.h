#pragma once
// Instantiates `prefabToInstantiate` under its object when created, at localPosition with
// localScale and on its own layer.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

class ObjectSpawner : public engine::Component {
    ENGINE_COMPONENT(ObjectSpawner)

  public:
    engine::TemplateRef prefabToInstantiate;
    engine::Vector3 localPosition{};
    engine::Vector3 localScale{1.0f, 1.0f, 1.0f};

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace tilehop
