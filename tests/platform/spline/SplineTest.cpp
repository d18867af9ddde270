#include "platform/spline/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

using engine::Quaternion;
using engine::Vector3;
using platform::Spline;
using platform::SplineControlPoint;
using platform::SplineInterpolation;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, eps) << a << " vs " << b;
    EXPECT_NEAR(a.z, b.z, eps) << a << " vs " << b;
}

Spline Make(const std::vector<Vector3>& points, SplineInterpolation kind = SplineInterpolation::CatmullRom) {
    Spline s(kind);
    for (const Vector3& p : points) s.Append(SplineControlPoint(p));
    s.Recompute();
    return s;
}

// Textbook uniform Catmull-Rom through p with the ends mirrored, as an independent reference.
Vector3 ReferenceCatmullRom(const std::vector<Vector3>& p, int seg, float t) {
    const int n = static_cast<int>(p.size());
    const Vector3 a = seg > 0 ? p[seg - 1] : p[0] * 2.0f - p[1];
    const Vector3 b = p[seg], c = p[seg + 1];
    const Vector3 d = seg + 2 < n ? p[seg + 2] : p[n - 1] * 2.0f - p[n - 2];
    const float t2 = t * t, t3 = t2 * t;
    return (b * 2.0f + (c - a) * t + (a * 2.0f - b * 5.0f + c * 4.0f - d) * t2 + (b * 3.0f - a - c * 3.0f + d) * t3) *
           0.5f;
}

// Arc length of the reference curve from the start of segment 0 up to (seg, t), by fine steps.
double ReferenceArcLength(const std::vector<Vector3>& p, int seg, float t) {
    double len = 0.0;
    const int steps = 4000;
    for (int i = 0; i <= seg; ++i) {
        const float end = i == seg ? t : 1.0f;
        Vector3 prev = ReferenceCatmullRom(p, i, 0.0f);
        for (int k = 1; k <= steps; ++k) {
            const Vector3 q = ReferenceCatmullRom(p, i, end * static_cast<float>(k) / steps);
            len += Vector3::Distance(q, prev);
            prev = q;
        }
    }
    return len;
}

const std::vector<Vector3> kCurve = {{0, 0, 0}, {4, 0, 3}, {9, 1, 2}, {12, 0, -3}, {10, 0, -8}};

}  // namespace

TEST(Spline, StraightSplineAlongXIsExactEverywhere) {
    // Unevenly spaced points on the x axis, for every kind that passes through its points.
    for (auto kind : {SplineInterpolation::Linear, SplineInterpolation::CatmullRom, SplineInterpolation::TCB,
                      SplineInterpolation::Bezier}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const Spline s = Make({{0, 0, 0}, {3, 0, 0}, {7, 0, 0}, {10, 0, 0}}, kind);
        EXPECT_NEAR(s.Length(), 10.0f, 1e-5f);
        for (float d : {0.0f, 0.25f, 1.0f, 2.9f, 3.0f, 3.1f, 5.5f, 7.0f, 9.99f, 10.0f}) {
            ExpectNear(s.GetPointAtDistance(d), {d, 0, 0});
            EXPECT_EQ(s.GetTangentAtDistance(d), Vector3(1, 0, 0)) << d;
        }
        EXPECT_EQ(s.GetTangentAtDistance(-2.0f), Vector3(1, 0, 0));
        EXPECT_EQ(s.GetTangentAtDistance(25.0f), Vector3(1, 0, 0));
        EXPECT_EQ(s.GetTangentAtRelative(1.0f), Vector3(1, 0, 0));
        // Beyond the end the point stays at the end; the extended form goes on straight.
        EXPECT_EQ(s.GetPointAtDistance(12.0f), Vector3(10, 0, 0));
        EXPECT_EQ(s.GetPointAtDistance(-1.0f), Vector3(0, 0, 0));
        ExpectNear(s.GetPointAtDistanceExtended(12.0f), {12, 0, 0});
        ExpectNear(s.GetPointAtDistanceExtended(-1.5f), {-1.5f, 0, 0});
        EXPECT_EQ(s.SegmentAtDistance(5.0f), 1);
        EXPECT_EQ(s.SegmentAtDistance(50.0f), 2);
        EXPECT_NEAR(s.DistanceOfPoint(2), 7.0f, 1e-5f);
    }
}

