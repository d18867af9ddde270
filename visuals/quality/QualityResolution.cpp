#include "visuals/quality/QualityResolution.h"

#include <cmath>

namespace tilehop {

namespace {

constexpr float kMaxMultiplier = 4.0f;

// Kept in single precision: the result depends on the rounding of each product.
QualityResolution::Size Scaled(int width, int height, float m) {
    const float w = std::ceil(m * static_cast<float>(width));
    const float h = std::ceil(m * static_cast<float>(height));
    return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

std::optional<QualityResolution::Size> QualityResolution::For(int displayWidth, int displayHeight, float multiplier) {
    if (displayWidth < kMinWidth || displayHeight < kMinHeight) return std::nullopt;
    // A broken record (not a number, or absurdly large) must not overflow the sizes.
    if (!std::isfinite(multiplier)) multiplier = 1.0f;
    multiplier = std::fmin(multiplier, kMaxMultiplier);
    Size size = Scaled(displayWidth, displayHeight, multiplier);
    if (size.width < kMinWidth && size.height < kMinHeight) {
        const float raised = static_cast<float>(kMinWidth) / static_cast<float>(displayWidth);
        size = Scaled(displayWidth, displayHeight, raised);
    }
    return size;
}

}  // namespace tilehop
