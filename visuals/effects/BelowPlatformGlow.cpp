/*
 * Holds the platform glow's renderer and can fade it by camera distance. Awake takes the renderer
 * and the distances, which SetVisibility needs. Once StartChecking is called, UpdateRoutine runs
 * SetVisibility at a fixed frame interval.
 */
#include "visuals/effects/BelowPlatformGlow.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/run/CameraController.h"
#include "visuals/effects/GlowVisibility.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

void BelowPlatformGlow::Awake() {
    glowRenderer = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    uniqueNumber = uniqueNumberCounter++;
    if (QualityManager* quality = QualityManager::Instance()) {
        // The preset's distances overwrite the configured ones; those count only when there is no
        // quality manager.
        const QualitySettingsData& preset = quality->GetQuality();
        glowMaxDistance = preset.glowMaxDistanceSqr;
        glowFadeDistance = preset.glowFadeDistanceSqr;
    }
}

void BelowPlatformGlow::StartChecking() { StartCoroutine(UpdateRoutine()); }

engine::Routine BelowPlatformGlow::UpdateRoutine() {
    if (engine::MeshRenderer* r = glowRenderer.Get()) r->SetEnabled(false);
    // At least 1, since the remainder below cannot divide by 0. The value is read once, so later
    // changes to updateInFrames do not reach a running routine.
    const int32_t frames = updateInFrames > 0 ? updateInFrames : 1;
    // Spreads the glows' checks over different frames: with 6 frames, number 8 waits 2 and number
    // 9 waits 3.
    co_await engine::WaitForFrames(uniqueNumber % frames);
    while (true) {
        // Without a camera the glow keeps its state and the check is tried again after the next
        // wait.
        if (engine::Camera* camera = CameraController::GameSceneCamera()) {
            const engine::Vector3 eye = camera->transform()->Position();
            (void)FacingAngles(eye);
            SetVisibility(eye);
        }
        co_await engine::WaitForFrames(frames);
    }
}

engine::Vector3 BelowPlatformGlow::FacingAngles(const engine::Vector3& cameraPosition) const {
    engine::Vector3 euler = engine::Quaternion::LookRotation(cameraPosition - transform()->Position()).EulerAngles();
    euler.z = 0.0f;
    return euler;
}

void BelowPlatformGlow::SetVisibility(const engine::Vector3& cameraPosition) {
    engine::MeshRenderer* r = glowRenderer.Get();
    if (r == nullptr) return;
    // Stays squared to match the limits: a camera 9.8 units away gives 96.04, between the default
    // 95 and 100, so the glow is fading.
    const float d2 = (cameraPosition - transform()->Position()).SqrMagnitude();
    const GlowVisibility v = GlowVisibility::For(d2, glowMaxDistance, glowFadeDistance);
    r->SetEnabled(v.visible);
    if (!v.visible) return;
    engine::Color c = materialColor;
    c.a = v.alpha;
    r->material()->SetColor(c);
}

void BelowPlatformGlow::Reflect(engine::FieldVisitor& v) {
    v.Field("updateInFrames", updateInFrames);
    v.Field("glowMaxDistance", glowMaxDistance);
    v.Field("glowFadeDistance", glowFadeDistance);
    v.Field("materialColor", materialColor);
}

}  // namespace tilehop