TEST(Spline, LengthOfAStraightThreePointSplineAndTheTilesPastItsEnd) {
    const Spline s = Make({{0, 0, 0}, {5, 0, 0}, {10.5f, 0, 0}});
    EXPECT_NEAR(s.Length(), 10.5f, 1e-5f);
    // One tile per unit: the tile at index 12 continues from the point at the whole length 10.
    const float w = 1.0f;
    const int n = static_cast<int>(s.Length() / w);
    const Vector3 base = s.GetPointAtDistance(w * static_cast<float>(n));
    const Vector3 t = s.GetTangentAtDistance(w * 12.0f);
    ExpectNear(base + t * (w * static_cast<float>(12 - n)), {12, 0, 0});
    // The tile's rotation: look along the tangent, then -90 degrees about up: identity.
    const Quaternion rot = Quaternion::LookRotation(t) * Quaternion::Euler(0, -90, 0);
    EXPECT_NEAR(std::fabs(Quaternion::Dot(rot, Quaternion::Identity())), 1.0f, 1e-6f);
}

TEST(Spline, CatmullRomPassesThroughItsPointsAndFollowsTheTextbookCurve) {
    const Spline s = Make(kCurve);
    EXPECT_NEAR(s.Length(), ReferenceArcLength(kCurve, 3, 1.0f), 1e-4);
    for (int i = 0; i < static_cast<int>(kCurve.size()); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(s.GetPointAtDistance(s.DistanceOfPoint(i)), kCurve[i], 1e-4f);
        ExpectNear(s.GetPointAtRelative(s.RelativeOfPoint(i)), kCurve[i], 1e-4f);
        EXPECT_NEAR(s.DistanceOfPoint(i), ReferenceArcLength(kCurve, i == 4 ? 3 : i, i == 4 ? 1.0f : 0.0f), 1e-4);
    }
    // Between the points: the reference point at a parameter lies at the reference arc length.
    for (const auto& [seg, t] : {std::pair{0, 0.3f}, {1, 0.5f}, {2, 0.8f}, {3, 0.1f}}) {
        SCOPED_TRACE(::testing::Message() << seg << " " << t);
        ExpectNear(s.GetPointAtDistance(static_cast<float>(ReferenceArcLength(kCurve, seg, t))),
                   ReferenceCatmullRom(kCurve, seg, t), 1e-4f);
    }
    // The mirrored end makes the end tangent the direction from the second last point.
    ExpectNear(s.GetTangentAtRelative(1.0f), (kCurve[4] - kCurve[3]).Normalized());
    ExpectNear(s.GetTangentAtDistance(0.0f), (kCurve[1] - kCurve[0]).Normalized());
}

TEST(Spline, DistanceAndRelativePositionRoundTripOnACurve) {
    const Spline s = Make(kCurve);
    const float length = s.Length();
    // Equal steps of distance give equal steps along the curve.
    const float step = 0.05f;
    Vector3 prev = s.GetPointAtDistance(0.0f);
    for (float d = step; d <= length; d += step) {
        const Vector3 p = s.GetPointAtDistance(d);
        ASSERT_NEAR(Vector3::Distance(p, prev), step, 1e-4f) << "at " << d;
        // The tangent is unit and points along the travel.
        const Vector3 t = s.GetTangentAtDistance(d);
        ASSERT_NEAR(t.Magnitude(), 1.0f, 1e-5f);
        ASSERT_GT(Vector3::Dot(t, (p - prev).Normalized()), 0.99f);
        prev = p;
    }
    for (float r : {0.0f, 0.1f, 0.37f, 0.5f, 0.99f, 1.0f}) {
        EXPECT_NEAR(s.DistanceToRelative(s.RelativeToDistance(r)), r, 1e-6f);
        ExpectNear(s.GetPointAtRelative(r), s.GetPointAtDistance(r * length), 1e-4f);
    }
    EXPECT_EQ(s.GetPointAtRelative(1.01f), s.GetPointAtRelative(1.0f));  // clamped
    EXPECT_EQ(s.GetPointAtRelative(1.0f), kCurve.back());
    EXPECT_EQ(s.RelativeOfPoint(0), 0.0f);
    EXPECT_EQ(s.RelativeOfPoint(4), 1.0f);
}

