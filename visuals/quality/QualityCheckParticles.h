#pragma once
// Shows or hides a particle system's whole object with the preset: active when the flag of its
// kind is on. Takes the particle system of its own object, else the first one among its
// children.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/template/EnumNames.h"
#include "visuals/quality/QualityCheck.h"

namespace tilehop {

enum class ParticleEnum : int32_t {
    mainMenuTopBottomAndShineParticles = 0,  // showMenuParticles
    blobJumpingParticles = 1,                // showBlobParticles
    blobBirthAndDeathParticles = 2,          // showBlobBirthDeathParticles
    environmentPrefabParticles = 3,          // showEnvironmentParticles
    platformParticles = 4,                   // platformParticles
    coinDisplayParticle = 5,                 // coinParticle
    cameraInGameParticle = 6,                // cameraInGameParticle
};

ENGINE_ENUM_NAMES(ParticleEnum, {"mainMenuTopBottomAndShineParticles", 0}, {"blobJumpingParticles", 1},
                  {"blobBirthAndDeathParticles", 2}, {"environmentPrefabParticles", 3}, {"platformParticles", 4},
                  {"coinDisplayParticle", 5}, {"cameraInGameParticle", 6})

class QualityCheckParticles : public QualityCheck {
    ENGINE_COMPONENT(QualityCheckParticles)

  public:
    ParticleEnum particleType = ParticleEnum::mainMenuTopBottomAndShineParticles;
    engine::Handle<engine::ParticleSystem> particleSystem;

    void UpdateQuality(const QualitySettingsData& qsd) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Prepare() override;
};

}  // namespace tilehop
