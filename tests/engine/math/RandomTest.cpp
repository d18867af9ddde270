/*
 * Checks the random numbers at three levels: the raw 32-bit generator, the ranges, vectors and
 * rotations derived from its draws, and the static Random facade that forwards to a replaceable
 * source. Seeded generators serve the checks on repeatability and distribution. A scripted source
 * supplies chosen raw draws where a test needs the exact ends of a range, which a seeded run would
 * hardly ever hit.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

using engine::Pcg32;
using engine::Quaternion;
using engine::Random;
using engine::RandomSource;
using engine::Vector2;
using engine::Vector3;

namespace {

// Hands out a fixed list of raw draws, to reach the extremes of the range reduction.
class ScriptedSource final : public RandomSource {
  public:
    explicit ScriptedSource(std::vector<uint32_t> draws) : draws_(std::move(draws)) {}
    // at() throws once the list runs out, so code that takes more draws than the test planned
    // fails instead of reading past the end.
    uint32_t NextUInt32() override { return draws_.at(next_++); }
    // The number of draws taken so far, which reveals a rejected draw that the returned value
    // alone would not show.
    size_t used() const { return next_; }

  private:
    std::vector<uint32_t> draws_;
    size_t next_ = 0;
};

}  // namespace

TEST(Random, GeneratorIsTheReferencePcg32) {
    // Published first outputs of the reference generator for initial state 42, stream 54.
    Pcg32 g(42u, 54u);
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t e : expected) EXPECT_EQ(g.NextUInt32(), e);
}

TEST(Random, SeedGivesARepeatableSequence) {
    Pcg32 a(1234), b(1234), c(1235);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const float va = a.Range(-3.0f, 9.0f);
        EXPECT_EQ(va, b.Range(-3.0f, 9.0f));
        // The |= operator does not short-circuit, so c draws in every round and stays in step with
        // a and b.
        differs |= va != c.Range(-3.0f, 9.0f);
    }
    EXPECT_TRUE(differs);

    Random::InitState(77);
    const int first = Random::Range(0, 1000000);
    const Vector3 v = Random::OnUnitSphere();
    // Seeding again restarts the sequence. The calls must then follow in the same order as before,
    // since each one consumes draws.
    Random::InitState(77);
    EXPECT_EQ(Random::Range(0, 1000000), first);
    EXPECT_EQ(Random::OnUnitSphere(), v);
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
    Pcg32 g(5);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        const int r = g.Range(0, 3);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3);
        ++seen[r];
    }
    // With 3000 draws the spread of each count is about 26, so 850 lies nearly six deviations
    // below the mean. The fixed seed also makes the outcome the same in every run.
    for (int n : seen) EXPECT_GT(n, 850);  // about 1000 each
    for (int i = 0; i < 200; ++i) {
        const int r = g.Range(-5, -2);
        ASSERT_TRUE(r >= -5 && r < -2) << r;
    }
    EXPECT_EQ(g.Range(4, 4), 4);
    // An empty or reversed range returns the first bound.
    EXPECT_EQ(g.Range(4, 1), 4);

    // Extremes of the reduction: the full int range, and rejection of the biased top block.
    ScriptedSource full({0u, 0xffffffffu});
    EXPECT_EQ(full.Range(INT_MIN, INT_MAX), INT_MIN);  // span 2^32 - 1, threshold 1: draw 0 rejected
    EXPECT_EQ(full.used(), 2u);                        // ... draw 2^32-1 maps to 0 -> INT_MIN
    // The remainder is 0, as 0xffffffff = 3 * 1431655765, so the result is 10. The single scripted
    // draw also shows that the largest value is accepted and not drawn again.
    ScriptedSource top({0xffffffffu});
    EXPECT_EQ(top.Range(10, 13), 10 + static_cast<int>(0xffffffffu % 3u));
}

TEST(Random, FloatRangesAreInclusive) {
    // One draw for each of the five calls below: 0 gives the lower end, 0xffffffff the upper end
    // exactly.
    ScriptedSource ends({0u, 0xffffffffu, 0u, 0xffffffffu, 0xffffffffu});
    EXPECT_EQ(ends.Value(), 0.0f);
    EXPECT_EQ(ends.Value(), 1.0f);
    EXPECT_EQ(ends.Range(-0.2f, 0.2f), -0.2f);
    EXPECT_EQ(ends.Range(-0.2f, 0.2f), 0.2f);
    EXPECT_EQ(ends.Range(2.0f, 1.0f), 1.0f);  // reversed bounds stay within them
    Pcg32 g(9);
    for (int i = 0; i < 1000; ++i) {
        const float r = g.Range(1.0f, 2.0f);
        ASSERT_GE(r, 1.0f);
        ASSERT_LE(r, 2.0f);
    }
    EXPECT_EQ(g.Range(0.5f, 0.5f), 0.5f);
}

TEST(Random, VectorsAndRotationsLieWhereTheySay) {
    Pcg32 g(31);
    Vector3 sum{};
    for (int i = 0; i < 2000; ++i) {
        const Vector3 in = g.InsideUnitSphere();
        ASSERT_LE(in.SqrMagnitude(), 1.0f);
        const Vector3 on = g.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        // The directions should cancel out: the mean of 2000 independent unit vectors has a length
        // of about 1 / sqrt(2000) = 0.022, well under the limit of 0.1 below.
        sum += on;
        const Vector2 c = g.InsideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        const Quaternion q = g.RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Directions spread over the whole sphere: the mean of 2000 unit vectors is near zero.
    EXPECT_LT((sum / 2000.0f).Magnitude(), 0.1f);
}

TEST(Random, FacadeUsesAnInjectedSource) {
    ScriptedSource scripted({0xffffffffu, 5u});
    Random::SetSource(&scripted);
    const float value = Random::Value();
    // The draw 5 is reduced to 5 % 3 = 2.
    const int range = Random::Range(0, 3);
    // The facade was given the address of a local object, so it has to be detached before that
    // object goes out of scope. The results are stored first and checked afterwards.
    Random::SetSource(nullptr);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(range, 2);
    EXPECT_EQ(&Random::Source() == &scripted, false);
}
