#pragma once
// Switches an animation component with the preset: on when the flag of its kind is on.
// Takes the animator of its own object, else the first one among its children.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/template/EnumNames.h"
#include "visuals/quality/QualityCheck.h"

namespace tilehop {

enum class AnimatorEnum : int32_t {
    mainMenuAnimations = 0,            // showMenuAnimations
    coinAnimation = 1,                 // animatePickups
    environmentPrefabsAnimations = 2,  // showEnvironmentAnimations
};

ENGINE_ENUM_NAMES(AnimatorEnum, {"mainMenuAnimations", 0}, {"coinAnimation", 1}, {"environmentPrefabsAnimations", 2})

class QualityCheckAnimator : public QualityCheck {
    ENGINE_COMPONENT(QualityCheckAnimator)

  public:
    AnimatorEnum animatorType = AnimatorEnum::mainMenuAnimations;
    engine::Handle<engine::Animator> animator;

    void UpdateQuality(const QualitySettingsData& qsd) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Prepare() override;
};

}  // namespace tilehop
