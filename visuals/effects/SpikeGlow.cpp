/*
 * Turns a glow toward the game camera and sets its visibility and alpha from the squared distance,
 * at intervals of some frames. Initialize gathers the child, the renderer and the distances before
 * it starts the coroutine, which then drives FaceAndFade. Both handles are checked at each use, so
 * a missing part only skips its own step.
 */
#include "visuals/effects/SpikeGlow.h"

#include "gameplay/run/CameraController.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "visuals/effects/GlowVisibility.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

void SpikeGlow::Initialize(bool isEditor) {
    if (isEditor) return;
    engine::Transform* t = transform();
    rotator = t->ChildCount() > 0 ? t->GetChild(0) : nullptr;
    glowRenderer = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    uniqueNumber = uniqueNumberCounter++;
    // The preset replaces the distances set on the component and is read only here.
    if (QualityManager* quality = QualityManager::Instance()) {
        const QualitySettingsData& preset = quality->GetQuality();
        glowMaxDistance = preset.glowMaxDistanceSqr;
        glowFadeDistance = preset.glowFadeDistanceSqr;
    }
    StartCoroutine(UpdateRoutine());
}

engine::Routine SpikeGlow::UpdateRoutine() {
    if (engine::MeshRenderer* r = glowRenderer.Get()) r->SetEnabled(false);
    const int32_t frames = updateInFrames > 0 ? updateInFrames : 1;
    // With 6 frames, number 7 waits 1 frame and so shares its frame with number 1.
    co_await engine::WaitForFrames(uniqueNumber % frames);
    while (true) {
        // The camera of the running game, or null (menus, editor, before it is spawned).
        engine::Camera* camera = CameraController::GameSceneCamera();
        // A null camera skips the update and leaves the renderer in its last state.
        if (camera != nullptr) FaceAndFade(camera->transform()->Position());
        co_await engine::WaitForFrames(frames);
    }
}

void SpikeGlow::FaceAndFade(const engine::Vector3& cameraPosition) {
    if (engine::Transform* r = rotator.Get()) {
        const engine::Vector3 direction = cameraPosition - transform()->Position();
        engine::Vector3 euler = engine::Quaternion::LookRotation(direction).EulerAngles();
        // Roll is dropped, keeping only pitch and yaw.
        euler.z = 0.0f;
        r->SetEulerAngles(euler);
    }
    SetVisibility(cameraPosition);
}

void SpikeGlow::SetVisibility(const engine::Vector3& cameraPosition) {
    engine::MeshRenderer* r = glowRenderer.Get();
    if (r == nullptr) return;
    const float d2 = (cameraPosition - transform()->Position()).SqrMagnitude();
    // With the default 100 and 95, a squared distance of 97.5 gives alpha 0.5, and 100 hides the
    // glow.
    const GlowVisibility v = GlowVisibility::For(d2, glowMaxDistance, glowFadeDistance);
    r->SetEnabled(v.visible);
    if (!v.visible) return;
    engine::Material* m = r->material();
    engine::Color c = m->color();
    c.a = v.alpha;
    m->SetColor(c);
}

void SpikeGlow::Reflect(engine::FieldVisitor& v) {
    v.Field("updateInFrames", updateInFrames);
    v.Field("glowMaxDistance", glowMaxDistance);
    v.Field("glowFadeDistance", glowFadeDistance);
}

}  // namespace tilehop
