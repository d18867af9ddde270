#pragma once
// One control point of a spline description: world position, local scale, world rotation,
// the two handle offsets and the automatic-handles flag.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace tilehop {

struct ControlPoint {
    engine::Vector3 position{};
    engine::Vector3 localScale{1.0f, 1.0f, 1.0f};
    engine::Quaternion rotation{};
    engine::Vector3 handleIn{};
    engine::Vector3 handleOut{};
    bool autoHandles = true;

    ControlPoint() = default;
    ControlPoint(const engine::Vector3& position_, const engine::Vector3& localScale_,
                 const engine::Quaternion& rotation_, const engine::Vector3& handleIn_,
                 const engine::Vector3& handleOut_, bool autoHandles_)
        : position(position_),
          localScale(localScale_),
          rotation(rotation_),
          handleIn(handleIn_),
          handleOut(handleOut_),
          autoHandles(autoHandles_) {}
    bool operator==(const ControlPoint&) const = default;
};

}  // namespace tilehop
