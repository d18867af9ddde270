#pragma once
// Shows the states of the animator on its object as the alpha of the object's CanvasGroup:
// fading in over `fadeInState`, out over `fadeOutState`, hidden in `hiddenState`, shown in
// every other state. The HUD's objective line slides in with "SlideIn" and away with
// "SlideOut" this way.
#include <string>

#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class AnimatorStateFade : public engine::Component {
    ENGINE_COMPONENT(AnimatorStateFade)
  public:
    std::string fadeInState = "SlideIn";
    std::string fadeOutState = "SlideOut";
    std::string hiddenState = "Hidden";

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void LateUpdate() override;
};

}  // namespace tilehop
