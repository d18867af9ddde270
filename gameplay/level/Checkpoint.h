#pragma once
// The marker placed on checkpoint tiles; lights up when the ball reaches it.
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class Checkpoint : public engine::Component {
    ENGINE_COMPONENT(Checkpoint)

  public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::ParticleSystem> particle;

    // Sets the animator trigger "Activate" and plays the particle system (each when present).
    void Activate();

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("animator", animator);
        v.Field("particle", particle);
    }
};

}  // namespace tilehop
