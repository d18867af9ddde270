#pragma once
// The vibration switch of the options screen. The setting is the sign-in store's "Vibration":
// "true" (on) or "false" (off); a missing key counts as on. The ball and the input controller
// vibrate only while it is "true". When the switch starts it stores the current state again
// (creating "true" when missing) and saves. The operation names follow the button pressed:
// VibrationOff is the button shown while vibration is on.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Text.h"

namespace tilehop {

class Vibration : public engine::Component {
    ENGINE_COMPONENT(Vibration)
  public:
    static constexpr const char* kKey = "Vibration";

    // Shown while vibration is off.
    engine::Handle<engine::GameObject> Vibrationoffbutton;
    engine::Handle<engine::Text> txtVibration;

    // Vibration on: hides the off object, label "Options.Toggle.On", stores "true", saves.
    void VibrationOff();
    // Vibration off: shows the off object, label "Options.Toggle.Off", stores "false", saves.
    void VibrationOn();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
};

}  // namespace tilehop
