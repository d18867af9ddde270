/*
 * Turns the beat clock into the ball's position, hop, rotation and squeeze each frame, and runs
 * its appear, death and exit animations as coroutines. Action stores a move in stepParams or, for
 * a late jump, in jumpParams; FrameStep evaluates them through CalculateMovement and then reports
 * a due kill, pickup or checkpoint to the run host, reached through the controller. Initialize
 * must come before SetBallForAnimation, which reads stepParams and saves the body scale that Intro
 * and SkipIntro restore. The animations share the part lists and ballMove, so an intro is stopped
 * before a skip or a death takes over.
 */
#include "gameplay/ball/Ball.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "characters/model/MovableAccessories.h"
#include "core/config/ConfigDatabase.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/ball/BallCurves.h"
#include "gameplay/ball/IBallRunHost.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/level/ILevelView.h"
#include "platform/vibration/Vibration.h"

namespace tilehop {

namespace {

std::string Text(const engine::Vector3& v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

// Linear search of the enum's name table; a value without an entry prints as "?".
const char* ActionName(BallActionType a) {
    for (const engine::EnumEntry& e : engine::EnumNames<BallActionType>::Entries()) {
        if (e.value == static_cast<int64_t>(a)) return e.name;
    }
    return "?";
}

// Without a configuration the height is 1, so hop heights in tiles equal world units.
float TileHeight() {
    const ConfigDatabase* config = ConfigDatabase::Instance();
    return config ? config->levelConfig.tileHeight : 1.0f;
}

float JumpTreshold() {
    const ConfigDatabase* config = ConfigDatabase::Instance();
    return config ? config->jumpTreshold : 0.33f;
}

// Counts as on only if the save manager exists and the stored text is exactly "true"; a missing
// entry or any other text means off.
bool VibrationEnabled() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return false;
    const std::optional<std::string> value = save->GetSignIn("Vibration");
    return value && *value == "true";
}

// Empty spots are left out, so the list holds parts that existed when it was built, not one slot
// per spot.
void AddSpot(const Accessories& spot, std::vector<engine::Handle<engine::GameObject>>& out) {
    if (spot.instancedObject) out.push_back(spot.instancedObject);
}

}  // namespace

std::string Ball::BallParams::ToString() const {
    return std::string("BallParams action: ") + ActionName(currentAction) + ", startCoords: " + Text(startCoords) +
           ", endCoords " + Text(endCoords);
}

void Ball::Reflect(engine::FieldVisitor& v) {
    v.Field("curvesPrefab", curvesPrefab);
    v.Field("stepJumpLerpTime", stepJumpLerpTime);
    v.Field("randomRotationDelay", randomRotationDelay);
    v.Field("randomRotationSpeed", randomRotationSpeed);
    v.Field("randomRotationTime", randomRotationTime);
    v.Field("squezeValueOffset", squezeValueOffset);
    v.Field("Base", Base);
    v.Field("BlobSplashPs", BlobSplashPs);
    v.Field("splashCamPs", splashCamPs);
    v.Field("scaleCurve", scaleCurve);
    v.Field("scaleCurveOutro", scaleCurveOutro);
    v.Field("positionCurve", positionCurve);
}

// ---- links

void Ball::SetController(BallController* c) { controller = c; }

// Null until a controller is linked and has a run host, so each caller tests the result.
IBallRunHost* Ball::Host() const {
    const BallController* c = controller.Get();
    return c ? c->RunHost() : nullptr;
}

BallCurves* Ball::Curves() const { return curves.Get(); }
engine::ParticleSystem* Ball::BlobPS() const { return blobPS.Get(); }

engine::Transform* Ball::BodyTransform() const {
    engine::GameObject* body = Base.Get();
    return body ? body->transform() : nullptr;
}

// The run's own game camera wins over the main camera; the result is null when there is neither.
engine::Transform* Ball::CameraTransform() const {
    if (IBallRunHost* h = Host()) {
        if (engine::Transform* t = h->GameCameraTransform()) return t;
    }
    engine::Camera* main = engine::Camera::Main();
    return main ? main->transform() : nullptr;
}

float Ball::ClockTime() const {
    const BallController* c = controller.Get();
    const BeatController* clock = c ? c->beatController.Get() : nullptr;
    return clock ? clock->CurrentTime() : 0.0f;
}

// ---- set-up

void Ball::Awake() {
    // A copy of the template's curves comes first, then a search among the ball's children. Having
    // neither is tolerated: the hop height becomes 0 and the squeeze stays 1.
    if (engine::GameObject* prefab = curvesPrefab.Get()) {
        engine::GameObject* copy = engine::Instantiate(*prefab, transform());
        curves = copy->GetComponent<BallCurves>();
    }
    if (!curves) curves = gameObject()->GetComponentInChildren<BallCurves>(true);
    if (!curves) Logger::LogError("Ball: no hop curves; every move is flat");
    animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    moveACC = gameObject()->GetComponentInChildren<MovableAccessories>(true);
    // At most four accessories plus the body are ever listed, so the vectors need not grow after
    // this.
    objToSuckIn.reserve(8);
    origTrans.reserve(8);
    dead = false;
    skipIntro = false;
}

void Ball::Initialize(CharacterId /*id*/, Position initialPosition) {
    currentPosition = initialPosition;
    nextPosition = initialPosition;
    IBallRunHost* h = Host();
    ILevelView* view = h ? h->GetLevelView() : nullptr;
    const LevelWorldCoords coords = view ? view->GetWorldCoordsForPosition(initialPosition) : LevelWorldCoords();
    // Start and end are the same cell, so until the first Action any progress value leaves the
    // ball standing there.
    stepParams.startCoords = coords.position;
    stepParams.endCoords = coords.position;
    stepParams.startRotation = coords.rotation;
    stepParams.endRotation = coords.rotation;
    // FrameStep averages with this value; seeding it keeps the first frame from being pulled
    // towards the old coordinates.
    previousCoords = coords.position;
    lineX = coords.position.x;
    lineY = coords.position.y;
    lineZ = coords.position.z;
    tileHeight = TileHeight();
    jumpTreshold = JumpTreshold();
    const BallCurves* c = curves.Get();
    // The curve's first value is the resting squeeze, against which RandomRotation measures how
    // far the ball is stretched.
    startSquezeValue = c ? c->boingScaleCurve.curve.FirstValue() : 1.0f;
    squezeY = startSquezeValue;
    if (engine::Animator* a = animator.Get()) {
        a->SetBool("inGame", true);
        // The animator stays off until the intro ends or is skipped; both switch it on again.
        a->SetEnabled(false);
    }
    if (engine::GameObject* ps = BlobSplashPs.Get()) {
        engine::GameObject* copy = engine::Instantiate(*ps, transform());
        copy->transform()->SetLocalPosition(engine::Vector3::Zero());
        blobPS = copy->GetComponentInChildren<engine::ParticleSystem>(true);
    }
}

// Saves the body's own scale and then hides the body by scaling it to zero. It must run while the
// body still has its own scale, as a second call would save zero.
void Ball::SetBallForAnimation() {
    stepMovement = CalculateMovement(stepParams, 0.0f);
    origRot = stepMovement.rotation;
    if (engine::Transform* body = BodyTransform()) {
        origScale = body->LocalScale();
        body->SetLocalScale(engine::Vector3::Zero());
    }
}

void Ball::NullAccScale() {
    if (MovableAccessories* acc = moveACC.Get()) {
        for (const Accessories& a : acc->accessoriesList) {
            if (engine::GameObject* o = a.instancedObject.Get()) o->transform()->SetLocalScale(engine::Vector3::Zero());
        }
    }
}

void Ball::StartPlaying() {
    Logger::Log("StartPlaying");
    ResetAnimation();
}

void Ball::ResetAnimation() {
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger("stayStill");
        a->SetTrigger("idle");
    }
    Logger::Log("ResetAnimation");
}

