#pragma once
// The ball of a run, on the template of every playable character. It carries out the moves the
// ball controller gives it: from cell to cell along the track in time with the beat, lifted on
// the hop curve of the move kind, squeezed and wobbled; it reports pickups, checkpoints and its
// death to the run at their fraction of a move, and plays the appear, skip, finish, death and
// exit animations.
//
// A move starts at `startTime` (a beat time) and lasts `beatLength`; its progress is the beat
// clock's time of the frame mapped onto 0..1 (0 while the beat length is still 0). A late jump
// replaces the step of the same beat and is blended in over `stepJumpLerpTime`.
#include <cstdint>
#include <string>
#include <vector>

#include "characters/model/IPlayingBall.h"
#include "core/model/CharacterId.h"
#include "core/model/Position.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "gameplay/ball/BallActionType.h"
#include "gameplay/ball/CurveField.h"
#include "gameplay/level/TileData.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace tilehop {

class BallController;
class BallCurves;
class IBallRunHost;
class MovableAccessories;

class Ball : public IPlayingBall {
    ENGINE_COMPONENT(Ball)

  public:
    struct BallParams {
        BallActionType currentAction = BallActionType::Step;
        float curveMultiplier = 1.0f;
        engine::Vector3 startCoords;
        engine::Vector3 endCoords;
        engine::Quaternion startRotation = engine::Quaternion::Identity();
        engine::Quaternion endRotation = engine::Quaternion::Identity();
        // "BallParams action: {0}, startCoords: {1}, endCoords {2}"
        std::string ToString() const;
    };

    struct BallMovement {
        float lineX = 0.0f;
        float lineY = 0.0f;
        float lineZ = 0.0f;
        float curveY = 0.0f;  // hop height in tiles
        engine::Quaternion rotation = engine::Quaternion::Identity();
    };

    // ---- template fields
    engine::TemplateRef curvesPrefab;
    float stepJumpLerpTime = 0.15f;
    engine::Vector2 randomRotationDelay{1.0f, 2.0f};
    engine::Vector2 randomRotationSpeed{1.0f, 2.0f};
    engine::Vector2 randomRotationTime{1.0f, 2.0f};
    float squezeValueOffset = 0.1f;
    engine::Handle<engine::GameObject> Base;  // the body
    engine::TemplateRef BlobSplashPs;
    engine::TemplateRef splashCamPs;
    CurveField scaleCurve;
    CurveField scaleCurveOutro;
    CurveField positionCurve;

    // ---- camera follow point (read by the camera)
    float lineX = 0.0f;
    float lineY = 0.0f;
    float lineZ = 0.0f;
    engine::Quaternion rotation = engine::Quaternion::Identity();

    // ---- set-up by the ball controller
    void SetController(BallController* controller);
    void Initialize(CharacterId id, Position initialPosition);
    void SetBallForAnimation();
    void NullAccScale();

    // ---- moves
    void Action(BallActionType action, int32_t startIndex, int32_t startHeight, int32_t targetIndex,
                int32_t targetHeight, float beatTime, float beatLength, bool afterBeat);
    void SetWillBeKilled(bool willBeKilled, int32_t killAtIndex, float killAtT);
    void SetWillPickUp(const TileDataPtr& tileData, float pickupAtT);
    void SetWillCheckpoint(const TileDataPtr& tileData, float checkpointAtT);
    void PickUpNow();
    void CheckpointNow();
    // The current cell takes the index and height of the last move's target (the layer stays).
    void Increment();
    const Position& GetPosition() const { return currentPosition; }
    const Position& NextPosition() const { return nextPosition; }

    void StartPlaying();
    void ResetAnimation();

    // ---- animations
    void Appear();
    void SkipIntro();
    void Outro();
    void Kill();
    void Finish();

    BallParams CalculateParams(BallActionType action, int32_t startIndex, int32_t startHeight,
                               int32_t targetHeight) const;
    BallMovement CalculateMovement(const BallParams& ballParams, float t) const;

