// The shared noise shapes every generated track: its permutations and values are frozen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/noise/SimplexNoise.h"

namespace {

using platform::SimplexNoise;

// EXPECT_EQ on floats asks for the exact value with no tolerance, so even reordered arithmetic can
// fail here. Checking the first eight permutation entries too tells a changed shuffle from a
// changed curve.
TEST(SimplexNoiseTest, PermutationsAndValuesOfKnownSeedsAreFrozen) {
    struct Case {
        int32_t seed;
        std::array<int, 8> firstPermutation;
        std::array<float, 7> values;  // at the xs below
    };
    const std::array<float, 7> xs = {0.25f, 0.5f, 1.3f, 7.77f, -3.6f, 123.456f, 1000.5f};
    const Case cases[] = {
        {737424,
         {179, 102, 53, 195, 211, 255, 144, 212},
         {0.229153469f, -0.187470704f, 0.456594646f, -0.543018043f, -0.275752991f, -0.280627221f, 0.249960944f}},
        {0,
         {213, 78, 27, 107, 215, 90, 116, 200},
         {0.53366679f, 0.812373042f, -0.494006217f, 0.357138425f, 0.276613414f, -0.0332385749f, 0.0f}},
        {42,
         {238, 108, 186, 20, 211, 210, 45, 150},
         {-0.479706585f, -0.124980472f, -0.350189298f, -0.526310086f, -0.158187717f, -0.478157908f, -0.187470704f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        SimplexNoise noise(c.seed);
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(noise.Permutation()[i], c.firstPermutation[i]) << i;
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(noise.Generate(xs[i]), c.values[i]) << "x = " << xs[i];
    }
}

TEST(SimplexNoiseTest, SettingTheSeedRebuildsThePermutation) {
    SimplexNoise a(737424), b(1);
    EXPECT_NE(a.Permutation(), b.Permutation());
    // b starts from seed 1, so the matches below can only come from SetSeed rebuilding the table.
    b.SetSeed(737424);
    EXPECT_EQ(b.Seed(), 737424);
    EXPECT_EQ(a.Permutation(), b.Permutation());
    for (float x = -20.0f; x < 20.0f; x += 0.37f) EXPECT_EQ(a.Generate(x), b.Generate(x));

    // Sorting works on a copy, so the generator keeps its order. If sorted entry i equals i in all
    // 256 places, each byte value occurs exactly once.
    std::array<uint8_t, 256> sorted = a.Permutation();
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 256; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i) << "a permutation of 0..255";
}

TEST(SimplexNoiseTest, ValuesStayWithinPlusMinusOneAndVanishOnTheLattice) {
    SimplexNoise noise(5);
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        // x runs from -1300 to just under 1300 in steps of 0.013, so both signs are covered.
        const float v = noise.Generate(static_cast<float>(i) * 0.013f - 1300.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, -0.8f) << "the range is used";
    EXPECT_GT(highest, 0.8f);
    // Whole numbers give exactly 0, negative ones too. The converse does not hold: seed 0 gives 0
    // at 1000.5 in the table above.
    for (float x : {0.0f, 1.0f, -4.0f, 300.0f}) EXPECT_EQ(noise.Generate(x), 0.0f) << x;
    EXPECT_EQ(noise.Generate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(noise.Generate(std::numeric_limits<float>::infinity()), 0.0f);
    // Continuous: small steps give small changes.
    for (float x = -3.0f; x < 3.0f; x += 0.01f) {
        // Less than 0.02 per step of 0.001 allows a slope of about 20; a larger jump between
        // neighbouring cells fails.
        EXPECT_LT(std::fabs(noise.Generate(x + 0.001f) - noise.Generate(x)), 0.02f) << x;
    }
}

TEST(SimplexNoiseTest, TheSharedGeneratorIsOneInstance) {
    SimplexNoise& shared = SimplexNoise::Shared();
    EXPECT_EQ(&shared, &SimplexNoise::Shared());
    // The shared instance outlives this test, so its seed is kept and put back at the end;
    // otherwise later tests in the same process would start from 737424.
    const int32_t before = shared.Seed();
    shared.SetSeed(737424);
    EXPECT_EQ(shared.Generate(1.3f), SimplexNoise(737424).Generate(1.3f));
    shared.SetSeed(before);
}

}  // namespace
