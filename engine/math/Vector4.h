/*
 * Four floats with exact equality and no arithmetic; the conversions from shorter vectors are
 * explicit, so a Vector3 or Vector2 is not widened unnoticed in a call.
 */
#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Widening a 3- or 2-component vector fills the rest with 0.
    constexpr explicit Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr explicit Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    constexpr bool operator==(const Vector4& o) const = default;
};

}  // namespace engine
