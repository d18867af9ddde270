#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, eps) << a << " vs " << b;
    EXPECT_NEAR(a.z, b.z, eps) << a << " vs " << b;
}

void ExpectNear(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-4f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], eps) << "element " << i << "\n" << a << "\n" << b;
}

}  // namespace

TEST(Matrix4x4, StorageIsColumnMajorWithTranslationInTheLastColumn) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.Data()[12], 1.0f);
    EXPECT_EQ(t.Data()[13], 2.0f);
    EXPECT_EQ(t.Data()[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
}

TEST(Matrix4x4, TrsScalesThenRotatesThenMoves) {
    const Vector3 pos{1, 2, 3}, scale{2, 3, 4};
    const Quaternion rot = Quaternion::Euler(20, 75, -40);
    const Matrix4x4 trs = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p{0.5f, -1, 2};
    ExpectNear(trs.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(p, scale));
    ExpectNear(trs.MultiplyPoint(p), pos + rot * Vector3::Scale(p, scale));
    ExpectNear(trs.MultiplyVector(p), rot * Vector3::Scale(p, scale));
    ExpectNear(trs, Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale));
    // The product applies the right-hand matrix first.
    ExpectNear((Matrix4x4::Translate({1, 0, 0}) * Matrix4x4::Scale({2, 2, 2})).MultiplyPoint({1, 1, 1}), {3, 2, 2});
    // Left-handed yaw also holds for the matrix form.
    ExpectNear(Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)).MultiplyVector(Vector3::Forward()), Vector3::Right());
}

TEST(Matrix4x4, InverseRoundTrips) {
    const Matrix4x4 cases[] = {
        Matrix4x4::Identity(),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(20, 75, -40), {2, 3, 4}),
        Matrix4x4::TRS({-5, 0.5f, 9}, Quaternion::Euler(0, 180, 0), {1, 1, 1}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000.0f),
    };
    for (const Matrix4x4& m : cases) {
        SCOPED_TRACE(::testing::Message() << m);
        ExpectNear(m * m.Inverse(), Matrix4x4::Identity());
        ExpectNear(m.Inverse() * m, Matrix4x4::Identity());
    }
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(20, 75, -40), {2, 3, 4});
    const Vector3 p{4, -2, 7};
    ExpectNear(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p);
    EXPECT_NEAR(trs.Determinant(), 24.0f, 1e-3f);
    // A singular matrix has no inverse: the zero matrix says so.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, PerspectiveAndViewMapTheCameraForwardIntoGlClipSpace) {
    const float n = 0.5f, f = 100.0f;
    const Matrix4x4 proj = Matrix4x4::Perspective(90, 2.0f, n, f);
    // A camera at (0, 0, -10) looking along +z: points straight ahead land at the centre, the
    // near plane at depth -1 and the far plane at +1.
    const Matrix4x4 view = Matrix4x4::ViewMatrix({0, 0, -10}, Quaternion::Identity());
    const Matrix4x4 vp = proj * view;
    ExpectNear(vp.MultiplyPoint({0, 0, -10 + n}), {0, 0, -1});
    ExpectNear(vp.MultiplyPoint({0, 0, -10 + f}), {0, 0, 1}, 1e-3f);
    // World +x stays on the right and +y up on the screen (fov 90: tan 45 = 1, aspect 2).
    ExpectNear(vp.MultiplyPoint({2, 0, -8}), {0.5f, 0, vp.MultiplyPoint({0, 0, -8}).z});
    ExpectNear(vp.MultiplyPoint({0, 2, -8}), {0, 1, vp.MultiplyPoint({0, 0, -8}).z});
    // Behind the camera gives w < 0 (clipped).
    EXPECT_LT((vp * Vector4(0, 0, -12, 1)).w, 0.0f);

    // LookAtView is the view of the look rotation; a turned camera sees its target centred.
    const Vector3 eye{3, 4, 5}, target{-2, 1, 9};
    const Matrix4x4 look = Matrix4x4::LookAtView(eye, target);
    ExpectNear(look, Matrix4x4::ViewMatrix(eye, Quaternion::LookRotation(target - eye)));
    const Vector3 inEye = look.MultiplyPoint3x4(target);
    ExpectNear(inEye, {0, 0, -Vector3::Distance(eye, target)});
    ExpectNear(look * Matrix4x4::TRS(eye, Quaternion::LookRotation(target - eye), Vector3::One()),
               Matrix4x4::Scale({1, 1, -1}));

    const Matrix4x4 ortho = Matrix4x4::Orthographic(-4, 4, -2, 2, 1, 11);
    ExpectNear(ortho.MultiplyPoint({4, -2, -1}), {1, -1, -1});
    ExpectNear(ortho.MultiplyPoint({-4, 2, -11}), {-1, 1, 1});
}
