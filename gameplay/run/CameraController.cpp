/*
 * Makes the theme's camera and moves the rig after the followed point. Awake picks the starting
 * offsets, Initialize creates the camera and places the rig, and LateUpdate repeats the placement.
 * Glides never touch the rig directly: they change the two offsets that PositionCamera reads. The
 * scene field decides whether theme and followed point come from the run host or the editor host.
 */
#include "gameplay/run/CameraController.h"

#include <string>
#include <vector>

#include "core/util/BetterSetParent.h"
#include "core/util/Logger.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/level/IRunQuality.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/level/ThemeData.h"
#include "gameplay/run/IRunStageHost.h"

namespace tilehop {

void CameraController::Reflect(engine::FieldVisitor& v) {
    v.Field("cameraOffset", cameraOffset);
    v.Field("cameraIntroOffset", cameraIntroOffset);
    v.Field("ballPosOffset", ballPosOffset);
    v.Field("cameraRotLerpSpeed", cameraRotLerpSpeed);
    v.Field("musicSelectOffsetX", musicSelectOffsetX);
    v.Field("musicSelectTime", musicSelectTime);
    v.Field("laneSwitchDuration", laneSwitchDuration);
    v.Field("fallStartDelayTime", fallStartDelayTime);
    v.Field("scene", scene);
    v.Field("gameCamera", gameCamera);
}

void CameraController::Awake() {
    engine::Transform* rig = transform();
    if (rig->ChildCount() > 0) {
        cameraRoot = rig->GetChild(0);
    } else {
        Logger::LogWarning("CameraController: the rig has no child for the camera; the camera hangs under the rig");
        cameraRoot = rig;
    }
    // Read once: changing scene later does not switch the offset in use, which only a glide moves
    // from here on.
    _cameraOffset = scene == Scenes::Ingame ? cameraIntroOffset : cameraOffset;
    _ballPosOffset = ballPosOffset;

    gameSceneRig = this;
}

void CameraController::OnDestroy() {
    // An older rig destroyed after a newer one has registered must not clear the newer one's
    // entry.
    if (gameSceneRig.Get() == this) gameSceneRig.Reset();
}

engine::Camera* CameraController::GameSceneCamera() {
    const CameraController* rig = gameSceneRig.Get();
    // Editor rigs register in Awake too, so the scene is checked here; while one is the latest,
    // the result is null.
    if (rig == nullptr || rig->scene != Scenes::Ingame) return nullptr;
    return rig->gameCamera.Get();
}

engine::Routine CameraController::Initialize() {
    if (engine::Transform* root = cameraRoot.Get()) {
        // Seeds the blend: on a repeated Initialize firstFrame is already false, so PositionCamera
        // starts from this position instead of jumping.
        moverPosition = previousPosition = root->Position();
    }
    SpawnCamera();
    PositionCamera();
    co_await engine::NextFrame();
}

std::optional<ThemeId> CameraController::GetTheme() const {
    if (scene == Scenes::LevelEditor) {
        const ICameraEditorHost* editor = editorHost.Get();
        return editor != nullptr ? editor->EditorTheme() : std::nullopt;
    }
    IRunStageHost* host = IRunStageHost::Current();
    return host != nullptr ? host->GetPlayedTheme() : std::nullopt;
}

void CameraController::SpawnCamera() {
    const std::optional<ThemeId> themeId = GetTheme();
    // This and the following early returns come before the old cameras are destroyed, so a missing
    // theme or template keeps the previous camera.
    if (!themeId) return;
    PrefabDatabase* registry = PrefabDatabase::Instance();
    const ThemeData* theme = registry != nullptr ? registry->GetThemeForId(*themeId) : nullptr;
    if (theme == nullptr || theme->gameCamera.Empty()) return;
    engine::GameObject* cameraTemplate = theme->gameCamera.Get();
    if (cameraTemplate == nullptr) return;  // logged by the template loader

    engine::Transform* root = cameraRoot.Get();
    if (root == nullptr) return;

    // Cameras already under the rig go: a new theme camera replaces the previous one. The
    // rig and its root themselves are kept.
    std::vector<engine::Camera*> old;
    gameObject()->GetComponentsInChildren(old, true);
    for (engine::Camera* c : old) {
        engine::GameObject* owner = c->gameObject();
        // Destroying a camera's object that is the rig or its root would take the rig's own
        // hierarchy with it.
        if (owner == gameObject() || owner == root->gameObject()) continue;
        engine::Destroy(owner);
    }
    // Cleared before the new copy is made, so a failure below leaves no camera instead of a
    // destroyed one.
    gameCamera.Reset();

    engine::GameObject* copy = engine::Instantiate(*cameraTemplate);
    if (copy == nullptr) return;
    engine::Camera* camera = copy->GetComponentInChildren<engine::Camera>(true);
    if (camera == nullptr) {
        Logger::LogError("CameraController: the camera template \"" + theme->gameCamera.Path() + "\" holds no camera");
        engine::Destroy(copy);
        return;
    }
    BetterSetParent::SetParentAndZero(copy->transform(), root);
    gameCamera = camera;
    camera->eventMask = 0;

    if (scene == Scenes::LevelEditor) {
        // Called once the camera is parented and stored, so the editor can already read it through
        // GameCamera().
        if (ICameraEditorHost* editor = editorHost.Get()) editor->EditorCameraMade(camera);
        return;
    }
    if (IRunQuality* quality = IRunQuality::Current()) {
        // Scales the fresh copy's own value, so repeated initialisations do not multiply the
        // distance again and again.
        camera->farClipPlane *= quality->GameCameraFarMultiply();
    }
}

std::optional<engine::Vector3> CameraController::GetBallPosition() const {
    if (scene == Scenes::LevelEditor) {
        const ICameraEditorHost* editor = editorHost.Get();
        return editor != nullptr ? editor->EditorFollowedPoint() : std::nullopt;
    }
    IRunStageHost* host = IRunStageHost::Current();
    const Ball* ball = host != nullptr ? host->GetBall() : nullptr;
    if (ball == nullptr) return std::nullopt;
    return engine::Vector3(ball->lineX, ball->lineY, ball->lineZ);
}

void CameraController::LateUpdate() {
    if (scene != Scenes::LevelEditor) {
        IRunStageHost* host = IRunStageHost::Current();
        // Initialize calls PositionCamera directly and so places the rig without passing this
        // check.
        if (host == nullptr || !host->IsRunInitialized() || host->IsRunFailed()) return;
    }
    PositionCamera();
}

void CameraController::PositionCamera() {
    const std::optional<engine::Vector3> followed = GetBallPosition();
    // Returning before firstFrame is cleared keeps the initial jump for the first point that is
    // actually known.
    if (!followed) return;
    const engine::Vector3 p = *followed;
    engine::Transform* rig = transform();

    moverPosition = p + _cameraOffset;
    if (firstFrame) {
        rig->SetPosition(moverPosition);
        firstFrame = false;
    } else {
        // The default speed of 5 clamps to 1, which puts the rig right on moverPosition. At 0.25,
        // movers going from x = 10 to x = 14 put the rig at 11.
        rig->SetPosition(
            engine::Vector3::Lerp(previousPosition, moverPosition, engine::Mathf::Clamp01(cameraRotLerpSpeed)));
    }
    // Needs the rig's new position, so the rotation must come after the move.
    const engine::Quaternion look = engine::Quaternion::LookRotation(p + _ballPosOffset - rig->Position());
    // A frame of 0.02 s turns the rig 0.02 × 5 = 0.1 of the way.
    rig->SetRotation(engine::Quaternion::Lerp(rig->Rotation(), look, engine::Time::DeltaTime() * 5.0f));
    // Keeps the unblended target, not the rig's position, so the lag stays within one frame's
    // movement and does not add up.
    previousPosition = moverPosition;
}

void CameraController::CameraLerpPos(engine::Vector3 newPos, engine::Vector3 newBallPos, float time) {
    // Two glides running together would both write the offsets and pull them towards different
    // targets.
    if (camCoroutine) StopCoroutine(camCoroutine);
    camCoroutine = StartCoroutine(ICameraLerpPos(newPos, newBallPos, time));
}

engine::Routine CameraController::ICameraLerpPos(engine::Vector3 newPos, engine::Vector3 newBallPos, float time) {
    // Written as a negation so that NaN, which fails every comparison, also takes this branch.
    if (!(time > 0.0f)) {
        // Without a duration the glide would never end (a negative time even moves away
        // from 1): arrive at once.
        _cameraOffset = newPos;
        _ballPosOffset = newBallPos;
        co_return;
    }
    float t = 0.0f;
    do {
        t += engine::Time::DeltaTime() / time;
        // Blends from the value already reached, with growing t. For time 1 and frames of 0.25 s,
        // the remaining share of the distance goes 0.75, 0.375, about 0.09, then 0.
        _cameraOffset = engine::Vector3::Lerp(_cameraOffset, newPos, t);
        _ballPosOffset = engine::Vector3::Lerp(_ballPosOffset, newBallPos, t);
        co_await engine::NextFrame();
    } while (t < 1.0f);
}

bool CameraController::IsGliding() const {
    // The handle stays set after a glide ends, so the scheduler is asked whether it still runs.
    return static_cast<bool>(camCoroutine) && engine::World::Current().Routines().IsRunning(camCoroutine);
}

}  // namespace tilehop