// ---- moves

void Ball::Action(BallActionType action, int32_t startIndex, int32_t startHeight, int32_t targetIndex,
                  int32_t targetHeight, float beatTime, float length, bool afterBeat) {
    if (willBeKilled && startIndex != killAtIndex) return;  // a doomed ball finishes its fatal move
    beatLength = length;
    startTime = beatTime;
    // The target has to be stored before CalculateParams runs, because that method takes the end
    // cell from nextPosition and not from its arguments.
    nextPosition.index = targetIndex;
    nextPosition.height = targetHeight;
    // A late jump leaves stepParams alone so that FrameStep can blend from the running step into
    // the jump. Any other move replaces the step and ends the blend.
    if (afterBeat) {
        jumpParams = CalculateParams(action, startIndex, startHeight, targetHeight);
        stepJumpLerpNeeded = true;
    } else {
        stepParams = CalculateParams(action, startIndex, startHeight, targetHeight);
        stepJumpLerpNeeded = false;
    }
}

// Builds a move's end points and hop strength without changing the ball. Without a level view the
// coordinates stay at their defaults, while the action and multiplier are still set.
Ball::BallParams Ball::CalculateParams(BallActionType action, int32_t startIndex, int32_t startHeight,
                                       int32_t targetHeight) const {
    BallParams p;
    p.currentAction = action;
    // The hop grows with the height difference between the current cell and the target: 1 gives a
    // multiplier of 1, 3 gives 1 + 5 * 2/7, about 2.43, and 8 gives 6.
    const float d = std::fabs(static_cast<float>(currentPosition.height) - static_cast<float>(targetHeight));
    p.curveMultiplier = engine::Mathf::Lerp(1.0f, 6.0f, engine::Mathf::InverseLerp(1.0f, 8.0f, d));
    // A forward jump to a lower cell gets an extra factor on top; startHeight is used for this
    // test alone.
    if (action == BallActionType::JumpForward && targetHeight < startHeight) {
        const BallCurves* c = curves.Get();
        p.curveMultiplier *= c ? c->jumpForwardDownMultiplier : 1.23f;
    }
    IBallRunHost* h = Host();
    if (ILevelView* view = h ? h->GetLevelView() : nullptr) {
        // The start cell combines the given index with the current height, so calling Increment
        // before or after Action changes where the move begins.
        const LevelWorldCoords from = view->GetWorldCoordsForPosition(Position(startIndex, currentPosition.height, 0));
        const LevelWorldCoords to =
            view->GetWorldCoordsForPosition(Position(nextPosition.index, nextPosition.height, 0));
        p.startCoords = from.position;
        p.startRotation = from.rotation;
        p.endCoords = to.position;
        p.endRotation = to.rotation;
    }
    return p;
}

