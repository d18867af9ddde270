#pragma once
// A coloured building block, set up when created: the colour list is shuffled, each renderer
// of randomColor gets a copy of `mat` with "_Color" = the next colour (alpha 1; the index wraps
// with a warning when there are fewer colours than renderers) and the first one's colour, its
// red, green and blue × 1.4, goes to the 3D text; `edge` and `inner` get copies with edgeColor
// and innerColor. No colours or no material: logged, nothing changes.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class BuildingBlock : public engine::Component {
    ENGINE_COMPONENT(BuildingBlock)

  public:
    static constexpr float kTextBrightness = 1.4f;

    std::vector<engine::Color> colors;
    engine::AssetRef<engine::Material> mat;
    std::vector<engine::Handle<engine::MeshRenderer>> randomColor;
    engine::Handle<engine::MeshRenderer> edge;
    engine::Color edgeColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Handle<engine::MeshRenderer> inner;
    engine::Color innerColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Handle<engine::TextMesh> text;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    void Paint(engine::MeshRenderer* renderer, const engine::Color& color) const;
};

}  // namespace tilehop
