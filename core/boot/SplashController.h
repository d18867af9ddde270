#pragma once
// Sits on a splash animation: the animation's last event calls EndSplasAnimationEvent, which
// hands the splash's main image to whoever listens to endAnimationEvent.
#include <string_view>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Image.h"

namespace tilehop {

class SplashController : public engine::Component, public engine::IAnimationEventReceiver {
    ENGINE_COMPONENT(SplashController)
  public:
    engine::Event<engine::Image*> endAnimationEvent;
    engine::Handle<engine::Image> main;

    void EndSplasAnimationEvent() { endAnimationEvent.Invoke(main.Get()); }
    bool OnAnimationEvent(std::string_view method) override {
        if (method != "EndSplasAnimationEvent") return false;
        EndSplasAnimationEvent();
        return true;
    }

    void Reflect(engine::FieldVisitor& v) override { v.Field("main", main); }
};

}  // namespace tilehop
