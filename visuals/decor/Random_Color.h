#pragma once
// Gives each of `meshes` a material drawn from `materials` when created, the index uniform in
// [0, count - 1): the last material is only used when it is the only one. A missing renderer
// or material logs "Hiányzó material: <object name>" and leaves that renderer alone.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class Random_Color : public engine::Component {
    ENGINE_COMPONENT(Random_Color)

  public:
    struct MaterialColor {
        engine::Color color;
        engine::Color rimColor;
        engine::Color outlineColor;
    };

    std::vector<engine::Handle<engine::MeshRenderer>> meshes;
    std::vector<engine::AssetRef<engine::Material>> materials;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace tilehop
