#include "gameplay/ball/BallController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "characters/data/AccesoriesDatabase.h"
#include "characters/model/MovableAccessories.h"
#include "core/save/SaveManager.h"
#include "gameplay/ball/BallActionHelper.h"
#include "gameplay/ball/BallTestFixture.h"

namespace tilehop {

namespace {

using Type = BallActionType;

TileDataPtr T(int i, int h, TileType type) { return TileData::Make(Position(i, h, 0), type); }

class BallControllerTest : public BallFixture {};

// The moves announced for beat 3 of a flat track when one tap is read at clock time 3L + d.
std::vector<BallActionType> MovesForTapAt(BallFixture& f, float tapTime) {
    const float B = 3.0f * f.L;
    if (tapTime < B) {
        f.FrameAt(tapTime, true);
        f.FrameAt(B);
    } else {
        f.FrameAt(B);
        if (tapTime == B) {
            f.Frame(B, true);  // read in the very frame of the beat, after the clock's step
        } else {
            f.FrameAt(tapTime, true);
        }
    }
    f.FrameAt(B + 0.2f);
    std::vector<BallActionType> out;
    for (const BallAction& a : f.ActionsOfBeat(3)) out.push_back(a.action);
    return out;
}

TEST_F(BallControllerTest, EpsilonIsTheThresholdShareOfTheBeat) {
    BuildTrack(10);
    InitBall();
    EXPECT_FLOAT_EQ(controller->Epsilon(), L * 0.33f);
    EXPECT_NEAR(controller->Epsilon(), 0.111864f, 1e-6f);
    EXPECT_EQ(controller->JumpTime(), -std::numeric_limits<float>::max());
    EXPECT_EQ(controller->BeatTime(), 0.0f);
}

struct TapCase {
    float offset;  // seconds from the beat
    bool jumps;
};

class TapWindowTest : public BallFixture, public ::testing::WithParamInterface<TapCase> {};

// Early taps jump on the beat instead of the step; late taps follow the step with a jump in
// the same beat; taps outside the window leave the step.
TEST_P(TapWindowTest, TapCountsInsideTheWindowOnly) {
    BuildTrack(20);
    InitBall();
    StartManually();
    const TapCase c = GetParam();
    const float B = 3.0f * L;
    const std::vector<BallActionType> moves = MovesForTapAt(*this, B + c.offset);
    std::vector<BallActionType> expected;
    if (!c.jumps)
        expected = {Type::Step};
    else if (c.offset < 0.0f)
        expected = {Type::JumpForward};
    else
        expected = {Type::Step, Type::JumpForward};
    EXPECT_EQ(moves, expected) << "offset " << c.offset;
    EXPECT_FALSE(ball()->WillBeKilled());
}

INSTANTIATE_TEST_SUITE_P(Offsets, TapWindowTest,
                         ::testing::Values(TapCase{-0.12f, false}, TapCase{-0.11f, true}, TapCase{-0.05f, true},
                                           TapCase{0.0f, true}, TapCase{0.05f, true}, TapCase{0.11f, true},
                                           TapCase{0.12f, false}, TapCase{-0.2f, false}, TapCase{0.25f, false}));

// Tap times a few float steps around both edges of the window of beat 3.
std::vector<float> EdgeTapTimes() {
    const float L = BeatTimeline(177.0f).GetBeatLength();
    const float B = 3.0f * L, eps = L * 0.33f;
    std::vector<float> out;
    for (float edge : {B - eps, B + eps}) {
        float t = edge;
        for (int k = 0; k < 3; ++k) t = std::nextafter(t, -1.0f);
        for (int k = 0; k < 7; ++k, t = std::nextafter(t, 10.0f)) out.push_back(t);
    }
    return out;
}

class WindowEdgeTest : public BallFixture, public ::testing::WithParamInterface<float> {};

// A tap counts exactly when |T - B| < L * 0.33 in single precision, never at the edge itself.
TEST_P(WindowEdgeTest, EdgeIsStrictInSinglePrecision) {
    BuildTrack(20);
    InitBall();
    StartManually();
    const float t = GetParam(), B = 3.0f * L, eps = L * 0.33f;
    const std::vector<BallActionType> moves = MovesForTapAt(*this, t);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back() == Type::JumpForward, std::fabs(B - t) < eps) << "tap at " << t;
}

INSTANTIATE_TEST_SUITE_P(Edges, WindowEdgeTest, ::testing::ValuesIn(EdgeTapTimes()));

// Only at beat 0 can a tap lie exactly epsilon from the beat in single precision (elsewhere the
// difference never rounds to it): there the edge itself does not count, the float below it does.
class ExactEdgeTest : public BallFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ExactEdgeTest, TapExactlyEpsilonAfterTheBeatDoesNotCount) {
    const bool atEdge = GetParam();
    BuildTrack(10, {T(1, 0, TileType::Spike)});
    InitBall();
    StartManually();
    const float eps = controller->Epsilon();
    const float tap = atEdge ? eps : std::nextafter(eps, 0.0f);
    ASSERT_EQ(std::fabs(0.0f - eps), eps);
    Frame(0.01f);
    Frame(tap, true);
    Frame(0.2f);
    const std::vector<BallAction> beat0 = ActionsOfBeat(0);
    ASSERT_FALSE(beat0.empty());
    EXPECT_EQ(beat0.back().action, atEdge ? Type::Step : Type::JumpForward);
    EXPECT_EQ(ball()->WillBeKilled(), atEdge);
}

