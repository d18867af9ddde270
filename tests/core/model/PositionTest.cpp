/*
 * Pins the value behaviour of Position: distance, text form, equality, hashing, subscripts and
 * sums, with the int32 limits as edge cases. Each test builds its own positions and shares nothing
 * with the others.
 */
#include "core/model/Position.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tilehop {

TEST(PositionTest, DistanceCountsOnlyTheIndex) {
    EXPECT_EQ(Position::Distance({3, 9, 0}, {7, 0, 2}), 4);
    EXPECT_EQ(Position(7, 0, 2).DistanceTo({3, 9, 0}), 4);
    // The true gap is 4294967295, which does not fit an int32_t, so the result stops at INT32_MAX.
    EXPECT_EQ(Position::Distance({INT32_MIN, 0, 0}, {INT32_MAX, 0, 0}), INT32_MAX);
}

TEST(PositionTest, TextEqualityAndHash) {
    EXPECT_EQ(Position(1, 2, 3).ToString(), "(1, 2, 3)");
    EXPECT_EQ(Position(12, 3, 0).ToString(), "(12, 3, 0)");
    EXPECT_EQ(Position(-1, 0, 0).ToString(), "(-1, 0, 0)");
    EXPECT_EQ(Position(), Position(0, 0, 0));
    EXPECT_NE(Position(1, 2, 3), Position(1, 2, 4));
    EXPECT_TRUE(Position(1, 2, 3).Equals(Position(1, 2, 3)));
    // The repeated {1, 2, 3} collapses, while the same numbers in another order stay distinct,
    // which leaves 3 of 4.
    std::unordered_set<Position> set{{1, 2, 3}, {1, 2, 3}, {3, 2, 1}, {2, 1, 3}};
    EXPECT_EQ(set.size(), 3u);
}

TEST(PositionTest, SubscriptReadsAndWritesTheFields) {
    Position p(4, 5, 6);
    EXPECT_EQ(p[0], 4);
    EXPECT_EQ(p[1], 5);
    EXPECT_EQ(p[2], 6);
    p[1] = 9;
    EXPECT_EQ(p.height, 9);
    EXPECT_DEATH({ (void)p[3]; }, "subscript 3 out of range");
    EXPECT_DEATH({ (void)p[-1]; }, "out of range");
}

TEST(PositionTest, SumWrapsInsteadOfOverflowing) {
    EXPECT_EQ(Position(1, 2, 3) + Position(10, 20, 30), Position(11, 22, 33));
    EXPECT_EQ(Position(INT32_MAX, 0, 0) + Position(1, 0, 0), Position(INT32_MIN, 0, 0));
}

}  // namespace tilehop
