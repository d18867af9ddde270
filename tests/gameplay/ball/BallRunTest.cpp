// The ball in the engine's frame loop: taps scripted at game times, read by the game input,
// judged by the ball controller, carried out by the ball, at 60 and at 47 frames per second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "gameplay/ball/BallTestFixture.h"

namespace tilehop {

namespace {

using Type = BallActionType;

TileDataPtr T(int i, int h, TileType type, PickupType pickup = PickupType::Empty) {
    TileDataPtr t = TileData::Make(Position(i, h, 0), type);
    t->pickupData = PickupData(pickup);
    return t;
}

class BallRunTest : public BallFixture, public ::testing::WithParamInterface<int> {
  protected:
    double dt = 0.0;

    void SetUp() override {
        BallFixture::SetUp();
        dt = 1.0 / GetParam();
        run.SetDeltaTime(dt);
    }
    // Starts the run with a tap in frame 3 and runs until the clock plays.
    void Start() {
        InitBall();
        run.Script().TapAtFrame(3);
        ASSERT_TRUE(run.RunUntil([&] { return host->IsPlaying(); }, 10));
    }
    // A tap read in the first frame at or after the clock time.
    void TapAtClock(float clockTime) { run.Script().TapAtTime(static_cast<double>(host->startGameTime) + clockTime); }
    bool Ended() const {
        return host->state == BallTestRun::State::Failed || host->state == BallTestRun::State::Finished;
    }
};

// A player who never taps after the start dies on a spike when the step onto it ends, and
// against a stair halfway into the step.
TEST_P(BallRunTest, IdlePlayerDiesOnASpikeAtTheEndOfTheStep) {
    const int s = 6;
    BuildTrack(12, {T(s, 0, TileType::Spike)});
    Start();
    ASSERT_TRUE(run.RunUntil([&] { return Ended(); }, 2000));
    ASSERT_EQ(host->state, BallTestRun::State::Failed);
    EXPECT_GE(host->killTime, s * L);
    EXPECT_LT(host->killTime, s * L + dt + 1e-5);
    EXPECT_TRUE(ball()->Dead());
}

TEST_P(BallRunTest, IdlePlayerDiesAgainstAStairHalfwayIntoTheStep) {
    const int s = 6;
    BuildTrack(12, {T(s, 1, TileType::Basic)});
    Start();
    ASSERT_TRUE(run.RunUntil([&] { return Ended(); }, 2000));
    ASSERT_EQ(host->state, BallTestRun::State::Failed);
    EXPECT_GE(host->killTime, (s - 0.5f) * L);
    EXPECT_LT(host->killTime, (s - 0.5f) * L + dt + 1e-5);
}

// Jump over a spike with an early tap, up a stair with a late tap, drop back, finish on the
// end tile; each coin is collected once and every tile passed is reported in track order.
TEST_P(BallRunTest, JumpsOverSpikeAndUpStairToTheEnd) {
    BuildTrack(14, {T(2, 0, TileType::Basic, PickupType::Coin), T(4, 0, TileType::Spike, PickupType::Point),
                    T(9, 1, TileType::Basic, PickupType::Coin), T(11, 0, TileType::Basic, PickupType::Coin)});
    Start();
    TapAtClock(3.0f * L - 0.06f);  // early: jump forward over the spike at 4, on beat 3
    // From beat 4 on the ball is one cell ahead of the beat: on cell 8 at beat 7.
    TapAtClock(7.0f * L + 0.04f);  // late: the step of beat 7 against the stair at 9 becomes a jump up
    ASSERT_TRUE(run.RunUntil([&] { return Ended(); }, 3000));
    ASSERT_EQ(host->state, BallTestRun::State::Finished);
    EXPECT_GE(host->finishTime, 13.0f * L);
    EXPECT_LT(host->finishTime, 13.0f * L + dt + 1e-5);

    ASSERT_EQ(ActionsOfBeat(3).size(), 1u);
    EXPECT_EQ(ActionsOfBeat(3)[0].action, Type::JumpForward);
    ASSERT_EQ(ActionsOfBeat(7).size(), 2u);
    EXPECT_EQ(ActionsOfBeat(7)[0].action, Type::Step);
    EXPECT_EQ(ActionsOfBeat(7)[1].action, Type::JumpUp);
    EXPECT_TRUE(ActionsOfBeat(4).empty() || ActionsOfBeat(4)[0].action == Type::Step);

    EXPECT_EQ(host->collected,
              (std::vector<Position>{Position(2, 0, 0), Position(4, 0, 0), Position(9, 1, 0), Position(11, 0, 0)}));
    std::set<Position> reported(host->pickups.begin(), host->pickups.end());
    for (int i = 0; i <= 13; ++i) {
        const Position p = i == 9 ? Position(9, 1, 0) : Position(i, 0, 0);
        EXPECT_TRUE(reported.count(p)) << p.ToString();
    }
    EXPECT_TRUE(std::is_sorted(host->pickups.begin(), host->pickups.end(),
                               [](const Position& a, const Position& b) { return a.index < b.index; }));
    EXPECT_TRUE(std::isnan(host->killTime));
}

// The late tap's jump is made in the very frame in which the input read the tap, and the tap
// carries that frame's clock time.
TEST_P(BallRunTest, LateTapActsInTheFrameItWasRead) {
    BuildTrack(12, {T(5, 0, TileType::Spike)});
    Start();
    TapAtClock(4.0f * L + 0.03f);
    ASSERT_TRUE(run.RunUntil([&] { return ActionsOfBeat(4).size() == 2; }, 2000));
    const int64_t jumpFrame = engine::Time::FrameCount();
    EXPECT_EQ(host->tapFrames.back(), jumpFrame);
    EXPECT_EQ(ActionsOfBeat(4)[1].action, Type::JumpForward);
    EXPECT_FLOAT_EQ(controller->JumpTime(), clock->CurrentTime());
    EXPECT_FLOAT_EQ(actionTimes.back(), clock->CurrentTime());
    EXPECT_GE(clock->CurrentTime(), 4.0f * L + 0.03f - 1e-5f);
    EXPECT_LT(clock->CurrentTime(), 4.0f * L + 0.03f + dt);
    ASSERT_TRUE(run.RunUntil([&] { return ball()->GetPosition().index >= 8; }, 2000));
    EXPECT_TRUE(host->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BallRunTest, ::testing::Values(60, 47),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "fps"; });

}  // namespace

}  // namespace tilehop
