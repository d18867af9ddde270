/*
 * Finds one particle system at start, then on each quality update maps particleType to a settings
 * flag and applies it to the system's object.
 */
#include "visuals/quality/QualityCheckParticles.h"

#include "engine/scene/GameObject.h"

namespace tilehop {

void QualityCheckParticles::Prepare() {
    particleSystem = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
}

void QualityCheckParticles::UpdateQuality(const QualitySettingsData& qsd) {
    engine::ParticleSystem* ps = particleSystem.Get();
    if (ps == nullptr) return;
    bool show = false;
    switch (particleType) {
        case ParticleEnum::mainMenuTopBottomAndShineParticles: show = qsd.showMenuParticles; break;
        case ParticleEnum::blobJumpingParticles: show = qsd.showBlobParticles; break;
        case ParticleEnum::blobBirthAndDeathParticles: show = qsd.showBlobBirthDeathParticles; break;
        case ParticleEnum::environmentPrefabParticles: show = qsd.showEnvironmentParticles; break;
        case ParticleEnum::platformParticles: show = qsd.platformParticles; break;
        case ParticleEnum::coinDisplayParticle: show = qsd.coinParticle; break;
        case ParticleEnum::cameraInGameParticle: show = qsd.cameraInGameParticle; break;
        // Leaves at once, because show is still false here and going on would hide the object of
        // an unlisted type.
        default: return;
    }
    // This may be the switch's own object. The handler is removed only in OnDestroy, so a later
    // quality change can still show it again.
    ps->gameObject()->SetActive(show);
}

void QualityCheckParticles::Reflect(engine::FieldVisitor& v) {
    v.Field("particleType", particleType);
    v.Field("particleSystem", particleSystem);
}

}  // namespace tilehop
