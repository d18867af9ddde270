/*
 * Fires a checkpoint marker's two effects independently, so a missing one does not hold back the
 * other.
 */
#include "gameplay/level/Checkpoint.h"

namespace tilehop {

void Checkpoint::Activate() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Activate");
    if (engine::ParticleSystem* p = particle.Get()) p->Play();
}

}  // namespace tilehop
