/*
 * Checks how a timeline built from a beats-per-minute value turns times into beats. The tempo
 * gives the length of one beat, a time is rounded to an index through that length, and the time of
 * a beat is its index times the same length.
 */
#include "gameplay/beat/BeatTimeline.h"

#include <gtest/gtest.h>

namespace tilehop {

namespace {

TEST(BeatTimeline, BeatLengthInSinglePrecision) {
    // The exact comparison pins the order of operations: 60.0f / 177.0f may round differently in
    // the last bit.
    EXPECT_EQ(BeatTimeline(177.0f).GetBeatLength(), (1.0f / 177.0f) * 60.0f);
    EXPECT_NEAR(BeatTimeline(177.0f).GetBeatLength(), 0.338983f, 1e-6f);
    EXPECT_NEAR(BeatTimeline(100.0f).GetBeatLength(), 0.6f, 1e-6f);
    EXPECT_EQ(BeatTimeline().beatsPerMinute, 100.0f);
}

TEST(BeatTimeline, ClosestIndexTruncatesTowardZero) {
    const BeatTimeline t(177.0f);
    const double L = t.GetBeatLength();
    // The expected values fit adding half a beat and dropping the fraction: -1.6 beats becomes
    // -1.1 and so -1, while -1 beat becomes -0.5 and so 0.
    struct Case {
        double time;
        int index;
    } cases[] = {
        {0.0, 0},      {0.49 * L, 0},  {0.5 * L, 1}, {1.49 * L, 1},  {1.5 * L, 2},    {-0.9 * L, 0},
        {-1.4 * L, 0}, {-1.6 * L, -1}, {-L, 0},      {10.0 * L, 10}, {10.49 * L, 10}, {100.5 * L, 101},
    };
    for (const Case& c : cases) EXPECT_EQ(t.GetClosestBeatIndex(c.time), c.index) << "time/L " << c.time / L;
}

TEST(BeatTimeline, ClosestBeatUsesExactBeatTimes) {
    const BeatTimeline t(177.0f);
    const float L = t.GetBeatLength();
    Beat b = t.GetClosestBeat(1.49 * L);
    EXPECT_EQ(b.index, 1);
    EXPECT_EQ(b.time, L);
    b = t.GetClosestBeat(1.5 * L);
    EXPECT_EQ(b.index, 2);
    EXPECT_EQ(b.time, L * 2.0f);
    EXPECT_EQ(t.GetClosestBeatTime(7.2 * L), L * 7.0f);
    EXPECT_EQ(t.GetBeatTime(3), L * 3.0f);
    EXPECT_EQ(Beat(0.5f, 3).ToString(), "Beat[time: 0.5, index: 3]");
}

}  // namespace

}  // namespace tilehop
