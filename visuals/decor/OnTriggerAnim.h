#pragma once
// Answers a trigger on its object: a collider entering fires the animation trigger "Land" and
// emits 15 to 29 particles (each when set); one leaving fires "Jump".
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/physics/ITriggerReceiver.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class OnTriggerAnim : public engine::Component, public engine::ITriggerReceiver {
    ENGINE_COMPONENT(OnTriggerAnim)

  public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> go;
    engine::Handle<engine::ParticleSystem> particle;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace tilehop
