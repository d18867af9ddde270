#pragma once
// Settings and control point record of the spline package.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace platform {

// How the curve runs between neighbouring control points. The numbers are stored in files.
enum class SplineInterpolation : int32_t {
    Linear = 0,      // straight lines between the points
    CatmullRom = 1,  // smooth curve through the points (uniform Catmull-Rom)
    TCB = 2,         // Kochanek-Bartels: Catmull-Rom shaped by tension, continuity and bias
    Bezier = 3,      // cubic Bezier through the points, shaped by each point's handles
};

// When the owner of a spline recomputes it after changes. Stored for the owner; the spline
// itself recomputes only when asked (Recompute / RecomputeIfChanged).
enum class SplineUpdateMethod : int32_t {
    EveryFrame = 0,
    AfterFrame = 1,
    PhysicsStep = 2,
};

// One control point, in world space. The handles are offsets from `position` along the world
// axes (rotating the point does not turn them); HandleInPosition/HandleOutPosition of the
// spline give them as world positions. With `autoHandles` the spline sets both handles from
// the neighbouring points on every recompute, so that a Bezier spline of automatic points is
// the Catmull-Rom curve through them.
struct SplineControlPoint {
    engine::Vector3 position{};
    engine::Quaternion rotation{};
    engine::Vector3 localScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 handleIn{};
    engine::Vector3 handleOut{};
    bool autoHandles = true;

    SplineControlPoint() = default;
    explicit SplineControlPoint(const engine::Vector3& position_) : position(position_) {}
    SplineControlPoint(const engine::Vector3& position_, const engine::Vector3& handleIn_,
                       const engine::Vector3& handleOut_)
        : position(position_), handleIn(handleIn_), handleOut(handleOut_), autoHandles(false) {}
    bool operator==(const SplineControlPoint& o) const = default;
};

}  // namespace platform
