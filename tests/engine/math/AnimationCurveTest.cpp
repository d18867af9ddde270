#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, HermiteBetweenKeysMatchesHandComputedValues) {
    // Keys (0, 0, out 0) and (2, 1, in 0): flat ends, the smoothstep shape over 2 s.
    // s = 0.25: h01 = -2/64 + 3/16 = 0.15625.
    const AnimationCurve flat{Keyframe(0, 0, 0, 0), Keyframe(2, 1, 0, 0)};
    // Keys (0, 1, out 2) and (1, 3, in -1), dt = 1:
    //   v(s) = h00*1 + h10*2 + h01*3 + h11*(-1)
    //   s = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125 -> 0.5 + 0.25 + 1.5 + 0.125 = 2.375
    //   s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875
    //             -> 0.84375 + 0.28125 + 0.46875 + 0.046875 = 1.640625
    const AnimationCurve sloped{Keyframe(0, 1, 0, 2), Keyframe(1, 3, -1, 0)};
    // Tangents are slopes per second, so they scale with the span: keys (10, 0, out 1) and
    // (14, 0, in 1), dt = 4, s = 0.5: h10 * 4 + h11 * 4 = 0.5 - 0.5 = 0; s = 0.25: 4 * (0.140625 - 0.046875) = 0.375.
    const AnimationCurve wide{Keyframe(10, 0, 0, 1), Keyframe(14, 0, 1, 0)};
    const struct {
        const AnimationCurve* curve;
        float t, v;
    } cases[] = {
        {&flat, 0.5f, 0.15625f},     {&flat, 1.0f, 0.5f},  {&flat, 1.5f, 0.84375f}, {&sloped, 0.5f, 2.375f},
        {&sloped, 0.25f, 1.640625f}, {&wide, 12.0f, 0.0f}, {&wide, 11.0f, 0.375f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.v, 1e-6f) << "t " << c.t;
    // A linear curve is exact along its line.
    const AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    for (float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f}) EXPECT_NEAR(line.Evaluate(t), 2 + (t - 1) * 2, 1e-6f) << t;
}

TEST(AnimationCurve, ClampsOutsideTheKeysAndHandlesDegenerateCurves) {
    const AnimationCurve c{Keyframe(1, 5, 0, 3), Keyframe(2, 7, 0, 0), Keyframe(4, -1, 9, 9)};
    EXPECT_EQ(c.Evaluate(-100.0f), 5.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(c.Evaluate(2.0f), 7.0f);  // passes exactly through inner keys
    EXPECT_EQ(c.Evaluate(4.0f), -1.0f);
    EXPECT_EQ(c.Evaluate(1e9f), -1.0f);
    EXPECT_EQ(c.FirstValue(), 5.0f);
    EXPECT_EQ(c.LastTime(), 4.0f);

    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    EXPECT_EQ(AnimationCurve().LastTime(), 0.0f);
    EXPECT_EQ(AnimationCurve{Keyframe(2, 8)}.Evaluate(-1.0f), 8.0f);
    EXPECT_EQ(AnimationCurve{Keyframe(2, 8)}.Evaluate(5.0f), 8.0f);
    // An infinite tangent makes a step.
    const AnimationCurve step{Keyframe(0, 1, 0, INFINITY), Keyframe(1, 2)};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(c.Evaluate(NAN), 5.0f);
}

TEST(AnimationCurve, KeysStaySortedAndUniqueUnderEditing) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2, 20), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(3, 30), 3);
    EXPECT_EQ(c.AddKey(1, 99), -1);  // a key at that time exists already
    ASSERT_EQ(c.Length(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c[i].value, 10.0f * static_cast<float>(i));

    EXPECT_EQ(c.MoveKey(0, Keyframe(2.5f, 25)), 2);  // moved past two keys
    EXPECT_EQ(c[0].time, 1.0f);
    EXPECT_EQ(c[2].time, 2.5f);
    EXPECT_EQ(c.MoveKey(0, Keyframe(3, 0)), -1);  // collision leaves the curve as it was
    EXPECT_EQ(c[0], Keyframe(1, 10));
    EXPECT_EQ(c.MoveKey(7, Keyframe(9, 0)), -1);
    EXPECT_TRUE(c.RemoveKey(3));
    EXPECT_FALSE(c.RemoveKey(3));
    EXPECT_EQ(c.LastTime(), 2.5f);

    c.SetKeys({Keyframe(5, 1), Keyframe(NAN, 7), Keyframe(-1, 2), Keyframe(5, 3)});
    ASSERT_EQ(c.Length(), 2);
    EXPECT_EQ(c[0], Keyframe(-1, 2));
    EXPECT_EQ(c[1], Keyframe(5, 1));  // the first of the keys at time 5 is kept
}
