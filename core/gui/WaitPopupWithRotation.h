#pragma once
#include "core/gui/WaitPopup.h"

namespace tilehop {

// The wait popup with an object that turns about its own z axis while the popup is open.
class WaitPopupWithRotation : public WaitPopup {
    ENGINE_COMPONENT(WaitPopupWithRotation)
  public:
    engine::Handle<engine::GameObject> objToRotate;
    float speed = 0.0f;  // degrees per second

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    engine::Routine Rotate();
};

}  // namespace tilehop
