#pragma once
// 4x4 matrix, column-major storage (element (row r, column c) at m[c * 4 + r]) so that Data()
// can be handed to OpenGL as it is (glUniformMatrix4fv with transpose = GL_FALSE).
//
// Matrices act on column vectors: M * v, and A * B applies B first. TRS, MultiplyPoint and
// friends work in the engine's left-handed world (x right, y up, z forward). Only the camera
// helpers below (Perspective, Orthographic, ViewMatrix, LookAtView) produce GL conventions:
// a view matrix maps the world into GL eye space (right-handed, looking down -z) by flipping
// z after the camera's inverse transform, and the projections map that eye space to GL clip
// space (z in -w..w). The z flip mirrors the scene, so a renderer that keeps front faces
// clockwise in the world must set glFrontFace accordingly.
#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    constexpr Matrix4x4() = default;
    bool operator==(const Matrix4x4& o) const;

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    const float* Data() const { return m; }

    Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    void SetColumn(int c, const Vector4& v);
    void SetRow(int r, const Vector4& v);
    // Translation part of an affine matrix.
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    static Matrix4x4 Identity();
    static Matrix4x4 Zero() { return {}; }
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);  // q is normalised first
    static Matrix4x4 Scale(const Vector3& s);
    // Translation * Rotation * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    Matrix4x4 Transpose() const;
    float Determinant() const;
    // General inverse; a singular matrix (determinant 0 or not finite) gives the zero matrix.
    Matrix4x4 Inverse() const;
    bool IsIdentity() const { return *this == Identity(); }

    // Full projective transform: divides by w (w == 0 leaves the point undivided).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform: the bottom row is taken to be (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Direction: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    // --- camera helpers (GL conventions, see the header comment) ---
    // Vertical field of view in degrees; near and far are positive distances.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    // World -> GL eye space for a camera at `position` with world `rotation` (it looks along
    // rotation * +z, up rotation * +y).
    static Matrix4x4 ViewMatrix(const Vector3& position, const Quaternion& rotation);
    // The same for a camera at `eye` looking at `target` (LookRotation(target - eye, up)).
    static Matrix4x4 LookAtView(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::Up());
};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat);

}  // namespace engine
