/*
 * Finds one animator at start, then enables or disables that component on each quality update,
 * using the flag that animatorType selects.
 */
#include "visuals/quality/QualityCheckAnimator.h"

#include "engine/scene/GameObject.h"

namespace tilehop {

// Overwrites any handle set earlier, before the first UpdateQuality reads it.
void QualityCheckAnimator::Prepare() { animator = gameObject()->GetComponentInChildren<engine::Animator>(true); }

void QualityCheckAnimator::UpdateQuality(const QualitySettingsData& qsd) {
    engine::Animator* a = animator.Get();
    if (a == nullptr) return;
    switch (animatorType) {
        case AnimatorEnum::mainMenuAnimations: a->SetEnabled(qsd.showMenuAnimations); break;
        case AnimatorEnum::coinAnimation: a->SetEnabled(qsd.animatePickups); break;
        case AnimatorEnum::environmentPrefabsAnimations: a->SetEnabled(qsd.showEnvironmentAnimations); break;
        // An unlisted type leaves the animator's state alone.
        default: break;
    }
}

void QualityCheckAnimator::Reflect(engine::FieldVisitor& v) {
    v.Field("animatorType", animatorType);
    v.Field("animator", animator);
}

}  // namespace tilehop
