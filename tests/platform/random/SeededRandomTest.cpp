// The seeded generator's sequences are part of every daily track: these values are frozen.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/random/SeededRandom.h"

namespace {

using platform::SeededRandom;

// Each call builds its own generator, so two calls share no state and always start at the seed's
// first output.
std::vector<int32_t> FirstNext(int32_t seed, int count) {
    SeededRandom r(seed);
    std::vector<int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(r.Next());
    return out;
}

TEST(SeededRandomTest, FirstOutputsOfKnownSeedsAreFrozen) {
    struct Case {
        int32_t seed;
        std::vector<int32_t> next;
    };
    // The seeds reach both ends of int32_t. INT32_MIN has no positive counterpart in that type, so
    // seeding code that negates it would overflow.
    const Case cases[] = {
        {737424, {1842818563, 1617001226, 8076041, 1716920106, 41380081, 1155063462}},
        {0, {1868857901, 1292127929, 1438378416, 1643164161, 776655980, 812601386}},
        {-1, {238844877, 1246999316, 277847887, 303904209, 30670489, 150733487}},
        {13303790, {1094141368, 359046962, 133637804, 394330160, 638576847, 2092632380}},
        {INT32_MAX, {1055313289, 1627644938, 1463042972, 1601069952, 1993534935, 456896638}},
        {INT32_MIN, {1923713524, 576843867, 1334075955, 962552916, 532795426, 488841371}},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstNext(c.seed, 6), c.next) << "seed " << c.seed;
}

TEST(SeededRandomTest, EveryDrawTakesOneStepWhateverItsRange) {
    // Mixed draws on seed 737424: each reduces the same underlying step as Next() would, so the
    // sixth draw is the sixth Next() of that seed.
    SeededRandom r(737424);
    // Draws are scaled, not taken modulo: the first Next() of this seed is 1842818563, about 0.858
    // of the full range, and 0.858 * 10 gives 8, where the remainder by 10 would be 3.
    EXPECT_EQ(r.Next(10), 8);
    // The second step is about 0.753 of the range: 0.753 * 10 truncates to 7, and -5 + 7 is 2.
    EXPECT_EQ(r.Next(-5, 5), 2);
    // The result lies 16152083 above INT32_MIN, one more than twice the third Next(), 8076041, so
    // a wide draw can also reach values that doubling Next() would skip.
    EXPECT_EQ(r.Next(INT32_MIN, INT32_MAX), -2131331565);
    EXPECT_DOUBLE_EQ(r.NextDouble(), 0.79950322746299207);
    // Even with nothing to choose, the fifth step is used up. If it were skipped, the next line
    // would return 41380081.
    EXPECT_EQ(r.Next(0, 0), 0) << "an empty range gives its min";
    EXPECT_EQ(r.Next(), 1155063462);
    EXPECT_EQ(r.Next(1000000), 192911);

    SeededRandom d(-7);
    EXPECT_DOUBLE_EQ(d.NextDouble(), 0.64509263588115573);
    EXPECT_DOUBLE_EQ(d.NextDouble(), 0.13629477843642235);
    EXPECT_DOUBLE_EQ(d.NextDouble(), 0.16564091783948243);
}

TEST(SeededRandomTest, EqualSeedsGiveEqualSequencesAndNeighbouringSeedsDiffer) {
    EXPECT_EQ(FirstNext(737425, 50), FirstNext(737425, 50));
    EXPECT_NE(FirstNext(737424, 5), FirstNext(737425, 5));
    EXPECT_NE(FirstNext(1, 5), FirstNext(-1, 5)) << "the seed's sign matters";
}

TEST(SeededRandomTest, DrawsStayInTheirRanges) {
    SeededRandom r(99);
    struct Range {
        int32_t min, max;
    };
    // The upper bound is exclusive, so {0, 1} and {5, 6} leave a single value. The ranges touching
    // INT32_MIN or INT32_MAX are wider than int32_t can hold, so max - min in that type would
    // overflow.
    const Range ranges[] = {{0, 1},         {0, 2},          {0, 7}, {-3, 4}, {INT32_MIN, INT32_MAX},
                            {INT32_MIN, 0}, {-1, INT32_MAX}, {5, 6}};
    for (int i = 0; i < 20000; ++i) {
        const int32_t n = r.Next();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, INT32_MAX);
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const int32_t m = r.Next(3);
        ASSERT_GE(m, 0);
        ASSERT_LT(m, 3);
        for (const Range& range : ranges) {
            const int32_t v = r.Next(range.min, range.max);
            ASSERT_GE(v, range.min);
            ASSERT_LT(v, range.max);
        }
    }
    // Degenerate ranges: the minimum, or 0 for Next(max).
    EXPECT_EQ(r.Next(7, 7), 7);
    // A reversed range counts as empty and also gives its first argument.
    EXPECT_EQ(r.Next(7, 3), 7);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(-4), 0);
}

TEST(SeededRandomTest, SmallRangesAreCoveredEvenly) {
    SeededRandom r(2020);
    int counts[6] = {};
    const int draws = 60000;
    // The draw is used directly as an index, so it has to stay within 0..5.
    for (int i = 0; i < draws; ++i) ++counts[r.Next(0, 6)];
    for (int c : counts) {
        // An even share is 60000 / 6 = 10000, so each count must lie strictly between 9000 and
        // 11000. The seed is fixed, so the outcome is the same on every run.
        EXPECT_GT(c, draws / 6 * 9 / 10);
        EXPECT_LT(c, draws / 6 * 11 / 10);
    }
    // The wide range reaches both halves.
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        const int32_t v = r.Next(INT32_MIN, INT32_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

}  // namespace
