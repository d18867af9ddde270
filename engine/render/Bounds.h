#pragma once
// An axis-aligned box by centre and half-size.
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center{};
    Vector3 extents{};
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