// The straight line between the cells and the hop above it are kept apart, so the camera height
// can follow the line without bouncing.
Ball::BallMovement Ball::CalculateMovement(const BallParams& params, float t) const {
    BallMovement m;
    const BallCurves* c = curves.Get();
    const engine::AnimationCurve* curve = c ? c->GetCurve(params.currentAction) : nullptr;
    // The curve gives a height in tiles; PositionOf later multiplies it by the tile height.
    m.curveY = curve ? curve->Evaluate(t) * params.curveMultiplier : 0.0f;
    m.lineX = engine::Mathf::Lerp(params.startCoords.x, params.endCoords.x, t);
    m.lineY = engine::Mathf::Lerp(params.startCoords.y, params.endCoords.y, t);
    m.lineZ = engine::Mathf::Lerp(params.startCoords.z, params.endCoords.z, t);
    m.rotation = engine::Quaternion::Slerp(params.startRotation, params.endRotation, engine::Mathf::Clamp01(t));
    return m;
}

// While a kill is pending, only a call for the same index may change or cancel it. With a kill at
// 12, (false, 13) is ignored and (false, 12) cancels it.
void Ball::SetWillBeKilled(bool will, int32_t atIndex, float atT) {
    if (willBeKilled && atIndex != killAtIndex) return;
    willBeKilled = will;
    killAtIndex = atIndex;
    killAtT = atT;
}

