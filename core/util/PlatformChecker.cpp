/*
 * Stores ANDROID in a static optional on the first read and answers later reads from it, so
 * ValidPlatform is true for ANDROID alone.
 */
#include "core/util/PlatformChecker.h"

namespace tilehop {

std::optional<PlatformTypes> PlatformChecker::platformType;

std::optional<PlatformTypes> PlatformChecker::PlatformType() {
    if (!platformType.has_value()) platformType = PlatformTypes::ANDROID;
    return platformType;
}

bool PlatformChecker::ValidPlatform(PlatformTypes platform) {
    std::optional<PlatformTypes> type = PlatformType();
    return type.has_value() && *type == platform;
}

}  // namespace tilehop
