#pragma once
// Conversions between screen pixels and interface rectangles.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
  public:
    // The screen pixel (bottom left) as a point in the rect transform's local space (the
    // space of its Rect()); false when it has no canvas.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);
    // Whether the pixel lies in the rect.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
    // A point of the canvas world (canvas units) from a screen pixel, on the canvas plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, Vector3& world);
    // The pixel of a world point of the interface.
    static bool WorldToScreenPoint(const RectTransform& rect, const Vector3& world, Vector2& screen);
};

}  // namespace engine
