#pragma once
// Turns taps and beats into the ball's moves. It creates the ball of the character in use,
// listens to the beat clock and the game input, judges each tap against the nearest beat,
// chooses on every beat between a step, a jump forward and a jump up, decides whether that move
// kills the ball and at which fraction of it, schedules the pickups and checkpoints the move
// passes and announces every move made while the run is playing.
//
// Timing: a tap carries the beat clock's time of the frame in which the input read it (the
// clock steps before the input in every frame). It counts for the beat at time B when
// |B - T| < L * jumpTreshold (single precision, strict). An early tap waits and is carried out
// on the beat instead of the step; a late tap, read after the beat's step, makes the jump at
// once, in the same frame, from the same cell, replacing the step. Only the last tap counts.
#include <array>
#include <cstdint>

#include "characters/model/MovableAccessories.h"
#include "core/model/CharacterId.h"
#include "core/model/Position.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallAction.h"
#include "gameplay/ball/BallActionType.h"
#include "gameplay/beat/IBeatListener.h"
#include "gameplay/run/IInputListener.h"

namespace tilehop {

class BeatController;
class IBallRunHost;
class ILevelView;
class LevelData;

// The cells of one move in order, the target cell last (at most 5).
struct BallPath {
    std::array<Position, 6> cells{};
    int count = 0;
    const Position& operator[](int i) const { return cells[static_cast<size_t>(i)]; }
    int size() const { return count; }
    const Position& Target() const { return cells[static_cast<size_t>(count - 1)]; }
};

class BallController : public engine::Component, public IBeatListener, public IInputListener {
    ENGINE_COMPONENT(BallController)

  public:
    float restVerticalOffset = 12.0f;      // below the start cell when the ball is created
    float bouncingVerticalOffset = 25.0f;  // subtracted from the ball's height while it moves

    // Every move made while the run is playing.
    engine::Event<BallAction> onBallAction;

    engine::Handle<Ball> ball;
    engine::Handle<MovableAccessories> movableAccessories;
    engine::Handle<BeatController> beatController;

    // The run this controller serves (the game controller). Kept by object id: a destroyed
    // host reads as none.
    void SetRunHost(IBallRunHost* host);
    IBallRunHost* RunHost() const;

    // Every initialisation of a run: creates the ball on the start cell, registers with the
    // clock and the input, and prepares the first move at once.
    void Initialize(Position startPosition, bool isRestarted);
    void CreateBall(CharacterId id, Position startPosition);
    void DestroyBall();
    bool IsBallInStartPosition() const;

    float BeatTime() const { return beatTime; }
    float BeatLength() const { return beatLength; }
    float JumpTime() const { return jumpTime; }
    float Epsilon() const { return epsilon; }
    bool DebugInvincible() const { return debugInvicncible; }
    void SetDebugInvincible(bool value) { debugInvicncible = value; }
    bool AfterBeat() const { return afterBeat; }
    int32_t CurrentBeatIndex() const { return currentBeatIndex; }
    const Position& TargetPosition() const { return targetPosition; }
    const Position& InitialStartPosition() const { return initialStartPosition; }
    const LevelData* GetLevelData() const;

    // IBeatListener
    void Play(float beatLength) override;
    void Stop() override {}
    void Beat(int beatIndex, float beatTime) override;
    void EnteringBeat(int beatIndex, float beatTime) override;
    void LeavingBeat(int /*beatIndex*/, float /*beatTime*/) override {}

    // IInputListener
    void InputOccured(InputEventType inputType) override;

    // The run's ball events.
    void OnBallKilled();
    void OnBallFinished();

    // The late-tap check of one frame (what Update does).
    void FrameStep();

    // The cells a move from ballPosition passes through, the target cell appended.
    static BallPath GetPathForActon(const Position& ballPosition, BallActionType action, const LevelData& levelData);

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("restVerticalOffset", restVerticalOffset);
        v.Field("bouncingVerticalOffset", bouncingVerticalOffset);
    }
    int UpdateOrder() const override { return -100; }

  protected:
    void Update() override { FrameStep(); }

  private:
    void DoJump();
    void Action(BallActionType action);
    void HandlePickupAndCheckpoint(BallActionType action, bool killed);
    bool IsPlaying() const;
    Position BallCell() const;

    IBallRunHost* host = nullptr;
    engine::ObjectId hostObject;
    bool hostTracked = false;
    bool eventsAttached = false;
    const LevelData* levelData = nullptr;
    engine::Handle<engine::Component> levelView;

    float beatTime = 0.0f;
    float beatLength = 0.0f;
    float jumpTime = -3.40282347e+38f;
    float epsilon = 0.0f;
    bool afterBeat = false;
    bool debugInvicncible = false;
    int32_t currentBeatIndex = 0;
    Position targetPosition;
    Position initialStartPosition;
};

}  // namespace tilehop
