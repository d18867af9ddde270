#pragma once
// A further target of the machines' animation events: the event "Fortyog" raises the static
// onFortyogas (nothing in the game listens to it).
#include <string_view>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace tilehop {

class StartMachineAnimationController : public engine::Component, public engine::IAnimationEventReceiver {
    ENGINE_COMPONENT(StartMachineAnimationController)

  public:
    static inline engine::Event<> onFortyogas;

    void Fortyog() { onFortyogas.Invoke(); }

    bool OnAnimationEvent(std::string_view method) override {
        if (method != "Fortyog") return false;
        Fortyog();
        return true;
    }
};

}  // namespace tilehop