// A pickup still waiting is delivered at once before the new tile takes its place, so a fast
// sequence of moves loses none.
void Ball::SetWillPickUp(const TileDataPtr& tileData, float atT) {
    if (willPickUp) PickUpNow();
    willPickUp = tileData;
    pickupAtT = atT;
}

// Same rule as for pickups: the waiting checkpoint is saved before it is replaced.
void Ball::SetWillCheckpoint(const TileDataPtr& tileData, float atT) {
    if (willCheckpoint) CheckpointNow();
    willCheckpoint = tileData;
    checkpointAtT = atT;
}

// The pending tile is taken out before the host is called, so a call back into the ball cannot
// report it twice. With nothing pending this does nothing.
void Ball::PickUpNow() {
    TileDataPtr tile = std::move(willPickUp);
    willPickUp = nullptr;
    if (tile == nullptr) return;
    if (IBallRunHost* h = Host()) h->PickUp(tile);
}

void Ball::CheckpointNow() {
    TileDataPtr tile = std::move(willCheckpoint);
    willCheckpoint = nullptr;
    if (tile == nullptr) return;
    if (IBallRunHost* h = Host()) h->SaveCheckpoint(tile);
}

// Until this runs, CalculateParams still takes the height of the old cell as the start of a move.
void Ball::Increment() {
    currentPosition.index = nextPosition.index;
    currentPosition.height = nextPosition.height;
}

// ---- frame

void Ball::Update() { FrameStep(); }

// Adds the hop to the line height and lowers the result by the offset; x and z come from the line
// alone.
engine::Vector3 Ball::PositionOf(const BallMovement& m, float tileHeight, float offset) const {
    return engine::Vector3(m.lineX, m.lineY + tileHeight * m.curveY - offset, m.lineZ);
}

