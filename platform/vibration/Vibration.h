#pragma once
// Stand-in for the haptic feedback package. A desktop has no vibration motor, so an impact
// is only counted (the last style kept; the first one is logged), which lets callers and tests
// see that it was asked for.
#include <cstdint>

namespace platform {

class Vibration {
  public:
    enum class ImpactStyle : int32_t { Light = 0, Medium = 1, Heavy = 2 };

    static void Impact(ImpactStyle style);
    static int ImpactCount() { return impactCount_; }
    static ImpactStyle LastImpact() { return lastImpact_; }
    static void ResetForTests() {
        impactCount_ = 0;
        lastImpact_ = ImpactStyle::Light;
    }

  private:
    static inline int impactCount_ = 0;
    static inline ImpactStyle lastImpact_ = ImpactStyle::Light;
};

}  // namespace platform
