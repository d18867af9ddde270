#pragma once
// A press-and-hold button: runs onDown when a pointer goes down on it and onUp when that
// pointer is released (the rotate buttons of the character panels).
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/EventData.h"

namespace tilehop {

class HoldButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(HoldButton)

  public:
    engine::ActionCalls onDown, onUp;

    void OnPointerDown(engine::PointerEventData&) override { onDown.Invoke(); }
    void OnPointerUp(engine::PointerEventData&) override { onUp.Invoke(); }

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("onDown", onDown);
        v.Field("onUp", onUp);
    }
};

}  // namespace tilehop