// Works in a fixed order: progress, position, rotation, due events, then squeeze. Nothing moves
// and no event fires while the run is not playing.
void Ball::FrameStep() {
    IBallRunHost* h = Host();
    if (h == nullptr || !h->IsPlaying()) return;
    const BallController* c = controller.Get();
    const float clock = ClockTime();
    const float hT = tileHeight;
    const float o = c ? c->bouncingVerticalOffset : 0.0f;
    const float treshold = jumpTreshold;
    // The camera height waits for this point. With a start of 10, a beat length of 0.6 and a
    // threshold of 0.33 it is 10.198; at clock 10.4, t is about 0.67 and tJ about 0.50.
    const float jumpStart = startTime + beatLength * treshold;

    const float t = engine::Mathf::InverseLerp(startTime, startTime + beatLength, clock);
    const float tJ = engine::Mathf::InverseLerp(jumpStart, startTime + beatLength, clock);

    // Dust plays once near the start of a move. The flag is cleared only from 0.15 on, so frames
    // at 0.02 and 0.08 give one puff, and a frame at 0.16 arms the next.
    if (t <= 0.1f && !psTriggered) {
        PlayDust();
        psTriggered = true;
    }
    if (t >= 0.15f) psTriggered = false;

    stepMovement = CalculateMovement(stepParams, t);
    // Only the camera's follow height changes here: it holds its old value until jumpStart, then
    // covers the whole height change in the rest of the beat.
    if (clock >= jumpStart) lineY = CalculateMovement(stepJumpLerpNeeded ? jumpParams : stepParams, tJ).lineY;

    engine::Vector3 position = PositionOf(stepMovement, hT, o);
    engine::Quaternion moveRotation = stepMovement.rotation;
    if (stepJumpLerpNeeded) {
        const BallMovement jump = CalculateMovement(jumpParams, t);
        const engine::Vector3 j = PositionOf(jump, hT, o);
        // The blend weight runs from the last frame without a late jump: with a blend time of
        // 0.15, a frame 0.075 later mixes step and jump half and half.
        const float m =
            engine::Mathf::InverseLerp(stepJumpLerpStartTime, stepJumpLerpStartTime + stepJumpLerpTime, clock);
        // A blend time of 0.01 or less switches straight to the jump.
        if (stepJumpLerpTime > 0.01f) {
            position = engine::Vector3::Lerp(position, j, m);
            moveRotation = engine::Quaternion::Slerp(moveRotation, jump.rotation, m);
        } else {
            position = j;
            moveRotation = jump.rotation;
        }
    } else {
        // Refreshed on each playing frame without a late jump, so the blend starts from the right
        // moment when one arrives.
        stepJumpLerpStartTime = clock;
    }

    // Shows the midpoint of the last two computed positions: x of 4.0 and then 4.2 is drawn at
    // 4.1. The unsmoothed position is what gets stored, so the lag does not build up.
    transform()->SetLocalPosition(engine::Vector3::Lerp(previousCoords, position, 0.5f));
    previousCoords = position;

    // The position follows the beat even while ballMove is false; only the turning and the wobble
    // wait for it.
    if (ballMove) {
        RandomRotation(engine::Time::DeltaTime());
        // The wobble is the right-hand factor, so it turns the ball about its own up axis after
        // the move's rotation.
        transform()->SetRotation(moveRotation * randomRotation);
    }
    lineX = position.x;
    lineZ = position.z;
    rotation = transform()->Rotation();

    if (willBeKilled && t >= killAtT) {
        if (VibrationEnabled()) {
            Logger::Log("角色死亡！");
            platform::Vibration::Impact(platform::Vibration::ImpactStyle::Heavy);
        }
        // Cleared before the host is told, so the same kill cannot fire again on a later frame.
        willBeKilled = false;
        h->KillBall();
    }
    if (willPickUp && t >= pickupAtT) PickUpNow();
    if (willCheckpoint && t >= checkpointAtT) CheckpointNow();

    // The host is asked again because the events above may have ended the run; in that case the
    // scale is left as it is.
    IBallRunHost* still = Host();
    if (still != nullptr && still->IsPlaying()) {
        const BallCurves* bc = curves.Get();
        squezeY = bc ? bc->boingScaleCurve.Evaluate(t) : 1.0f;
        // Width and depth grow by what the height loses: a squeeze of 0.8 gives a scale of (1.2,
        // 0.8, 1.2).
        transform()->SetLocalScale(engine::Vector3(2.0f - squezeY, squezeY, 2.0f - squezeY));
    }
}

void Ball::PlayDust() {
    if (engine::ParticleSystem* ps = blobPS.Get()) ps->Play();
}

// ---- wobble

void Ball::RandomRotation(float frameTime) {
    // The wobble's clock runs only while the ball is stretched enough: with a start value of 0.8
    // and an offset of 0.1, from 0.9 up. squezeY is still the previous frame's value here.
    const float dt = squezeY >= startSquezeValue + squezeValueOffset ? frameTime : 0.0f;
    if (rotateToOrig) {
        if (rotationDelay > 0.0f) {
            rotationDelay -= dt;
        } else if (std::fabs(Y) <= 0.01f) {
            NewRandomValues();
            rotateToOrig = false;
        } else {
            // The speed may be negative, but the way back to zero needs a positive step.
            Y = engine::Mathf::MoveTowards(Y, 0.0f, dt * std::fabs(rotationSpeed));
        }
    } else {
        if (rotationDelay > 0.0f) {
            rotationDelay -= dt;
        } else if (rotationTime > 0.0f) {
            rotationTime -= dt;
            Y += dt * rotationSpeed;
        } else {
            // A new ball has no delay or time set, so it lands here first and goes through one
            // return phase at angle zero before its first real turn.
            NewRandomValues();
            rotateToOrig = true;
        }
    }
    randomRotation = engine::Quaternion::Euler(0.0f, Y, 0.0f);
}

