#pragma once
// A coin or point lying on a tile. Until taken it draws with the shared pickup material, so the
// static tiles' batching can merge it (a Batchable on its mesh). When taken it leaves the merged
// mesh and draws itself with its own copy of the material (made when it wakes, so that taking it
// allocates nothing), shows its particle burst, triggers its animator and fades that copy out
// over a third of a second; it then waits, hidden (its renderer off), until its tile is reverted.
#include <cstdint>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/PickupData.h"

namespace tilehop {

class Pickup : public engine::Component {
    ENGINE_COMPONENT(Pickup)

  public:
    engine::Handle<engine::GameObject> pickupGraphics;
    engine::Handle<engine::GameObject> pickupParticle;  // the burst shown when taken
    engine::Handle<engine::MeshRenderer> meshRenderer;  // the pickup's mesh
    engine::AssetRef<engine::Material> coinMaterial;    // its "_Color" alpha drives the fade
    PickupData data;
    engine::Handle<engine::Animator> animator;

    // Takes the mesh out of its merged mesh (when merged), shows the burst, sets the animator
    // trigger "Activate", marks the pickup taken and starts the fade.
    void DoPickup();
    bool IsPickedUp() const { return data.isPickedUp; }
    // The colour the fade has reached.
    const engine::Color& FadeColor() const { return c; }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine Fade();

    engine::Color c;
    int idColor = 0;
    std::shared_ptr<engine::Material> fadeMaterial_;  // the pickup's own copy, drawn once taken
};

}  // namespace tilehop
