#include "platform/vibration/Vibration.h"

namespace platform {

void Vibration::Impact(ImpactStyle style) {
    ++impactCount_;
    lastImpact_ = style;
}

}  // namespace platform
