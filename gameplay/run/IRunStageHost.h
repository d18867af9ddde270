#pragma once
// What the run's staging (the game camera, the start and end machines and the objects that
// show by the ball's distance) needs of the run that controls them: the run's state as far as
// the camera cares, the ball, the level view with its theme, the camera rig, the two run
// events the machines listen to and the ball's drop.
//
// The scene's game controller is the host (through GameControllerStageHost); tests register
// a small stand-in with SetCurrent. A registered host is kept by object id, so a destroyed
// host reads as none ("there is no game controller").
#include <optional>

#include "core/model/ThemeId.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace tilehop {

class Ball;
class CameraController;
class ILevelView;

class IRunStageHost {
  public:
    virtual ~IRunStageHost() = default;

    // The scene object behind the host.
    virtual engine::Object* RunHostObject() = 0;

    // The run has been initialised at least once (its state is not Uninitialized).
    virtual bool IsRunInitialized() const = 0;
    // The run ended with the ball's death (FinishedFailed): the camera stays where it died.
    virtual bool IsRunFailed() const = 0;

    // The ball of the run (the ball controller's ball), or null.
    virtual Ball* GetBall() = 0;
    // The view of the level being played, or null.
    virtual ILevelView* GetLevelView() = 0;
    // The theme of the level being played; none before a level is built.
    virtual std::optional<ThemeId> GetPlayedTheme() = 0;
    // The scene's camera rig, or null.
    virtual CameraController* GetCameraController() = 0;

    // Raised when every initialisation of the run has ended.
    virtual engine::Event<>& OnInitializedEvent() = 0;
    // Raised when the ball reaches the end tile.
    virtual engine::Event<>& OnBallFinishedEvent() = 0;

    // The start machine's drop: in the state Initialized the ball appears.
    virtual void DropDownBall() = 0;

    // ---- the current host
    // Registers the host that the staging uses (null: none registered). A registered host
    // comes before the game controller of the scene.
    static void SetCurrent(IRunStageHost* host);
    // Forgets the host only when it is the registered one (for the host's destruction).
    static void ClearCurrent(const IRunStageHost* host);
    // The registered host while its object lives; else the scene's game controller
    // (GameController::Instance()) seen through GameControllerStageHost; else null.
    static IRunStageHost* Current();

  private:
    static inline IRunStageHost* current = nullptr;
    static inline engine::ObjectId currentObject{};
    static inline bool currentTracked = false;
};

}  // namespace tilehop