TEST(Spline, TangentPastTheEndIsTheEndTangent) {
    const Spline s = Make(kCurve);
    const Vector3 end = s.GetTangentAtDistance(s.Length());
    EXPECT_EQ(s.GetTangentAtDistance(s.Length() + 5.0f), end);
    EXPECT_EQ(s.GetTangentAtRelative(1.0f), end);
    EXPECT_EQ(s.GetTangentAtRelative(1.00999f), end);
    ExpectNear(s.GetPointAtDistanceExtended(s.Length() + 5.0f), kCurve.back() + end * 5.0f);
    // Coincident last points give no derivative there: the last real direction is kept.
    const Spline stub = Make({{0, 0, 0}, {0, 0, 4}, {0, 0, 4}}, SplineInterpolation::Linear);
    EXPECT_EQ(stub.GetTangentAtDistance(100.0f), Vector3(0, 0, 1));
    EXPECT_NEAR(stub.Length(), 4.0f, 1e-6f);
}

TEST(Spline, LinearSplineFollowsItsCorners) {
    const Spline s = Make({{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}, SplineInterpolation::Linear);
    EXPECT_NEAR(s.Length(), 7.0f, 1e-6f);
    ExpectNear(s.GetPointAtDistance(5.0f), {3, 0, 2});
    EXPECT_EQ(s.GetTangentAtDistance(2.0f), Vector3(1, 0, 0));
    EXPECT_EQ(s.GetTangentAtDistance(5.0f), Vector3(0, 0, 1));
    EXPECT_EQ(s.GetTangentAtDistance(3.0f), Vector3(0, 0, 1));  // a corner takes the segment it starts
}

TEST(Spline, BezierFollowsItsHandles) {
    // Control polygon (0,0,0) (0,0,2) (4,0,2) (4,0,0): symmetric, so half the length is at t = 0.5,
    // where B = (P0 + 3 B1 + 3 B2 + P3) / 8 = (2, 0, 1.5).
    Spline s(SplineInterpolation::Bezier);
    s.Append(SplineControlPoint({0, 0, 0}, {0, 0, -2}, {0, 0, 2}));
    s.Append(SplineControlPoint({4, 0, 0}, {0, 0, 2}, {0, 0, -2}));
    s.Recompute();
    ExpectNear(s.GetPointAtDistance(s.Length() * 0.5f), {2, 0, 1.5f}, 1e-4f);
    ExpectNear(s.GetTangentAtDistance(0.0f), {0, 0, 1});
    ExpectNear(s.GetTangentAtDistance(s.Length()), {0, 0, -1});
    ExpectNear(s.GetTangentAtDistance(s.Length() * 0.5f), {1, 0, 0});
    // Reference length of the cubic by fine steps.
    double ref = 0.0;
    Vector3 prev{};
    for (int k = 1; k <= 20000; ++k) {
        const float t = static_cast<float>(k) / 20000.0f, u = 1.0f - t;
        const Vector3 q =
            Vector3(0, 0, 2) * (3 * u * u * t) + Vector3(4, 0, 2) * (3 * u * t * t) + Vector3(4, 0, 0) * (t * t * t);
        ref += Vector3::Distance(q, prev);
        prev = q;
    }
    EXPECT_NEAR(s.Length(), ref, 1e-4);
    ExpectNear(s.HandleInPosition(1), {4, 0, 2});
    ExpectNear(s.HandleOutPosition(0), {0, 0, 2});

    // Automatic handles make the Bezier curve the Catmull-Rom curve, and are written back.
    Spline autoBezier = Make(kCurve, SplineInterpolation::Bezier);
    const Spline catmull = Make(kCurve);
    EXPECT_NEAR(autoBezier.Length(), catmull.Length(), 1e-4f);
    for (float r : {0.1f, 0.45f, 0.8f})
        ExpectNear(autoBezier.GetPointAtRelative(r), catmull.GetPointAtRelative(r), 1e-4f);
    ExpectNear(autoBezier.GetControlPoint(1).handleOut, (kCurve[2] - kCurve[0]) / 6.0f);
    ExpectNear(autoBezier.GetControlPoint(1).handleIn, (kCurve[0] - kCurve[2]) / 6.0f);
}

TEST(Spline, TcbWithZeroSettingsIsCatmullRomAndTensionTightensIt) {
    const Spline catmull = Make(kCurve);
    Spline tcb = Make(kCurve, SplineInterpolation::TCB);
    EXPECT_NEAR(tcb.Length(), catmull.Length(), 1e-5f);
    ExpectNear(tcb.GetPointAtRelative(0.3f), catmull.GetPointAtRelative(0.3f), 1e-5f);
    // Full tension: zero tangents at the points, the curve shrinks toward the straight chords.
    tcb.SetTcb(1.0f, 0.0f, 0.0f);
    tcb.Recompute();
    const Spline chords = Make(kCurve, SplineInterpolation::Linear);
    EXPECT_NEAR(tcb.Length(), chords.Length(), 1e-3f);
    ExpectNear(tcb.GetPointAtDistance(tcb.DistanceOfPoint(2)), kCurve[2], 1e-4f);
}

TEST(Spline, QueriesReadTheLastRecomputeUntilTheNextOne) {
    Spline s(SplineInterpolation::Linear);
    EXPECT_FALSE(s.IsInitialized());
    EXPECT_EQ(s.Length(), 0.0f);
    EXPECT_EQ(s.GetPointAtDistance(3.0f), Vector3::Zero());
    EXPECT_EQ(s.GetTangentAtDistance(3.0f), Vector3::Forward());
    EXPECT_TRUE(s.RecomputeIfChanged());
    EXPECT_TRUE(s.IsInitialized());  // initialised even while empty
    EXPECT_FALSE(s.RecomputeIfChanged());

    s.Append(SplineControlPoint({1, 2, 3}));
    EXPECT_TRUE(s.IsChanged());
    EXPECT_EQ(s.GetPointAtDistance(0.0f), Vector3::Zero());  // not recomputed yet
    s.Recompute();
    EXPECT_EQ(s.GetPointAtDistance(5.0f), Vector3(1, 2, 3));  // a single point is the whole curve

    s.Append(SplineControlPoint({11, 2, 3}));
    s.Recompute();
    EXPECT_NEAR(s.Length(), 10.0f, 1e-5f);
    // Shift the points one after another using positions of the original shape, as the
    // editor does when it adds a point at the start.
    const int added = s.Append();
    EXPECT_EQ(s.RelativeOfPoint(added), 1.0f);  // unknown to the last recompute: the end
    float a = s.RelativeOfPoint(0);
    for (int k = 1; k < s.ControlPointCount(); ++k) {
        const float t = s.RelativeOfPoint(k);
        s.SetPosition(k, s.GetPointAtRelative(a));
        a = t;
    }
    EXPECT_NEAR(s.Length(), 10.0f, 1e-5f);  // still the old shape
    s.Recompute();
    EXPECT_EQ(s.GetPosition(0), Vector3(1, 2, 3));
    EXPECT_EQ(s.GetPosition(1), Vector3(1, 2, 3));
    EXPECT_EQ(s.GetPosition(2), Vector3(11, 2, 3));
    EXPECT_NEAR(s.Length(), 10.0f, 1e-5f);

    s.MarkChanged(1);
    EXPECT_TRUE(s.RecomputeIfChanged());
    s.SetInterpolation(SplineInterpolation::Linear);  // unchanged kind: nothing to recompute
    EXPECT_FALSE(s.RecomputeIfChanged());
}

TEST(Spline, EditingKeepsIdsAndSlotsConsistent) {
    Spline s = Make({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    const uint32_t first = s.ControlPointId(0), second = s.ControlPointId(1), third = s.ControlPointId(2);
    EXPECT_EQ(s.SegmentSlotOf(first), 0);
    EXPECT_EQ(s.SegmentSlotOf(third), -1);  // the last point starts no segment

    // Insert the point halfway by distance between the first two, as the editor does.
    const float mid = (s.DistanceOfPoint(0) + s.DistanceOfPoint(1)) * 0.5f;
    EXPECT_EQ(s.Insert(1, SplineControlPoint(s.GetPointAtDistance(mid))), 1);
    EXPECT_EQ(s.ControlPointCount(), 4);
    EXPECT_EQ(s.GetPosition(1), Vector3(5, 0, 0));
    EXPECT_EQ(s.SlotOf(second), 2);
    EXPECT_EQ(s.SlotOf(third), 3);
    EXPECT_NE(s.ControlPointId(1), first);
    EXPECT_EQ(s.Insert(9, SplineControlPoint()), -1);
    EXPECT_EQ(s.Insert(-1, SplineControlPoint()), -1);

    EXPECT_TRUE(s.Delete(0));
    EXPECT_FALSE(s.Delete(3));
    EXPECT_EQ(s.SlotOf(first), -1);
    EXPECT_EQ(s.SegmentSlotOf(first), -1);
    EXPECT_EQ(s.SlotOf(second), 1);
    s.Recompute();
    EXPECT_NEAR(s.Length(), 15.0f, 1e-5f);

    // Moving every point moves its handles with it (the environment reads the handle-in positions).
    s.SetHandleIn(0, {0, 0, -1});
    EXPECT_FALSE(s.GetControlPoint(0).autoHandles);
    const Vector3 offset{7, 0, 2};
    for (int i = 0; i < s.ControlPointCount(); ++i) s.SetPosition(i, s.GetPosition(i) + offset);
    s.Recompute();
    EXPECT_EQ(s.HandleInPosition(0), Vector3(12, 0, 1));
    ExpectNear(s.GetPointAtDistance(0.0f), Vector3(12, 0, 2));
    // Automatic handles follow: at the mirrored end a third of the way back to the previous point.
    ExpectNear(s.HandleInPosition(2), s.GetPosition(2) - Vector3(10, 0, 0) / 3.0f);

    s.Clear();
    s.Recompute();
    EXPECT_EQ(s.ControlPointCount(), 0);
    EXPECT_EQ(s.Length(), 0.0f);
    EXPECT_EQ(s.SegmentAtDistance(0.0f), -1);
}

TEST(Spline, BakedOrientationLooksAlongTheCurveWithUpKept) {
    Spline straight = Make({{0, 0, 0}, {5, 0, 0}, {9, 0, 0}});
    straight.BakeOrientation();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(straight.GetControlPoint(i).rotation.EulerAngles().y, 90.0f, 1e-3f);
        ExpectNear(straight.Forward(i), {1, 0, 0});
    }
    EXPECT_FALSE(straight.IsChanged());

    Spline curve = Make(kCurve);
    curve.BakeOrientation();
    for (int i = 0; i < curve.ControlPointCount(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(curve.Forward(i), curve.GetTangentAtDistance(curve.DistanceOfPoint(i)));
        const Vector3 up = curve.GetControlPoint(i).rotation * Vector3::Up();
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(curve.Forward(i), Vector3::Up())), 0.0f, 1e-5f);  // no roll
        EXPECT_GT(up.y, 0.0f);
    }
}
