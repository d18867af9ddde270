/*
 * Carries a toggle's selected state over to its animator, its laser and the owning panel. Awake
 * looks these parts up once and keeps handles; both ways of selecting then run through SelectWith.
 * Each handle is tested before use, so a toggle without one of the parts still does the rest.
 */
#include "meta/menu/MenuToggle.h"

#include "engine/scene/World.h"

namespace tilehop {

void MenuToggle::Reflect(engine::FieldVisitor& v) {
    MyToggle::Reflect(v);
    v.Field("laser", laser);
    v.Field("gameMode", gameMode);
}

void MenuToggle::Awake() {
    MyToggle::Awake();
    animator = gameObject()->GetComponent<engine::Animator>();
    pS = nullptr;
    if (engine::GameObject* beam = laser.Get()) {
        // Inactive children are searched too, because the laser may be switched off at this
        // moment.
        for (engine::ParticleSystem* particles : beam->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            pS = particles;
            break;
        }
    }
    // The panel holding the toggle, else the scene's.
    MainMenuControllerPanel* owner = gameObject()->GetComponentInParent<MainMenuControllerPanel>(true);
    if (owner == nullptr) owner = gameObject()->world().FindObjectOfType<MainMenuControllerPanel>(true);
    panel = owner;
}

void MenuToggle::SelectWith(bool prewarm) {
    MyToggle::Select();
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kHighlightedTrigger);
    // Set before the laser is activated, so that particles starting with it already find the new
    // value.
    if (engine::ParticleSystem* particles = pS.Get()) particles->prewarm = prewarm;
    if (engine::GameObject* beam = laser.Get()) beam->SetActive(true);
    if (MainMenuControllerPanel* owner = panel.Get()) owner->onModeSelection.Invoke(gameMode);
}

void MenuToggle::Select() { SelectWith(true); }

void MenuToggle::OnOpenedSelect() { SelectWith(false); }

void MenuToggle::Deselect() {
    MyToggle::Deselect();
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kNormalTrigger);
    if (engine::GameObject* beam = laser.Get()) beam->SetActive(false);
}

}  // namespace tilehop