void Ball::NewRandomValues() {
    rotationTime = engine::Random::Range(randomRotationTime.x, randomRotationTime.y);
    rotationSpeed = engine::Random::Range(randomRotationSpeed.x, randomRotationSpeed.y);
    // One turn in three goes the other way, and such a turn lasts half as long: 1.6 seconds become
    // 0.8.
    if (engine::Random::Range(0, 3) == 0) rotationSpeed = -rotationSpeed;
    if (rotationSpeed < 0.0f) rotationTime *= 0.5f;
    rotationDelay = engine::Random::Range(randomRotationDelay.x, randomRotationDelay.y);
}

// ---- animations

engine::Quaternion Ball::TrackRotation() const { return CalculateParams(BallActionType::Step, 0, 0, 0).endRotation; }

// origTrans[i] is the scale of objToSuckIn[i], so code that removes a part from one list must
// remove the same index from the other. Call it before the parts are scaled to zero, or zero is
// recorded.
void Ball::CollectAccessories() {
    objToSuckIn.clear();
    origTrans.clear();
    const MovableAccessories* acc = moveACC.Get();
    if (acc == nullptr) return;
    AddSpot(acc->handLeftSpot, objToSuckIn);
    AddSpot(acc->handRightSpot, objToSuckIn);
    AddSpot(acc->headSpot, objToSuckIn);
    AddSpot(acc->faceSpot, objToSuckIn);
    for (const auto& o : objToSuckIn) origTrans.push_back(o.Get()->transform()->LocalScale());
}

void Ball::StopIntro() {
    if (intro) StopCoroutine(intro);
    intro = {};
}

// Does nothing after SkipIntro, so a skip that comes before the appearance still holds.
void Ball::Appear() {
    if (skipIntro) return;
    intro = StartCoroutine(Intro());
}

engine::Routine Ball::Intro() {
    CollectAccessories();
    for (const auto& o : objToSuckIn) {
        if (engine::GameObject* g = o.Get()) g->transform()->SetLocalScale(engine::Vector3::Zero());
    }
    NullAccScale();
    StartCoroutine(ITurnToCamera(2.0f, true));
    ballMove = false;
    float D = scaleCurve.curve.LastTime();
    if (!(D > 0.0f)) D = 1.0f;  // a curve without length grows in one second

    while (timer < 1.0f) {
        timer += engine::Time::DeltaTime() / D;
        if (engine::Transform* body = BodyTransform()) {
            body->SetLocalScale(engine::Vector3::Lerp(body->LocalScale(), origScale, scaleCurve.Evaluate(timer / D)));
        }
        co_await engine::NextFrame();
    }
    if (engine::Transform* body = BodyTransform()) body->SetLocalScale(origScale);

    // The accessories pop out one at a time in random order. The handle and scale are copied
    // first, since the loop waits over many frames before it erases both entries.
    while (!objToSuckIn.empty()) {
        const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(objToSuckIn.size())));
        const engine::Handle<engine::GameObject> part = objToSuckIn[pick];
        const engine::Vector3 own = origTrans[pick];
        timer = 0.0f;
        while (timer < 1.0f) {
            timer += engine::Time::DeltaTime() / D;
            if (engine::GameObject* g = part.Get()) {
                const float s = scaleCurve.Evaluate(timer / D);
                g->transform()->SetLocalScale(engine::Vector3::Lerp(engine::Vector3::One(), own, timer) * s);
            }
            co_await engine::NextFrame();
        }
        objToSuckIn.erase(objToSuckIn.begin() + static_cast<std::ptrdiff_t>(pick));
        origTrans.erase(origTrans.begin() + static_cast<std::ptrdiff_t>(pick));
        co_await engine::NextFrame();
    }

    if (IBallRunHost* h = Host()) h->CameraLerpPos(10.0f);
    // Awaited, so the ball starts to turn with the track only once the body has turned back.
    co_await ITurnToCamera(3.0f, false);

    PlayDust();
    ballMove = true;
    transform()->SetRotation(TrackRotation());
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
    // Dropping the handle keeps a later StopIntro from trying to stop a routine that has ended.
    intro = {};
}