    // One frame of the move (what Update does): only while the run is playing.
    void FrameStep();

    // ---- read-only state
    const BallParams& StepParams() const { return stepParams; }
    const BallParams& JumpParams() const { return jumpParams; }
    bool StepJumpLerpNeeded() const { return stepJumpLerpNeeded; }
    float StartTime() const { return startTime; }
    float MoveBeatLength() const { return beatLength; }
    bool WillBeKilled() const { return willBeKilled; }
    int32_t KillAtIndex() const { return killAtIndex; }
    float KillAtT() const { return killAtT; }
    const TileDataPtr& PendingPickup() const { return willPickUp; }
    const TileDataPtr& PendingCheckpoint() const { return willCheckpoint; }
    bool Dead() const { return dead; }
    bool SkippedIntro() const { return skipIntro; }
    bool BallMove() const { return ballMove; }
    float SquezeY() const { return squezeY; }
    const engine::Vector3& PreviousCoords() const { return previousCoords; }
    BallCurves* Curves() const;
    engine::ParticleSystem* BlobPS() const;

    void Reflect(engine::FieldVisitor& v) override;
    int UpdateOrder() const override { return -50; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    IBallRunHost* Host() const;
    engine::Transform* BodyTransform() const;
    engine::Transform* CameraTransform() const;
    float ClockTime() const;
    engine::Vector3 PositionOf(const BallMovement& m, float tileHeight, float offset) const;
    void RandomRotation(float dt);
    void NewRandomValues();
    void CollectAccessories();
    void PlayDust();
    void StopIntro();
    engine::Quaternion TrackRotation() const;

    engine::Routine Intro();
    engine::Routine ITurnToCamera(float time, bool toCamera);
    engine::Routine Death();
    engine::Routine BlowAcc(engine::Handle<engine::GameObject> acc);
    engine::Routine IOutro();
    engine::Routine OutroRotation();
    engine::Routine SuckIn(engine::Handle<engine::GameObject> part);

    engine::Handle<BallController> controller;
    engine::Handle<BallCurves> curves;
    engine::Handle<engine::Animator> animator;
    engine::Handle<MovableAccessories> moveACC;
    engine::Handle<engine::ParticleSystem> blobPS;

    Position currentPosition;
    Position nextPosition;
    float beatLength = 0.0f;
    float startTime = 0.0f;
    BallParams stepParams;
    BallParams jumpParams;
    bool stepJumpLerpNeeded = false;
    float stepJumpLerpStartTime = 0.0f;
    BallMovement stepMovement;
    engine::Vector3 previousCoords;

    bool willBeKilled = false;
    int32_t killAtIndex = 0;
    float killAtT = 0.0f;
    TileDataPtr willPickUp;
    float pickupAtT = 0.0f;
    TileDataPtr willCheckpoint;
    float checkpointAtT = 0.0f;

    // Configuration read when the ball is initialised.
    float tileHeight = 1.0f;
    float jumpTreshold = 0.33f;

    float squezeY = 1.0f;
    float startSquezeValue = 1.0f;
    float rotationDelay = 0.0f;
    float rotationSpeed = 0.0f;
    float rotationTime = 0.0f;
    float Y = 0.0f;
    bool rotateToOrig = false;
    engine::Quaternion randomRotation = engine::Quaternion::Identity();
    bool ballMove = false;

    engine::Vector3 origScale = engine::Vector3::One();
    engine::Quaternion origRot = engine::Quaternion::Identity();
    std::vector<engine::Handle<engine::GameObject>> objToSuckIn;
    std::vector<engine::Vector3> origTrans;
    engine::RoutineHandle intro;
    bool skipIntro = false;
    bool dead = false;
    bool psTriggered = false;
    float timer = 0.0f;
};

}  // namespace tilehop
