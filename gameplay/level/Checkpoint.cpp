#include "gameplay/level/Checkpoint.h"

void Checkpoint::Activate() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Activate");
    if (engine::ParticleSystem* p = particle.Get()) p->Play();
}