engine::Routine Ball::ITurnToCamera(float time, bool toCamera) {
    engine::Transform* body = BodyTransform();
    // Without a body the routine ends at once, and an awaiting intro simply goes on.
    if (body == nullptr) co_return;
    engine::Quaternion target = TrackRotation();
    if (toCamera) {
        body->SetLocalRotation(target);
        if (engine::Transform* cam = CameraTransform()) {
            const engine::Vector3 look = cam->Position() - body->Position();
            // Only the yaw is used, so the body does not tilt towards a camera above or below it.
            const float yaw = engine::Quaternion::LookRotation(look).EulerAngles().y;
            target = engine::Quaternion::Euler(0.0f, yaw - 90.0f, 0.0f);
        }
    }
    if (!(time > 0.0f)) time = 1.0f;
    timer = 0.0f;
    // Each frame turns from the current rotation and not from the first one, so the body closes a
    // growing share of the angle that is left.
    while (timer < 1.0f) {
        timer += engine::Time::DeltaTime() / time;
        if (engine::Transform* b = BodyTransform())
            b->SetRotation(engine::Quaternion::Slerp(b->Rotation(), target, timer));
        co_await engine::NextFrame();
    }
}

void Ball::SkipIntro() {
    skipIntro = true;
    // The intro must stop before the lists are cleared below, because it still holds an index into
    // them while it waits.
    StopIntro();
    if (IBallRunHost* h = Host()) h->CameraLerpPos(5.0f);
    if (MovableAccessories* acc = moveACC.Get()) {
        for (const Accessories& a : acc->accessoriesList) {
            if (engine::GameObject* o = a.instancedObject.Get()) o->transform()->SetLocalScale(engine::Vector3::One());
        }
    }
    if (engine::Transform* body = BodyTransform()) body->SetLocalScale(origScale);
    ballMove = true;
    PlayDust();
    objToSuckIn.clear();
    origTrans.clear();
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
    transform()->SetRotation(TrackRotation());
}

// The dead flag lets Death start only once. The intro is stopped first, since Death refills the
// part list that the intro walks through.
void Ball::Kill() {
    if (dead) return;
    dead = true;
    StopIntro();
    StartCoroutine(Death());
}

engine::Routine Ball::Death() {
    ballMove = false;
    if (engine::ParticleSystem* ps = blobPS.Get()) ps->Stop();
    if (MovableAccessories* acc = moveACC.Get()) acc->move = false;
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    CollectAccessories();
    // The body joins the accessories here without an entry in origTrans; BlowAcc does not need the
    // scales.
    if (Base) objToSuckIn.push_back(Base);
    for (const auto& part : objToSuckIn) StartCoroutine(BlowAcc(part));
    // Each flight takes about a third of a second, so the parts have landed well before the
    // component is switched off.
    co_await engine::WaitForSeconds(5.0);
    SetEnabled(false);
}

