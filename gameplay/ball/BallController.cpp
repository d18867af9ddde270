/*
 * Connects the beat clock, the input and the level to the ball. For each beat the clock calls
 * EnteringBeat, which stores beatTime and clears afterBeat, and then Beat, which jumps or steps.
 * InputOccured only records the time of a tap in jumpTime; Beat and FrameStep decide whether it
 * counts. Both lead to Action, which works out the path and a possible death and passes them to
 * the Ball. Initialize has to run first, because it fetches the level, creates the ball and sets
 * epsilon; without a ball or a level Action does nothing.
 */
#include "gameplay/ball/BallController.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "characters/model/MovableAccessories.h"
#include "core/config/ConfigDatabase.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallActionHelper.h"
#include "gameplay/ball/IBallRunHost.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/level/ILevelView.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/run/GameInputController.h"

namespace tilehop {

namespace {

constexpr float kLowestFloat = -std::numeric_limits<float>::max();

// Adds through unsigned so that overflow wraps instead of being undefined: INT32_MAX + 1 gives
// INT32_MIN.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

TileType TypeAt(const LevelData& data, const Position& p) {
    const TileData* t = data.tiles ? data.tiles->Find(p) : nullptr;
    return t ? t->type : TileType::Empty;
}

float JumpTreshold() {
    const ConfigDatabase* config = ConfigDatabase::Instance();
    return config ? config->jumpTreshold : 0.33f;
}

}  // namespace

// ---- host

void BallController::SetRunHost(IBallRunHost* newHost) {
    host = newHost;
    hostTracked = false;
    hostObject = {};
    if (newHost != nullptr) {
        if (engine::Object* object = newHost->RunHostObject()) {
            hostObject = object->Id();
            hostTracked = true;
        }
    }
}

IBallRunHost* BallController::RunHost() const {
    if (host == nullptr) return nullptr;
    // A host that gave no scene object is not tracked and is returned as it is; a tracked one is
    // looked up by id before its raw pointer is used.
    if (hostTracked && engine::Object::Resolve(hostObject) == nullptr) return nullptr;
    return host;
}

bool BallController::IsPlaying() const {
    const IBallRunHost* h = RunHost();
    return h != nullptr && h->IsPlaying();
}

// levelData is a raw pointer, so it is handed out only while the level component it came with
// still resolves.
const LevelData* BallController::GetLevelData() const { return levelView ? levelData : nullptr; }

Position BallController::BallCell() const {
    const Ball* b = ball.Get();
    return b ? b->GetPosition() : targetPosition;
}

// ---- set-up

void BallController::Initialize(Position startPosition, bool isRestarted) {
    IBallRunHost* h = RunHost();
    if (h == nullptr) Logger::LogError("BallController: no run to serve; the ball cannot report to it");

    // Attached once only, because a second handler would kill or finish the ball twice per event.
    // The lambdas hold a handle instead of `this`, so an event raised after this controller is
    // destroyed does nothing.
    if (!isRestarted && !eventsAttached && h != nullptr) {
        engine::Handle<BallController> self(this);
        h->OnBallKilledEvent().Add([self] {
            if (BallController* c = self.Get()) c->OnBallKilled();
        });
        h->OnBallFinishedEvent().Add([self] {
            if (BallController* c = self.Get()) c->OnBallFinished();
        });
        eventsAttached = true;
    }

    levelData = nullptr;
    levelView = nullptr;
    if (ILevelView* view = h ? h->GetLevelView() : nullptr) {
        levelView = view->LevelComponent();
        levelData = view->GetLevelData();
    }

    SaveManager* save = SaveManager::Instance();
    CreateBall(save ? save->GetUsedCharacter() : CharacterId::Blob, startPosition);

    targetPosition = startPosition;
    initialStartPosition = startPosition;

    BeatController* clock = h ? h->GetBeatController() : nullptr;
    if (clock == nullptr) clock = BeatController::Instance();
    beatController = clock;
    if (clock != nullptr) clock->AddBeatListener(this);
    GameInputController* input = h ? h->GetInputController() : nullptr;
    if (input == nullptr) input = GameInputController::Instance();
    if (input != nullptr) input->AddInputListener(this);

    if (levelData == nullptr) Logger::LogError("BallController: the run has no level; every cell reads empty");

    beatTime = 0.0f;
    // Forgets a tap from an earlier run. The distance from this value to a beat time is about the
    // largest float, so it never falls within epsilon.
    jumpTime = kLowestFloat;
    const float length = clock ? clock->Timeline().GetBeatLength() : 0.0f;
    // With a beat length of 0.5 and a threshold of 0.33, epsilon is 0.165: a tap at 1.9 counts for
    // the beat at 2.0, one at 1.8 does not.
    epsilon = length * JumpTreshold();
    std::ostringstream text;
    text << "epsilon: " << epsilon;
    Logger::Log(text.str());

    // Prepares the opening move without waiting for the clock. It is a step, since jumpTime has
    // just been reset, and it needs the ball, level and epsilon set above.
    Beat(0, 0.0f);
}

void BallController::CreateBall(CharacterId id, Position startPosition) {
    PrefabDatabase* registry = PrefabDatabase::Instance();
    engine::GameObject* prefab = registry ? registry->GetBallPrefab(id) : nullptr;
    if (prefab == nullptr) {
        Logger::LogError("BallController: there is no ball template to create the ball from");
        return;
    }
    engine::GameObject* go = engine::Instantiate(*prefab);
    engine::Vector3 position;
    IBallRunHost* h = RunHost();
    if (ILevelView* view = h ? h->GetLevelView() : nullptr)
        position = view->GetWorldCoordsForPosition(startPosition).position;
    position.y -= restVerticalOffset;
    go->transform()->SetPosition(position);

    Ball* b = go->GetComponent<Ball>();
    if (b == nullptr) {
        Logger::LogError("BallController: the ball template carries no Ball");
        engine::Destroy(go);
        return;
    }
    b->SetEnabled(true);
    b->lineX = go->transform()->LocalPosition().x;
    b->lineZ = go->transform()->LocalPosition().z;
    go->transform()->SetParent(transform(), true);
    ball = b;
    b->SetController(this);
    b->Initialize(id, startPosition);
    b->SetBallForAnimation();
    movableAccessories = go->GetComponentInChildren<MovableAccessories>(true);
}

void BallController::DestroyBall() {
    if (Ball* b = ball.Get()) engine::Destroy(b->gameObject());
    ball = nullptr;
    movableAccessories = nullptr;
}

bool BallController::IsBallInStartPosition() const {
    const Ball* b = ball.Get();
    return b != nullptr && b->GetPosition() == initialStartPosition;
}

// ---- clock

void BallController::Play(float length) {
    beatLength = length;
    if (Ball* b = ball.Get()) b->StartPlaying();
}

void BallController::EnteringBeat(int /*beatIndex*/, float time) {
    beatTime = time;
    afterBeat = false;
    if (Ball* b = ball.Get()) b->Increment();
}

void BallController::Beat(int beatIndex, float time) {
    if (MovableAccessories* acc = movableAccessories.Get()) acc->Triggered();
    currentBeatIndex = beatIndex;
    const LevelData* data = GetLevelData();
    if (data != nullptr && ball && data->IsEndTile(BallCell())) {
        if (IBallRunHost* h = RunHost()) h->FinishGame();
    }
    // An early tap replaces the step. Returning here leaves afterBeat false, so FrameStep does not
    // carry out the same tap again.
    if (std::fabs(time - jumpTime) < epsilon) {
        DoJump();
        return;
    }
    Action(BallActionType::Step);
    // Set after Action so that the ball receives false for an ordinary step; from here until the
    // next EnteringBeat a late tap may still replace it.
    afterBeat = true;
}

// ---- input

void BallController::InputOccured(InputEventType inputType) {
    if (inputType != InputEventType::Jump) return;
    if (const BeatController* clock = beatController.Get()) jumpTime = clock->CurrentTime();
}

void BallController::FrameStep() {
    // Example with epsilon 0.165: the beat at 2.0 made a step, and a tap at 2.1 turns it into a
    // jump. afterBeat is cleared only after DoJump, because Action passes it on to the ball, and
    // clearing it stops the jump from repeating on every frame of the window.
    if (afterBeat && std::fabs(beatTime - jumpTime) < epsilon) {
        DoJump();
        afterBeat = false;
    }
}

// ---- moves

void BallController::DoJump() {
    if (!IsPlaying()) return;
    const LevelData* data = GetLevelData();
    if (data == nullptr || !ball) return;
    const Position p = BallCell();
    BallActionType a = BallActionHelper::GetActionForTile(*data, p);
    // With neither stair nor spike ahead a tap jumps forward over one tile, except on the start
    // cell, where it stays a step.
    if (a == BallActionType::Step && !(p == initialStartPosition)) a = BallActionType::JumpForward;
    Action(a);
}

BallPath BallController::GetPathForActon(const Position& ballPosition, BallActionType action, const LevelData& data) {
    BallPath path;
    for (const Position& offset : BallActionHelper::OffsetsForAction(action)) {
        path.cells[static_cast<size_t>(path.count++)] = ballPosition + offset;
    }
    if (path.count == 0) return path;
    const Position& last = path.cells[static_cast<size_t>(path.count - 1)];
    // The only offset of SpringNow stays in the ball's own column, so the target index is moved
    // one further: from index 4 the last offset cell is (4, 1) and the target has index 5. The
    // other moves already end in the target's column.
    const int32_t index = action == BallActionType::SpringNow ? WrapAdd(last.index, 1) : last.index;
    path.cells[static_cast<size_t>(path.count++)] = Position(index, data.GetTargetHeightForTile(last), 0);
    return path;
}

void BallController::Action(BallActionType a) {
    Ball* b = ball.Get();
    const LevelData* data = GetLevelData();
    if (b == nullptr || data == nullptr) return;
    const Position p = b->GetPosition();

    // Keeps a jump forward from passing over the end tile: when it is the next cell at the ball's
    // height, the move becomes a step.
    if (data->IsEndTile(Position(WrapAdd(p.index, 1), p.height, 0))) a = BallActionType::Step;

    const BallPath path = GetPathForActon(p, a, *data);
    const int n = path.size();
    if (n == 0) return;
    // blockedAt is the path index at which the move stops, and n - 1, the target, means nothing is
    // in the way. Cell 0, right above the ball, is not tested, nor is the target. A path of two
    // cells has nothing between them, so it counts as free.
    int blockedAt = n - 1;
    if (n < 3) {
        blockedAt = 1;
    } else {
        for (int k = 1; k <= n - 2; ++k) {
            if (!data->IsEmptyAt(path[k])) {
                blockedAt = k;
                break;
            }
        }
    }

    const Position target = path.Target();
    targetPosition = target;

    const bool killed = !debugInvicncible && (TypeAt(*data, target) == TileType::Spike || blockedAt != n - 1 ||
                                              TypeAt(*data, p) == TileType::Spike);
    // A killed ball is not sent higher than the cell it leaves: from height 0 towards a target at
    // height 1 it gets 0.
    const int32_t height = killed ? std::min(target.height, p.height) : target.height;

    b->Action(a, p.index, p.height, target.index, height, beatTime, beatLength, afterBeat);
    // The n cells split the move into n - 1 equal parts. A jump forward has 5 cells, so a block at
    // index 2 kills at 1/4 * 2 = 0.5, while a spike on the target of a free path kills at 1. The
    // divisor is at least 1, because a path that is not empty holds an offset cell and the target.
    const float killAt = killed ? (1.0f / static_cast<float>(n - 1)) * static_cast<float>(blockedAt) : 0.0f;
    b->SetWillBeKilled(killed, p.index, killAt);

    // Uses the action as changed above, so a jump cut down to a step does not schedule the tile it
    // would have passed over.
    HandlePickupAndCheckpoint(a, killed);

    if (IsPlaying()) onBallAction.Invoke(BallAction(a, currentBeatIndex));
}

void BallController::HandlePickupAndCheckpoint(BallActionType a, bool killed) {
    Ball* b = ball.Get();
    const LevelData* data = GetLevelData();
    if (b == nullptr || data == nullptr) return;
    const Position p = b->GetPosition();

    auto schedule = [&](const Position& cell, float at) {
        b->SetWillPickUp(data->GetTileGrowingAdjusted(cell), at);
        // Pickups are scheduled even for a deadly move, but checkpoints are not, so a move that
        // kills the ball cannot save one.
        if (!killed && TypeAt(*data, cell) == TileType::Checkpoint) b->SetWillCheckpoint(data->GetTile(cell), at);
    };
    schedule(p, 0.0f);
    // A jump forward from index 4 to 6 passes tile 5 halfway, hence 0.5. The landing tile is not
    // scheduled by this move.
    if (a == BallActionType::JumpForward) schedule(p + Position(1, 0, 0), 0.5f);
}

// ---- run events

void BallController::OnBallKilled() {
    if (Ball* b = ball.Get()) b->Kill();
}

void BallController::OnBallFinished() {
    if (Ball* b = ball.Get()) b->Finish();
}

}  // namespace tilehop
