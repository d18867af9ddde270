/*
 * Switches the menu backdrop by playing an animator state and setting the listed objects in the
 * same call.
 */
#include "meta/menu/MenuBackground.h"

namespace tilehop {

void MenuBackground::Awake() {
    inst_ = this;
    animator = gameObject()->GetComponent<engine::Animator>();
}

void MenuBackground::Show(const char* state, bool shown) {
    if (engine::Animator* a = animator.Get()) a->Play(state);
    for (const engine::Handle<engine::GameObject>& handle : toggleList)
        if (engine::GameObject* object = handle.Get()) object->SetActive(shown);
}

void MenuBackground::ActivateBase() { Show("base", true); }
void MenuBackground::Activate() { Show("fadein", true); }
// The listed objects vanish as the fade begins, not when it ends.
void MenuBackground::DeActivate() { Show("fadeout", false); }

}  // namespace tilehop
