/*
 * Turns trigger contacts into animation and particles, whichever collider caused them.
 */
#include "visuals/decor/OnTriggerAnim.h"

#include "engine/math/Random.h"

namespace tilehop {

void OnTriggerAnim::OnTriggerEnter(engine::Collider& /*other*/) {
    // The two handles are checked separately, so a missing animator does not stop the particles,
    // nor the other way round.
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Land");
    if (engine::ParticleSystem* p = particle.Get()) p->Emit(engine::Random::Range(15, 30));
}

void OnTriggerAnim::OnTriggerExit(engine::Collider& /*other*/) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Jump");
}

void OnTriggerAnim::Reflect(engine::FieldVisitor& v) {
    v.Field("animator", animator);
    v.Field("go", go);
    v.Field("particle", particle);
}

}  // namespace tilehop
