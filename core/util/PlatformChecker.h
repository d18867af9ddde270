#pragma once
// Tells the code which platform it runs on. The value is fixed on first read (the mobile
// platform path is the one this build follows everywhere) and never changes.
#include <optional>

#include "core/util/PlatformTypes.h"

namespace tilehop {

class PlatformChecker {
  public:
    static std::optional<PlatformTypes> PlatformType();
    // True when the platform type is known and equals platform.
    static bool ValidPlatform(PlatformTypes platform);

  private:
    static std::optional<PlatformTypes> platformType;
};

}  // namespace tilehop
