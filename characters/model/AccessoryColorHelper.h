#pragma once
// The component on every accessory template: what of it is tinted to the character colour, which
// of its parts spring on beats, and the particle effect played on each beat impulse.
//
// Tinting gives each renderer its own material instances once (MeshRenderer::materials()) and
// recolours those on every later tint, so re-dressing a model never piles up material copies.
#include <vector>

#include "characters/model/ColorWithFloat.h"
#include "characters/model/MovableChilds.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class AccessoryColorHelper : public engine::Component {
    ENGINE_COMPONENT(AccessoryColorHelper)

  public:
    std::vector<engine::Handle<engine::MeshRenderer>> toPaintMeshList;  // not read
    std::vector<MovableChilds> movables;
    engine::Handle<engine::ParticleSystem> particleTrigger;
    std::vector<ColorWithFloat> colorWithFloatList;

    // Every renderer of every entry takes the colour of the entry's hue, saturation and
    // brightness, on all of its materials.
    static void Colorize(const std::vector<ColorWithFloat>& list);
    // The same over this helper's list, with the hue of blobColor (the character colour).
    void Colorize(const engine::Color& blobColor);

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("toPaintMeshList", toPaintMeshList);
        v.Field("movables", movables);
        v.Field("particleTrigger", particleTrigger);
        v.Field("colorWithFloatList", colorWithFloatList);
    }
};

}  // namespace tilehop