// The handle is taken by value, because the coroutine outlives the loop variable and the list
// entry it was started from.
engine::Routine Ball::BlowAcc(engine::Handle<engine::GameObject> acc) {
    engine::Vector3 destination = transform()->Position();
    engine::Transform* cam = CameraTransform();
    // The target is fixed at the start: 1.5 units in front of the camera, plus a random offset of
    // length 0.5 that spreads the parts. Without a camera the part goes to the ball's own
    // position.
    if (cam != nullptr) destination = cam->Position() + cam->Forward() * 1.5f + engine::Random::OnUnitSphere() * 0.5f;
    float t = 0.0f;  // each part flies on its own clock
    while (t < 1.0f) {
        t += engine::Time::DeltaTime() * 3.0f;
        if (engine::GameObject* g = acc.Get()) {
            g->transform()->SetPosition(engine::Vector3::Lerp(transform()->Position(), destination, t));
        }
        co_await engine::NextFrame();
    }
    engine::GameObject* g = acc.Get();
    if (g == nullptr) co_return;
    if (engine::GameObject* prefab = splashCamPs.Get()) {
        cam = CameraTransform();
        engine::GameObject* splash =
            engine::Instantiate(*prefab, g->transform()->Position(), engine::Quaternion::Identity());
        if (cam != nullptr) {
            // As a child of the camera, the splash keeps its place in the view when the camera
            // moves.
            splash->transform()->SetParent(cam, true);
            splash->transform()->LookAt(cam->Position());
        }
        if (auto* ps = splash->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
    }
    g->SetActive(false);
}

void Ball::Finish() {
    transform()->SetLocalScale(engine::Vector3::One());
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
}

void Ball::Outro() { StartCoroutine(IOutro()); }

// Waits three seconds, pulls in the accessories one by one and the body last, then waits one more
// second. With four accessories the host is told after about nine seconds.
engine::Routine Ball::IOutro() {
    ballMove = false;
    if (engine::ParticleSystem* ps = blobPS.Get()) ps->Stop();
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    CollectAccessories();
    StartCoroutine(OutroRotation());
    co_await engine::WaitForSeconds(3.0);

    while (!objToSuckIn.empty()) {
        const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(objToSuckIn.size())));
        const engine::Handle<engine::GameObject> part = objToSuckIn[pick];
        co_await SuckIn(part);
        // Safe to index after the wait only as long as nothing else changes the two lists during
        // the outro.
        objToSuckIn.erase(objToSuckIn.begin() + static_cast<std::ptrdiff_t>(pick));
        origTrans.erase(origTrans.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    co_await SuckIn(Base);

    ballMove = true;
    co_await engine::WaitForSeconds(1.0);
    if (IBallRunHost* h = Host()) h->EndMachineGoOutEmpty();
    SetEnabled(false);
}

// Pulls one part towards the end machine and shrinks it over one second. Without a spawn point it
// only shrinks, and if the part is gone the second still passes.
engine::Routine Ball::SuckIn(engine::Handle<engine::GameObject> part) {
    timer = 0.0f;
    while (timer < 1.0f) {
        timer += engine::Time::DeltaTime();
        if (engine::GameObject* g = part.Get()) {
            engine::Transform* tr = g->transform();
            if (IBallRunHost* h = Host()) {
                if (engine::Transform* spawn = h->EndMachineSpawnPoint()) {
                    tr->SetPosition(
                        engine::Vector3::Lerp(tr->Position(), spawn->Position(), positionCurve.Evaluate(timer)));
                }
            }
            tr->SetLocalScale(
                engine::Vector3::Lerp(tr->LocalScale(), engine::Vector3::Zero(), scaleCurveOutro.Evaluate(timer)));
        }
        co_await engine::NextFrame();
    }
}

engine::Routine Ball::OutroRotation() {
    float speed = 20.0f;
    // Keeps its own time, because SuckIn resets the shared timer for each part while this spin
    // runs alongside it.
    float elapsed = 0.0f;
    while (elapsed < 10.0f) {
        const float dt = engine::Time::DeltaTime();
        elapsed += dt;
        if (engine::Transform* body = BodyTransform()) body->Rotate(engine::Vector3::Up(), dt * speed);
        // The spin gains 500 per second on top of the starting 20, so it reaches about 520 after
        // one second and 1520 after three, when the first part is pulled in.
        speed += dt * 500.0f;
        co_await engine::NextFrame();
    }
}

}  // namespace tilehop
