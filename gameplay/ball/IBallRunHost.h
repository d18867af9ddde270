#pragma once
// What the ball controller and the ball need of the run that controls them: whether the run is
// playing, the scene's beat clock, game input and level view, the run's ball events, and the
// operations the ball reports its pickups, checkpoints, death and finish to. The game
// controller implements it and hands itself to BallController::SetRunHost; tests use a small
// stand-in.
#include "engine/core/Event.h"
#include "gameplay/level/TileData.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
namespace tilehop {

class BeatController;
class GameInputController;
class ILevelView;

class IBallRunHost {
  public:
    virtual ~IBallRunHost() = default;

    // The scene object behind the host, so a destroyed host reads as none.
    virtual engine::Object* RunHostObject() = 0;
    // The run's state is Playing.
    virtual bool IsPlaying() const = 0;
    virtual BeatController* GetBeatController() = 0;
    virtual GameInputController* GetInputController() = 0;
    virtual ILevelView* GetLevelView() = 0;

    // The run's events the ball controller listens to (attached once per scene).
    virtual engine::Event<>& OnBallKilledEvent() = 0;
    virtual engine::Event<>& OnBallFinishedEvent() = 0;

    // The ball stands on the end tile at a beat.
    virtual void FinishGame() = 0;
    // The ball died.
    virtual void KillBall() = 0;
    // The ball reached a tile's pickup moment (every tile it passes, with or without a pickup).
    virtual void PickUp(const TileDataPtr& tileData) = 0;
    // The ball reached a checkpoint tile's moment.
    virtual void SaveCheckpoint(const TileDataPtr& tileData) = 0;

    // Presentation hooks of the camera and the end machine; the defaults do nothing.
    // The game camera's transform; none: the engine's main camera is used.
    virtual engine::Transform* GameCameraTransform() { return nullptr; }
    // Moves the camera back behind the ball at the given speed (the appear animations).
    virtual void CameraLerpPos(float /*speed*/) {}
    // Where the end machine takes the ball's parts in; none: they shrink where they are.
    virtual engine::Transform* EndMachineSpawnPoint() { return nullptr; }
    // The end machine goes out empty after it took the ball in.
    virtual void EndMachineGoOutEmpty() {}
};

}  // namespace tilehop