INSTANTIATE_TEST_SUITE_P(Edge, ExactEdgeTest, ::testing::Bool());

TEST(WindowEdgeSweep, SpansBothSidesOfEachEdge) {
    const float L = BeatTimeline(177.0f).GetBeatLength();
    const float B = 3.0f * L, eps = L * 0.33f;
    int in = 0, out = 0;
    for (float t : EdgeTapTimes()) (std::fabs(B - t) < eps ? in : out)++;
    EXPECT_GE(in, 4);
    EXPECT_GE(out, 4);
}

TEST_F(BallControllerTest, OnlyOneJumpPerBeatWhateverTheTaps) {
    BuildTrack(20);
    InitBall();
    StartManually();
    const float B = 3.0f * L;
    FrameAt(B - 0.10f, true);
    FrameAt(B - 0.03f, true);  // the later tap overwrites the earlier one
    EXPECT_FLOAT_EQ(controller->JumpTime(), B - 0.03f);
    FrameAt(B);
    FrameAt(B + 0.05f, true);  // after an early jump a late tap does nothing
    FrameAt(B + 0.2f);
    ASSERT_EQ(ActionsOfBeat(3).size(), 1u);
    EXPECT_EQ(ActionsOfBeat(3)[0].action, Type::JumpForward);
    // The tap near beat 3 is far from beat 4: beat 4 (whose cell the jump skipped) is a step.
    FrameAt(5.0f * L);
    ASSERT_EQ(ActionsOfBeat(4).size(), 1u);
    EXPECT_EQ(ActionsOfBeat(4)[0].action, Type::Step);
}

TEST_F(BallControllerTest, LateTapJumpsAtOnceFromTheSameCellAndClearsAFatalStep) {
    // Spike at 4: the step of beat 3 (from cell 3) would land on it.
    BuildTrack(20, {T(4, 0, TileType::Spike)});
    InitBall();
    StartManually();
    const float B = 3.0f * L;
    FrameAt(B);
    ASSERT_TRUE(ball()->WillBeKilled());
    EXPECT_FLOAT_EQ(ball()->KillAtT(), 1.0f);
    EXPECT_EQ(ball()->GetPosition(), Position(3, 0, 0));
    const size_t before = actions.size();
    FrameAt(B + 0.08f, true);
    // The jump is made in the frame the tap was read, from cell 3, over the spike to cell 5.
    ASSERT_EQ(actions.size(), before + 1);
    EXPECT_EQ(actions.back(), BallAction(Type::JumpForward, 3));
    EXPECT_FLOAT_EQ(actionTimes.back(), B + 0.08f);
    EXPECT_EQ(controller->TargetPosition(), Position(5, 0, 0));
    EXPECT_FALSE(ball()->WillBeKilled());
    EXPECT_TRUE(ball()->StepJumpLerpNeeded());
    EXPECT_FALSE(controller->AfterBeat());
    FrameAt(3.6f * L);
    EXPECT_EQ(ball()->GetPosition(), Position(5, 0, 0));
    FrameAt(7.0f * L);
    EXPECT_TRUE(std::isnan(host->killTime));
}

struct MoveCase {
    const char* name;
    std::vector<TileDataPtr> tiles;  // on a flat track 0..12
    bool tap;                        // a tap 0.05 s before beat 3 (ball on cell 3)
    BallActionType action;
    Position target;
    bool killed;
    float killAt;
};

