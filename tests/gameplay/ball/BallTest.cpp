#include "gameplay/ball/Ball.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/ball/BallCurves.h"
#include "gameplay/ball/BallTestFixture.h"

namespace tilehop {

namespace {

using Type = BallActionType;

// Short form for extra tiles passed to BuildTrack; the third coordinate is 0 like the rest of the
// flat track, so a tile at height 0 replaces the cell with the same index.
TileDataPtr T(int i, int h, TileType type) { return TileData::Make(Position(i, h, 0), type); }

class BallTest : public BallFixture {};

// False for NaN as well as for infinity, so one check catches both results of a division by zero.
bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One height change and the curve multiplier expected for it; currentHeight is where the ball
// stands, startHeight and targetHeight are the ends of the move.
struct MultiplierCase {
    int currentHeight;
    Type action;
    int startHeight;
    int targetHeight;
    float multiplier;
};

class CurveMultiplierTest : public BallFixture, public ::testing::WithParamInterface<MultiplierCase> {};

TEST_P(CurveMultiplierTest, GrowsWithTheHeightChange) {
    BuildTrack(10);
    InitBall();
    const MultiplierCase c = GetParam();
    // Places the ball again, at the height of the case, since InitBall left it on the start cell
    // at height 0.
    ball()->Initialize(CharacterId::Blob, Position(2, c.currentHeight, 0));
    EXPECT_FLOAT_EQ(ball()->CalculateParams(c.action, 2, c.startHeight, c.targetHeight).curveMultiplier, c.multiplier);
}

// The Step values fit 1 + 5 * (d - 1) / 7, with d the height difference in either direction and
// the fraction held between 0 and 1. A drop from 4 to 0 gives 1 + 5 * 3/7, a rise of 8 gives 6,
// and a rise of 12 stays at 6. JumpForward differs: one level down already gives 1.23.
INSTANTIATE_TEST_SUITE_P(Heights, CurveMultiplierTest,
                         ::testing::Values(MultiplierCase{0, Type::Step, 0, 0, 1.0f},
                                           MultiplierCase{0, Type::JumpUp, 0, 1, 1.0f},
                                           MultiplierCase{0, Type::Step, 0, 8, 6.0f},
                                           MultiplierCase{0, Type::Step, 0, 12, 6.0f},
                                           MultiplierCase{4, Type::Step, 4, 0, 1.0f + 5.0f * (3.0f / 7.0f)},
                                           MultiplierCase{2, Type::JumpForward, 2, 1, 1.23f},
                                           MultiplierCase{2, Type::JumpForward, 2, 2, 1.0f}));

TEST_F(BallTest, TemplateCarriesCurvesForEveryMoveTheControllerMakes) {
    BuildTrack(10);
    InitBall();
    BallCurves* curves = ball()->Curves();
    ASSERT_NE(curves, nullptr);
    for (Type a : {Type::Step, Type::JumpForward, Type::JumpUp}) {
        const engine::AnimationCurve* c = curves->GetCurve(a);
        ASSERT_NE(c, nullptr);
        // Zero at both ends means the curve adds no height at take-off and landing, so consecutive
        // moves join without a jump in position.
        EXPECT_FLOAT_EQ(c->Evaluate(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(c->Evaluate(1.0f), 0.0f);
        EXPECT_GT(c->Evaluate(0.5f), 0.0f);
    }
    EXPECT_GT(curves->GetCurve(Type::JumpForward)->Evaluate(0.5f), curves->GetCurve(Type::Step)->Evaluate(0.5f));
    // An action without an entry yields null, so callers have to check the result before
    // evaluating it.
    EXPECT_EQ(curves->GetCurve(Type::Appear), nullptr);
    EXPECT_NE(ball()->BlobPS(), nullptr);
    // The fixture's log capture has been recording since before the world was built, so an error
    // logged during setup also fails here.
    for (const engine::LogEntry& e : log.Entries()) {
        EXPECT_NE(e.severity, engine::LogSeverity::Error) << e.message;
    }
}

TEST_F(BallTest, FirstCurveEntryOfAnActionWins) {
    BallCurves* curves = world.CreateGameObject("Curves")->AddComponent<BallCurves>();
    // Constant curves of different height make the chosen entry visible at any sample time: 2 is
    // the first, 5 the second.
    curves->entries = {{Type::Step, engine::AnimationCurve::Constant(0, 1, 2.0f)},
                       {Type::Step, engine::AnimationCurve::Constant(0, 1, 5.0f)}};
    // Has to follow the assignment, as the lookup is built from the entries present at this call.
    curves->BuildLookup();
    EXPECT_FLOAT_EQ(curves->GetCurve(Type::Step)->Evaluate(0.5f), 2.0f);
}

// The body stays hidden until the ball appears; the move starts at the cell's position.
TEST_F(BallTest, CreatedHiddenOnItsStartCell) {
    BuildTrack(10);
    InitBall();
    engine::GameObject* body = ball()->Base.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->transform()->LocalScale(), engine::Vector3::Zero());
    EXPECT_EQ(ball()->PreviousCoords(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(ball()->transform()->Parent(), controller->transform());
    // Skipping the intro shows the body at full size and allows movement in the same call, with no
    // frame in between.
    ball()->SkipIntro();
    EXPECT_EQ(body->transform()->LocalScale(), engine::Vector3::One());
    EXPECT_TRUE(ball()->BallMove());
}

// Before the clock starts the beat length is 0: every progress reads 0, never NaN.
TEST_F(BallTest, MoveWithZeroBeatLengthGivesFinitePositions) {
    BuildTrack(10, {T(1, 0, TileType::Spike)});
    InitBall();
    host->state = BallTestRun::State::Playing;  // playing, but the clock was never started
    // The tap goes straight to the controller, because the host's own input handler would start
    // the clock when it is in the Appeared state.
    controller->InputOccured(InputEventType::Jump);
    controller->FrameStep();  // a late jump over the spike, still with beat length 0
    ASSERT_TRUE(ball()->StepJumpLerpNeeded());
    for (int i = 0; i < 3; ++i) ball()->FrameStep();
    EXPECT_TRUE(Finite(ball()->transform()->LocalPosition()));
    EXPECT_TRUE(Finite(ball()->transform()->LocalScale()));
    EXPECT_TRUE(std::isfinite(ball()->lineX) && std::isfinite(ball()->lineY) && std::isfinite(ball()->lineZ));
    EXPECT_TRUE(std::isfinite(ball()->SquezeY()));
}

// A blend duration in seconds and whether the first frame after the tap should already lie fully
// on the jump path.
struct BlendCase {
    float lerpTime;
    bool atOnce;
};

class LateJumpBlendTest : public BallFixture, public ::testing::WithParamInterface<BlendCase> {};

// The ball starts stepping from cell 3 towards the spike at cell 4, and the tap 0.05 s into the
// beat turns that step into a jump.
TEST_P(LateJumpBlendTest, LateJumpBlendsFromTheStepOrSwitchesAtOnce) {
    BuildTrack(12, {T(4, 0, TileType::Spike)});
    InitBall();
    ball()->stepJumpLerpTime = GetParam().lerpTime;
    StartManually();
    const float B = 3.0f * L;
    FrameAt(B + 0.02f);
    // Calls Frame directly because FrameAt would insert a 60 fps frame at about B + 0.037, and the
    // blend would then start there instead of at B + 0.02. The next line moves lastFrame by hand
    // to keep later FrameAt calls in step.
    Frame(B + 0.05f, true);
    lastFrame = B + 0.05f;
    ASSERT_TRUE(ball()->StepJumpLerpNeeded());
    const float t = (B + 0.05f - B) / L;
    const Ball::BallMovement jump = ball()->CalculateMovement(ball()->JumpParams(), t);
    const Ball::BallMovement step = ball()->CalculateMovement(ball()->StepParams(), t);
    const float jumpY = jump.lineY + jump.curveY;
    const float stepY = step.lineY + step.curveY;
    // The two paths must be clearly further apart than the tolerances below, otherwise a wrong
    // blend could pass.
    ASSERT_GT(jumpY, stepY + 0.05f);
    // Comparable with line plus curve height because the fixture sets both vertical offsets of the
    // controller to 0.
    const float y = ball()->PreviousCoords().y;
    if (GetParam().atOnce) {
        EXPECT_NEAR(y, jumpY, 1e-4f);
    } else {
        // Blending started at the previous frame: a fraction (0.03 / 0.15) of the way.
        EXPECT_NEAR(y, stepY + (jumpY - stepY) * (0.03f / 0.15f), 1e-3f);
        // Now 0.19 s after the blend began, longer than its 0.15 s, so the ball must be on the
        // jump path alone.
        FrameAt(B + 0.05f + 0.16f);
        const float t2 = 0.21f / L;
        const Ball::BallMovement j2 = ball()->CalculateMovement(ball()->JumpParams(), t2);
        EXPECT_NEAR(ball()->PreviousCoords().y, j2.lineY + j2.curveY, 1e-3f);
    }
}

// The frame comes 0.03 s after the blend start: 0.15 leaves it a fifth of the way, 0.01 has
// already run out, and 0 must switch without dividing by the duration.
INSTANTIATE_TEST_SUITE_P(Blend, LateJumpBlendTest,
                         ::testing::Values(BlendCase{0.15f, false}, BlendCase{0.01f, true}, BlendCase{0.0f, true}));

// A jump forward from cell 4 blocked at its second cell: death and the pickup of the tile
// jumped over are both due at 0.5; the death is reported first and once.
TEST_F(BallTest, DeathAtHalfFiresOnceInTheFrameReachingItAndBeforeThatFramesPickup) {
    BuildTrack(12, {T(5, 2, TileType::Basic)});
    InitBall();
    StartManually();
    const float B = 4.0f * L;
    // Tapped 0.03 s before the beat, so the jump is already chosen when the move from cell 4
    // starts.
    FrameAt(B - 0.03f, true);
    FrameAt(B);
    ASSERT_TRUE(ball()->WillBeKilled());
    ASSERT_FLOAT_EQ(ball()->KillAtT(), 0.5f);
    const float due = B + 0.5f * L;
    FrameAt(due - 0.001f);
    // killTime starts as NaN, so NaN here means no death has been reported yet.
    EXPECT_TRUE(std::isnan(host->killTime));
    FrameAt(due + 0.001f);
    EXPECT_FLOAT_EQ(host->killTime, due + 0.001f);
    // Stops the test before size() - 2 could wrap around on a shorter list.
    ASSERT_GE(host->calls.size(), 2u);
    EXPECT_EQ(host->calls[host->calls.size() - 2], "kill");
    EXPECT_EQ(host->calls.back(), "pickup (5, 0, 0)");
    host->state = BallTestRun::State::Playing;  // even if the run went on, no second death
    FrameAt(due + 0.05f);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "kill"), 1);
    EXPECT_TRUE(ball()->Dead());
}

TEST_F(BallTest, DoomedBallIgnoresMovesFromAnotherCellAndStillDiesOnItsFatalMove) {
    BuildTrack(12, {T(5, 0, TileType::Spike)});
    InitBall();
    StartManually();
    FrameAt(4.0f * L);
    ASSERT_TRUE(ball()->WillBeKilled());
    FrameAt(4.9f * L);
    // At 0.9 of the move the ball already counts as being on the target cell, which is why the
    // next beat asks for a move from cell 5.
    EXPECT_EQ(ball()->GetPosition(), Position(5, 0, 0));
    // The clock's step of beat 5 asks for a move from cell 5; the ball keeps its fatal move.
    clock->Step(5.0f * L);
    EXPECT_FLOAT_EQ(ball()->StartTime(), 4.0f * L);
    EXPECT_EQ(ball()->KillAtIndex(), 4);
    EXPECT_FLOAT_EQ(ball()->KillAtT(), 1.0f);
    controller->FrameStep();
    ball()->FrameStep();
    EXPECT_FLOAT_EQ(host->killTime, 5.0f * L);
}

TEST_F(BallTest, PendingPickupAndCheckpointAreReportedBeforeTheNextIsScheduled) {
    BuildTrack(10);
    InitBall();
    host->pickups.clear();
    const TileDataPtr a = T(1, 0, TileType::Checkpoint), b = T(2, 0, TileType::Checkpoint);
    ball()->SetWillPickUp(nullptr, 0.0f);  // report whatever initialisation left pending
    host->pickups.clear();
    ball()->SetWillPickUp(a, 0.5f);
    EXPECT_TRUE(host->pickups.empty());
    // Scheduling b pushes out a, which is reported although its time of 0.5 was never reached; b
    // then stays pending.
    ball()->SetWillPickUp(b, 0.5f);
    EXPECT_EQ(host->pickups, std::vector<Position>{a->position});
    EXPECT_EQ(ball()->PendingPickup(), b);
    ball()->SetWillCheckpoint(a, 0.5f);
    ball()->SetWillCheckpoint(b, 0.5f);
    EXPECT_EQ(host->checkpoints, std::vector<Position>{a->position});
    EXPECT_EQ(ball()->PendingCheckpoint(), b);
}

TEST_F(BallTest, SqueezeFollowsTheBoingCurveWhilePlaying) {
    BuildTrack(10);
    InitBall();
    StartManually();
    FrameAt(2.0f * L);
    FrameAt(2.5f * L);
    const float s = ball()->Curves()->boingScaleCurve.Evaluate(0.5f);
    EXPECT_NEAR(ball()->SquezeY(), s, 1e-4f);
    const float q = ball()->SquezeY();
    // Width and depth make up for the height: with q = 0.8 the ball would be 1.2 wide, and x + y
    // stays 2.
    EXPECT_EQ(ball()->transform()->LocalScale(), engine::Vector3(2.0f - q, q, 2.0f - q));
}

}  // namespace

namespace {

class BallAnimationTest : public BallFixture {};

TEST_F(BallAnimationTest, AppearGrowsTheBodyAndThenLetsTheBallMove) {
    BuildTrack(10);
    InitBall();
    engine::Transform* body = ball()->Base.Get()->transform();
    ball()->Appear();
    EXPECT_FALSE(ball()->BallMove());
    run.RunSeconds(0.5);
    EXPECT_GT(body->LocalScale().x, 0.0f);
    run.RunSeconds(6.0);
    EXPECT_TRUE(ball()->BallMove());
    EXPECT_NEAR(body->LocalScale().x, 1.0f, 1e-4f);
    ball()->Appear();  // after skipping, appearing again does nothing
    ball()->SkipIntro();
    ball()->Appear();
    EXPECT_TRUE(ball()->BallMove());
}

TEST_F(BallAnimationTest, DeathBlowsTheBodyAwayAndDisablesTheBallAfterFiveSeconds) {
    BuildTrack(10, {TileData::Make(Position(3, 0, 0), TileType::Spike)});
    InitBall();
    ball()->SkipIntro();
    // The only tap starts the run, as the host goes from Appeared to Playing and plays the clock;
    // with no further tap the ball walks into the spike at cell 3.
    run.Script().TapAtFrame(3);
    ASSERT_TRUE(run.RunUntil([&] { return host->state == BallTestRun::State::Failed; }, 2000));
    EXPECT_TRUE(ball()->Dead());
    EXPECT_FALSE(ball()->BallMove());
    run.RunSeconds(1.0);
    EXPECT_FALSE(ball()->Base.Get()->ActiveSelf());
    // The body is hidden first while the ball component keeps running; it goes off only after the
    // further 4.2 s, 5.2 s after the death.
    EXPECT_TRUE(ball()->Enabled());
    run.RunSeconds(4.2);
    EXPECT_FALSE(ball()->Enabled());
}

}  // namespace

}  // namespace tilehop
