#pragma once
// Base of every panel of the game. At the start of every opening it points the audio listener
// at the panel's camera (or the camera a panel asked for last, or the interface camera) and,
// when the panel names its own camera, sets the sound distance scale.
// Derived panels that have their own creation step call GiuPanel::Awake first.
#include "core/gui/GuiAnimatorControlledByPanel.h"

namespace tilehop {

class GiuPanel : public Varel::GuiManager::GuiAnimatorControlledByPanel {
    ENGINE_COMPONENT(GiuPanel)
  public:
    engine::Handle<engine::GameObject> audioListenerCamera;
    float audioDistanceScale = 5.0f;

    // The camera the audio listener should follow while this panel is shown.
    engine::GameObject* AudioListenerCamera();
    void SetupAudioListener();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace tilehop
