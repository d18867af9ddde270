// The conventions the game's numbers depend on: handedness, Euler order, rounding, clamps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares each component with an absolute tolerance and prints both vectors in full, so a failure
// in one axis shows the whole result.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, eps) << a << " vs " << b;
    EXPECT_NEAR(a.z, b.z, eps) << a << " vs " << b;
}

// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float eps = 1e-5f) {
    // For unit quaternions the absolute dot product is the cosine of half the angle between the
    // rotations, so 1 means equal. The cosine is flat near 1: a tolerance of 1e-5 lets through an
    // angle of about half a degree.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, eps)
        << "(" << a.x << "," << a.y << "," << a.z << "," << a.w << ") vs (" << b.x << "," << b.y << "," << b.z << ","
        << b.w << ")";
}

}  // namespace

// Each row rotates a vector by an axis and angle. Flipping the handedness would reverse the sign
// of the quarter turns, while the row with 180 degrees would pass either way.
TEST(MathConventions, RotationsAboutAxesAreLeftHanded) {
    struct Case {
        Vector3 axis;
        float deg;
        Vector3 in, out;
    };
    const Case cases[] = {
        {Vector3::Up(), 90, Vector3::Forward(), Vector3::Right()},  // positive yaw turns +z to +x
        {Vector3::Up(), 90, Vector3::Right(), Vector3::Back()},
        {Vector3::Up(), -90, Vector3::Forward(), Vector3::Left()},
        {Vector3::Up(), 180, {1, 2, 3}, {-1, 2, -3}},
        {Vector3::Right(), 90, Vector3::Up(), Vector3::Forward()},  // positive pitch turns +y to +z
        {Vector3::Forward(), 90, Vector3::Right(), Vector3::Up()},  // positive roll turns +x to +y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "axis " << c.axis << " deg " << c.deg << " in " << c.in);
        ExpectNear(Quaternion::AngleAxis(c.deg, c.axis) * c.in, c.out);
    }
    // The yaw formula x' = x cos + z sin, z' = -x sin + z cos for an arbitrary angle.
    const float th = 30.0f * Mathf::Deg2Rad;
    // All components differ, so swapped axes or signs show up. By hand: x' = 2 * 0.866 - 1 * 0.5 =
    // 1.232, z' = -2 * 0.5 - 1 * 0.866 = -1.866, and y stays 5.
    const Vector3 p{2, 5, -1};
    ExpectNear(Quaternion::Euler(0, 30, 0) * p,
               {p.x * std::cos(th) + p.z * std::sin(th), p.y, -p.x * std::sin(th) + p.z * std::cos(th)});
}

