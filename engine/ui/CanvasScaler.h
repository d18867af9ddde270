#pragma once
// Sets the scale factor of the canvas on the same object: canvas units × scale factor =
// screen pixels.
//   ConstantPixelSize   scaleFactor as set.
//   ScaleWithScreenSize from the canvas's pixel size (w, h) and referenceResolution (rw, rh):
//     MatchWidthOrHeight  2^lerp(log2(w / rw), log2(h / rh), matchWidthOrHeight)
//     Expand              min(w / rw, h / rh)  (the reference area always fits)
//     Shrink              max(w / rw, h / rh)
// A scale that is not finite or not above zero counts as 1.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"

namespace engine {

class CanvasScaler final : public Component {
    ENGINE_COMPONENT(CanvasScaler)
  public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
    float referencePixelsPerUnit = 100.0f;

    // The scale for a canvas of this many pixels.
    float ComputeScale(Vector2 pixelSize) const;

    void Reflect(FieldVisitor& v) override;
};

ENGINE_ENUM_NAMES(engine::CanvasScaler::ScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1})
ENGINE_ENUM_NAMES(engine::CanvasScaler::ScreenMatchMode, {"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2})

}  // namespace engine
