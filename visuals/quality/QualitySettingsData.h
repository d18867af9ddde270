#pragma once
// One quality preset: how much the device is asked to draw. Three of them (low, medium,
// high) are data of the quality manager's template. The defaults are those of a new record.
#include <cstdint>

#include "core/model/QualityPreset.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

struct QualitySettingsData {
    // Which preset this record is; stored as the player's choice when it is applied.
    QualityPreset preset = QualityPreset::Medium;
    bool showBlur = true;
    int32_t targetFPS = 60;
    bool showMenuParticles = true;
    bool showMenuAnimations = true;
    bool showLineRenderer = true;
    bool showBlobParticles = true;
    bool showBlobBirthDeathParticles = true;
    // Off: a pickup sits one unit above its tile and its animation is off.
    bool animatePickups = true;
    // Level of detail of environment items and of the world-map scenery.
    int32_t environmentLOD = 0;
    // Index into each tile type's list of template variants.
    int32_t tileLOD = 0;
    bool groundShader = true;
    bool backgroundShader = true;
    bool platformParticles = true;
    // Squared camera distances: glows are hidden beyond the first and fade from the second.
    float glowMaxDistanceSqr = 400.0f;
    float glowFadeDistanceSqr = 225.0f;
    // Factor on the far clip distance of the game camera.
    float gameCameraFarMultiply = 1.0f;
    bool cameraInGameParticle = true;
    bool showEnvironmentParticles = true;
    bool showEnvironmentAnimations = true;
    bool coinParticle = true;
    // Shader outlines: the global maximum shader level of detail is 10000 when on, 1000 off.
    bool outline = true;
    // Factor of the render resolution.
    float resolutionMultiplier = 1.0f;
    // The global shader keyword "USE_RAMP".
    bool useRamp = true;

    void Reflect(engine::FieldVisitor& v);
    bool operator==(const QualitySettingsData&) const = default;
};

}  // namespace tilehop
