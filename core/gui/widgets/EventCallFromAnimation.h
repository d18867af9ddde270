#pragma once
// Relays an animation event to a template-connected action list: the animation calls
// "TriggerEvent".
#include <string_view>

#include "core/gui/ActionList.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"

namespace tilehop {

class EventCallFromAnimation : public engine::Component, public engine::IAnimationEventReceiver {
    ENGINE_COMPONENT(EventCallFromAnimation)
  public:
    ActionList eventToTrigger;

    void TriggerEvent() { eventToTrigger.Invoke(); }
    bool OnAnimationEvent(std::string_view method) override {
        if (method != "TriggerEvent") return false;
        TriggerEvent();
        return true;
    }
    void Reflect(engine::FieldVisitor& v) override { v.Field("eventToTrigger", eventToTrigger); }
};

}  // namespace tilehop
