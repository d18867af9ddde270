/*
 * Implements rotation algebra: composing, inverting, converting to and from angles and axes, and
 * interpolating. Conversions that are simpler on axes go through a small 3x3 matrix, with ToMatrix
 * leading out of quaternion form and FromBasis back into it. Degenerate input, such as a zero axis
 * or direction, mostly ends in the identity instead of NaN. A quaternion and its negation mean the
 * same rotation, which the interpolators and Angle take into account.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Indexed [row][column], unlike the flat column-major array of Matrix4x4.
struct Mat3 {
    float m[3][3];
};

// Expects a unit quaternion and does not normalise; EulerAngles normalises before calling, while
// operator* on a vector passes its own value as it is.
Mat3 ToMatrix(const Quaternion& q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
             {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
             {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Columns are the images of the x, y and z axes.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times one component, chosen so that it is not near zero. The
    // identity has trace 3, so s = 4 and w = 1. A half turn about y has trace -1 and takes the m11
    // branch, giving y = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace

// Order matters: a * b rotates by b first, then by a.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    const Mat3 m = ToMatrix(*this);
    return {m.m[0][0] * v.x + m.m[0][1] * v.y + m.m[0][2] * v.z, m.m[1][0] * v.x + m.m[1][1] * v.y + m.m[1][2] * v.z,
            m.m[2][0] * v.x + m.m[2][1] * v.y + m.m[2][2] * v.z};
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short, infinite or NaN lengths have no usable direction, so dividing by them is avoided.
    if (n < 1e-12f || !std::isfinite(n)) return Identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::Inverse() const {
    const float n = x * x + y * y + z * z + w * w;
    // n is the squared length, so this limit matches the 1e-12 used on the length in Normalized.
    // Dividing by n makes the inverse hold for non-unit quaternions too.
    if (n < 1e-24f) return Identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 a = axis.Normalized();
    if (a == Vector3::Zero()) return Identity();
    // Quaternions store the half angle: 90 degrees about y gives sin and cos of 45 degrees, (0,
    // 0.7071, 0, 0.7071).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied Z first, then X, then Y.
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    const Mat3 m = ToMatrix(Normalized());
    // For the Z, X, Y order this element is minus the sine of the pitch. Rounding can push it
    // slightly past 1, where asin would return NaN.
    const float sp = Mathf::Clamp(-m.m[1][2], -1.0f, 1.0f);
    float pitch, yaw, roll;
    // Within about 0.26 degrees of straight up or down, yaw and roll turn about the same axis.
    // Roll is fixed at 0 and yaw takes the whole turn, read from elements that do not vanish
    // there.
    if (std::fabs(sp) > 0.99999f) {
        pitch = std::asin(sp);
        yaw = std::atan2(-m.m[2][0], m.m[0][0]);
        roll = 0.0f;
    } else {
        pitch = std::asin(sp);
        yaw = std::atan2(m.m[0][2], m.m[2][2]);
        roll = std::atan2(m.m[1][0], m.m[1][1]);
    }
    // Negative angles wrap: a pitch of -30 is returned as 330.
    return {Mathf::Repeat360(pitch * Mathf::Rad2Deg), Mathf::Repeat360(yaw * Mathf::Rad2Deg),
            Mathf::Repeat360(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // up is parallel to forward or zero, so it cannot fix the roll; the shortest turn from +z is
    // used.
    if (r == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
    // Recomputed so the basis is orthogonal; the given up need not be perpendicular to forward.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized(), b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    // Opposite directions leave the cross product and 1 + d near zero, so a perpendicular axis is
    // picked. The second choice serves when a itself lies along x.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // This sum points along the half-angle quaternion. At 90 degrees the cross product has length
    // 1 and w is 1, which normalises to 0.7071 each.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // Flipping b when the dot product is negative takes the shorter way round.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                      a.w + (b.w * sign - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    Quaternion bb = b;
    if (d < 0.0f) {
        d = -d;
        bb = {-b.x, -b.y, -b.z, -b.w};
    }
    // Near-equal rotations would divide by a sine close to 0, and a d rounded above 1 would make
    // acos return NaN.
    if (d > 0.9995f) return Lerp(a, bb, t);
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + bb.x * wb, a.y * wa + bb.y * wb, a.z * wa + bb.z * wb, a.w * wa + bb.w * wb}
        .Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as equal and keeps the result within 0..180 degrees.
    // A dot product of 0.7071 gives 2 * 45 = 90.
    const float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

}  // namespace engine
