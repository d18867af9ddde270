/*
 * Turns a canvas's pixel size into its scale factor, using scaleFactor as set unless screen
 * scaling is on with a positive reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/template/FieldVisitor.h"

namespace engine {

float CanvasScaler::ComputeScale(Vector2 px) const {
    float s = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0) {
        const float sx = px.x / referenceResolution.x, sy = px.y / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
                // Blending logarithms makes opposite ratios cancel: with t = 0.5, ratios 2 and 0.5
                // give 1, where a plain average would give 1.25. A ratio of zero has no usable
                // logarithm, so s then keeps scaleFactor.
                if (sx > 0 && sy > 0) s = std::exp2(std::log2(sx) + (std::log2(sy) - std::log2(sx)) * t);
                break;
            }
            case ScreenMatchMode::Expand: s = std::min(sx, sy); break;
            case ScreenMatchMode::Shrink: s = std::max(sx, sy); break;
        }
    }
    return std::isfinite(s) && s > 0.0f ? s : 1.0f;
}

void CanvasScaler::Reflect(FieldVisitor& v) {
    v.Field("uiScaleMode", uiScaleMode);
    v.Field("scaleFactor", scaleFactor);
    v.Field("referenceResolution", referenceResolution);
    v.Field("screenMatchMode", screenMatchMode);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("referencePixelsPerUnit", referencePixelsPerUnit);
}

}  // namespace engine
