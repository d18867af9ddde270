// Saturating integer arithmetic: sums and differences that leave the type stop at its bounds.
#include "engine/math/Saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using engine::SaturatingAdd;
using engine::SaturatingSub;

TEST(Saturating, StopsAtTheBoundsAndIsExactInBetween) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        // A row holds both results for one pair, because a pair that saturates in one direction is
        // usually exact in the other: kMin + -1 stops at kMin, while kMin - -1 is exactly kMin +
        // 1.
        int32_t a, b, sum, difference;
    } cases[] = {
        {2, 3, 5, -1},
        {kMax, 1, kMax, kMax - 1},
        {kMax, kMax, kMax, 0},
        {kMin, -1, kMin, kMin + 1},
        {kMin, 1, kMin + 1, kMin},
        {0, kMin, kMin, kMax},  // 0 - kMin does not fit
        {-1, kMin, kMin, kMax},
        {kMax, kMin, -1, kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
    // Evaluated at compile time, so both functions have to stay constexpr. 250 + 10 is 260, above
    // the uint8_t limit of 255, and 5 - 10 is below 0.
    static_assert(SaturatingAdd<uint8_t>(250, 10) == 255);
    static_assert(SaturatingSub<uint8_t>(5, 10) == 0);
    static_assert(SaturatingAdd<int64_t>(std::numeric_limits<int64_t>::max(), 1) ==
                  std::numeric_limits<int64_t>::max());
}

}  // namespace
