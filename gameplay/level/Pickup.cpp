/*
 * Runs a pickup from its waking to the end of its fade. Awake prepares the colour and a private
 * material copy, Start decides whether the idle animation runs, and DoPickup changes the visible
 * state at once and hands the rest to the Fade coroutine. The colour c is shared between them:
 * Awake sets it to full alpha and Fade counts that alpha down, so Awake must have run before a
 * pickup is taken.
 */
#include "gameplay/level/Pickup.h"

#include <algorithm>
#include <memory>

#include "core/save/SaveManager.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "gameplay/level/IBatchableMesh.h"
#include "gameplay/level/IRunQuality.h"

namespace tilehop {

void Pickup::Reflect(engine::FieldVisitor& v) {
    v.Field("pickupGraphics", pickupGraphics);
    v.Field("pickupParticle", pickupParticle);
    v.Field("meshRenderer", meshRenderer);
    v.Field("coinMaterial", coinMaterial);
    v.Field("animator", animator);
}

void Pickup::Awake() {
    if (engine::GameObject* particle = pickupParticle.Get()) particle->SetActive(false);
    idColor = engine::Shader::PropertyToID("_Color");
    if (coinMaterial) {
        // Shared until taken; the fade's own copy is made now so that taking allocates nothing.
        if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetSharedMaterial(coinMaterial.shared());
        c = coinMaterial->GetColor(idColor);
        fadeMaterial_ = std::make_shared<engine::Material>(*coinMaterial);
        fadeMaterial_->SetName(coinMaterial->Name() + " (Instance)");
    } else {
        c = engine::Color::White();
    }
    // The fade starts from full alpha whatever the material holds, so its length is the same for
    // every pickup.
    c.a = 1.0f;
}

void Pickup::Start() {
    engine::Animator* anim = animator.Get();
    if (anim == nullptr) return;
    IRunQuality* quality = IRunQuality::Current();
    // Without a quality setting or a save manager the animator keeps the enabled state it came
    // with.
    if (quality == nullptr || SaveManager::CurrentInstance() == nullptr) return;
    anim->SetEnabled(quality->AnimatePickups());
}

void Pickup::DoPickup() {
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) {
        // A merged pickup fades on its own: its triangles leave the merged mesh and its own
        // renderer draws it from now on.
        IBatchableMesh* merged = renderer->GetComponent<IBatchableMesh>();
        // An unmerged pickup is already drawn by its own renderer, so only a merged one needs the
        // switch.
        if (merged != nullptr && merged->IsMerged()) {
            merged->SetVisible(false);
            renderer->SetEnabled(true);
        }
    }
    if (engine::GameObject* particle = pickupParticle.Get()) particle->SetActive(true);
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger("Activate");
    data.isPickedUp = true;
    StartCoroutine(Fade());
}

engine::Routine Pickup::Fade() {
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) {
        if (fadeMaterial_) renderer->SetSharedMaterial(fadeMaterial_);
    }
    while (c.a > 0.0f) {
        // Alpha falls by 3 per second: a frame of 0.05 s takes off 0.15, so 1.0 becomes 0.85. The
        // clamp makes a long frame end at exactly 0, which stops the loop.
        c.a = std::max(0.0f, c.a - 3.0f * engine::Time::DeltaTime());
        if (engine::MeshRenderer* renderer = meshRenderer.Get()) {
            // Without a prepared copy, the renderer's own material() is faded instead.
            engine::Material* faded = fadeMaterial_ ? fadeMaterial_.get() : renderer->material();
            faded->SetColor(idColor, c);
        }
        co_await engine::NextFrame();
    }
    // Faded out: nothing left to draw until the tile is reverted.
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetEnabled(false);
}

}  // namespace tilehop
