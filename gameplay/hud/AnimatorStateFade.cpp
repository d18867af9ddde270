/*
 * Turns the progress of the animator's current state into the alpha of the CanvasGroup beside it,
 * afresh on each late update.
 */
#include "gameplay/hud/AnimatorStateFade.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace tilehop {

void AnimatorStateFade::Reflect(engine::FieldVisitor& v) {
    v.Field("fadeInState", fadeInState);
    v.Field("fadeOutState", fadeOutState);
    v.Field("hiddenState", hiddenState);
}

void AnimatorStateFade::LateUpdate() {
    const engine::Animator* animator = gameObject()->GetComponent<engine::Animator>();
    engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
    if (animator == nullptr || group == nullptr) return;
    const float length = animator->CurrentStateLength();
    // A state without length counts as finished, so nothing is divided by zero. At 0.1 s of a 0.5
    // s state t is 0.2: alpha 0.2 while fading in, 0.8 while fading out.
    const float t = length > 0.0f ? std::clamp(animator->CurrentStateTime() / length, 0.0f, 1.0f) : 1.0f;
    if (animator->IsInState(fadeInState)) {
        group->alpha = t;
    } else if (animator->IsInState(fadeOutState)) {
        group->alpha = 1.0f - t;
    } else if (animator->IsInState(hiddenState)) {
        group->alpha = 0.0f;
    } else {
        group->alpha = 1.0f;
    }
}

}  // namespace tilehop
