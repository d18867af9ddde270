/*
 * Presents a quality record to a FieldVisitor, one named entry per member, so that code which
 * knows only the visitor can reach the values.
 */
#include "visuals/quality/QualitySettingsData.h"

namespace tilehop {

void QualitySettingsData::Reflect(engine::FieldVisitor& v) {
    // A member added to the struct needs a line here too: the defaulted operator== picks it up by
    // itself, the visitor does not.
    v.Field("preset", preset);
    v.Field("showBlur", showBlur);
    v.Field("targetFPS", targetFPS);
    v.Field("showMenuParticles", showMenuParticles);
    v.Field("showMenuAnimations", showMenuAnimations);
    v.Field("showLineRenderer", showLineRenderer);
    v.Field("showBlobParticles", showBlobParticles);
    v.Field("showBlobBirthDeathParticles", showBlobBirthDeathParticles);
    v.Field("animatePickups", animatePickups);
    v.Field("environmentLOD", environmentLOD);
    v.Field("tileLOD", tileLOD);
    v.Field("groundShader", groundShader);
    v.Field("backgroundShader", backgroundShader);
    v.Field("platformParticles", platformParticles);
    // Both glow distances are squares: the defaults 400 and 225 stand for 20 and 15 units.
    v.Field("glowMaxDistanceSqr", glowMaxDistanceSqr);
    v.Field("glowFadeDistanceSqr", glowFadeDistanceSqr);
    v.Field("gameCameraFarMultiply", gameCameraFarMultiply);
    v.Field("cameraInGameParticle", cameraInGameParticle);
    v.Field("showEnvironmentParticles", showEnvironmentParticles);
    v.Field("showEnvironmentAnimations", showEnvironmentAnimations);
    v.Field("coinParticle", coinParticle);
    v.Field("outline", outline);
    v.Field("resolutionMultiplier", resolutionMultiplier);
    v.Field("useRamp", useRamp);
}

}  // namespace tilehop
