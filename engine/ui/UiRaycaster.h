#pragma once
// Hit tests of screen points against the canvases' graphics, in reverse draw order: the
// topmost canvas first, within a canvas the last drawn graphic first (later siblings and
// children before their parents). A graphic counts when it is active and enabled, has
// raycastTarget set, contains the point in its (transformed) rect, accepts the point in
// HitTestLocal, lies inside every RectMask2D above it, and no CanvasGroup above it has
// blocksRaycasts off. The walk lays out the rect transforms it passes; it does not
// allocate once the canvas scratch list has grown.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"

namespace engine {

class Canvas;
class World;

class UiRaycaster {
  public:
    // The topmost hit at a pixel; false (out cleared) when the point is over no graphic.
    bool Raycast(World& world, Vector2 pixels, RaycastResult& out);
    // Every hit at a pixel, topmost first (appended to out).
    void RaycastAll(World& world, Vector2 pixels, std::vector<RaycastResult>& out);

  private:
    std::vector<Canvas*> canvases_;
};

}  // namespace engine
