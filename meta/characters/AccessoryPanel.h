#pragma once
// A tab button of the accessory panel: On() plays its highlighted state, Off() its normal one.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class AccessoryPanel : public engine::Component {
    ENGINE_COMPONENT(AccessoryPanel)

  public:
    engine::Handle<engine::Animator> animator;
    std::string highlighted = "Highlighted";
    std::string normal = "Normal";
    bool isOn = false;

    void On() {
        isOn = true;
        if (engine::Animator* a = animator.Get()) a->Play(highlighted);
    }
    void Off() {
        isOn = false;
        if (engine::Animator* a = animator.Get()) a->Play(normal);
    }

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("animator", animator);
        v.Field("highlighted", highlighted);
        v.Field("normal", normal);
    }
};

}  // namespace tilehop