class MoveChoiceTest : public BallFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveChoiceTest, MoveTargetAndKillPoint) {
    const MoveCase& c = GetParam();
    BuildTrack(12, c.tiles);
    InitBall();
    StartManually();
    const float B = 3.0f * L;
    if (c.tap) FrameAt(B - 0.05f, true);
    FrameAt(B);
    ASSERT_FALSE(ActionsOfBeat(3).empty());
    EXPECT_EQ(ActionsOfBeat(3).back().action, c.action);
    EXPECT_EQ(controller->TargetPosition(), c.target);
    EXPECT_EQ(ball()->WillBeKilled(), c.killed);
    if (c.killed) {
        EXPECT_FLOAT_EQ(ball()->KillAtT(), c.killAt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MoveChoiceTest,
    ::testing::Values(
        MoveCase{"FlatStep", {}, false, Type::Step, Position(4, 0, 0), false, 0},
        MoveCase{"FlatTapJumpsForward", {}, true, Type::JumpForward, Position(5, 0, 0), false, 0},
        MoveCase{"StairStepBlocked", {T(4, 1, TileType::Basic)}, false, Type::Step, Position(4, 1, 0), true, 0.5f},
        MoveCase{"StairJumpUp", {T(4, 1, TileType::Basic)}, true, Type::JumpUp, Position(4, 1, 0), false, 0},
        MoveCase{"StairJumpUpUnderCeiling",
                 {T(4, 1, TileType::Basic), T(4, 2, TileType::Basic)},
                 true,
                 Type::JumpUp,
                 Position(4, 2, 0),
                 true,
                 0.5f},
        MoveCase{"SpikeStep", {T(4, 0, TileType::Spike)}, false, Type::Step, Position(4, 0, 0), true, 1.0f},
        MoveCase{"SpikeJumpForward", {T(4, 0, TileType::Spike)}, true, Type::JumpForward, Position(5, 0, 0), false, 0},
        MoveCase{"StepIntoCeilingSpike",
                 {T(4, 1, TileType::CeilingSpike)},
                 false,
                 Type::Step,
                 Position(4, 1, 0),
                 true,
                 0.5f},
        MoveCase{"JumpForwardBlockedThird",
                 {T(5, 1, TileType::Basic)},
                 true,
                 Type::JumpForward,
                 Position(5, 1, 0),
                 true,
                 0.75f},
        MoveCase{"JumpForwardBlockedSecond",
                 {T(4, 2, TileType::Basic)},
                 true,
                 Type::JumpForward,
                 Position(5, 0, 0),
                 true,
                 0.5f},
        MoveCase{"JumpOntoSpikeKillsAtEnd",
                 {T(5, 0, TileType::Spike)},
                 true,
                 Type::JumpForward,
                 Position(5, 0, 0),
                 true,
                 1.0f}),
    [](const ::testing::TestParamInfo<MoveCase>& i) { return std::string(i.param.name); });

TEST_F(BallControllerTest, EmptyColumnAheadGivesTargetHeightMinusOneWithoutKill) {
    BuildTrack(12);
    level->levelData.RemoveTileAtPosition(Position(4, 0, 0));
    InitBall();
    StartManually();
    FrameAt(3.0f * L);
    EXPECT_EQ(controller->TargetPosition(), Position(4, -1, 0));
    EXPECT_FALSE(ball()->WillBeKilled());
}

TEST_F(BallControllerTest, NoJumpOverOrOntoTheEndTile) {
    BuildTrack(4);  // end at 4; the ball is on 3 at beat 3
    InitBall();
    StartManually();
    FrameAt(3.0f * L - 0.05f, true);
    FrameAt(3.0f * L);
    ASSERT_EQ(ActionsOfBeat(3).size(), 1u);
    EXPECT_EQ(ActionsOfBeat(3)[0].action, Type::Step);
    EXPECT_EQ(controller->TargetPosition(), Position(4, 0, 0));
    FrameAt(4.0f * L);
    EXPECT_EQ(host->calls.back(), "finish");
    EXPECT_FLOAT_EQ(host->finishTime, 4.0f * L);
    EXPECT_EQ(actions.back().beatIndex, 3);  // the move prepared on the finishing beat is not announced
}

struct StartCase {
    const char* name;
    std::vector<TileDataPtr> tiles;
    BallActionType action;
};

class StartCellTest : public BallFixture, public ::testing::WithParamInterface<StartCase> {};

// The starting tap is read at clock time 0, so beat 0 is judged as tapped.
TEST_P(StartCellTest, StartingTapOnTheStartCell) {
    BuildTrack(10, GetParam().tiles);
    InitBall();
    EXPECT_TRUE(actions.empty());  // the move prepared during initialisation is not announced
    run.Script().TapAtFrame(3);
    run.RunFrames(6);
    ASSERT_EQ(host->state, BallTestRun::State::Playing);
    ASSERT_FALSE(ActionsOfBeat(0).empty());
    for (const BallAction& a : ActionsOfBeat(0)) EXPECT_EQ(a.action, GetParam().action);
}

INSTANTIATE_TEST_SUITE_P(Start, StartCellTest,
                         ::testing::Values(StartCase{"Flat", {}, Type::Step},
                                           StartCase{"Stair", {T(1, 1, TileType::Basic)}, Type::JumpUp},
                                           StartCase{"Spike", {T(1, 0, TileType::Spike)}, Type::JumpForward}),
                         [](const ::testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

TEST_F(BallControllerTest, DebugInvincibleNeverKills) {
    BuildTrack(12, {T(4, 0, TileType::Spike), T(7, 1, TileType::Basic)});
    InitBall();
    controller->SetDebugInvincible(true);
    StartManually();
    for (int beat = 1; beat <= 9; ++beat) {
        FrameAt(static_cast<float>(beat) * L);
        EXPECT_FALSE(ball()->WillBeKilled()) << "beat " << beat;
    }
    EXPECT_TRUE(std::isnan(host->killTime));
}

TEST_F(BallControllerTest, NothingIsAnnouncedAndNoJumpIsMadeWhileNotPlaying) {
    BuildTrack(12, {T(4, 0, TileType::Spike)});
    InitBall();
    host->state = BallTestRun::State::Failed;
    clock->Play();
    FrameAt(2.0f * L);
    EXPECT_TRUE(controller->AfterBeat());  // beat 2 still prepared its step
    EXPECT_EQ(controller->TargetPosition(), Position(3, 0, 0));
    FrameAt(3.0f * L - 0.05f, true);
    FrameAt(3.0f * L);
    FrameAt(3.0f * L + 0.05f, true);
    EXPECT_TRUE(actions.empty());
    EXPECT_NE(controller->TargetPosition(), Position(5, 0, 0));
}

TEST_F(BallControllerTest, AccessoriesSpringOnEveryBeat) {
    // Blob wears a crown (the ball dresses itself when it starts; these frames are manual).
    auto* accessories = world.CreateGameObject("Accessories")->AddComponent<AccesoriesDatabase>();
    HatAccesoryPrefabEntry crown;
    crown.id = HatId::Crown;
    crown.pref = "Crown";
    accessories->hatAccesoryEntries = {crown};
    accessories->PopulateDictionaries();
    SaveManager::Instance()->GetCharacter(CharacterId::Blob)->hatAccesory =
        std::make_shared<SaveManager::Hat>(HatId::Crown);
    BuildTrack(12);
    InitBall();
    MovableAccessories* acc = controller->movableAccessories.Get();
    ASSERT_NE(acc, nullptr);
    acc->DressUp();
    StartManually();
    FrameAt(0.01f);
    ASSERT_FALSE(acc->accessoriesList.empty());
    ASSERT_TRUE(acc->accessoriesList[0].instancedObject);
    EXPECT_EQ(acc->accessoriesList[0].moveType, AccessoriesMoveType::move);
    EXPECT_EQ(acc->accessoriesList[1].moveType, AccessoriesMoveType::none);  // no accessory there
}

TEST_F(BallControllerTest, PathOfAJumpForwardEndsOnTopOfTheLandingColumn) {
    BuildTrack(12, {T(5, 1, TileType::Basic), T(5, 2, TileType::Basic)});
    const BallPath path = BallController::GetPathForActon(Position(3, 0, 0), Type::JumpForward, level->levelData);
    ASSERT_EQ(path.size(), 5);
    EXPECT_EQ(path[0], Position(3, 1, 0));
    EXPECT_EQ(path[1], Position(4, 1, 0));
    EXPECT_EQ(path[2], Position(4, 2, 0));
    EXPECT_EQ(path[3], Position(5, 1, 0));
    EXPECT_EQ(path.Target(), Position(5, 2, 0));
    EXPECT_EQ(BallController::GetPathForActon(Position(3, 0, 0), Type::SpringNow, level->levelData).Target(),
              Position(4, 0, 0));
    EXPECT_TRUE(BallActionHelper::GetOffsetForAction(Type::Appear).empty());
    EXPECT_EQ(BallActionHelper::GetTargetOffsetForAction(Type::JumpForward), Position(2, 0, 0));
    EXPECT_EQ(BallActionHelper::GetTargetOffsetForAction(Type::JumpUp), Position(1, 0, 0));
}

}  // namespace

}  // namespace tilehop