TEST(MathConventions, EulerAppliesZThenXThenYAndReadsBackIn0To360) {
    struct Case {
        Vector3 in, readBack;
    };
    // Negative angles and angles above a full turn come back wrapped: -90 as 270, 450 as 90, -10
    // as 350.
    const Case cases[] = {
        {{0, 90, 0}, {0, 90, 0}},     {{0, -90, 0}, {0, 270, 0}},
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
        {{0, 450, 0}, {0, 90, 0}},    {{45, 0, 0}, {45, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},       {{30, 200, 15}, {30, 200, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.in);
        const Quaternion q = Quaternion::Euler(c.in);
        // The rightmost factor acts on a vector first, so this product turns about z, then x, then
        // y.
        const Quaternion composed = Quaternion::AngleAxis(c.in.y, Vector3::Up()) *
                                    Quaternion::AngleAxis(c.in.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(c.in.z, Vector3::Forward());
        ExpectSameRotation(q, composed);
        const Vector3 e = q.EulerAngles();
        // The tolerance is wider here because the values are degrees, up to 360, and have gone
        // through inverse trigonometry.
        ExpectNear(e, c.readBack, 1e-3f);
        // The range is half open. Adding 360 to a tiny negative angle can round to exactly 360.0f,
        // which must not be returned.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
    // Order matters: pitch first then yaw is a different rotation.
    const Vector3 v = Quaternion::Euler(90, 90, 0) * Vector3::Up();
    ExpectNear(
        v, Quaternion::AngleAxis(90, Vector3::Up()) * (Quaternion::AngleAxis(90, Vector3::Right()) * Vector3::Up()));
    // Traced: the pitch of 90 turns +y to +z, then the yaw of 90 turns +z to +x. In the other
    // order the yaw would leave +y alone and the result would be +z.
    ExpectNear(v, Vector3::Right());
}

TEST(MathConventions, LookRotationAlongXTurnedBackAboutUpIsIdentity) {
    // Looking along +x is a yaw of 90, which the yaw of -90 cancels.
    const Quaternion q = Quaternion::LookRotation(Vector3::Right(), Vector3::Up()) * Quaternion::Euler(0, -90, 0);
    ExpectSameRotation(q, Quaternion::Identity());
    // The look rotation maps +z onto the forward and keeps up, with its yaw read as atan2(x, z).
    const Vector3 fwd = Vector3{1, 0, 1}.Normalized();
    const Quaternion look = Quaternion::LookRotation(fwd);
    ExpectNear(look * Vector3::Forward(), fwd);
    ExpectNear(look * Vector3::Up(), Vector3::Up());
    EXPECT_NEAR(look.EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::LookRotation(Vector3::Back()).EulerAngles().y, 180.0f, 1e-3f);
    // A zero forward has no direction to look along; the identity is returned in its place, not a
    // quaternion of NaNs.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

// The cutoff is on the length: 1e-5 still gives zero, while 2e-5 is scaled to a unit vector. In
// the second case the length is about 7.1e-6, below the limit.
TEST(MathConventions, NormalisingATinyVectorGivesZero) {
    EXPECT_EQ(Vector3(1e-5f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3(5e-6f, 5e-6f, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    ExpectNear(Vector3(2e-5f, 0, 0).Normalized(), Vector3::Right());
    ExpectNear(Vector3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f});
}

TEST(MathConventions, ScalarClampsAndInterpolation) {
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 7), 0.0f);  // empty interval, not NaN
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
    // Reversed bounds work, since both differences change sign: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::Lerp(1, 3, 2.0f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(1, 3, -1.0f), 1.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(1, 3, 2.0f), 5.0f);
    EXPECT_TRUE(std::isnan(Mathf::Clamp01(NAN)));  // compare-based clamps pass NaN through
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(Mathf::Repeat360(-90.0f), 270.0f);
    // Adding 360 to -1e-8 rounds to 360.0f in float, so the wrap has to map that result to 0 as
    // well.
    EXPECT_EQ(Mathf::Repeat360(-1e-8f), 0.0f);
    EXPECT_EQ(Mathf::Repeat360(720.0f), 0.0f);
}

TEST(MathConventions, RoundIsHalvesToEven) {
    const struct {
        float in, out;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {62.5f, 62}, {-2.5f, -2}, {0.5f, 0}, {1.5f, 2}, {2.4f, 2}, {2.6f, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

TEST(MathConventions, QuaternionInterpolationEndpointsAndMidpoints) {
    const Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 130, 0);
    // Both functions share one signature, so the same checks run on each through a function
    // pointer.
    for (auto f : {&Quaternion::Slerp, &Quaternion::Lerp}) {
        ExpectSameRotation(f(a, b, 0.0f), a);
        ExpectSameRotation(f(a, b, 1.0f), b);
        ExpectSameRotation(f(a, b, -1.0f), a);  // t clamped
        ExpectSameRotation(f(a, b, 2.0f), b);
        // Takes the short way even when the second quaternion is given with the other sign.
        const Quaternion nb{-b.x, -b.y, -b.z, -b.w};
        // The midpoint of 10 and 130 is 70. Without the sign correction the blend would run the
        // long way round and its midpoint would be a yaw of 250.
        EXPECT_NEAR(f(a, nb, 0.5f).EulerAngles().y, 70.0f, 1e-3f);
    }
    // Checked for Slerp alone, because it turns at constant speed: 10 + 0.25 * 120 = 40. Blending
    // the components and normalising would give about 37.8.
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.25f).EulerAngles().y, 40.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, b), 120.0f, 1e-3f);
}
