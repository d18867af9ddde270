#pragma once
// On a button: when created it adds to the button's clicks the run's return to the main menu
// (IGuiRunHost, found at each click; without a run the click does nothing).
#include "engine/scene/Component.h"

namespace tilehop {

class BackToMenuScene : public engine::Component {
    ENGINE_COMPONENT(BackToMenuScene)
  protected:
    void Awake() override;
};

}  // namespace tilehop
