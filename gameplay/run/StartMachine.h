#pragma once
// The machine standing on the track at the level's start cell (it drops the ball onto the
// track) and at its end cell (it takes the finished ball in). The component sits on the
// machine's template: it turns the machine towards the game camera, moves the camera's
// offsets and sets its animator's triggers. The machine's animations call back into it at
// their key frames (animation events):
//   "full" clip:  RotateShootPS, then GameControllerDropBall (the ball appears);
//   "empty" clip: Suckin, BallSuckin (the ball's exit into the machine), StopSuckin.
// The shipped machine ("Prefabs/StartMachine/Start Machine", its animator data in "Start
// Machine Animator"): "waiting" (default, loops); "full" 3 s with RotateShootPS at 1.8 s and
// GameControllerDropBall at 2.0 s, then "leaveFull" 1.5 s, then "gone"; "skipIntro" (from
// "waiting" or "full") 0.5 s without events, then "gone"; "empty" 8 s with Suckin at 1.0 s,
// BallSuckin at 1.2 s and StopSuckin at 7.5 s, then "waitEmpty" (loops); "emptyOut" (from
// "empty" or "waitEmpty") 1.5 s, then "gone". Times are scaled game time.
// The run is reached through the current run host (IRunStageHost::Current()).
//
// Turning towards the camera: the target is the yaw of the direction from the machine to
// the camera (pitch and roll zero) plus rotationOffset; every frame timer += frame time ×
// 0.5 and the rotation = normalised lerp(rotation, target, timer), so a turn lasts about 2 s
// and ends exactly on the target. A new turn stops the running one and starts from timer 0.
#include <string_view>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace tilehop {

class CameraController;

class StartMachine : public engine::Component, public engine::IAnimationEventReceiver {
    ENGINE_COMPONENT(StartMachine)

  public:
    // Animator trigger names.
    static constexpr const char* comeFull = "full";
    static constexpr const char* comeEmpty = "empty";
    static constexpr const char* emptyOut = "emptyOut";
    static constexpr const char* skipIntro = "skipIntro";

    // ---- fields set on the template
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::ParticleSystem> splashParticle;  // played by RotateShootPS
    engine::Handle<engine::ParticleSystem> suckInParticle;  // played from Suckin until StopSuckin
    engine::Handle<engine::Transform> spawnPoint;           // where the ball's exit draws its parts
    float rotationOffset = 0.0f;                            // degrees added to the yaw

    // Turns towards the camera, glides the camera's offsets to (-3, 2, -3) / (0.5, 0.5, 0)
    // over 50 s and sets "full".
    void ComeInFull();
    // Turns towards the camera, sets "empty" and glides the camera's offsets to (-3, 2, -3)
    // / (-2, 1, 0) over 20 s.
    void ComeInEmpty();
    // Sets "emptyOut" (the ball's exit calls it at its end).
    void GoOutEmpty();
    // Sets "skipIntro"; the ball skips its intro.
    void SkipIntroAnim();

    // ---- animation events
    void GameControllerDropBall();
    void RotateShootPS();
    void BallSuckin();
    void Suckin();
    void StopSuckin();

    bool OnAnimationEvent(std::string_view method) override;

    float Timer() const { return timer; }
    bool IsTurning() const;

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void TurnCamera();
    engine::Routine TurnRoutine();
    static CameraController* Camera();

    engine::RoutineHandle camRoutine;
    float timer = 0.0f;
};

}  // namespace tilehop
