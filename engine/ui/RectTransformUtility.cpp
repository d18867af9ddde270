/*
 * Converts points between screen pixels, the canvas plane and a rectangle's local space, going
 * through the canvas that Canvas::Of finds for the rectangle. The tests build on each other: pixel
 * to world, world to local, local against the rectangle. Without a canvas they return false and
 * leave the output untouched.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              Vector3& world) {
    Canvas* canvas = Canvas::Of(rect.gameObject());
    if (!canvas) return false;
    // Subtracting half the size moves the origin from the canvas corner to its centre;
    // WorldToScreenPoint adds it back.
    const Vector2 c = canvas->ScreenToCanvas(screen) - canvas->Size() * 0.5f;  // canvas local
    world = canvas->transform()->TransformPoint({c.x, c.y, 0.0f});
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, world)) return false;
    // The layout may still have to write the Transform's position, which the inverse conversion
    // depends on.
    rect.Refresh();
    const Vector3 l = rect.transform()->InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.GetRect().Contains(local);
}

bool RectTransformUtility::WorldToScreenPoint(const RectTransform& rect, const Vector3& world, Vector2& screen) {
    Canvas* canvas = Canvas::Of(rect.gameObject());
    if (!canvas) return false;
    const Vector3 l = canvas->transform()->InverseTransformPoint(world);
    screen = canvas->CanvasToScreen(Vector2{l.x, l.y} + canvas->Size() * 0.5f);
    return true;
}

}  // namespace engine
