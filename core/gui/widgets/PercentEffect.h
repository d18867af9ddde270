#pragma once
// Circles an image's texture around `origin` with radius `circle`, one turn every
// 2π / speed seconds of game time, on the component's own copy of `effectMaterial`
// ("_MainTex" offset, "_Radius").
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Image.h"

namespace tilehop {

class PercentEffect : public engine::Component {
    ENGINE_COMPONENT(PercentEffect)
  public:
    engine::AssetRef<engine::Material> effectMaterial;
    engine::Vector2 origin{};
    float radius = 0.0f;
    float circle = 0.0f;
    float speed = 0.0f;
    engine::Handle<engine::Image> image;
    std::shared_ptr<engine::Material> material;
    engine::Vector2 offset{};

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void LateUpdate() override;
};

}  // namespace tilehop
