/*
 * Small stateless steps for panels that show a character model. The turning helpers work as a
 * chain: PressTurnButton records the held state and notifies the panel, whose callback can pass
 * the state to CrossFadeTurning, while TurnModel applies one frame of rotation.
 */
#include "meta/characters/CharacterPanelHelpers.h"

#include "core/save/SaveManager.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace tilehop {

void ShowObject(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void ShowRarityBadge(Rarity rarity, const engine::Handle<engine::GameObject>& common,
                     const engine::Handle<engine::GameObject>& rare,
                     const engine::Handle<engine::GameObject>& legendary) {
    // Without this return, a rarity outside the three would fail all three comparisons below and
    // hide every badge.
    if (rarity != Rarity::Common && rarity != Rarity::Rare && rarity != Rarity::Legendary) return;
    ShowObject(common, rarity == Rarity::Common);
    ShowObject(rare, rarity == Rarity::Rare);
    ShowObject(legendary, rarity == Rarity::Legendary);
}

engine::ScrollRect* SnapScrollView(ScrollRectSnap& snap) {
    return snap.scroll.Get() ? snap.scroll.Get() : snap.GetComponent<engine::ScrollRect>();
}

void HideParticles(engine::GameObject& model) {
    for (engine::ParticleSystem* ps : model.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Deactivates the whole object that carries the particle system, so its children disappear
        // with it.
        ps->gameObject()->SetActive(false);
    }
}

// Each call adds another listener, so call it once per panel. The save manager is looked up when
// the panel closes, not when the listener is added.
void SaveMainMenuOnClose(GiuPanel& panel) {
    panel.onPreWillClosedAction.AddListener([] {
        if (SaveManager* save = SaveManager::Instance()) save->Save(SaveDataType::MainMenuSaveData);
    });
}

void PressTurnButton(bool& pressing, bool pressed, const std::function<void(bool)>& onRotate) {
    pressing = pressed;
    // Called without a check, so onRotate must hold a function, if only one that does nothing.
    onRotate(pressed);
}

void TurnModel(engine::Transform& model, bool right, float rotationRate) {
    // Scaling by the frame time keeps the speed independent of the frame rate. With a rate of 2
    // and a frame of 0.02, a right turn gives -0.04 and a left turn 0.04.
    const float degrees = (right ? -rotationRate : rotationRate) * engine::Time::DeltaTime();
    model.Rotate(engine::Vector3::Up(), degrees, engine::Space::World);
}

void CrossFadeTurning(engine::Animator* animator, bool isRotating) {
    if (animator != nullptr) animator->CrossFade(isRotating ? "StayStill" : "Idle_01", 0.1f);
}

}  // namespace tilehop
