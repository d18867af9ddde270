#include "platform/vibration/Vibration.h"

#include "engine/core/Log.h"

namespace platform {

void Vibration::Impact(ImpactStyle style) {
    ++impactCount_;
    lastImpact_ = style;
    // The first impact says so once: a desktop has no vibration motor.
    if (impactCount_ == 1) engine::Log::Info("Vibration: no vibration motor here; impacts are only counted");
}

}  // namespace platform
