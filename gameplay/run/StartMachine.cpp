/*
 * Turns the machine towards the game camera, glides the camera's offsets and sets animator
 * triggers. The clips those triggers start call back by method name through OnAnimationEvent,
 * which drops the ball, starts its exit or switches the particles. The ball, the camera rig and
 * the run are looked up through the current run host at each call, so a missing one just makes
 * that step do nothing. Both entrances share one turn routine, with its handle and timer kept as
 * members.
 */
#include "gameplay/run/StartMachine.h"

#include "engine/anim/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/run/CameraController.h"
#include "gameplay/run/IRunStageHost.h"

namespace tilehop {

namespace {

// Both entrances move the camera to this same offset; only the look offset and the glide time
// differ between full and empty.
const engine::Vector3 kMachineCameraOffset{-3.0f, 2.0f, -3.0f};
const engine::Vector3 kFullLookOffset{0.5f, 0.5f, 0.0f};
const engine::Vector3 kEmptyLookOffset{-2.0f, 1.0f, 0.0f};
constexpr float kFullGlideTime = 50.0f;
constexpr float kEmptyGlideTime = 20.0f;

Ball* RunBall() {
    IRunStageHost* host = IRunStageHost::Current();
    return host != nullptr ? host->GetBall() : nullptr;
}

}  // namespace

void StartMachine::Reflect(engine::FieldVisitor& v) {
    v.Field("animator", animator);
    v.Field("splashParticle", splashParticle);
    v.Field("suckInParticle", suckInParticle);
    v.Field("spawnPoint", spawnPoint);
    v.Field("rotationOffset", rotationOffset);
}

CameraController* StartMachine::Camera() {
    IRunStageHost* host = IRunStageHost::Current();
    return host != nullptr ? host->GetCameraController() : nullptr;
}

void StartMachine::ComeInFull() {
    TurnCamera();
    if (CameraController* camera = Camera())
        camera->CameraLerpPos(kMachineCameraOffset, kFullLookOffset, kFullGlideTime);
    if (engine::Animator* a = animator.Get()) a->SetTrigger(comeFull);
}

void StartMachine::ComeInEmpty() {
    TurnCamera();
    if (engine::Animator* a = animator.Get()) a->SetTrigger(comeEmpty);
    if (CameraController* camera = Camera())
        camera->CameraLerpPos(kMachineCameraOffset, kEmptyLookOffset, kEmptyGlideTime);
}

void StartMachine::GoOutEmpty() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(emptyOut);
}

// The skip clip carries no drop event, so the ball is told directly here instead of through
// OnAnimationEvent.
void StartMachine::SkipIntroAnim() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(skipIntro);
    if (Ball* ball = RunBall()) ball->SkipIntro();
}

void StartMachine::GameControllerDropBall() {
    if (IRunStageHost* host = IRunStageHost::Current()) host->DropDownBall();
}

// Only plays the splash; nothing is rotated here.
void StartMachine::RotateShootPS() {
    if (engine::ParticleSystem* ps = splashParticle.Get()) ps->Play();
}

void StartMachine::BallSuckin() {
    if (Ball* ball = RunBall()) ball->Outro();
}

void StartMachine::Suckin() {
    if (engine::ParticleSystem* ps = suckInParticle.Get()) ps->Play();
}

void StartMachine::StopSuckin() {
    if (engine::ParticleSystem* ps = suckInParticle.Get()) ps->Stop();
}

// Names are compared as exact text with those stored in the clips, so a renamed method must keep
// its string here unless the clips change too. False tells the caller that the event is not one of
// this component's.
bool StartMachine::OnAnimationEvent(std::string_view method) {
    if (method == "GameControllerDropBall")
        GameControllerDropBall();
    else if (method == "RotateShootPS")
        RotateShootPS();
    else if (method == "BallSuckin")
        BallSuckin();
    else if (method == "Suckin")
        Suckin();
    else if (method == "StopSuckin")
        StopSuckin();
    else
        return false;
    return true;
}

// The old routine has to stop first: two at once would advance the same timer and both write the
// rotation.
void StartMachine::TurnCamera() {
    if (camRoutine) StopCoroutine(camRoutine);
    camRoutine = StartCoroutine(TurnRoutine());
}

// The handle stays set after a turn has ended, so the scheduler is asked as well.
bool StartMachine::IsTurning() const {
    return static_cast<bool>(camRoutine) && engine::World::Current().Routines().IsRunning(camRoutine);
}

// The target is worked out once, at the start, so a camera that moves during the turn is not
// followed.
engine::Routine StartMachine::TurnRoutine() {
    timer = 0.0f;
    const CameraController* rig = Camera();
    const engine::Camera* camera = rig != nullptr ? rig->GameCamera() : nullptr;
    if (camera == nullptr) co_return;  // no camera to turn to
    const engine::Vector3 toCamera = camera->transform()->Position() - transform()->Position();
    const float yaw = engine::Quaternion::LookRotation(toCamera).EulerAngles().y;
    const engine::Quaternion target = engine::Quaternion::Euler(0.0f, yaw + rotationOffset, 0.0f);
    while (timer < 1.0f) {
        timer += engine::Time::DeltaTime() * 0.5f;
        // Lerps from the present rotation, not from the first one, so each frame closes the share
        // "timer" of the gap still left. With 0.5 s frames timer is 0.25, 0.5, 0.75, 1 and about
        // 75 %, 37.5 %, 9.4 % and 0 % of the turn remain.
        transform()->SetRotation(engine::Quaternion::Lerp(transform()->Rotation(), target, timer));
        co_await engine::NextFrame();
    }
}

}  // namespace tilehop
